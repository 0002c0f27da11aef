/*
 * Drives a trainer run's clocks and variant draw through State. Each test builds a run by calling
 * FillTables, setting the mode and then StartRun. Timer1Tick counts 20 ms ticks on the phase
 * clock, raising the disturbance after 5000 ms and the automatic stop after 40000 ms in the finish
 * phase. Disturb picks a variant from a draw u in [0, 1], copies its regulator positions and
 * resets the control clocks. Timer2Tick then takes 250 ms ticks, with times given as fractions of
 * a day.
 */
#include "korvel/run.h"
#include "korvel/window_marquee.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// So 0.5 is noon, and 36000 × second is 10:00:00.
constexpr double second = 1.0 / 86400;  // one second as a fraction of a day

State startedRun(TrainerMode mode)
{
    // The tables must be filled before StartRun, with the mode set in between.
    State s;
    FillTables(s);
    s.run.mode = mode;
    StartRun(s);
    return s;
}

TEST(Timer1, DisturbanceOnThe251stTick)
{
    State s = startedRun(TrainerMode::Training);
    // 250 ticks of 20 ms reach 5000 ms, which is not yet past 5000.
    for (int tick = 1; tick <= 250; ++tick)
        ASSERT_EQ(Timer1Tick(s), Timer1Step::Nothing) << tick;
    EXPECT_EQ(Timer1Tick(s), Timer1Step::Disturbance);
    // The disturbance comes on tick 251, at 251 × 20 = 5020 ms.
    EXPECT_EQ(s.clock.phaseClockMs, 5020);
}

TEST(Timer1, AutomaticStopOnThe2001stTickAfterTheEnd)
{
    State s = startedRun(TrainerMode::Training);
    // Forces the finish phase with the phase clock at zero.
    s.run.phase = RunPhase::Finish;
    s.clock.phaseClockMs = 0;
    // 2000 ticks reach 40000 ms exactly; the stop needs more than that.
    for (int tick = 1; tick <= 2000; ++tick)
        ASSERT_EQ(Timer1Tick(s), Timer1Step::Nothing) << tick;
    // The stop comes on tick 2001, at 2001 × 20 = 40020 ms, the first value past 40000.
    EXPECT_EQ(Timer1Tick(s), Timer1Step::Stop);
}

TEST(Timer1, NothingHappensInTheControlPhase)
{
    State s = startedRun(TrainerMode::Training);
    s.run.phase = RunPhase::Control;
    // A clock far past both limits still does nothing in this phase.
    s.clock.phaseClockMs = 100000;
    EXPECT_EQ(Timer1Tick(s), Timer1Step::Nothing);
}

TEST(Timer1, MarqueeWrapsAtItsLeftLimit)
{
    Marquee m;
    // Label7 from -100: after 378 ticks it stands at -3880, after 379 at
    // -3890, which is past -3885, so it re-enters at 3685.
    for (int tick = 1; tick <= 378; ++tick)
        m.step();
    EXPECT_EQ(m.label7Left, -3880);
    // Label8 moves 10 left per step from 3685, so after 378 steps it stands at -95.
    EXPECT_EQ(m.label8Left, 3685 - 3780);
    m.step();
    EXPECT_EQ(m.label7Left, 3685);
    EXPECT_EQ(m.label8Left, 3685 - 3790);
}

// For example, training with u = 0.3 gives floor(20 × 0.3) + 1 = 7, and control with u = 0.5 gives
// floor(28 × 0.5) + 1 = 15. Control with u = 1.0 gives 29, which comes out as 28.
struct DrawCase {
    TrainerMode mode;
    double u;
    int variant;
    const char *code;
};

class VariantDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(VariantDraw, SetsTheVariantsPositions)
{
    const DrawCase &c = GetParam();
    State s = startedRun(c.mode);
    // The second argument is the time of day at which control starts.
    Disturb(s, c.u, 0.5);
    EXPECT_EQ(s.run.variant, c.variant);
    EXPECT_EQ(variantCode(s), QString::fromLatin1(c.code));
    // Positions 1 to 10 come from the row of the table that matches the mode, and the same
    // positions fill row 1 of the attempt table.
    const RegulatorRow &row = c.mode == TrainerMode::Training ? s.run.trainingTable[c.variant]
                                                              : s.run.controlTable[c.variant];
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(s.run.regulator[i], row[i]) << i;
        EXPECT_EQ(s.results.attemptTable[1][i], row[i]) << i;
    }
    EXPECT_EQ(s.results.attemptTable[0][0], 0);
    EXPECT_EQ(s.results.attemptCount, 0);
    // After the draw, the run is in the control phase with no attempts counted.
    EXPECT_EQ(s.run.phase, RunPhase::Control);
}

