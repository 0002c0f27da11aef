#include <cmath>

#include <gtest/gtest.h>

#include "so2/kinetics.h"
#include "so2/reactors_procedures.h"
#include "tests/so2/kinetics_setup.h"

using namespace so2;
using namespace so2_testing;

namespace {

// Program 6's gas and "СВД": a 0,075, b 0,11, P 1, Тад 214.
State program6Gas() { return programDefaults(6, FlowMode::PlugFlow); }

TEST(EquilibriumEndOfBedOne, LiesJustBelowEquilibriumOnTheAdiabaticLine)
{
    State s = program6Gas();
    const AdiabaticLine line{0.0, 713.0, 214.0};
    const double xEq = firstBedEquilibriumEnd(s.kinetics, line);
    // The rate changes sign within the bisection tolerance above the result.
    EXPECT_GT(rateAt(s.kinetics, xEq, line.at(xEq)), 0.0);
    EXPECT_LT(rateAt(s.kinetics, xEq + 0.0001, line.at(xEq + 0.0001)), 0.0);
}

TEST(EquilibriumEndOfBedOne, OxygenPoorGasStopsAtTheOxygenLimit)
{
    State s = program6Gas();
    useGas(s, 0.3f, 0.06f);  // 2b/a = 0,4
    const AdiabaticLine line{0.0, 650.0, 100.0};
    EXPECT_LT(firstBedEquilibriumEnd(s.kinetics, line), 0.4);
}

TEST(HeatExchanger, CoolsToTheEqualRateOnTheLowSide)
{
    State s = program6Gas();
    const double x = 0.68;
    const double outletT = 858.0;  // above the optimum at 0,68: hot bed outlet
    const std::optional<double> inletT = nextBedInletTemperature(s.kinetics, x, outletT);
    ASSERT_TRUE(inletT);
    EXPECT_LT(*inletT, outletT - 20.0);
    const double wOut = rateAt(s.kinetics, x, outletT);
    EXPECT_NEAR(rateAt(s.kinetics, x, *inletT) / wOut, 1.0, 2e-3);
    // Low side of the optimum: warmer gas would react faster.
    EXPECT_GT(rateAt(s.kinetics, x, *inletT + 1.0), rateAt(s.kinetics, x, *inletT));
}

TEST(HeatExchanger, OutletAtTheRateMaximumIsNotCooled)
{
    // "СВД" at x 0,6: the rate peaks at T23 = 803 K (the optimum is capped
    // there), so no cooler temperature has the outlet's rate; the search
    // used to heat on forever. The outlet is its own low-side point.
    State s = program6Gas();
    const std::optional<double> inletT = nextBedInletTemperature(s.kinetics, 0.6, 803.0);
    ASSERT_TRUE(inletT);
    EXPECT_EQ(*inletT, 803.0);
}

TEST(HeatExchanger, GivesUpWhenNoTemperatureRegainsTheRate)
{
    // The rate never falls below the target on cooling: no answer, no hang.
    const std::optional<double> t = equalRateTemperature(800.0, -1.0, [](double) { return 1.0; });
    EXPECT_FALSE(t);
}

TEST(BedEnd, CriterionMetAtTheInletGivesAZeroLengthBed)
{
    const State s = program6Gas();
    const AdiabaticLine line{0.4, 700.0, 214.0};
    const std::optional<BedEnd> end = optimalBedEnd(s.kinetics, line, -0.001);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->x, 0.4);
    EXPECT_EQ(end->t, 700.0);
    EXPECT_EQ(end->tau, 0.0);
}

TEST(BedEnd, EndsOnItsAdiabaticLineBeforeEquilibrium)
{
    State s = program6Gas();
    const AdiabaticLine line{0.68, 764.0, 214.0};
    const std::optional<BedEnd> end = optimalBedEnd(s.kinetics, line, 0.0);
    ASSERT_TRUE(end);
    EXPECT_GT(end->x, line.inletX);
    EXPECT_NEAR(end->t, line.at(end->x), 1e-9);
    EXPECT_GT(end->tau, 0.0);
    EXPECT_GT(rateAt(s.kinetics, end->x, end->t), 0.0);
    // Past the end the criterion integrand is positive: going on would
    // cost more contact time than cooling (d(1/W)/dT > 0).
    EXPECT_GT(evaluateRateSlope(s.kinetics, end->x, end->t).dInvRateDT, 0.0);
}

