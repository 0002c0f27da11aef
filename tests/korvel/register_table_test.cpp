#include "korvel/register.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace korvel;

RecordFields recordNamed(const QString &name, const QString &grade = QStringLiteral("5"))
{
    RecordFields r;
    r[RecordDate] = QStringLiteral("13.12.2026");
    r[RecordTime] = QStringLiteral("9:05:30");
    r[RecordName] = name;
    r[RecordGroup] = QStringLiteral("ХТ-21");
    r[RecordGrade] = grade;
    r[RecordAttempts] = QStringLiteral("3");
    r[RecordElapsed] = QStringLiteral("0:02:35");
    r[RecordNote] = QStringLiteral("-");
    return r;
}

// A register of the given names, newest first, as start-up leaves it.
State registerOf(const QStringList &names)
{
    State s;
    for (const QString &name : names) {
        s.records.count += 1;
        s.records.table[std::size_t(s.records.count)] = recordNamed(name);
    }
    s.records.table[0][0] = QString::number(s.records.count);
    s.records.table[0][1] = QStringLiteral("hash");
    return s;
}

QStringList namesIn(const State &s)
{
    QStringList names;
    for (int i = 1; i <= s.records.count; ++i)
        names << s.records.table[std::size_t(i)][RecordName];
    return names;
}

TEST(RegisterList, FieldsStandAtTheirColumns)
{
    // Columns 1, 12, 19, 40, 48, 53, 58 and 67 of a 90-character line; the time
    // keeps its first five characters, "9:05:" (an example in the text).
    const QString expected = QStringLiteral("13.12.2026") + u' ' + QStringLiteral("9:05:") + QString(2, u' ') +
                             QStringLiteral("Иванов И.И.") + QString(10, u' ') + QStringLiteral("ХТ-21") +
                             QString(3, u' ') + u'5' + QString(4, u' ') + u'3' + QString(4, u' ') +
                             QStringLiteral("0:02:35") + QString(2, u' ') + u'-' + QString(23, u' ');
    EXPECT_EQ(registerListLine(recordNamed(QStringLiteral("Иванов И.И."))), expected);
    EXPECT_EQ(expected.size(), 90);
}

TEST(RegisterList, LongFieldsAreCutOrCoveredButNeverLengthenTheLine)
{
    RecordFields r = recordNamed(QStringLiteral("Константинопольский-Задунайский К.К."));
    r[RecordGroup] = QStringLiteral("ХТ-21-вечерняя");  // runs under the grade and attempts columns
    r[RecordNote] = QStringLiteral("Превышено время и ещё что-то длинное");
    const QString line = registerListLine(r);
    ASSERT_EQ(line.size(), 90);
    // The name is cut to 20 characters, then a space before the group.
    EXPECT_EQ(line.mid(18, 21), QStringLiteral("Константинопольский- "));
    // Group from column 40; the grade covers column 48 and the attempts column 53.
    EXPECT_EQ(line.mid(39, 14), QStringLiteral("ХТ-21-ве5ерня3"));
    // The note from column 67 keeps the 24 characters up to column 90.
    EXPECT_EQ(line.mid(66), QStringLiteral("Превышено время и ещё чт"));
    // The file keeps everything.
    EXPECT_EQ(r[RecordName].size(), 36);
}

TEST(RegisterInsert, NewRecordGoesOnTopAndTheOthersMoveDown)
{
    State s = registerOf({QStringLiteral("Старший"), QStringLiteral("Младший")});
    s.records.count += 1;  // raised when the run started
    s.records.currentRecord = recordNamed(QStringLiteral("Новый"), QStringLiteral("4"));
    insertCurrentRecord(s.records);
    EXPECT_EQ(namesIn(s), (QStringList{QStringLiteral("Новый"), QStringLiteral("Старший"), QStringLiteral("Младший")}));
    EXPECT_EQ(s.records.table[1][RecordGrade], QStringLiteral("4"));
    EXPECT_EQ(s.records.table[0][0], QStringLiteral("3"));
}

TEST(RegisterInsert, TheRegisterGrowsPastOneHundredWithoutDroppingARecord)
{
    State s;
    for (int run = 1; run <= 150; ++run) {
        s.records.count += 1;
        s.records.currentRecord = recordNamed(QStringLiteral("Студент %1").arg(run));
        insertCurrentRecord(s.records);
    }
    ASSERT_EQ(s.records.count, 150);
    EXPECT_EQ(s.records.table[1][RecordName], QStringLiteral("Студент 150"));
    EXPECT_EQ(s.records.table[101][RecordName], QStringLiteral("Студент 50"));
    EXPECT_EQ(s.records.table[150][RecordName], QStringLiteral("Студент 1"));
}

struct DeleteCase {
    int selectedRow;
    bool removed;
    QStringList left;
};

