#include "korvel/plant.h"
#include "korvel/run.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace korvel {
namespace {

const QString numbersText = QStringLiteral("Номера регуляторов 1-10");
const QString rangeText = QStringLiteral("Значение регулятора вне интервала 0-2");
const QString digitsText = QStringLiteral("Вводите цифры! Десятичное число через запятую или точку!");
const QString noChangeText = QStringLiteral("Без изменений");

// A training run just disturbed with variant 5 (r3 = 1.5, the compressor
// reported) or variant 1 (r1 = 0.7, r3 = 1), on a system with a decimal comma.
class Settings : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(saved_); }

    State disturbed(int trainingVariant)
    {
        State s;
        FillTables(s);
        s.run.mode = TrainerMode::Training;
        StartRun(s);
        Disturb(s, (trainingVariant - 1) / 20.0 + 0.01, 0.5);
        return s;
    }

    QLocale saved_;
};

std::array<SettingRow, 3> rows(SettingRow first, SettingRow second = {}, SettingRow third = {})
{
    return {first, second, third};
}

struct PressCase {
    const char *label;
    int variant;
    std::array<SettingRow, 3> input;
    QString message;                                // empty: accepted and evaluated
    std::vector<std::pair<int, double>> positions;  // expected afterwards
};

void PrintTo(const PressCase &c, std::ostream *os) { *os << c.label; }

class Press : public Settings, public testing::WithParamInterface<PressCase> {};

TEST_P(Press, AppliesOrRefuses)
{
    const PressCase &c = GetParam();
    State s = disturbed(c.variant);
    const SettingOutcome out = ApplySettings(s, c.input);
    // Only an accepted press is an attempt.
    EXPECT_EQ(s.results.attemptCount, c.message.isEmpty() ? 1 : 0);
    if (c.message.isEmpty()) {
        EXPECT_FALSE(out.refusal.has_value());
        ASSERT_TRUE(out.control.has_value());
        EXPECT_EQ(s.results.attemptTable[0][0], 1);
    } else {
        ASSERT_TRUE(out.refusal.has_value());
        EXPECT_EQ(out.refusal->text, c.message);
        EXPECT_FALSE(out.control.has_value());
        EXPECT_EQ(s.results.attemptTable[0][0], 0);  // nothing evaluated
    }
    for (const auto &[n, position] : c.positions)
        EXPECT_DOUBLE_EQ(s.run.regulator[n], position) << "r" << n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Press,
    testing::Values(
        PressCase{"half_of_1_5", 5, rows({"3", "0,5"}), {}, {{3, 0.75}}},
        PressCase{"factor_2_refused", 1, rows({"3", "2"}), rangeText, {{3, 1.0}}},
        PressCase{"factor_0_refused", 1, rows({"3", "0"}), rangeText, {{3, 1.0}}},
        PressCase{"negative_refused", 1, rows({"3", "-0,5"}), rangeText, {{3, 1.0}}},
        // The same regulator twice in one press: the factors multiply.
        PressCase{"factors_multiply", 1, rows({"3", "0,8"}, {"3", "0,5"}), {}, {{3, double(0.8f) * double(0.5f)}}},
        // Halves of a regulator number go to the even number.
        PressCase{"2_5_selects_2", 1, rows({"2,5", "1,1"}), {}, {{2, double(1.1f)}, {3, 1.0}}},
        PressCase{"3_5_selects_4", 1, rows({"3,5", "1,1"}), {}, {{4, double(1.1f)}, {3, 1.0}}},
        PressCase{"decimal_point_reads_as_a_comma", 1, rows({"3", "0.5"}), {}, {{3, 0.5}}},
        PressCase{"two_separators_are_not_a_number", 1, rows({"3", "0,5.1"}), digitsText, {{3, 1.0}}},
        PressCase{"empty_action", 1, rows({"3", ""}), digitsText, {{3, 1.0}}},
        PressCase{"empty_first_regulator", 1, rows({"", "0,5"}, {"3", "0,5"}), noChangeText, {{3, 1.0}}},
        PressCase{"regulator_0", 1, rows({"0", "0,5"}), numbersText, {}},
        PressCase{"regulator_11", 1, rows({"11", "0,5"}), numbersText, {}},
        PressCase{"regulator_beyond_16_bits", 1, rows({"99999", "0,5"}), numbersText, {}},
        // A refusal of row 2 leaves row 1 unapplied: a refused press moves nothing.
        PressCase{"row_2_regulator_11", 1, rows({"1", "1,2"}, {"11", "0,5"}), numbersText, {{1, 0.7}}},
        // A typo in a regulator field is named instead of being ignored.
        PressCase{"row_1_regulator_typo", 1, rows({"x3", "0,5"}), numbersText, {{3, 1.0}}},
        PressCase{"row_2_regulator_typo", 1, rows({"1", "1,2"}, {"a", "0,5"}), numbersText, {{1, 0.7}}},
        PressCase{
            "row_3_out_of_range", 1, rows({"1", "1,2"}, {"2", "0,5"}, {"3", "3"}), rangeText, {{1, 0.7}, {2, 1.0}}},
        // An empty regulator field in row 2 ends the rows; row 3 is not read.
        PressCase{"empty_row_2_ends_input",
                  1,
                  rows({"1", "1,2"}, {"", ""}, {"3", "0,5"}),
                  {},
                  {{1, 0.7 * double(1.2f)}, {3, 1.0}}},
        PressCase{"action_beyond_single_precision",
                  1,
                  rows({"3", "1000000000000000000000000000000000000000000"}),
                  rangeText,
                  {{3, 1.0}}}));

