/*
 * Checks the so2 rate model and programs 1 to 3 with GoogleTest. Each test builds a State from
 * programDefaults, useCatalyst or useGas in the test set-up. It then calls the kinetics functions
 * (evaluateRate, rateAt, evaluateRateSlope, optimalTemperature) directly, or runs a program's
 * tabulation and reads its 1-based result tables and listed lines. checkComputable is called
 * before the tabulations that are expected to refuse, and two of those tests require a refused run
 * to leave the earlier table in results. Tests that compare listed text first construct
 * RussianLocale so that numbers print with a decimal comma.
 */
#include <cmath>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "so2/kinetics.h"
#include "so2/result_lines.h"
#include "so2/messages.h"
#include "so2/prechecks.h"
#include "so2/programs.h"
#include "tests/so2/kinetics_setup.h"

using namespace so2;
using namespace so2_testing;

namespace {

// Passes x = 0 because only the rateConst field is read, and that field is compared as a function
// of temperature and the catalyst constants.
double rateConstantAt(const State &s, double t) { return evaluateRate(s.kinetics, 0.0, t).rateConst; }

// ---- catalysts ----

TEST(Catalysts, CoreTestsRunOnTheConstantsTheListPutsIntoTheFields)
{
    // The rate-model tests below take their catalysts from the test set-up;
    // they check the production catalysts only while both tables agree.
    for (int catalyst : {SVD, IK4, Classic}) {
        State s;
        useCatalyst(s, catalyst);
        const RateModel &m = s.kinetics;
        // The order must match the listed columns T*, K*, E1, E2, E3, T12, T23, the same order as
        // the set-up table's Constants.
        const float typed[] = {m.tStar, m.kStar, m.e1, m.e2, m.e3, m.t12, m.t23};
        const std::vector<QString> listed = catalystConstants(catalyst);
        ASSERT_EQ(listed.size(), std::size(typed)) << catalyst;
        for (std::size_t c = 0; c < listed.size(); ++c) {
            bool number = false;
            // Parsed with the default QLocale the test runs under, so the listed strings must use
            // that locale's number format; ASSERT_TRUE ends the whole test at the first text that
            // does not parse.
            const float value = QLocale().toFloat(listed[c], &number);
            ASSERT_TRUE(number) << catalyst << " " << c;
            // Exact equality is required: the float parsed from the listed text must be the same
            // float as the literal in the set-up table.
            EXPECT_EQ(value, typed[c]) << catalyst << " " << c;
        }
    }
}

// ---- rate model ----

TEST(RateModel, SvdRateConstantIsContinuousAtTheRegimeBoundaries)
{
    State s = programDefaults(2);
    // Steps 1e-7 K either side of each boundary, so a jump in k shows as a ratio away from 1; for
    // example, a 1 % step gives 1.01 and fails.
    for (double boundary : {713.0, 803.0}) {  // T12 and T23 of "СВД"
        const double below = rateConstantAt(s, boundary - 1e-7);
        const double above = rateConstantAt(s, boundary + 1e-7);
        EXPECT_NEAR(above / below, 1.0, 1e-6) << boundary;
    }
}

TEST(RateModel, SvdRateConstantIsConstantAboveT23)
{
    // E3 = 0: above 803 K k stays at k23 = K* exp(E2/R (1/T* - 1/T23)),
    // 2,43943 1/s by hand (1,35 exp(58,6/0,00819 (1/753 - 1/803))).
    State s = programDefaults(2);
    // 803.5 K already lies inside the third regime; any nonzero E3 would make these three values
    // differ.
    for (double t : {803.5, 850.0, 1000.0})
        EXPECT_NEAR(rateConstantAt(s, t), 2.43943, 1e-4) << t;
}

TEST(RateModel, ClassicCatalystIsOneArrheniusLaw)
{
    // "'Классический'": E1 = E2 = E3, so k = K* exp(E/R (1/T* - 1/T)) everywhere.
    State s = programDefaults(2);
    useCatalyst(s, Classic);
    for (double t : {350.0, 700.0, 753.0, 1050.0, 1200.0}) {
        // R is taken as 0.00819, as in the hand values; at t = 753 the exponent is zero, so the
        // expected value is K* = 1.45.
        const double expected = 1.45 * std::exp(58.6 / 0.00819 * (1.0 / 753.0 - 1.0 / t));
        EXPECT_NEAR(rateConstantAt(s, t) / expected, 1.0, 1e-6) << t;
    }
}

struct InletCase {
    double t;
    float a, b, pressure;
};

class RateAtZeroConversion : public ::testing::TestWithParam<InletCase> {};

// Example: 850 K with a 0,015, b 0,06 and P 2,5 must give W = k · 2,5 · 0,06 / 0,015 = 10 k, to a
// relative 1e-12.
TEST_P(RateAtZeroConversion, IsRateConstantOverFeedSo2TimesOxygenPressure)
{
    // At x = 0: y = 0 and pO2 = P b, so W = (k / a0) P b.
    const InletCase c = GetParam();
    State s = programDefaults(2);
    useGas(s, c.a, c.b, c.pressure);
    const RatePoint p = evaluateRate(s.kinetics, 0.0, c.t);
    const double w = p.rate;
    EXPECT_NEAR(w, p.rateConst / double(c.a) * double(c.pressure) * double(c.b), 1e-12 * std::fabs(w));
}

// The three temperatures fall below T12 (713), between T12 and T23, and above T23 (803) of the SVD
// catalyst, and the last case uses a pressure other than 1.
INSTANTIATE_TEST_SUITE_P(Gases, RateAtZeroConversion,
                         ::testing::Values(InletCase{690.0, 0.1f, 0.1f, 1.0f}, InletCase{760.0, 0.075f, 0.11f, 1.0f},
                                           InletCase{850.0, 0.015f, 0.06f, 2.5f}));

TEST(RateModel, RateAtAPointMatchesTheRateLawByHand)
{
    // x 0,7, 700 K, a = b = 0,1, P 1, "СВД": regime 1; evaluated by hand from
    // the rate law (k12 carried from T* by E2, then to 700 K by E1): 0,105952.
    State s = programDefaults(2);
    // rateAt gives W at (x, T); the 1e-5 tolerance matches the six-digit hand values.
    EXPECT_NEAR(rateAt(s.kinetics, 0.7, 700.0), 0.105952, 1e-5);
    // 880 K: past equilibrium of x 0,7, same hand calculation: -0,071185.
    EXPECT_NEAR(rateAt(s.kinetics, 0.7, 880.0), -0.071185, 1e-5);
}

TEST(RateModel, InverseRateAtEquilibriumIsTheLargeStandIn)
{
    // K* = 0 makes k and W exactly 0.
    State s = programDefaults(2);
    // After K* is zeroed, computeBoundaryConstants is rerun so that the derived regime constants
    // also follow the new K*.
    s.kinetics.kStar = 0.0f;
    computeBoundaryConstants(s.kinetics);
    const RatePoint p = evaluateRateSlope(s.kinetics, 0.3, 760.0);
    EXPECT_EQ(p.rate, 0.0);
    // With W exactly 0, the inverse rate must come back as exactly 1e8, and its temperature
    // derivative must still be finite.
    EXPECT_EQ(p.invRate, 100000000.0);
    EXPECT_TRUE(std::isfinite(p.dInvRateDT));
}

class InverseRateSlope : public ::testing::TestWithParam<std::pair<double, double>> {};

TEST_P(InverseRateSlope, MatchesACentralDifference)
{
    // d(1/W)/dT is the exact derivative inside a regime: compare with
    // (1/W(T + h) - 1/W(T - h)) / 2h.
    const auto [x, t] = GetParam();
    State s = programDefaults(2);
    // h = 1e-3 K keeps T ± h inside one regime for every parameter point, since the nearest
    // boundary is at least 7 K away (720 against 713).
    const double h = 1e-3;
    const double numeric = (1.0 / rateAt(s.kinetics, x, t + h) - 1.0 / rateAt(s.kinetics, x, t - h)) / (2.0 * h);
    // The tolerance is relative 1e-5 plus an absolute 1e-9, so slopes near zero are not held to a
    // relative bound.
    EXPECT_NEAR(evaluateRateSlope(s.kinetics, x, t).dInvRateDT, numeric, 1e-5 * std::fabs(numeric) + 1e-9);
}

// The points cover all three SVD regimes and conversions from 0,2 to 0,9.
INSTANTIATE_TEST_SUITE_P(Points, InverseRateSlope,
                         ::testing::Values(std::pair{0.2, 700.0}, std::pair{0.5, 760.0}, std::pair{0.7, 790.0},
                                           std::pair{0.6, 850.0}, std::pair{0.9, 720.0}));

// ---- program 2 ----

TEST(RateProgram, DefaultsEndOnTheFirstNegativeRate)
{
    // RussianLocale puts the system locale back as default when it leaves scope at the end of the
    // test.
    RussianLocale russian;
    State s = programDefaults(2);
    // A false result means tabulateRate gave no refusal.
    ASSERT_FALSE(tabulateRate(s));
    const QStringList &lines = so2::listLines(s, 2);
    // Fewer than 21 lines proves that the run stopped before 900 K.
    ASSERT_LT(lines.size(), 21);  // 700..900 by 10 would be 21 lines
    ASSERT_EQ(s.results.rateCount, lines.size());
    // Rows are 1-based and column 1 holds W, so the last row is the first negative rate, and every
    // earlier row must be non-negative.
    EXPECT_LT(s.results.rateTable(1, s.results.rateCount), 0.0);
    int peak = 1;
    for (int row = 1; row < s.results.rateCount; ++row) {
        EXPECT_GE(s.results.rateTable(1, row), 0.0) << row;
        if (s.results.rateTable(1, row) > s.results.rateTable(1, peak))
            peak = row;
    }
    // A peak strictly inside the rows shows that W rises and then falls before it turns negative.
    EXPECT_GT(peak, 1);                        // W rises first ...
    EXPECT_LT(peak, s.results.rateCount - 1);  // ... then falls
    // First and last lines by hand (see RateAtAPointMatchesTheRateLawByHand).
    EXPECT_EQ(lines.first(), QStringLiteral("700,0   0,1060"));
    EXPECT_EQ(lines.last(), QStringLiteral("880,0   -0,0712"));
}

TEST(RateProgram, TinyStepIsAcceptedWhenTheTableEndsEarly)
{
    State s = programDefaults(2);
    // Because the first row already has W < 0, the run stops after one row, so the precheck
    // accepts a step that would otherwise give 200 001 rows.
    s.programInputs[2].x = 0.99f;  // past equilibrium already at 700 K (Xp 0,9816)
    s.programInputs[2].tStep = 0.001f;
    EXPECT_FALSE(checkComputable(s));
    tabulateRate(s);
    EXPECT_EQ(s.results.rateCount, 1);
}

TEST(RateProgram, TooManyRowsAreRefusedAndLeaveTheOldTable)
{
    State s = programDefaults(2);
    tabulateRate(s);
    const QStringList before = so2::listLines(s, 2);
    // checkComputable counts rows only up to where W turns negative: (880 − 700) / 0,01 = 18 000,
    // which is over the 5000-row limit.
    s.programInputs[2].tStep = 0.01f;  // 18 000 rows before W turns negative at 880 K
    const auto refusal = checkComputable(s);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, messages::range.text + QStringLiteral("\nТаблица длиннее 5000 строк: увеличьте шаг."));
    EXPECT_EQ(refusal->input, Input::TStep);
    // The refused run must return its refusal and leave the table from the first tabulateRate
    // untouched.
    ASSERT_TRUE(tabulateRate(s));
    EXPECT_EQ(so2::listLines(s, 2), before);
}

