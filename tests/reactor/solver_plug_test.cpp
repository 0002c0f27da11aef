#include <cmath>

#include <gtest/gtest.h>

#include "reactor/solvers_plug_isothermal.h"
#include "reactor/solvers_plug_thermal.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

class PlugFlow : public RussianLocale {};

TEST_F(PlugFlow, PlugProfileIsothermalSimpleDefaultsTable)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR);
    common::Refusal notice = plugFlowProfileIsothermalSimple(s);
    ASSERT_FALSE(notice);
    // X = 1 - e^(-kt) for k = 1, first order, X0 = 0 (the plug-flow reactor,
    // Levenspiel, Chemical Reaction Engineering, 3rd ed., ch. 5), rounded to three decimals.
    const QString expected = QStringLiteral("000,00   0,000\r\n000,10   0,095\r\n000,20   0,181\r\n000,30   0,259\r\n"
                                            "000,40   0,330\r\n000,50   0,393\r\n000,60   0,451\r\n000,70   0,503\r\n"
                                            "000,80   0,551\r\n000,90   0,593\r\n001,00   0,632\r\n");
    EXPECT_EQ(reportText(s), expected);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X  "));
    EXPECT_FLOAT_EQ(float(s.tauArr[1]), 0.005f);  // one step of 1/200
    EXPECT_NEAR(s.tauLast, 1.0, 1e-6);            // 200 single-precision steps of 0,005
    EXPECT_EQ(s.lastPoint, 200);
    for (int i = 0; i <= 200; i += 10)  // Heun's method, h = 0,005: error ~1e-5
        EXPECT_NEAR(s.convArr[i], 1.0 - std::exp(-s.tauArr[i]), 2e-5) << i;
}

TEST_F(PlugFlow, PlugProfileIsothermalSimpleStartsAtInletConversion)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR);
    s.inletConv = 0.5;
    plugFlowProfileIsothermalSimple(s);
    const QStringList rows = tableRows(s);
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(rows.first(), QStringLiteral("000,00   0,500"));
    // 1 - 0,5 e^(-1) = 0,816
    EXPECT_EQ(rows.last(), QStringLiteral("001,00   0,816"));
}

TEST_F(PlugFlow, PlugProfileIsothermalSimpleReversibleStopsAtEquilibrium)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV);
    s.finalTime = 19;  // h = 0,095: first increment 0,095, just allowed
    common::Refusal notice = plugFlowProfileIsothermalSimple(s);
    ASSERT_FALSE(notice);
    double highest = 0.0;
    for (int i = 0; i <= 200; ++i)
        highest = std::max(highest, s.convArr[i]);
    // Equilibrium of the defaults is X = 0,5 (Kp = 1); X may pass it by at
    // most half an increment, and the increment near 0,5 is far below 0,02.
    EXPECT_GT(highest, 0.49);
    EXPECT_LT(highest, 0.51);
}

// A too large first step refuses the run and keeps the previous results.
struct GradientCase {
    const char *name;
    ReactionKind kind;
    ThermalRegime heat;
    common::Refusal (*solver)(State &);
};

class GradientRefusal : public ::testing::TestWithParam<GradientCase> {
private:
    RussianLocaleScope locale_;
};

TEST_P(GradientRefusal, KeepsPreviousTable)
{
    const GradientCase c = GetParam();
    State s = variant(FlowRegime::DIS, c.heat, CalcMode::XTay, c.kind);
    common::Refusal notice = c.solver(s);
    ASSERT_FALSE(notice);
    const State before = s;
    s.finalTime = 30;  // h = 0,15: h * r(X0) = 0,15 > 0,1 (complex: 0,18)
    notice = c.solver(s);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, QStringLiteral("Большой начальный градиент Х!"));
    EXPECT_EQ(notice->title, QStringLiteral("Время реакции"));
    EXPECT_EQ(reportText(s), reportText(before));
    EXPECT_EQ(s.tableCaption, before.tableCaption);
    EXPECT_EQ(s.tauArr, before.tauArr);
    EXPECT_EQ(s.convArr, before.convArr);
    EXPECT_EQ(s.tauLast, before.tauLast);
    EXPECT_EQ(s.tempMax, before.tempMax);
}

