#include "korvel/scoring.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace korvel;

struct GradeCase {
    int attempts;
    int grade;
};

// 6 − n × 0.15 cut down: 5 after 1..6 attempts (6 × 0.15 = 0.9 → 5.1),
// 4 after 7..12 (7 × 0.15 = 1.05 → 4.95; 12 × 0.15 = 1.8 → 4.2).
// Outside the reachable range the grade stays within 1..5.
const GradeCase kGradeCases[] = {{1, 5}, {6, 5}, {7, 4}, {12, 4}, {0, 5}, {34, 1}, {1000, 1}};

class RestoredGrade : public testing::TestWithParam<GradeCase> {};

TEST_P(RestoredGrade, LosesThePenaltyPerAttempt)
{
    EXPECT_EQ(restoredGrade(GetParam().attempts, 0.15f), GetParam().grade);
    const RunOutcome outcome = runOutcome(EndCause::Restored, GetParam().attempts, 0.15f);
    EXPECT_EQ(outcome.grade, GetParam().grade);
    EXPECT_EQ(outcome.note, QStringLiteral("-"));
    EXPECT_TRUE(outcome.message.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Attempts, RestoredGrade, testing::ValuesIn(kGradeCases));

struct EndCase {
    EndCause endCause;
    int attempts;
    int grade;
    const char *note;
    const char *message;
};

// The outcome table; the grade of an abnormal end does not depend on the attempts.
const EndCase kEndCases[] = {
    {korvel::EndCause::Explosion, 2, 1, "Взрыв!", "Взрыв !   Все кончено..."},
    {korvel::EndCause::TooManyAttempts, 13, 2, "Много попыток", "Думайте!  Сколько можно дергать агрегат"},
    {korvel::EndCause::TimeExceeded, 4, 2, "Превышено время", "Спите?  Работа прекращена за недостатком времени"},
    {korvel::EndCause::TimeExceeded, 1, 2, "Превышено время", "Спите?  Работа прекращена за недостатком времени"},
};

class AbnormalEnd : public testing::TestWithParam<EndCase> {};

TEST_P(AbnormalEnd, HasItsGradeNoteAndMessage)
{
    const EndCase &c = GetParam();
    const RunOutcome outcome = runOutcome(c.endCause, c.attempts, 0.15f);
    EXPECT_EQ(outcome.grade, c.grade);
    EXPECT_EQ(outcome.note, QString::fromUtf8(c.note));
    EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(Causes, AbnormalEnd, testing::ValuesIn(kEndCases));

TEST(Verdict, OneSentencePerGrade)
{
    EXPECT_EQ(verdictSentence(1), QStringLiteral("Ваши действия попадают под статью... Очень плохо. 1"));
    EXPECT_EQ(verdictSentence(4), QStringLiteral("Ваши действия неуверенны, но убедительны. Хорошо. 4"));
    EXPECT_EQ(verdictSentence(5), QStringLiteral("Ваши действия уверенны и убедительны. Отлично. 5"));
    for (int grade = 1; grade <= 5; ++grade)
        EXPECT_TRUE(verdictSentence(grade).endsWith(QString::number(grade)));
    EXPECT_TRUE(verdictSentence(0).isEmpty());
    EXPECT_TRUE(verdictSentence(6).isEmpty());
}

TEST(OutcomeTexts, SummaryAndTraineeLine)
{
    EXPECT_EQ(attemptsSummary(7, QStringLiteral("0:02:35")), QStringLiteral("Попыток 7;   Время 0:02:35"));
    EXPECT_EQ(traineeLine(QStringLiteral("Иванов И.И."), QStringLiteral("ХТ-21")),
              QStringLiteral("Иванов И.И.    Группа ХТ-21"));
}

class ResultsPanelTexts : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(ResultsPanelTexts, IndicatorsFollowTheirPatternsWithTheDecimalComma)
{
    PlantState p;
    p.productivity = 362.5f;        // "000": a half rounds away from zero -> 363
    p.ammoniaFlow = 9876.4;         // "0000"
    p.airFlow = 87.6;               // "0000" pads -> 0088
    p.ammoniaConc = 10.96f;         // "0.0" -> 11,0
    p.absorberWaterFlow = 0.125;    // "0.00", exact half in binary -> 0,13
    p.methaneFlow = 1234.5;         // "0000" -> 1235
    p.acidConc = 5.55;              // "00.0" -> 05,6 (5,55 on its 15 digits rounds up)
    p.conversionDegree = 96.04;     // "00.0" -> 96,0
    p.tailGasConc = 0.08;           // "0.00"
    p.platinumLoss = std::nan("");  // never shown as NaN
    EXPECT_EQ(indicatorValues(p), (QStringList{QStringLiteral("363"), QStringLiteral("9876"), QStringLiteral("0088"),
                                               QStringLiteral("11,0"), QStringLiteral("0,13"), QStringLiteral("1235"),
                                               QStringLiteral("05,6"), QStringLiteral("96,0"), QStringLiteral("0,08"),
                                               QStringLiteral("0,00")}));
}

RegulatorRow rowOf(double attempt, double position)
{
    RegulatorRow row{};
    row[0] = attempt;
    for (int j = 1; j <= 10; ++j)
        row[std::size_t(j)] = position;
    return row;
}

// Five spaces, the attempt, thirteen spaces, then "   " and a position ten times.
QString lineOf(const char *attempt, const char *position)
{
    QString line = QStringLiteral("     ") + QString::fromUtf8(attempt) + QString(13, u' ');
    for (int j = 0; j < 10; ++j)
        line += QStringLiteral("   ") + QString::fromUtf8(position);
    return line + QStringLiteral("\r\n");
}

TEST_F(ResultsPanelTexts, AttemptsTableLeavesOutTheRowsOfRefusedPresses)
{
    // Attempt 0 (the disturbance), 1 evaluated, 2 refused (its row never written), 3 evaluated.
    std::vector<RegulatorRow> table(21, RegulatorRow{});
    table[1] = rowOf(0, 1.0);
    table[2] = rowOf(1, 0.75);
    table[4] = rowOf(3, 1.5);
    table[0][0] = 3;
    EXPECT_EQ(attemptsTableText(table), lineOf("0", "1,00") + lineOf("1", "0,75") + lineOf("3", "1,50"));

    // A row left by an earlier run under another number is not shown either.
    table[3] = rowOf(7, 0.5);
    EXPECT_EQ(attemptsTableText(table), lineOf("0", "1,00") + lineOf("1", "0,75") + lineOf("3", "1,50"));
}

TEST_F(ResultsPanelTexts, AttemptsTableNeverReadsPastItsRows)
{
    std::vector<RegulatorRow> table(3, RegulatorRow{});
    table.shrink_to_fit();
    table[1] = rowOf(0, 1.2);
    table[2] = rowOf(1, 1.0);
    table[0][0] = 25;  // more attempts counted than rows recorded
    EXPECT_EQ(attemptsTableText(table), lineOf("0", "1,20") + lineOf("1", "1,00"));
    table[0][0] = std::nan("");
    EXPECT_EQ(attemptsTableText(table), lineOf("0", "1,20"));
    EXPECT_EQ(attemptsTableText(std::vector<RegulatorRow>(1, RegulatorRow{})), QString());
}

}  // namespace