// ---- program 1 ----

double equilibriumResidual(double x, double t, double a, double b)
{
    // This is the Kp law of program 1's third column. The residual pO2 − (x/((1−x)Kp))² is
    // positive below the root and negative above it, and the sign checks further down rely on
    // that.
    const double kp = std::pow(10.0, 4905.0 / t - 4.6455);
    // The oxygen left after conversion x, b − a·x/2, is divided by the moles remaining, 1 − a·x/2.
    const double pO2 = (b - 0.5 * a * x) / (1.0 - 0.5 * a * x);
    return pO2 - std::pow(x / ((1.0 - x) * kp), 2);
}

TEST(EquilibriumProgram, DefaultsListTwentyOneFallingConversions)
{
    RussianLocale russian;
    State s = programDefaults(1);
    ASSERT_FALSE(tabulateEquilibrium(s));
    const QStringList &lines = so2::listLines(s, 1);
    ASSERT_EQ(lines.size(), 21);  // 700, 710, ..., 900
    ASSERT_EQ(s.results.eqCount, 21);
    // Xp(700) = 0,981555 and Kp = 10^(4905/700 - 4,6455) = 229,955 by hand.
    EXPECT_EQ(lines.first(), QStringLiteral("700,0   0,9816   229,96"));
    // Xp(900) = 0,629083, Kp(900) = 6,3753 by hand.
    EXPECT_EQ(lines.last(), QStringLiteral("900,0   0,6291   6,38"));
    for (int row = 1; row <= s.results.eqCount; ++row) {
        const double t = s.results.eqTable(0, row);
        const double x = s.results.eqTable(1, row);
        // Row r holds T = 690 + 10r, so row 1 is 700 K and row 21 is 900 K.
        EXPECT_DOUBLE_EQ(t, 690.0 + 10.0 * row);
        EXPECT_GT(x, 0.0);
        EXPECT_LT(x, 1.0);
        EXPECT_NEAR(s.results.eqTable(2, row), std::pow(10.0, 4905.0 / t - 4.6455), 1e-9 * s.results.eqTable(2, row));
        // The root lies within the bisection tolerance: the residual changes sign.
        EXPECT_GE(equilibriumResidual(x - 0.00005, t, 0.1, 0.1), 0.0) << t;
        EXPECT_LE(equilibriumResidual(x + 0.00005, t, 0.1, 0.1), 0.0) << t;
        // Conversion must fall strictly as temperature rises.
        if (row > 1) {
            EXPECT_LT(x, s.results.eqTable(1, row - 1));
        }
    }
}

