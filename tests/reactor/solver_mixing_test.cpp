#include <cmath>

#include <gtest/gtest.h>

#include "reactor/solvers_mixing_isothermal.h"
#include "reactor/solvers_mixing_thermal.h"
#include "reactor/train.h"
#include "reference_model.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

class Mixing : public RussianLocale {};

TEST_F(Mixing, TankTimeSimpleShortTimeReadable)
{
    // tau = 0,0016/(1 - 0,0016) = 0,0016026: the pattern "000.00" would print
    // 000,00; three significant digits show it.
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR);
    s.finalConv = 0.0016f;
    stirredTankTimeIsothermalSimple(s);
    EXPECT_EQ(tableRows(s).last(), QStringLiteral("0,00160   0,002"));
}

TEST_F(Mixing, TankTimeSimpleDefaultsTimeIsFour)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR);
    common::Refusal notice = stirredTankTimeIsothermalSimple(s);
    ASSERT_FALSE(notice);
    // tau = Xk/(k(1 - Xk)) = 0,8/(1 * 0,2) = 4
    EXPECT_NEAR(s.tauLast, 4.0, 1e-5);
    EXPECT_EQ(reportText(s), QStringLiteral("000,00   0,000\r\n004,00   0,800\r\n"));
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X    "));
    EXPECT_EQ(s.lastPoint, 1);
}

struct ConversionCase {
    const char *name;
    double k, tau;
};

class TankOutletSimpleFirstOrder : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(TankOutletSimpleFirstOrder, WithinToleranceBelowClosedForm)
{
    const ConversionCase c = GetParam();
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR);
    s.k1Ref = c.k;
    s.finalTime = float(c.tau);
    common::Refusal notice = stirredTankOutletIsothermalSimple(s);
    ASSERT_FALSE(notice);
    const double tau = s.finalTime;
    // First order in a stirred tank: X = k tau/(1 + k tau) (Levenspiel, 3rd ed., ch. 5).
    const double exact = c.k * tau / (1 + c.k * tau);
    EXPECT_NEAR(s.convArr[1], exact, 0.001);
    EXPECT_LT(s.convArr[1], 1.0);
    EXPECT_EQ(s.tauArr[1], tau);
}

INSTANTIATE_TEST_SUITE_P(Cases, TankOutletSimpleFirstOrder,
                         ::testing::Values(ConversionCase{"Defaults", 1, 1},     // X = 0,5
                                           ConversionCase{"Fast", 3, 2},         // 6/7
                                           ConversionCase{"Slow", 0.1, 0.5},     // 0,05/1,05
                                           ConversionCase{"VeryLong", 1, 1e6}),  // just below 1
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(Mixing, TankOutletSimpleReversibleStaysBelowEquilibrium)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV);
    s.finalTime = 1e6;
    stirredTankOutletIsothermalSimple(s);
    // Equilibrium of the defaults: X = 0,5.
    EXPECT_NEAR(s.convArr[1], 0.5, 0.001);
    EXPECT_LE(s.convArr[1], 0.5);
}

TEST_F(Mixing, TankOutletComplexDefaultsAgainstClosedForm)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    common::Refusal notice = stirredTankOutletIsothermalComplex(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X       Y       S "));
    // X = 1,2 tau/(1 + 1,2 tau) = 1,2/2,2; Y = k1 tau (1 - X)/(1 + k3 tau) = (1 - X)/2.
    EXPECT_NEAR(s.convArr[1], 1.2 / 2.2, 0.001);
    EXPECT_NEAR(s.yieldArr[1], (1 - s.convArr[1]) / 2, 0.001);
    EXPECT_FLOAT_EQ(s.selectArr[1], float(s.yieldArr[1] / s.convArr[1]));
    EXPECT_EQ(s.selectArr[0], 0.0f);  // Y0 = 0
    EXPECT_EQ(tableRows(s).first(), QStringLiteral("000,00   0,000   0,000   0,000"));
}

TEST_F(Mixing, TankOutletComplexWithoutStep3)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.k3Ref = 0;
    s.finalTime = 2;
    stirredTankOutletIsothermalComplex(s);
    // Y = Y0 + tau r1(X)
    EXPECT_NEAR(s.yieldArr[1], 2 * (1 - s.convArr[1]), 0.001);
}

