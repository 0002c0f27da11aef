/*
 * Checks reactor::equilibriumOf against cases worked by hand. Each case sets only the
 * stoichiometric coefficients and the two inlet concentrations on a default Inputs, then compares
 * the five auxiliaries with the numbers traced in the comment above that case. Tolerances absorb
 * the float rounding of values such as 0.1f.
 */
#include <gtest/gtest.h>

#include "reactor/preparing.h"

namespace {

using reactor::Inputs;

// Inputs first (nuB to cB0), then the expected deltaNu, expansion coefficient, conversion limit
// set by B, and equilibrium factor; nuProducts is not tabled because it is always checked as nuR +
// nuS.
struct PreparingCase {
    const char *name;
    double nuB, nuR, nuS, cA0;
    float cB0;
    double deltaNu, expansionCoef, convLimitB;
    float eqFactor;
};

class PreparingTest : public ::testing::TestWithParam<PreparingCase> {};

TEST_P(PreparingTest, EquilibriumAuxiliaries)
{
    // Copied so that the fields can be read as plain doubles and floats when they are assigned to
    // Inputs.
    const PreparingCase c = GetParam();
    Inputs s;
    s.nuB = c.nuB;
    s.nuR = c.nuR;
    s.nuS = c.nuS;
    s.conc0A = c.cA0;
    s.conc0B = c.cB0;
    const reactor::Equilibrium eq = reactor::equilibriumOf(s);
    EXPECT_DOUBLE_EQ(eq.nuProducts, c.nuR + c.nuS);
    EXPECT_DOUBLE_EQ(eq.deltaNu, c.deltaNu);
    EXPECT_NEAR(eq.expansionCoef, c.expansionCoef, 1e-7);
    EXPECT_NEAR(eq.convLimitB, c.convLimitB, 1e-6);
    // The factor is a float, so it is compared with a float tolerance; 1e-6 also covers 2.5f and
    // 10.0f exactly.
    EXPECT_NEAR(eq.eqFactor, c.eqFactor, 1e-6f);
}

// Each case is named by its first field, so a failure reports "TwoMolesOfB" and not an index.
INSTANTIATE_TEST_SUITE_P(Cases, PreparingTest,
                         ::testing::Values(
                             // Defaults: deltaNu = (1+1-1)-1 = 0, beta = 0,1/(1*0,1) = 1, factor 1.
                             PreparingCase{"Defaults", 1, 1, 1, 0.1f, 0.1f, 0.0, 0.0, 1.0, 1.0f},
                             // nuB = 2, CB0 = 0,1: beta = 0,1/(2*0,1) = 0,5; c = 1/2^2; deltaNu = 1-2 = -1:
                             // eqFactor = 0,25 * 0,1^-1 * 1 * 1 = 2,5; epsilon = 0,1 * -1.
                             PreparingCase{"TwoMolesOfB", 2, 1, 1, 0.1f, 0.1f, -1.0, -0.1f, 0.5, 2.5f},
                             // Same with CB0 = 0: beta = 1 and no 1/nuB^nuB factor: 0,1^-1 = 10.
                             PreparingCase{"NoB", 2, 1, 1, 0.1f, 0.0f, -1.0, -0.1f, 1.0, 10.0f},
                             // nuR = 2, nuS = 0 (0^0 = 1): deltaNu = 1-1 = 0, factor 2^2 = 4.
                             PreparingCase{"TwoMolesOfR", 1, 2, 0, 0.2f, 0.2f, 0.0, 0.0, 1.0, 4.0f},
                             // No A: B never limits, 0^-1 left out: c * 1 * 1 * 1 = 1.
                             PreparingCase{"NoA", 1, 1, 0, 0.0, 0.1f, -1.0, 0.0, 1.0, 1.0f},
                             // nuB = 0 with B present: beta not limiting, c = 1/0^0 = 1; deltaNu = 1.
                             PreparingCase{"NuBZero", 0, 1, 1, 0.1f, 0.1f, 1.0, 0.1f, 1.0, 0.1f}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