// Whatever the system's locale, the "0,5" that the message asks for is read.
TEST_F(Settings, CommaIsReadUnderEveryLocale)
{
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        State s = disturbed(5);
        const SettingOutcome out = ApplySettings(s, rows({"3", "0,5"}, {"1", "1.2"}));
        EXPECT_FALSE(out.refusal.has_value()) << locale.name().toStdString();
        EXPECT_DOUBLE_EQ(s.run.regulator[3], 0.75);
    }
}

// A refusal names the field the trainee is to correct.
TEST_F(Settings, RefusalNamesItsField)
{
    const struct {
        std::array<SettingRow, 3> input;
        int row;
        bool action;
    } cases[] = {{rows({"x3", "0,5"}), 0, false},
                 {rows({"3", "0,5"}, {"2", "abc"}), 1, true},
                 {rows({"3", "0,5"}, {"1", "1"}, {"12", "1"}), 2, false},
                 {rows({"3", "3"}), 0, true}};
    for (const auto &c : cases) {
        State s = disturbed(1);
        const SettingOutcome out = ApplySettings(s, c.input);
        ASSERT_TRUE(out.field.has_value());
        EXPECT_EQ(out.field->row, c.row);
        EXPECT_EQ(out.field->action, c.action);
    }
}

TEST_F(Settings, RefusedPressCorrectedIsOneAttempt)
{
    State s = disturbed(1);
    ApplySettings(s, rows({"1", "1,2"}, {"11", "0,5"}));
    ApplySettings(s, rows({"1", "1,2"}, {"2", "0,5"}));
    EXPECT_DOUBLE_EQ(s.run.regulator[1], 0.7 * double(1.2f));
    EXPECT_DOUBLE_EQ(s.run.regulator[2], 0.5);
    EXPECT_EQ(s.results.attemptCount, 1);
}

TEST_F(Settings, AcceptedPressRecordsTheAttemptAndKeepsRegulating)
{
    State s = disturbed(5);
    const SettingOutcome out = ApplySettings(s, rows({"3", "0,5"}));
    ASSERT_TRUE(out.control.has_value());
    EXPECT_FALSE(out.control->runEnded);
    EXPECT_EQ(s.run.phase, RunPhase::Control);
    EXPECT_EQ(s.results.attemptTable[2][0], 1);
    EXPECT_DOUBLE_EQ(s.results.attemptTable[2][3], 0.75);
    EXPECT_FLOAT_EQ(s.run.plant.compressorAirTemp, 162.5f);  // 260 - 130 × 0.75: still out of band
}