INSTANTIATE_TEST_SUITE_P(Solvers, GradientRefusal,
                         ::testing::Values(GradientCase{"PlugProfileIsothermalSimple", ReactionKind::SIRR,
                                                        ThermalRegime::IT, plugFlowProfileIsothermalSimple},
                                           GradientCase{"PlugProfileIsothermalComplex", ReactionKind::COMP,
                                                        ThermalRegime::IT, plugFlowProfileIsothermalComplex},
                                           GradientCase{"PlugProfileThermalSimple", ReactionKind::SIRR,
                                                        ThermalRegime::AD, plugFlowProfileThermalSimple},
                                           GradientCase{"PlugProfileThermalComplex", ReactionKind::COMP,
                                                        ThermalRegime::PT, plugFlowProfileThermalComplex}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlugFlow, PlugProfileIsothermalComplexDefaultsMarkYieldMaximumAtT091)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    common::Refusal notice = plugFlowProfileIsothermalComplex(s);
    ASSERT_FALSE(notice);
    // Headings over the columns of "000,00   0,000   0,000   0,000".
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X       Y       S "));
    const QStringList rows = tableRows(s);
    ASSERT_EQ(rows.size(), 12);  // 11 block rows and one maxY row
    // Inlet: S = k1/(k1 + k2) = 1/1,2 = 0,833.
    EXPECT_EQ(rows[0], QStringLiteral("000,00   0,000   0,000   0,833"));
    // A -> R -> S with A -> S beside it (Levenspiel, 3rd ed., ch. 8):
    // Y = k1/(k3 - k1 - k2) (e^-(k1+k2)t - e^-k3 t) = 5(e^-t - e^-1,2t) peaks at
    // ln(1,2)/0,2 = 0,9116: grid point 0,910 lies closer than 0,915, so the row
    // of t = 0,91 is marked, between the rows of 0,90 and 1,00.
    EXPECT_TRUE(rows[9].startsWith(QStringLiteral("000,90   ")));
    EXPECT_TRUE(rows[10].startsWith(QStringLiteral("000,91   ")));
    EXPECT_TRUE(rows[10].endsWith(QStringLiteral("  maxY")));
    EXPECT_TRUE(rows[11].startsWith(QStringLiteral("001,00   ")));
    const QList<double> peak = rowNumbers(rows[10]);
    ASSERT_EQ(peak.size(), 4);
    const double t = 0.91;
    EXPECT_NEAR(peak[1], 1 - std::exp(-1.2 * t), 0.0011);                   // X = 1 - e^(-1,2t)
    EXPECT_NEAR(peak[2], 5 * (std::exp(-t) - std::exp(-1.2 * t)), 0.0011);  // 0,335
    EXPECT_NEAR(peak[3], peak[2] / peak[1], 0.0011);                        // integral S = Y/X
    EXPECT_TRUE(s.maxYieldReported);
    // Last Y just below the maximum: 5(e^-1 - e^-1,2) = 0,3332.
    EXPECT_NEAR(s.yieldArr[200], 5 * (std::exp(-1.0) - std::exp(-1.2)), 1e-4);
}

TEST_F(PlugFlow, PlugProfileIsothermalComplexWithoutStep3NeverMarksMaximum)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.k3Ref = 0;
    plugFlowProfileIsothermalComplex(s);
    EXPECT_FALSE(s.maxYieldReported);
    EXPECT_EQ(tableRows(s).size(), 11);
    EXPECT_FALSE(reportText(s).contains(QStringLiteral("maxY")));
}

TEST_F(PlugFlow, PlugProfileIsothermalComplexWithNoReactionPrintsZeroSelectivity)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.k1Ref = 0;
    s.k2Ref = 0;
    common::Refusal notice = plugFlowProfileIsothermalComplex(s);
    ASSERT_FALSE(notice);
    for (int i = 0; i <= 200; ++i)
        EXPECT_EQ(s.selectArr[i], 0.0f) << i;  // X never moves: (Y - Y0)/(X - X0) taken as 0
    EXPECT_EQ(tableRows(s).last(), QStringLiteral("001,00   0,000   0,000   0,000"));
}

TEST_F(PlugFlow, PlugProfileIsothermalComplexConversionOvershootSetBackToOne)
{
    // Zero-order step 1 with k1 = 2 and no step 2: X = 2t reaches 1 at t = 0,5.
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.order1 = 0;
    s.k2Ref = 0;
    s.k1Ref = 2;
    common::Refusal notice = plugFlowProfileIsothermalComplex(s);
    ASSERT_FALSE(notice);
    int full = 0;
    while (full <= 200 && s.convArr[full] < 1.0)
        ++full;
    ASSERT_LT(full, 120);  // 1 reached near point 100 (t = 0,5)
    for (int i = full; i <= 200; ++i)
        EXPECT_EQ(s.convArr[i], 1.0) << i;  // never above 1
    // From then on only step 3 runs: R decays.
    EXPECT_LT(s.yieldArr[200], s.yieldArr[full + 1]);
}

TEST_F(PlugFlow, PlugProfileThermalSimpleZeroOrderStopsAtFullConversion)
{
    // Zero order, k = 2, no activation energy: X = 2t reaches 1 at t = 0,5 and
    // the reaction stops there (A used up); adiabatic, so T stays at
    // 400 + 150 = 550 K. The fixed step would carry X past 1 by half an increment.
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.order1 = 0;
    s.k1Ref = 2;
    s.actEnergy1 = 0;
    common::Refusal notice = plugFlowProfileThermalSimple(s);
    ASSERT_FALSE(notice);
    for (int i = 0; i <= 200; ++i) {
        const double exact = std::min(1.0, 2.0 * s.tauArr[i]);
        EXPECT_LE(s.convArr[i], 1.0) << i;
        EXPECT_NEAR(s.convArr[i], exact, 1e-5) << i;
        EXPECT_NEAR(s.tempArr[i], 400.0 + 150.0 * exact, 1e-3) << i;
    }
    EXPECT_EQ(tableRows(s).last(), QStringLiteral("001,00    1,000    550,0"));
}