TEST(EquilibriumProgram, OxygenPoorGasStaysBelowTheOxygenLimit)
{
    State s = programDefaults(1);
    // With 2b/a = 0,5 the oxygen runs out at x = 0,5, because b − a·x/2 = 0 there, so no Xp may
    // reach that value.
    useGas(s, 0.4f, 0.1f);  // 2b/a = 0,5
    tabulateEquilibrium(s);
    ASSERT_EQ(s.results.eqCount, 21);
    for (int row = 1; row <= s.results.eqCount; ++row)
        EXPECT_LT(s.results.eqTable(1, row), 0.5) << row;
}

TEST(EquilibriumProgram, StepLargerThanTheRangeGivesOneLine)
{
    State s = programDefaults(1);
    // A 500 K step over a 200 K range leaves only the start temperature.
    s.programInputs[1].tStep = 500.0f;
    tabulateEquilibrium(s);
    EXPECT_EQ(so2::listLines(s, 1).size(), 1);
    EXPECT_EQ(s.results.eqTable(0, 1), 700.0);
}

TEST(EquilibriumProgram, TablesGrowPastTheClassicSizeAndRefuseBeyondTheLimit)
{
    State s = programDefaults(1);
    // 2001 rows pass the precheck; the 1e-3 tolerance on the last temperature allows for the
    // rounding of the float step 0,1.
    s.programInputs[1].tStep = 0.1f;  // 700..900 by 0,1: 2001 temperatures
    EXPECT_FALSE(checkComputable(s));
    ASSERT_FALSE(tabulateEquilibrium(s));
    EXPECT_EQ(s.results.eqCount, 2001);
    EXPECT_NEAR(s.results.eqTable(0, 2001), 900.0, 1e-3);  // the last step still reaches Tк

    s.programInputs[1].tStep = 0.01f;  // 20 001 temperatures
    const auto refusal = checkComputable(s);
    ASSERT_TRUE(refusal);
    // Only the first line of the refusal text is compared, while the title and the TStep input are
    // checked in full.
    EXPECT_EQ(refusal->text.section(u'\n', 0, 0), messages::range.text);
    EXPECT_EQ(refusal->title, messages::range.title);
    EXPECT_EQ(refusal->input, Input::TStep);
    // The refused run returns its refusal and keeps the 2001-row table from the run above.
    EXPECT_TRUE(tabulateEquilibrium(s));
    EXPECT_EQ(s.results.eqCount, 2001);  // the earlier table stays
}

