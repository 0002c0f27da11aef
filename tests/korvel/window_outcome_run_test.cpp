#include "window_register_driver.h"

#include <QListWidget>
#include <QTableWidget>

namespace {

using testing_support::DialogAnswerer;

class RunOutcome : public korvel_test::TrainerWindowTest {
protected:
    void SetUp() override
    {
        TrainerWindowTest::SetUp();
        open();  // control variant 27: r4 = 1.2, r7 = 0.8, every unit in band
    }
    // An accepted press that leaves the positions as they are, so the plant stays in band.
    void acceptedPress() { press(QStringLiteral("4"), QStringLiteral("1")); }
    // The cells of each row of a table, joined by spaces.
    QStringList tableRows(const char *name) const
    {
        auto *table = get<QTableWidget>(name);
        QStringList rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
            rows << cells.join(u' ');
        }
        return rows;
    }
};

struct Restored {
    int before;  // accepted presses that leave the plant disturbed
    int grade;
    const char *verdict;
};

// The grade of a restored regime: 5 up to the 6th attempt, 4 from the 7th.
const Restored kRestored[] = {
    {0, 5, "Ваши действия уверенны и убедительны. Отлично. 5"},
    {5, 5, "Ваши действия уверенны и убедительны. Отлично. 5"},
    {6, 4, "Ваши действия неуверенны, но убедительны. Хорошо. 4"},
};

class RestoredRun : public RunOutcome, public testing::WithParamInterface<Restored> {};

TEST_P(RestoredRun, IsGradedAndGoesOnTopOfTheRegister)
{
    open(kVariant10);
    startControlRun();
    reachDisturbance();
    unchangedPresses(GetParam().before);
    refusedPresses(2);  // no attempt
    ASSERT_NE(form->state().run.phase, korvel::RunPhase::Finish);
    restoreVariant10();
    ASSERT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    const int attempts = GetParam().before + 1;

    EXPECT_EQ(form->state().results.grade, GetParam().grade);
    EXPECT_EQ(get<QLabel>("Label18")->text(), QString::fromUtf8(GetParam().verdict));
    EXPECT_EQ(get<QLabel>("Label17")->text(), QStringLiteral("Иванов И.И.    Группа ХТ-21"));
    EXPECT_EQ(get<QLabel>("Label16")->text(), QStringLiteral("Попыток %1;   Время 0.00.00").arg(attempts));
    EXPECT_TRUE(shown("Frame11"));
    EXPECT_TRUE(shown("Command11"));
    EXPECT_FALSE(shown("Text15"));  // no message for a restored regime

    ASSERT_EQ(form->state().records.count, 1);
    const auto &record = form->state().records.table[1];
    EXPECT_EQ(record[3], QStringLiteral("Иванов И.И."));
    EXPECT_EQ(record[5], QString::number(GetParam().grade));
    EXPECT_EQ(record[6], QString::number(attempts));
    EXPECT_EQ(record[7], QStringLiteral("0.00.00"));
    EXPECT_EQ(record[8], QStringLiteral("-"));
}

INSTANTIATE_TEST_SUITE_P(Attempts, RestoredRun, testing::ValuesIn(kRestored));

TEST_F(RunOutcome, TooManyAttemptsEndsWithGradeTwoEvenWhenRestored)
{
    open(kVariant10);
    startControlRun();
    reachDisturbance();
    unchangedPresses(12);
    restoreVariant10();  // the 13th attempt
    EXPECT_EQ(form->state().results.grade, 2);
    EXPECT_TRUE(shown("Text15"));
    EXPECT_EQ(get<QLineEdit>("Text15")->text(), QStringLiteral("Думайте!  Сколько можно дергать агрегат"));
    EXPECT_EQ(form->state().records.table[1][8], QStringLiteral("Много попыток"));
}

