#include <cmath>

#include <gtest/gtest.h>

#include "common/numberformat.h"
#include "so2/result_lines.h"
#include "so2/messages.h"
#include "so2/prechecks.h"
#include "so2/reactors_bed.h"
#include "tests/so2/kinetics_setup.h"

using namespace so2;
using namespace so2_testing;

namespace {

// Reference values below come from an independent hand calculation of the
// rate law (fine midpoint quadrature / RK4 with 60 000 steps / a 100-step
// bisection) for "СВД", a = b = 0,1, P 1, Тад 200, Хн 0, Tн 720:
//   contact time to x 0,6 in plug flow     0,57306 s
//   contact time to x 0,6 in ideal mixing  0,85962 s  (0,6 / W(0,6; 840 K))
//   conversion after 0,6 s in plug flow    0,61789
//   conversion after 0,6 s in ideal mixing 0,53909

TEST(ContactTimeProgram, PlugFlowListsTenthsOfTheInterval)
{
    RussianLocale russian;
    State s = programDefaults(4, FlowMode::PlugFlow);
    ASSERT_FALSE(singleBedContactTime(s));
    const QStringList &lines = so2::listLines(s, 4);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), QStringLiteral("0,000   0,0000   720,0"));
    EXPECT_EQ(lines[1].mid(5), QStringLiteral("   0,0600   732,0"));  // T = 720 + 200 x
    EXPECT_EQ(lines.last(), QStringLiteral("0,573   0,6000   840,0"));
    ASSERT_EQ(s.results.bedTauCount, 51);
    for (int row = 2; row <= s.results.bedTauCount; ++row) {
        EXPECT_GT(s.results.bedTauTable(0, row), s.results.bedTauTable(0, row - 1));
        EXPECT_NEAR(s.results.bedTauTable(2, row), 720.0 + 200.0 * s.results.bedTauTable(1, row), 1e-9);
    }
    EXPECT_NEAR(s.results.bedTauTable(0, 51), 0.57306, 1e-4);
    EXPECT_FLOAT_EQ(s.results.plotTauMax, float(s.results.bedTauTable(0, 51)));
}

TEST(ContactTimeProgram, IdealMixingNeedsMoreContactTime)
{
    RussianLocale russian;
    State s = programDefaults(4, FlowMode::IdealMixing);
    singleBedContactTime(s);
    ASSERT_EQ(so2::listLines(s, 4).size(), 2);
    EXPECT_EQ(so2::listLines(s, 4).last(), QStringLiteral("0,860   0,6000   840,0"));
    EXPECT_EQ(s.results.bedTauCount, 2);
    EXPECT_NEAR(s.results.plotTauMax, 0.85962, 1e-4);
    EXPECT_GT(s.results.plotTauMax, 0.57306f);
}

TEST(ConversionProgram, PlugFlowListsTenthsOfTheContactTime)
{
    RussianLocale russian;
    State s = programDefaults(5, FlowMode::PlugFlow);
    ASSERT_FALSE(singleBedConversion(s));
    const QStringList &lines = so2::listLines(s, 5);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines.first(), QStringLiteral("0.000   0,0000   720,0"));  // fixed text, not the locale
    for (int k = 1; k <= 10; ++k)
        EXPECT_TRUE(lines[k].startsWith(common::formatNumber(0.06 * k, u"0.000") + QStringLiteral("   "))) << k;
    ASSERT_EQ(s.results.bedConvCount, 101);
    EXPECT_NEAR(s.results.bedConvTable(1, 101), 0.61789, 2e-4);
    EXPECT_FLOAT_EQ(s.results.plotTauMax, 0.6f);
}