TEST_F(PlugFlow, PlugProfileThermalSimpleAdiabaticFollowsAdiabaticLine)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    common::Refusal notice = plugFlowProfileThermalSimple(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X          T"));
    EXPECT_FALSE(s.hotSpotReported);
    EXPECT_FALSE(reportText(s).contains(QStringLiteral("maxT")));
    // The adiabatic line T = T0 + dTad X = 400 + 150 X (Levenspiel, 3rd ed., ch. 9).
    for (int i = 0; i <= 200; ++i)
        EXPECT_NEAR(s.tempArr[i], 400.0 + 150.0 * s.convArr[i], 1e-9) << i;
    EXPECT_EQ(s.tempMax, s.tempArr[200]);  // monotonic rise
    EXPECT_EQ(s.tempMin, 400.0);
    EXPECT_EQ(tableRows(s).first(), QStringLiteral("000,00    0,000    400,0"));
}

TEST_F(PlugFlow, PlugProfileThermalSimplePolytropicHotSpot)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    common::Refusal notice = plugFlowProfileThermalSimple(s);
    ASSERT_FALSE(notice);
    EXPECT_TRUE(s.hotSpotReported);
    EXPECT_EQ(reportText(s).count(QStringLiteral("maxT")), 1);
    // The hot spot lies above both T0 = 400 and Tx = 500; the outlet between Tx and it.
    EXPECT_GT(s.tempMax, 500.0);
    EXPECT_GT(s.tempArr[200], 500.0);
    EXPECT_LT(s.tempArr[200], s.tempMax);
    EXPECT_EQ(s.tempMin, 400.0);
}

TEST_F(PlugFlow, PlugProfileThermalSimpleEndothermicHasNoHotSpot)
{
    // T falls from the inlet on: its highest value is the feed's, which is no
    // hot spot inside the reactor.
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.adiabRise1 = -50;
    common::Refusal notice = plugFlowProfileThermalSimple(s);
    ASSERT_FALSE(notice);
    EXPECT_FALSE(s.hotSpotReported);
    EXPECT_FALSE(reportText(s).contains(QStringLiteral("maxT")));
    EXPECT_EQ(tableRows(s).size(), 11);
    EXPECT_EQ(s.tempMax, 400.0);
}

TEST_F(PlugFlow, PlugProfileThermalSimpleReversiblePastBLimitStops)
{
    // nuB = 0,5 (fractional) and little B: beta = 0,02/(0,5*0,1) = 0,4 lies
    // below equilibrium, so the march reaches it; past it the rate is 0.
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SREV);
    s.nuB = 0.5;
    s.conc0B = 0.02f;
    s.kpRef = 1000;
    s.finalTime = 19;
    s.adiabRise1 = 10;
    common::Refusal notice = plugFlowProfileThermalSimple(s);
    ASSERT_FALSE(notice);
    EXPECT_LT(s.convArr[200], 0.4 + 0.05);
    for (int i = 0; i <= 200; ++i)
        ASSERT_TRUE(std::isfinite(s.convArr[i]) && std::isfinite(s.tempArr[i]));
}

TEST_F(PlugFlow, PlugProfileThermalComplexDefaultsMarkYieldBeforeHotSpot)
{
    for (ThermalRegime heat : {ThermalRegime::AD, ThermalRegime::PT}) {
        State s = variant(FlowRegime::DIS, heat, CalcMode::XTay, ReactionKind::COMP);
        common::Refusal notice = plugFlowProfileThermalComplex(s);
        ASSERT_FALSE(notice);
        EXPECT_EQ(s.tableCaption, QStringLiteral("  t          X         Y        S        T"));
        // Steps 1, 2 heat the gas, step 3 (150 -> 100: -50 K) cools it once Y has grown.
        const qsizetype maxY = reportText(s).indexOf(QStringLiteral("maxY"));
        const qsizetype maxT = reportText(s).indexOf(QStringLiteral("maxT"));
        ASSERT_GE(maxY, 0);
        ASSERT_GE(maxT, 0);
        EXPECT_LT(maxY, maxT);
        EXPECT_EQ(reportText(s).count(QStringLiteral("maxY")), 1);
        EXPECT_EQ(reportText(s).count(QStringLiteral("maxT")), 1);
        EXPECT_GT(s.convArr[200], 0.95);
        double highestY = 0.0;
        for (int i = 0; i <= 200; ++i)
            highestY = std::max(highestY, s.yieldArr[i]);
        EXPECT_LT(s.yieldArr[200], highestY - 0.05);
        EXPECT_EQ(tableRows(s).size(), 13);
    }
}

TEST_F(PlugFlow, PlugProfileThermalComplexWithoutStep3AndExothermicStepsMarksNothing)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP);
    s.k3Ref = 0;
    plugFlowProfileThermalComplex(s);
    EXPECT_FALSE(s.hotSpotReported);
    EXPECT_FALSE(s.maxYieldReported);
    EXPECT_EQ(tableRows(s).size(), 11);
}

}  // namespace