TEST_F(RunOutcome, TimeLimitEndsWithGradeTwo)
{
    startControlRun();
    reachDisturbance();
    for (int tick = 0; tick < 11 * 240; ++tick)  // eleven whole minutes of 250 ms ticks
        form->Timer2_Timer();
    acceptedPress();
    EXPECT_EQ(form->state().results.grade, 2);
    EXPECT_EQ(get<QLineEdit>("Text15")->text(), QStringLiteral("Спите?  Работа прекращена за недостатком времени"));
    EXPECT_EQ(form->state().records.table[1][8], QStringLiteral("Превышено время"));
}

TEST_F(RunOutcome, ExplosionEndsWithGradeOne)
{
    startControlRun();
    reachDisturbance();
    press(QStringLiteral("1"), QStringLiteral("1,9"));  // far more ammonia: above the explosive limit
    ASSERT_EQ(form->state().results.endCause, korvel::EndCause::Explosion);
    EXPECT_EQ(form->state().results.grade, 1);
    EXPECT_EQ(get<QLineEdit>("Text15")->text(), QStringLiteral("Взрыв !   Все кончено..."));
    EXPECT_EQ(get<QLabel>("Label18")->text(), QStringLiteral("Ваши действия попадают под статью... Очень плохо. 1"));
    EXPECT_EQ(form->state().records.table[1][8], QStringLiteral("Взрыв!"));
}

TEST_F(RunOutcome, TrainingRunShowsOnlyTheResultsButton)
{
    form->randomDraw = [] { return 7.5 / 20; };  // training variant 8: every unit in band
    get<QPushButton>("Command3")->click();
    get<QPushButton>("Command8")->click();
    reachDisturbance();
    acceptedPress();
    ASSERT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    EXPECT_TRUE(shown("Command11"));
    EXPECT_FALSE(shown("Frame11"));
    EXPECT_FALSE(shown("Text15"));
    EXPECT_EQ(form->state().records.count, 0);
}

TEST_F(RunOutcome, ResultsPanelComparesWithTheNormAndListsTheEvaluatedAttempts)
{
    startControlRun();
    reachDisturbance();
    refusedPresses(1);
    acceptedPress();  // attempt 1: the refused press before it is none
    get<QPushButton>("Command11")->click();
    EXPECT_TRUE(shown("Frame10"));
    auto *norm = get<QListWidget>("List1");
    auto *plant = get<QListWidget>("List2");
    ASSERT_EQ(norm->count(), 10);
    ASSERT_EQ(plant->count(), 10);
    EXPECT_TRUE(norm->item(3)->text().contains(u','));  // ammonia concentration, "0.0" with the decimal comma

    // Variant 27's positions (r4 = 1,20, r7 = 0,80) for attempt 0 and for attempt 1.
    const QString positions = QStringLiteral("1,00 1,00 1,00 1,20 1,00 1,00 0,80 1,00 1,00 1,00");
    EXPECT_EQ(tableRows("Text12"), (QStringList{QStringLiteral("0 ") + positions, QStringLiteral("1 ") + positions}));
    auto *table = get<QTableWidget>("Text12");
    EXPECT_EQ(table->horizontalHeaderItem(0)->text(), QStringLiteral("Попытка"));
    EXPECT_EQ(table->horizontalHeaderItem(10)->text(), QStringLiteral("10"));

    get<QPushButton>("Command12")->click();
    EXPECT_FALSE(shown("Frame10"));
}

}  // namespace

namespace {

TEST_F(RunOutcome, SecondRunShowsOnlyItsOwnAttempts)
{
    startControlRun();
    reachDisturbance();
    acceptedPress();  // run 1 ends at attempt 1
    get<QPushButton>("Command9")->click();

    startControlRun(QStringLiteral("Петров П.П."));
    reachDisturbance();
    refusedPresses(1);
    acceptedPress();  // run 2: a refused press, then attempt 1
    get<QPushButton>("Command11")->click();
    const QStringList lines = tableRows("Text12");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("0 ")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1 ")));
}

}  // namespace