// ---- program 3 ----

TEST(OptimumProgram, SvdCapsAtT23ThenFallsThroughTheRegimes)
{
    RussianLocale russian;
    State s = programDefaults(3);
    ASSERT_FALSE(tabulateOptimum(s));
    // 50 rows are 0,50, 0,51, …, 0,99.
    ASSERT_EQ(s.results.toptCount, 50);  // 0,50 .. 0,99 by 0,01
    // Maps x to its 1-based row (0,5 → 1, 0,8 → 31, 0,99 → 50); lround absorbs the floating error
    // of (x − 0,5) / 0,01.
    auto rowOf = [](double x) { return int(std::lround((x - 0.5) / 0.01)) + 1; };
    for (double x : {0.5, 0.6, 0.7})
        EXPECT_EQ(s.results.toptTable(1, rowOf(x)), 803.0) << x;  // capped at T23
    EXPECT_LT(s.results.toptTable(1, rowOf(0.8)), 803.0);
    EXPECT_GT(s.results.toptTable(1, rowOf(0.8)), 713.0);
    EXPECT_LT(s.results.toptTable(1, rowOf(0.99)), 713.0);  // first regime, below T12
    // Topt must never rise as conversion grows.
    for (int row = 2; row <= s.results.toptCount; ++row)
        EXPECT_LE(s.results.toptTable(1, row), s.results.toptTable(1, row - 1)) << row;
    EXPECT_TRUE(so2::listLines(s, 3).first().startsWith(QStringLiteral("0,5000   803,00   ")));
}