TEST(ConversionProgram, PlugFlowStoresThePredictorTemperature)
{
    // The temperature beside each x is that of the predictor point, a few
    // hundredths of a kelvin off the adiabatic line through x.
    State s = programDefaults(5, FlowMode::PlugFlow);
    singleBedConversion(s);
    double largestGap = 0.0;
    for (int row = 2; row <= s.results.bedConvCount; ++row) {
        const double gap = std::fabs(s.results.bedConvTable(2, row) - (720.0 + 200.0 * s.results.bedConvTable(1, row)));
        EXPECT_LT(gap, 0.5) << row;
        largestGap = std::max(largestGap, gap);
    }
    EXPECT_GT(largestGap, 0.001);
}

TEST(ConversionProgram, IdealMixingReachesLessConversion)
{
    RussianLocale russian;
    State s = programDefaults(5, FlowMode::IdealMixing);
    singleBedConversion(s);
    ASSERT_EQ(so2::listLines(s, 5).size(), 2);
    EXPECT_TRUE(so2::listLines(s, 5).last().startsWith(QStringLiteral("0,600   0,539")));
    EXPECT_NEAR(s.results.bedConvTable(1, 2), 0.53909, 1e-4);
    EXPECT_LT(s.results.bedConvTable(1, 2), 0.61789);
    EXPECT_NEAR(s.results.bedConvTable(2, 2), 720.0 + 200.0 * s.results.bedConvTable(1, 2), 1e-9);
}

class ConversionFromAnInletConversion : public ::testing::TestWithParam<const char *> {};

TEST_P(ConversionFromAnInletConversion, FollowsTheAdiabaticLineFromTheInlet)
{
    RussianLocale russian;
    State s = programDefaults(5, flowModeOf(GetParam()));
    s.programInputs[5].xStart = 0.1f;
    singleBedConversion(s);
    EXPECT_EQ(so2::listLines(s, 5).first(), QStringLiteral("0.000   0,1000   720,0"));
    const int rows = s.programInputs[5].flowMode == FlowMode::IdealMixing ? 2 : s.results.bedConvCount;
    for (int row = 2; row <= rows; ++row) {
        EXPECT_GT(s.results.bedConvTable(1, row), 0.1);
        // plug flow stores the predictor temperature: within half a kelvin
        EXPECT_NEAR(s.results.bedConvTable(2, row), 720.0 + 200.0 * (s.results.bedConvTable(1, row) - 0.1), 0.5) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(FlowModes, ConversionFromAnInletConversion, ::testing::Values("IF", "FM"));

TEST(ConversionProgram, NonPositiveContactTimeIsRefused)
{
    for (float tau : {0.0f, -0.5f}) {
        State s = programDefaults(5, FlowMode::PlugFlow);
        s.programInputs[5].tau = tau;
        const auto refusal = checkComputable(s);
        ASSERT_TRUE(refusal) << tau;
        EXPECT_EQ(refusal->text.section(u'\n', 0, 0), messages::range.text);
        EXPECT_EQ(refusal->input, so2::Input::Tau);
    }
    State s = programDefaults(5, FlowMode::PlugFlow);
    EXPECT_FALSE(checkComputable(s));
}

TEST(BedPrograms, UnknownFlowModeLeavesOnlyTheInlet)
{
    State s = programDefaults(4, flowModeOf("XX"));
    singleBedContactTime(s);
    EXPECT_EQ(so2::listLines(s, 4).size(), 1);
    EXPECT_EQ(s.results.bedTauCount, 1);
    EXPECT_EQ(s.results.plotTauMax, 0.0f);
}

TEST(BedPrograms, NonFiniteResultIsRefusedAndKeepsTheOldTable)
{
    // An absurd cooling "rise" drives the bed below 0 K: no number to show.
    State s = programDefaults(5, FlowMode::PlugFlow);
    singleBedConversion(s);
    const QStringList before = so2::listLines(s, 5);
    s.programInputs[5].adRise = -1e6f;
    s.programInputs[5].tau = 2.0f;
    ASSERT_TRUE(singleBedConversion(s));
    EXPECT_EQ(so2::listLines(s, 5), before);
    EXPECT_EQ(s.results.bedConvCount, 101);
}

}  // namespace
