#include <cmath>

#include <gtest/gtest.h>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using reactor_test::variant;

struct PowCase {
    const char *name;
    double base, exponent;
    bool hasValue;
    double expected;
};

class SafePowTest : public ::testing::TestWithParam<PowCase> {};

TEST_P(SafePowTest, FollowsThePowerRules)
{
    const PowCase c = GetParam();
    const auto v = safePow(c.base, c.exponent);
    ASSERT_EQ(v.has_value(), c.hasValue);
    if (c.hasValue) {
        EXPECT_DOUBLE_EQ(*v, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SafePowTest,
    ::testing::Values(PowCase{"ZeroToZeroIsOne", 0.0, 0.0, true, 1.0},           // rule 0^0 = 1
                      PowCase{"NegativeBaseOdd", -0.5, 1.0, true, -0.5},         // (-0,5)^1 by multiplication
                      PowCase{"NegativeBaseEven", -0.5, 2.0, true, 0.25},        // (-0,5)^2 = 0,25
                      PowCase{"NegativeBaseFractional", -0.5, 0.5, false, 0.0},  // no real value
                      PowCase{"HalfOrder", 0.36, 0.5, true, 0.6},                // the square root
                      PowCase{"ZeroToNegative", 0.0, -1.0, false, 0.0},          // 1/0: no value
                      PowCase{"ZeroToPositive", 0.0, 2.5, true, 0.0},            // 0
                      PowCase{"Ordinary", 0.25, 0.5, true, 0.5},                 // sqrt(0,25)
                      PowCase{"OverflowHeld", 10.0, 400.0, true, hugeValue}),    // 1e400 held at the cap
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(KReact, ReturnsReferenceValueAtReferenceTemperature)
{
    for (double ej : {-300.0, 0.0, 30.0, 1e6}) {
        double k = rateConstant(400.0, 400.0, 2.5, ej);
        EXPECT_EQ(k, 2.5) << ej;  // exp(0) = 1 exactly
    }
}

TEST(KReact, ArrheniusAndVanTHoff)
{
    // K1 = 1 at T* = 400 K, E1 = 30 kJ/mol, by hand with R = 8,3145 J/(mol K):
    // E/R (1/400 - 1/450) = 3608,2 K x 2,7778e-4 1/K = 1,00226; k(450 K) = e^1,00226 = 2,7244.
    const double k = rateConstant(450.0, 400.0, 1.0, 30.0);
    EXPECT_NEAR(k, 2.7244, 1e-4);
    // The exothermic equilibrium (Qp = 30 kJ/mol) falls by the same factor: 1/2,7244 = 0,36705.
    const double kp = rateConstant(450.0, 400.0, 1.0, -30.0);
    EXPECT_NEAR(kp, 0.36705, 1e-5);
    EXPECT_NEAR(kp * k, 1.0, 1e-12);
}

// Levenspiel, Chemical Reaction Engineering, 3rd ed., ch. 2, the pasteurisation
// of milk: 30 min at 63 C do what 15 s do at 74 C, so the rate is 120 times
// faster at 347 K than at 336 K; the activation energy is 422 kJ/mol.
TEST(KReact, PasteurisationOfMilk)
{
    const double kAt63 = 1.0 / (30 * 60);  // 1/s, one "pasteurisation" in 30 min
    const double kAt74 = rateConstant(273.15 + 74, 273.15 + 63, kAt63, 422.0);
    EXPECT_NEAR(1.0 / kAt74, 15.0, 0.15);  // s; E rounded to 3 digits: 1 %
}

TEST(KReact, StaysFiniteAtAndBelowAbsoluteZero)
{
    for (double tc : {0.0, -100.0, 1e-320}) {
        double k = -1.0, kp = -1.0;
        k = rateConstant(tc, 400.0, 1.0, 30.0);
        kp = rateConstant(tc, 400.0, 1.0, -30.0);
        EXPECT_EQ(k, 0.0) << tc;         // no activated reaction at 0 K
        EXPECT_EQ(kp, hugeValue) << tc;  // exothermic equilibrium entirely on the product side
    }
}

TEST(Rirr, RateLawCases)
{
    Model s;
    double r = -1.0;
    r = irreversibleRate(s, 2.0, 0.25);
    EXPECT_DOUBLE_EQ(r, 1.5);  // defaults: first order, 2 (1 - 0,25)
    r = irreversibleRate(s, 2.0, 1.0);
    EXPECT_EQ(r, 0.0);  // X = 1 with n1 > 0
    s.coefA = 1.0;
    s.coefB = 1.0;
    s.order2 = 2.0;
    s.order3 = 1.0;
    r = irreversibleRate(s, 1.0, 0.5);
    EXPECT_DOUBLE_EQ(r, 0.5 * 0.25 / 1.5);  // (1-X)(1-aX)^2/(1+bX)
    s.coefA = 4.0;
    s.order2 = 0.5;
    r = irreversibleRate(s, 1.0, 0.5);
    EXPECT_EQ(r, 0.0);  // (1 - 2)^0,5 has no real value: no reaction
    s.coefA = 0.0;
    s.coefB = -2.0;
    r = irreversibleRate(s, 1.0, 0.5);
    EXPECT_EQ(r, 0.0);  // denominator (1 - 1)^1 = 0
}

TEST(Rrev, DefaultsReachEquilibriumAtHalfConversion)
{
    const Model s = modelOf(variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV));
    double r = -1.0;
    r = reversibleRate(s, 1.0, 1.0, 0.5);
    EXPECT_EQ(r, 0.0);  // Q = 0,5^2/(0,5*0,5) = 1 = Kp: F = 0
    double below = 0.0, beyond = 0.0;
    below = reversibleRate(s, 1.0, 1.0, 0.4);
    beyond = reversibleRate(s, 1.0, 1.0, 0.6);
    // Q(0,4) = 0,16/0,36; rate = (1 - 0,4)(1 - Q).
    EXPECT_NEAR(below, 0.6 * (1.0 - 0.16 / 0.36), 1e-6);
    EXPECT_LT(beyond, 0.0);  // past equilibrium the net rate runs backwards
}

TEST(Rrev, AtZeroConversionEqualsIrreversibleRate)
{
    const Model s = modelOf(variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV));
    double rev = 0.0, irr = 0.0;
    rev = reversibleRate(s, 3.0, 0.7, 0.0);
    irr = irreversibleRate(s, 3.0, 0.0);
    EXPECT_EQ(rev, irr);  // Q = 0 when nuR + nuS > 0
}

TEST(Rrev, NoValueGivesZeroRate)
{
    Model s = modelOf(variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV));
    s.nuB = 0.5;  // (beta - X)^0,5 past beta
    double r = -1.0;
    r = reversibleRate(s, 1.0, 1.0, 1.5);
    EXPECT_EQ(r, 0.0);
    s.nuB = 1.0;
    r = reversibleRate(s, 1.0, 0.0, 0.3);  // Kp = 0
    EXPECT_EQ(r, 0.0);
    r = reversibleRate(s, 1.0, 1.0, 1.0);  // X = 1: quotient unbounded
    EXPECT_EQ(r, 0.0);
}

TEST(Rcom, PowerLawOfOneStep)
{
    double r = -1.0;
    r = stepRate(2.0, 0.0, -3.7);
    EXPECT_EQ(r, 2.0);  // ns = 0: Ks for any Zs
    r = stepRate(2.0, 2.0, 0.5);
    EXPECT_DOUBLE_EQ(r, 0.5);  // 2 * 0,25
    r = stepRate(2.0, 1.5, -0.1);
    EXPECT_EQ(r, 0.0);  // negative yield, fractional order: no reaction
}

}  // namespace