class OptimumIsTheFastestTemperature : public ::testing::TestWithParam<std::pair<int, double>> {};

TEST_P(OptimumIsTheFastestTemperature, RateFallsOnBothSides)
{
    // Topt maximises W over T at fixed x (also at a regime boundary it caps at).
    const auto [catalyst, x] = GetParam();
    State s = programDefaults(3);
    useCatalyst(s, catalyst);
    // optalTemperature returns an optional; an empty result fails the case at once through
    // ASSERT_TRUE.
    const std::optional<double> t = optimalTemperature(s.kinetics, x);
    ASSERT_TRUE(t);
    const double best = rateAt(s.kinetics, x, *t);
    // Probes 2 K either side; even where Topt sits at a regime boundary, neither neighbour may be
    // faster.
    EXPECT_GE(best, rateAt(s.kinetics, x, *t - 2.0)) << *t;
    EXPECT_GE(best, rateAt(s.kinetics, x, *t + 2.0)) << *t;
}

INSTANTIATE_TEST_SUITE_P(Catalysts, OptimumIsTheFastestTemperature,
                         ::testing::Values(std::pair{SVD, 0.55}, std::pair{SVD, 0.85}, std::pair{SVD, 0.99},
                                           std::pair{IK4, 0.75}, std::pair{IK4, 0.95}, std::pair{Classic, 0.6},
                                           std::pair{Classic, 0.97}));

// A precheck case for program 3: the constants and gas it sets, the Xк, and the notice whose text
// must head the refusal, or nullptr when the case must be accepted.
struct Refusal {
    const char *what;
    float e1, e2, a, b, xEnd;
    const common::Notice *expected;  // nullptr: accepted
};

class OptimumRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(OptimumRefusals, ArePreChecked)
{
    const Refusal c = GetParam();
    State s = programDefaults(3);
    s.kinetics.e1 = c.e1;
    s.kinetics.e2 = c.e2;
    useGas(s, c.a, c.b);
    s.programInputs[3].xEnd = c.xEnd;
    const auto refusal = checkComputable(s);
    // An accepted case must pass the precheck and must also tabulate without a refusal.
    if (!c.expected) {
        EXPECT_FALSE(refusal) << c.what;
        EXPECT_FALSE(tabulateOptimum(s)) << c.what;
        return;
    }
    // For a refused case only the first line of the text is compared, plus the requirement that
    // the refusal points at some input field.
    ASSERT_TRUE(refusal) << c.what;
    EXPECT_EQ(refusal->text.section(u'\n', 0, 0), c.expected->text) << c.what;
    EXPECT_TRUE(refusal->input.has_value()) << c.what;
}

// a 0,2 and b 0,09 give 2b/a = 0,9, so Xк 0,99 lies past the oxygen and is refused, while 0,85
// lies below it and is accepted.
INSTANTIATE_TEST_SUITE_P(Inputs, OptimumRefusals,
                         ::testing::Values(Refusal{"defaults", 176.7f, 58.6f, 0.1f, 0.1f, 0.99f, nullptr},
                                           Refusal{"E1 zero", 0.0f, 58.6f, 0.1f, 0.1f, 0.99f, &messages::check},
                                           Refusal{"E2 zero", 176.7f, 0.0f, 0.1f, 0.1f, 0.99f, &messages::check},
                                           // 2b/a = 0,9: no oxygen left at Xк 0,99
                                           Refusal{"past the oxygen", 176.7f, 58.6f, 0.2f, 0.09f, 0.99f,
                                                   &messages::range},
                                           Refusal{"below the oxygen", 176.7f, 58.6f, 0.2f, 0.09f, 0.85f, nullptr}));

}  // namespace