TEST_F(Mixing, TankTimeComplexDefaultsAgainstClosedForm)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP);
    common::Refusal notice = stirredTankTimeIsothermalComplex(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X       Y       S  "));
    const double tau = 0.8 / (1.2 * 0.2);  // Xk/((k1 + k2)(1 - Xk))
    EXPECT_NEAR(s.tauLast, tau, 1e-5);
    EXPECT_NEAR(s.yieldArr[1], 0.2 * tau / (1 + tau), 0.001);  // k1 tau (1 - Xk)/(1 + k3 tau)
    EXPECT_NEAR(s.selectArr[1], s.yieldArr[1] / 0.8, 1e-6);
}

// Outlet yield below the feed's: R used up faster than it forms.
struct YieldCase {
    const char *name;
    CalcMode mode;
    common::Refusal (*solver)(State &);
    double expected;
};

class YieldBelowFeed : public ::testing::TestWithParam<YieldCase> {};

TEST_P(YieldBelowFeed, FoundBelowInletYield)
{
    const YieldCase c = GetParam();
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, c.mode, ReactionKind::COMP);
    s.inletConv = 0.5;
    s.inletYield = 0.4;
    common::Refusal notice = c.solver(s);
    ASSERT_FALSE(notice);
    EXPECT_NEAR(s.yieldArr[1], c.expected, 0.001);
    EXPECT_LT(s.yieldArr[1], 0.4);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YieldBelowFeed,
    ::testing::Values(
        // tau = 1: X - 0,5 = 1,2 (1 - X) -> X = 1,7/2,2; Y = (0,4 + (1 - X))/2 = 0,3136.
        YieldCase{"TankOutletComplex", CalcMode::XTay, stirredTankOutletIsothermalComplex, (0.4 + (1 - 1.7 / 2.2)) / 2},
        // Xk = 0,8: tau = 0,3/(1,2 * 0,2) = 1,25; Y = (0,4 + 1,25 * 0,2)/2,25 = 0,2889.
        YieldCase{"TankTimeComplex", CalcMode::TayX, stirredTankTimeIsothermalComplex, (0.4 + 1.25 * 0.2) / 2.25}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

struct MixingZeroRateCase {
    const char *name;
    ReactionKind kind;
    common::Refusal (*solver)(State &);
};

class MixingZeroRate : public ::testing::TestWithParam<MixingZeroRateCase> {};

TEST_P(MixingZeroRate, RefusedAndTableKept)
{
    const MixingZeroRateCase c = GetParam();
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, c.kind);
    common::Refusal notice = c.solver(s);
    const State before = s;
    s.k1Ref = 0;
    s.k2Ref = 0;
    notice = c.solver(s);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, QStringLiteral("Скорость реакции равна нулю!"));
    EXPECT_EQ(notice->title, QStringLiteral("Время реакции"));
    EXPECT_EQ(reportText(s), reportText(before));
    EXPECT_EQ(s.tauArr, before.tauArr);
    EXPECT_EQ(s.tauLast, before.tauLast);
}