TEST(BedEnd, NeverStepsOverEquilibrium)
{
    // Program 9's lean gas on a cool line: the bed runs towards equilibrium
    // (about 0,984 here) before its criterion turns, and the step from 0,98
    // meets W < 0 at its midpoint. Integrating through that point would add
    // negative contact time; the step is halved instead, and the bed ends
    // where its criterion turns, strictly below equilibrium.
    State s = programDefaults(9);
    const AdiabaticLine line{0.0, 650.0, 43.0};
    const std::optional<BedEnd> end = optimalBedEnd(s.kinetics, line, 0.0);
    ASSERT_TRUE(end);
    EXPECT_TRUE(belowEquilibrium(s.kinetics, end->x, end->t));
    EXPECT_NEAR(end->t, line.at(end->x), 1e-9);
    EXPECT_GT(end->x, 0.98);  // past the step that met equilibrium
    EXPECT_FALSE(belowEquilibrium(s.kinetics, end->x + 0.01, line.at(end->x + 0.01)));
    // The contact time is the integral of dx/W up to the end.
    const std::optional<double> reference = accurateContactTime(s.kinetics, line, 0.0, end->x);
    ASSERT_TRUE(reference);
    EXPECT_NEAR(end->tau, *reference, 0.005 * *reference);
}

TEST(BedEnd, NeverEvaluatesTheRateAtOrPastConversionOne)
{
    // A lean, oxygen-rich gas on a hot line: the march used to reach
    // x = 1,0000000000000038, where (1 - x) and (pO2 - y) are both negative
    // and the rate formula turns positive again.
    State s = programDefaults(6, FlowMode::PlugFlow);
    useCatalyst(s, IK4);
    const AdiabaticLine line{0.69, 540.2, 214.0};
    const std::optional<BedEnd> end = optimalBedEnd(s.kinetics, line, 0.0);
    ASSERT_TRUE(end);
    EXPECT_LT(end->x, 1.0);
    EXPECT_TRUE(belowEquilibrium(s.kinetics, end->x, end->t));
}

TEST(ContactTime, AccurateWhereSimpsonsRuleIsNot)
{
    // Bed 1 ending just below equilibrium: 1/W grows without bound and the
    // 50-interval rule is far off; bed 1's time is then the accurate one.
    State s = program6Gas();
    const AdiabaticLine line{0.0, 713.0, 214.0};
    const double xEnd = firstBedEquilibriumEnd(s.kinetics, line);
    const double simpson = contactTime(s.kinetics, line, 0.0, xEnd, 50);
    const double fine = contactTime(s.kinetics, line, 0.0, xEnd, 20000);
    const std::optional<double> accurate = accurateContactTime(s.kinetics, line, 0.0, xEnd);
    ASSERT_TRUE(accurate);
    EXPECT_GT(std::fabs(simpson - fine), 0.01 * fine);
    EXPECT_NEAR(*accurate, fine, 0.002 * fine);
    EXPECT_NEAR(firstBedContactTime(s.kinetics, line, xEnd), *accurate, 1e-12);
    // Where the rule is good (the default end of bed 1) its digits stay.
    EXPECT_EQ(firstBedContactTime(s.kinetics, line, 0.678), contactTime(s.kinetics, line, 0.0, 0.678, 50));
    // A line through equilibrium has no contact time.
    EXPECT_FALSE(accurateContactTime(s.kinetics, line, 0.0, 0.99));
}

TEST(BedEnd, InletPastEquilibriumGivesAZeroLengthBed)
{
    State s = program6Gas();
    const AdiabaticLine line{0.99, 800.0, 214.0};  // far beyond equilibrium at 800 K
    ASSERT_LT(rateAt(s.kinetics, 0.99, 800.0), 0.0);
    const std::optional<BedEnd> end = optimalBedEnd(s.kinetics, line, 0.0);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->x, 0.99);
    EXPECT_EQ(end->tau, 0.0);
}

TEST(ContactTime, MatchesTheMixedBedBoundForASlowRate)
{
    // With a constant temperature line (rise 0) and a tiny interval the
    // contact time is dx / W: 0,001 / W(0,3; 760 K).
    State s = program6Gas();
    const AdiabaticLine flat{0.3, 760.0, 0.0};
    const double tau = contactTime(s.kinetics, flat, 0.3, 0.301, 50);
    EXPECT_NEAR(tau, 0.001 / rateAt(s.kinetics, 0.3005, 760.0), 1e-6 * tau);
}

}  // namespace