TEST_F(Settings, RefusedPressLeavesTheAttemptNumbersConsecutive)
{
    State s = disturbed(5);
    ApplySettings(s, rows({"3", "0,9"}));
    ApplySettings(s, rows({"3", "5"}));  // 0.9 × 1.5 × 5 is beyond 2
    ApplySettings(s, rows({"3", "0,9"}));
    EXPECT_EQ(s.results.attemptCount, 2);
    EXPECT_EQ(s.results.attemptTable[0][0], 2);
    EXPECT_EQ(s.results.attemptTable[2][0], 1);
    EXPECT_EQ(s.results.attemptTable[3][0], 2);
    EXPECT_DOUBLE_EQ(s.results.attemptTable[3][3], 1.5 * double(0.9f) * double(0.9f));
}

TEST_F(Settings, AttemptsBeyondTheTableGrowIt)
{
    State s = disturbed(5);
    s.results.attemptCount = 24;  // a table sized for fewer attempts
    ApplySettings(s, rows({"3", "0,9"}));
    ASSERT_GE(s.results.attemptTable.size(), 27u);
    EXPECT_EQ(s.results.attemptTable[26][0], 25);
    EXPECT_EQ(s.results.endCause, EndCause::TooManyAttempts);
}

// How an accepted press ends the run, with the limits overruling the plant.
struct EndCase {
    const char *label;
    int variant;
    qint16 attemptsBefore;
    qint16 minutes;
    SettingRow row;
    bool ended;
    EndCause endCause;
};

void PrintTo(const EndCase &c, std::ostream *os) { *os << c.label; }

class RunEnd : public Settings, public testing::WithParamInterface<EndCase> {};

TEST_P(RunEnd, FollowsTheVerdictAndTheLimits)
{
    const EndCase &c = GetParam();
    State s = disturbed(c.variant);
    s.results.attemptCount = c.attemptsBefore;
    s.clock.minutesElapsed = c.minutes;
    s.clock.phaseClockMs = 1234;
    const SettingOutcome out = ApplySettings(s, rows(c.row));
    ASSERT_TRUE(out.control.has_value());
    EXPECT_EQ(out.control->runEnded, c.ended);
    EXPECT_EQ(s.results.endCause, c.endCause);
    EXPECT_EQ(s.run.phase, c.ended ? RunPhase::Finish : RunPhase::Control);
    if (c.ended) {
        EXPECT_EQ(s.clock.phaseClockMs, 0);  // the finished display starts its own count
    }
}

// r3 = 1.5 × 0.7 = 1.05 gives Tв = 123.5: the regime is normal again.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunEnd,
    testing::Values(EndCase{"restored", 5, 0, 0, {"3", "0,7"}, true, EndCause::Restored},
                    EndCase{"restored_at_12th", 5, 11, 0, {"3", "0,7"}, true, EndCause::Restored},
                    EndCase{"still_disturbed", 5, 0, 0, {"3", "0,9"}, false, EndCause::Restored},
                    // r1 = 0.7 × 2,1 = 1.47: Cамм above 14.
                    EndCase{"explosion", 1, 0, 0, {"1", "2,1"}, true, EndCause::Explosion},
                    EndCase{"13th_attempt_even_if_restored", 5, 12, 0, {"3", "0,7"}, true, EndCause::TooManyAttempts},
                    EndCase{"13th_attempt_still_disturbed", 5, 12, 0, {"3", "0,9"}, true, EndCause::TooManyAttempts},
                    EndCase{"10_minutes_is_no_limit", 5, 0, 10, {"3", "0,9"}, false, EndCause::Restored},
                    EndCase{"11_minutes", 5, 0, 11, {"3", "0,9"}, true, EndCause::TimeExceeded},
                    EndCase{
                        "time_wins_over_attempts_and_explosion", 1, 12, 11, {"1", "2,1"}, true, EndCause::TimeExceeded},
                    // Training 8 leaves every unit in band: one press that keeps it so ends the run.
                    EndCase{"variant_without_fault", 8, 0, 0, {"4", "1"}, true, EndCause::Restored}));

}  // namespace
}  // namespace korvel