// Variant = floor(count × u) + 1.
INSTANTIATE_TEST_SUITE_P(
    Draws, VariantDraw,
    testing::Values(DrawCase{TrainerMode::Training, 0.0, 1, "T-1"}, DrawCase{TrainerMode::Training, 0.3, 7, "T-7"},
                    DrawCase{TrainerMode::Training, 0.9999, 20, "T-20"}, DrawCase{TrainerMode::Control, 0.0, 1, "K-1"},
                    DrawCase{TrainerMode::Control, 0.5, 15, "K-15"}, DrawCase{TrainerMode::Control, 0.9999, 28, "K-28"},
                    // a generator that may return 1 still gives the last variant
                    DrawCase{TrainerMode::Control, 1.0, 28, "K-28"}));

TEST(Disturbance, EvaluatesThePlantAndResetsTheControlClock)
{
    State s = startedRun(TrainerMode::Training);
    s.clock.minutesElapsed = 4;
    s.clock.minuteClockMs = 3000;
    s.clock.quarterTick = 2;
    // floor(20 × 0.2) + 1 gives training variant 5.
    Disturb(s, 0.2, 0.25);  // training 5: r3 = 1.5
    EXPECT_EQ(s.panel.report.unitName, QStringLiteral("КОМПРЕССОР"));
    EXPECT_TRUE(s.results.keepRegulating);
    EXPECT_EQ(s.clock.minutesElapsed, 0);
    EXPECT_EQ(s.clock.minuteClockMs, 0);
    EXPECT_EQ(s.clock.quarterTick, 0);
    // The control start time is the time of day passed to Disturb.
    EXPECT_FLOAT_EQ(s.clock.controlStartTime, 0.25f);
}

TEST(Timer2, BlinksAndShowsTheElapsedTimeEverySecond)
{
    State s = startedRun(TrainerMode::Training);
    const double start = 10 * 3600 * second;  // 10:00:00
    Disturb(s, 0.0, start);
    // The light is on at the first and fifth ticks, so it blinks once every four ticks.
    const bool light[] = {true, false, false, false, true, false};
    for (int tick = 0; tick < 6; ++tick) {
        // Each tick moves the time of day forward by 250 ms.
        const Timer2Step step = Timer2Tick(s, start + (tick + 1) * 0.25 * second);
        EXPECT_EQ(step.lightWarning, light[tick]) << tick;
        // The elapsed time is shown only on the fourth tick, once a full second has passed.
        EXPECT_EQ(step.elapsed.has_value(), tick == 3) << tick;
        if (step.elapsed) {
            EXPECT_EQ(*step.elapsed, QStringLiteral("0:00:01"));
        }
    }
}

TEST(Timer2, CountsWholeMinutes)
{
    State s = startedRun(TrainerMode::Training);
    Disturb(s, 0.0, 0.5);
    // 240 ticks of 250 ms make a minute.
    for (int tick = 1; tick <= 239; ++tick)
        Timer2Tick(s, 0.5);
    EXPECT_EQ(s.clock.minutesElapsed, 0);
    Timer2Tick(s, 0.5);
    EXPECT_EQ(s.clock.minutesElapsed, 1);
    EXPECT_EQ(s.clock.minuteClockMs, 0);
}

struct ElapsedCase {
    double start;
    double now;
    const char *text;
};

class ElapsedTime : public testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTime, IsShownAsHoursMinutesSeconds)
{
    const ElapsedCase &c = GetParam();
    State s = startedRun(TrainerMode::Training);
    Disturb(s, 0.0, c.start);
    std::optional<QString> shown;
    // Four ticks reach the once-per-second display; 155 s gives 0:02:35, and 3723 s gives 1:02:03.
    for (int tick = 0; tick < 4; ++tick)
        shown = Timer2Tick(s, c.now).elapsed;
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(Times, ElapsedTime,
                         testing::Values(ElapsedCase{0.5, 0.5 + 155 * second, "0:02:35"},
                                         ElapsedCase{0.25, 0.25 + 3723 * second, "1:02:03"},
                                         // 23:59:50 to 00:00:20 across midnight: 30 s, not a negative time.
                                         ElapsedCase{1 - 10 * second, 20 * second, "0:00:30"}));

}  // namespace
}  // namespace korvel