const DeleteCase kDeleteCases[] = {
    {2, true, {QStringLiteral("А"), QStringLiteral("В")}},  // the middle of three: the first and third stay
    {1, true, {QStringLiteral("Б"), QStringLiteral("В")}},
    {3, true, {QStringLiteral("А"), QStringLiteral("Б")}},
    {0, false, {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")}},  // nothing picked
    {4, false, {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")}},  // beyond the last record
    {-1, false, {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")}},
};

class RegisterDelete : public testing::TestWithParam<DeleteCase> {};

TEST_P(RegisterDelete, RemovesOnlyAValidPickedRow)
{
    State s = registerOf({QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")});
    s.records.selectedRow = qint16(GetParam().selectedRow);
    EXPECT_EQ(deleteSelectedRecord(s.records).has_value(), GetParam().removed);
    EXPECT_EQ(namesIn(s), GetParam().left);
    EXPECT_EQ(s.records.table[0][0], QString::number(GetParam().left.size()));
    // The row after the last record is empty.
    EXPECT_TRUE(s.records.table[std::size_t(s.records.count) + 1][RecordName].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, RegisterDelete, testing::ValuesIn(kDeleteCases));

TEST(RegisterDelete, SecondDeleteOfTheSameRowRemovesTheRecordThatMovedUp)
{
    State s = registerOf({QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В")});
    s.records.selectedRow = 2;
    ASSERT_TRUE(deleteSelectedRecord(s.records));
    ASSERT_TRUE(deleteSelectedRecord(s.records));
    EXPECT_EQ(namesIn(s), QStringList{QStringLiteral("А")});
    EXPECT_FALSE(deleteSelectedRecord(s.records));  // row 2 is now beyond the last record
}

TEST(RegisterDelete, FullTableIsNotReadPastItsLastRow)
{
    QStringList names;
    for (int i = 1; i <= 100; ++i)
        names << QString::number(i);
    State s = registerOf(names);
    // No spare row: a read of row 101 would leave the allocation (and trip the sanitizer).
    s.records.table.resize(101);
    s.records.table.shrink_to_fit();
    s.records.selectedRow = 100;
    ASSERT_TRUE(deleteSelectedRecord(s.records));
    EXPECT_EQ(s.records.count, 99);
    EXPECT_EQ(s.records.table[99][RecordName], QStringLiteral("99"));
    EXPECT_TRUE(s.records.table[100][RecordName].isEmpty());
}

TEST(RegisterClear, EmptiesEveryRowAndKeepsThePassword)
{
    State s = registerOf({QStringLiteral("А"), QStringLiteral("Б")});
    EXPECT_EQ(clearRegister(s.records).size(), 2);
    EXPECT_EQ(s.records.count, 0);
    EXPECT_EQ(s.records.table[0][0], QStringLiteral("0"));
    EXPECT_EQ(s.records.table[0][1], QStringLiteral("hash"));
    EXPECT_TRUE(s.records.table[1][RecordName].isEmpty());
    EXPECT_TRUE(s.records.table[2][RecordName].isEmpty());
}

struct QuoteCase {
    const char *name;
    const char *group;
    const char *field;  // named in the refusal, empty when accepted
};

const QuoteCase kQuoteCases[] = {
    {"О\"Нил О.", "ХТ-21", "Фамилия И.О."},
    {"Иванов И.И.", "ХТ\"21", "Группа"},
    {"Д'Артаньян", "ХТ-21, вечер", ""},  // an apostrophe and a comma travel quoted
    // A name of 40 characters fits its column; 42, or a group of 13, do not.
    {"Константинопольский-Задунайский Констант", "ХТ-21", ""},
    {"Константинопольский-Задунайский Константин", "ХТ-21", "Фамилия И.О."},
    {"Иванов И.И.", "ХТ-21-вечерня", "Группа"},
};

class TraineeQuote : public testing::TestWithParam<QuoteCase> {};

TEST_P(TraineeQuote, DoubleQuoteOrOverlongFieldIsRefusedWithItsName)
{
    const auto refusal = traineeDataRefusal(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().group));
    const QString field = QString::fromUtf8(GetParam().field);
    ASSERT_EQ(refusal.has_value(), !field.isEmpty());
    if (refusal) {
        const bool quote = QString::fromUtf8(GetParam().name).contains(u'"') ||
                           QString::fromUtf8(GetParam().group).contains(u'"');
        EXPECT_TRUE(refusal->text.contains(quote ? QStringLiteral("\"") : QStringLiteral("длиннее")))
            << refusal->text.toStdString();
        EXPECT_TRUE(refusal->text.contains(field));
        EXPECT_EQ(refusal->title, QStringLiteral("Внимание!"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, TraineeQuote, testing::ValuesIn(kQuoteCases));

}  // namespace