INSTANTIATE_TEST_SUITE_P(
    Solvers, MixingZeroRate,
    ::testing::Values(MixingZeroRateCase{"TankTimeSimple", ReactionKind::SIRR, stirredTankTimeIsothermalSimple},
                      MixingZeroRateCase{"TankTimeComplex", ReactionKind::COMP, stirredTankTimeIsothermalComplex}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// Steady states of the stirred tank with heat release.

// Material balance residual of a reported state: tau r(X, T) - (X - X0), with
// the rate law of the reference model (first order in A: a = b = 0 here).
double materialResidual(const State &s, double x, double t)
{
    return double(s.finalTime) * reference::simpleRate(s, x, t) - (x - s.inletConv);
}

// Heat balance residual of the tank at (X, T): generation minus removal.
double heatResidual(const State &s, double x, double t)
{
    const double r = reference::simpleRate(s, x, t);
    const double tau = s.finalTime;
    const double removal = s.thermalRegime == ThermalRegime::PT ? tau * s.heatExchB * (t - s.coolantTemp) : 0.0;
    return s.inletTemp + s.adiabRise1 * tau * r - t - removal;
}

// Temperature of the cooled tank from its heat balance at conversion X.
double coolingLine(const State &s, double x)
{
    const double tauB = double(s.finalTime) * s.heatExchB;
    return (s.inletTemp + s.adiabRise1 * (x - s.inletConv) + tauB * s.coolantTemp) / (1 + tauB);
}

// Every reported state lies within one scan step past a root of the
// material balance on the tank's line (which then satisfies the heat balance).
void expectStatesSatisfyBalances(const State &s, bool cooled)
{
    for (int i = 1; i <= s.lastPoint; ++i) {
        const double x = s.convArr[i];
        const double t = s.tempArr[i];
        const double line = cooled ? coolingLine(s, x) : s.inletTemp + s.adiabRise1 * (x - s.inletConv);
        EXPECT_NEAR(t, line, 1e-9) << i;
        const double before = x - 1.0 / 200;
        const double tBefore = cooled ? coolingLine(s, before) : s.inletTemp + s.adiabRise1 * (before - s.inletConv);
        EXPECT_LE(materialResidual(s, x, t) * materialResidual(s, before, tBefore), 0.0) << i;
        EXPECT_LE(heatResidual(s, x, t) * heatResidual(s, before, tBefore), 0.0) << i;
    }
}

TEST_F(Mixing, TankSteadyStatesDefaultsOneHighSteadyState)
{
    for (ThermalRegime heat : {ThermalRegime::AD, ThermalRegime::PT}) {
        State s = variant(FlowRegime::MIX, heat, CalcMode::XTay, ReactionKind::SIRR);
        common::Refusal notice = stirredTankSteadyStatesThermal(s);
        ASSERT_FALSE(notice);
        EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X          T"));
        ASSERT_EQ(s.lastPoint, 1);
        EXPECT_GT(s.convArr[1], 0.8);
        expectStatesSatisfyBalances(s, heat == ThermalRegime::PT);
        // The inlet row shows tau, X0 and T0; tauArr[0] holds 0.
        EXPECT_EQ(tableRows(s).first(), QStringLiteral("001,00    0,000    400,0"));
        EXPECT_EQ(s.tauArr[0], 0.0);
    }
}

TEST_F(Mixing, TankSteadyStatesCooledTankSteadyState)
{
    // Defaults, B = 1,5, Tx = 500: on the line T = 460 + 60X the balance
    // X = k(T)/(1 + k(T)) holds at X = 0,879, T = 512,7 K (solved by hand
    // iteration); the adiabatic line would put it at 531 K.
    State s = variant(FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    stirredTankSteadyStatesThermal(s);
    ASSERT_EQ(s.lastPoint, 1);
    EXPECT_NEAR(s.convArr[1], 0.879, 0.006);
    EXPECT_NEAR(s.tempArr[1], 512.7, 0.4);
    EXPECT_DOUBLE_EQ(s.tempMin, 460.0);  // line ends: X - X0 = 0 and 1
    EXPECT_DOUBLE_EQ(s.tempMax, 520.0);
}

TEST_F(Mixing, TankSteadyStatesCoolantColderThanFeed)
{
    // Tx = 300: line T = 340 + 60X; state at X = 0,238, T = 354,3 K. At the
    // feed (X0, T0 = 400) the residual would be 0 and mark a false state at X = 0,005.
    State s = variant(FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    s.coolantTemp = 300;
    stirredTankSteadyStatesThermal(s);
    ASSERT_EQ(s.lastPoint, 1);
    EXPECT_NEAR(s.convArr[1], 0.238, 0.006);
    EXPECT_NEAR(s.tempArr[1], 354.3, 0.4);
    expectStatesSatisfyBalances(s, true);
    EXPECT_EQ(tableRows(s).first(), QStringLiteral("001,00    0,000    400,0"));
}

struct ThreeStatesCase {
    const char *name;
    ThermalRegime heat;
    double b;
};

class TankSteadyStatesThreeStates : public ::testing::TestWithParam<ThreeStatesCase> {};

TEST_P(TankSteadyStatesThreeStates, LowMiddleHigh)
{
    // High activation energy, slow at T*, large adiabatic rise, long residence
    // time: the heat-generation curve crosses the removal line three times.
    const ThreeStatesCase c = GetParam();
    State s = variant(FlowRegime::MIX, c.heat, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 80;
    s.k1Ref = 0.001;
    s.adiabRise1 = 200;
    s.finalTime = 10;
    s.heatExchB = c.b;
    s.coolantTemp = 400;
    stirredTankSteadyStatesThermal(s);
    ASSERT_EQ(s.lastPoint, 3);
    EXPECT_LT(s.convArr[1], 0.1);  // scan of the balance: X near 0,015, 0,45 and 0,965
    EXPECT_GT(s.convArr[2], 0.2);
    EXPECT_LT(s.convArr[2], 0.8);
    EXPECT_GT(s.convArr[3], 0.9);
    expectStatesSatisfyBalances(s, c.heat == ThermalRegime::PT);
    EXPECT_EQ(tableRows(s).size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Regimes, TankSteadyStatesThreeStates,
                         ::testing::Values(ThreeStatesCase{"Adiabatic", ThermalRegime::AD, 0.0},
                                           ThreeStatesCase{"WeaklyCooled", ThermalRegime::PT, 0.005}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(Mixing, TankSteadyStatesEndothermicRange)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.adiabRise1 = -80;
    stirredTankSteadyStatesThermal(s);
    EXPECT_EQ(s.tempMin, 320.0);  // T0 + dTad
    EXPECT_EQ(s.tempMax, 400.0);
}

struct ReversibleTankCase {
    const char *name;
    ThermalRegime heat;
    double k1;
    double order1;
};

class TankSteadyStatesReversible : public ::testing::TestWithParam<ReversibleTankCase> {
private:
    RussianLocaleScope locale_;
};

TEST_P(TankSteadyStatesReversible, StateShortOfEquilibriumAtItsOwnTemperature)
{
    // A fast reaction: the state lies just short of the equilibrium, which
    // falls as the tank warms. The first scan point past it would lie beyond,
    // where the reaction runs backwards (defaults: 0,370 at 455,5 K).
    const ReversibleTankCase c = GetParam();
    State s = variant(FlowRegime::MIX, c.heat, CalcMode::XTay, ReactionKind::SREV);
    s.k1Ref = c.k1;
    s.order1 = c.order1;
    ASSERT_FALSE(stirredTankSteadyStatesThermal(s));
    ASSERT_GE(s.lastPoint, 1);
    const bool cooled = c.heat == ThermalRegime::PT;
    for (int i = 1; i <= s.lastPoint; ++i) {
        const double x = s.convArr[i], t = s.tempArr[i];
        EXPECT_GE(reference::equilibriumDistance(s, x, t), -1e-9) << "past equilibrium: X " << x << ", T " << t;
        // A root of the material balance within one scan step below the state.
        const double before = x - 1.0 / 200;
        const double tBefore = cooled ? coolingLine(s, before) : s.inletTemp + s.adiabRise1 * (before - s.inletConv);
        const double after = x + 1e-9;
        const double tAfter = cooled ? coolingLine(s, after) : s.inletTemp + s.adiabRise1 * (after - s.inletConv);
        EXPECT_LE(materialResidual(s, before, tBefore) * materialResidual(s, after, tAfter), 0.0) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Regimes, TankSteadyStatesReversible,
                         ::testing::Values(ReversibleTankCase{"Adiabatic", ThermalRegime::AD, 10, 1},
                                           ReversibleTankCase{"AdiabaticZeroOrder", ThermalRegime::AD, 10, 0},
                                           ReversibleTankCase{"Cooled", ThermalRegime::PT, 10, 1},
                                           ReversibleTankCase{"CooledZeroOrder", ThermalRegime::PT, 5, 0}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

// A reversible reaction whose equilibrium lies just short of the point where
// B runs out (a large Kp), or whose factor 1 - aX vanishes short of its
// equilibrium. Beyond either point the rate law's factors change sign and a
// rate read there is positive again.
struct ReactionStopsCase {
    const char *name;
    ThermalRegime heat;
    double conc0B, nuB, kp, coefA, tau;
    int states;  // steady states found
};

class TankReversibleReactionStops : public ::testing::TestWithParam<ReactionStopsCase> {
private:
    RussianLocaleScope locale_;
};

TEST_P(TankReversibleReactionStops, StatesShortOfWhereTheReactionStops)
{
    const ReactionStopsCase c = GetParam();
    State s = variant(FlowRegime::MIX, c.heat, CalcMode::XTay, ReactionKind::SREV);
    s.conc0B = float(c.conc0B);
    s.nuB = c.nuB;
    s.kpRef = c.kp;
    s.coefA = c.coefA;
    s.finalTime = float(c.tau);
    ASSERT_TRUE(checkInputs(s).empty());
    ASSERT_FALSE(c.heat == ThermalRegime::IT ? stirredTankOutletIsothermalSimple(s)
                                             : stirredTankSteadyStatesThermal(s));
    ASSERT_EQ(s.lastPoint, c.states) << reportText(s).toStdString();
    const double limitB = s.conc0B / (s.nuB * s.conc0A);
    for (int i = 1; i <= s.lastPoint; ++i) {
        EXPECT_LE(s.convArr[i], limitB + 1e-9) << "B used up: " << reportText(s).toStdString();
        EXPECT_LE(s.coefA * s.convArr[i], 1.0 + 1e-9) << reportText(s).toStdString();
        EXPECT_GT(s.convArr[i], 0.1);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TankReversibleReactionStops,
    ::testing::Values(
        // B used up at 0,503: the scan went on and found "states" up to 0,93.
        ReactionStopsCase{"AdiabaticScanPastB", ThermalRegime::AD, 0.0503, 1, 1000, 0, 1, 1},
        ReactionStopsCase{"CooledScanPastB", ThermalRegime::PT, 0.0503, 1, 1000, 0, 1, 1},
        // B used up at 0,217: the first scan point past the state, 0,220, stood.
        ReactionStopsCase{"AdiabaticStatePastB", ThermalRegime::AD, 0.0434, 2, 1e6, 0, 1, 1},
        ReactionStopsCase{"CooledStatePastB", ThermalRegime::PT, 0.0434, 2, 1e6, 0, 1, 1},
        // The bisection's last midpoint, 0,2178, stood past 0,217.
        ReactionStopsCase{"IsothermalPastB", ThermalRegime::IT, 0.0434, 2, 1e8, 0, 10, 1},
        // 1 - 1,5X vanishes at 0,667, short of the equilibrium 0,69: X = 1 was found.
        ReactionStopsCase{"IsothermalPastOneOverA", ThermalRegime::IT, 0.1, 1, 5, 1.5, 100, 1}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(Mixing, TankSteadyStatesCooledFeedBeyondTheTanksEquilibriumRunsBackwards)
{
    // Feed at X0 = 0,4, short of the equilibrium 0,5 at its own 400 K; the
    // coolant at 500 K holds the tank near 460 K, where Kp = 0,31 puts the
    // equilibrium near 0,36: the reaction runs backwards to a state below X0.
    State s = variant(FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV);
    s.inletConv = 0.4f;
    ASSERT_TRUE(checkInputs(s).empty());
    ASSERT_FALSE(stirredTankSteadyStatesThermal(s));
    ASSERT_EQ(s.lastPoint, 1) << reportText(s).toStdString();
    const double x = s.convArr[1], t = s.tempArr[1];
    EXPECT_LT(x, s.inletConv);
    EXPECT_GT(x, 0.3);
    EXPECT_NEAR(t, coolingLine(s, x), 1e-9);
    EXPECT_NEAR(materialResidual(s, x, t), 0.0, 1e-6);
    EXPECT_LT(reference::equilibriumDistance(s, x, t), 0.0);  // approached from beyond
    EXPECT_EQ(tableRows(s).size(), 2);
    // The temperature axis holds the state.
    EXPECT_LE(s.tempMin, t);
    EXPECT_GE(s.tempMax, t);
}

TEST_F(Mixing, TankSteadyStatesWithoutHeatOfReactionAreTheIsothermalTank)
{
    // dTad = 0: the heat balance holds at every conversion and tells nothing;
    // the tank is isothermal at T0 (adiabatic) or at (T0 + tau B Tx)/(1 + tau B)
    // = 460 K (cooled), with X = k/(1 + k), k = exp(30000/R (1/400 - 1/T)).
    for (ThermalRegime heat : {ThermalRegime::AD, ThermalRegime::PT}) {
        State s = variant(FlowRegime::MIX, heat, CalcMode::XTay, ReactionKind::SIRR);
        s.adiabRise1 = 0;
        ASSERT_FALSE(stirredTankSteadyStatesThermal(s));
        const double t = heat == ThermalRegime::AD ? 400.0 : 460.0;
        const double k = std::exp(30000 / 8.31451 * (1 / 400.0 - 1 / t));
        ASSERT_EQ(s.lastPoint, 1) << reportText(s).toStdString();
        EXPECT_NEAR(s.convArr[1], k / (1 + k), 1.0 / 200);
        EXPECT_NEAR(s.tempArr[1], t, 1e-9);
        EXPECT_EQ(tableRows(s).size(), 2);
    }
}

TEST_F(Mixing, TankSteadyStatesFractionalOrderAtFullConversion)
{
    // The scan's last point is taken at X = 1 exactly, where the rate is 0.
    State s = variant(FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.order1 = 0.5;
    s.finalTime = 100;
    stirredTankSteadyStatesThermal(s);
    EXPECT_LE(s.rows.back().conv, 1.0);
    for (int i = 0; i <= s.lastPoint; ++i)
        EXPECT_LE(s.convArr[i], 1.0);
}

}  // namespace
