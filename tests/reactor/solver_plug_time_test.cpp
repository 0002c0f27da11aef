#include <cmath>

#include <gtest/gtest.h>

#include "reactor/solvers_plug_time.h"
#include "reactor/solvers_table.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

class PlugTime : public RussianLocale {};

TEST_F(PlugTime, PlugTimeIsothermalSimpleDefaultsAgainstLn5)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR);
    common::Refusal notice = plugFlowTimeIsothermalSimple(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X     "));
    // t = integral of dX/(1 - X) from 0 to 0,8 = ln 5 = 1,6094; the trapezoidal
    // error of 200 steps is below 3e-4.
    EXPECT_NEAR(s.tauLast, std::log(5.0), 3e-4);
    const QStringList rows = tableRows(s);
    ASSERT_EQ(rows.size(), 11);
    for (int r = 0; r <= 10; ++r) {  // X rises by 0,08 per row
        const QList<double> n = rowNumbers(rows[r]);
        ASSERT_EQ(n.size(), 2);
        EXPECT_NEAR(n[1], 0.08 * r, 1e-9) << r;
        EXPECT_NEAR(n[0], -std::log(1 - 0.08 * r), 0.006) << r;  // exact time, to the decimals shown
    }
    EXPECT_EQ(rows.last(), QStringLiteral("001,61   0,800"));  // ln 5 = 1,609
}

TEST_F(PlugTime, PlugTimeIsothermalSimpleFromInletConversion)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR);
    s.inletConv = 0.5;
    s.k1Ref = 2;
    plugFlowTimeIsothermalSimple(s);
    // ln((1 - X0)/(1 - Xk))/k = ln(2,5)/2
    EXPECT_NEAR(s.tauLast, std::log(2.5) / 2, 1e-4);
}

TEST_F(PlugTime, EqualEndsGiveZeroTime)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP);
    s.inletConv = 0.8f;  // read like Xk, in single precision
    s.inletYield = 0.1f;
    common::Refusal notice = plugFlowTimeIsothermalComplex(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tauLast, 0.0);
    EXPECT_EQ(tableRows(s).size(), 11);
    for (int i = 1; i <= 200; ++i)
        EXPECT_EQ(s.selectArr[i], 0.0f) << i;  // (Y - Y0)/(X - X0) with X = X0: 0
}

TEST_F(PlugTime, PlugTimeIsothermalComplexAgainstClosedForm)
{
    // Defaults: dY/dX = (1 - X - Y)/(1,2 (1 - X)) with k1 = 1, k2 = 0,2, k3 = 1;
    // in time, X = 1 - e^(-1,2t) and Y = 5(e^-t - e^-1,2t).
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP);
    common::Refusal notice = plugFlowTimeIsothermalComplex(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t         X       Y       S "));
    const double t = std::log(5.0) / 1.2;  // time to X = 0,8
    EXPECT_NEAR(s.tauLast, t, 3e-4);
    EXPECT_NEAR(s.yieldArr[200], 5 * (std::exp(-t) - std::exp(-1.2 * t)), 1e-3);
    EXPECT_NEAR(s.selectArr[0], 1 / 1.2, 1e-6);
}

TEST_F(PlugTime, PlugTimeAdiabaticSimpleDefaultsOnAdiabaticLine)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR);
    common::Refusal notice = plugFlowTimeAdiabaticSimple(s);
    ASSERT_FALSE(notice);
    const QStringList rows = tableRows(s);
    ASSERT_EQ(rows.size(), 11);
    // Xk = 0,8, T = 400 + 150 * 0,8 = 520 K.
    EXPECT_TRUE(rows.last().endsWith(QStringLiteral("    0,800    520,0")));
    EXPECT_EQ(s.tempMin, 400.0);  // the whole line: 400 to 400 + 150
    EXPECT_EQ(s.tempMax, 550.0);
}

TEST_F(PlugTime, PlugTimeAdiabaticSimpleEndothermicRange)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR);
    s.adiabRise1 = -60;
    s.finalConv = 0.3;
    plugFlowTimeAdiabaticSimple(s);
    EXPECT_EQ(s.tempMin, 340.0);  // T0 + dTad, whatever Xk
    EXPECT_EQ(s.tempMax, 400.0);
}

TEST_F(PlugTime, PlugTimeAdiabaticComplexDefaultsWithoutMarkedRows)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP);
    common::Refusal notice = plugFlowTimeAdiabaticComplex(s);
    ASSERT_FALSE(notice);
    EXPECT_EQ(s.tableCaption, QStringLiteral("  t          X         Y        S        T"));
    EXPECT_EQ(tableRows(s).size(), 11);
    EXPECT_FALSE(s.hotSpotReported);
    EXPECT_FALSE(s.maxYieldReported);
    EXPECT_EQ(s.tempMin, 400.0);
    EXPECT_EQ(s.tempMax, s.tempArr[200]);
}

TEST_F(PlugTime, PlugTimeAdiabaticComplexYieldFallingFromInlet)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP);
    s.inletConv = 0.6;
    s.inletYield = 0.5;
    s.k3Ref = 20;
    plugFlowTimeAdiabaticComplex(s);
    // Y falls from the first step: its maximum is the inlet's. Step 3
    // (endothermic, -50 K) cools the gas too, but a temperature that falls
    // from the feed on has no hot spot. R is destroyed faster than it forms:
    // the selectivity is negative, at the inlet (r1 - r3)/(r1 + r2) =
    // (0,4 - 10)/(1,2 * 0,4) = -20, and shown as it is.
    const QStringList rows = tableRows(s);
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[1], rows[0] + QStringLiteral("  maxY"));
    EXPECT_FALSE(reportText(s).contains(QStringLiteral("maxT")));
    EXPECT_FLOAT_EQ(s.selectArr[0], -20.0f);
    EXPECT_EQ(rowNumbers(rows[0])[3], -20.0);
    for (int i = 1; i <= 200; ++i)
        EXPECT_LT(s.selectArr[i], 0.0f) << i;
}

// A residence time would be divided by a zero rate: refused, previous table kept.
struct ZeroRateCase {
    const char *name;
    ThermalRegime heat;
    ReactionKind kind;
    common::Refusal (*solver)(State &);
};

class PlugZeroRate : public ::testing::TestWithParam<ZeroRateCase> {};

TEST_P(PlugZeroRate, Refused)
{
    const ZeroRateCase c = GetParam();
    State s = variant(FlowRegime::DIS, c.heat, CalcMode::TayX, c.kind);
    common::Refusal notice = c.solver(s);
    ASSERT_FALSE(notice);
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
    Solvers, PlugZeroRate,
    ::testing::Values(
        ZeroRateCase{"PlugTimeIsothermalSimple", ThermalRegime::IT, ReactionKind::SIRR, plugFlowTimeIsothermalSimple},
        ZeroRateCase{"PlugTimeIsothermalComplex", ThermalRegime::IT, ReactionKind::COMP, plugFlowTimeIsothermalComplex},
        ZeroRateCase{"PlugTimeAdiabaticSimple", ThermalRegime::AD, ReactionKind::SIRR, plugFlowTimeAdiabaticSimple},
        ZeroRateCase{"PlugTimeAdiabaticComplex", ThermalRegime::AD, ReactionKind::COMP, plugFlowTimeAdiabaticComplex}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST_F(PlugTime, NegativeRateRefused)
{
    // A negative rate constant would give a negative residence time.
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR);
    s.k1Ref = -1;
    common::Refusal notice = plugFlowTimeAdiabaticSimple(s);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->text, QStringLiteral("Скорость реакции отрицательна!"));
}

}  // namespace

namespace {

// The time column keeps the width of "000,00" whatever the size of the time.
struct TimeText {
    double tau;
    const char16_t *text;
};

class TimeColumn : public reactor_test::RussianLocale, public ::testing::WithParamInterface<TimeText> {};

TEST_P(TimeColumn, ReadableAndAligned)
{
    const QString text = reactor::formatTime(GetParam().tau);
    EXPECT_EQ(text, QString::fromUtf16(GetParam().text));
    EXPECT_GE(text.size(), 6);
    // And it reads back as the time to three significant digits.
    const double back = reactor::shownValue(GetParam().tau, reactor::timePattern);
    const double tau = GetParam().tau;
    EXPECT_NEAR(back, tau, tau == 0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(tau)) - 2) * (1 + 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TimeColumn,
                         ::testing::Values(TimeText{0, u"000,00"}, TimeText{0.1, u"000,10"},  // the pattern's
                                           TimeText{0.0834, u"0,0834"},  // three digits: more decimals
                                           TimeText{1.609, u"001,61"}, TimeText{999.99, u"999,99"},
                                           TimeText{0.0016, u"0,00160"},   // below 0,01
                                           TimeText{0.00016, u"1,60e-4"},  // below 0,001: power of ten
                                           TimeText{1234.567, u"1234,6"},  // from 1000: fewer decimals
                                           TimeText{20000, u" 20000"}, TimeText{2.5e7, u"2,50e7"},
                                           TimeText{1.08e8, u"1,08e8"}));

}  // namespace

namespace {

// Labels of one table's time column: different times never read the same.
struct LabelSet {
    const char *name;
    std::vector<double> taus;
    std::vector<const char16_t *> labels;
};

class TimeLabels : public reactor_test::RussianLocale, public ::testing::WithParamInterface<LabelSet> {};

TEST_P(TimeLabels, DistinctForDifferentTimes)
{
    const std::vector<QString> labels = reactor::timeLabels(GetParam().taus);
    ASSERT_EQ(labels.size(), GetParam().labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i], QString::fromUtf16(GetParam().labels[i])) << i;
}

INSTANTIATE_TEST_SUITE_P(Tables, TimeLabels,
                         ::testing::Values(
                             // A peak a hair after a table point takes a fourth digit; the point keeps the pattern.
                             LabelSet{"PeakNextToAPoint", {0.9, 0.9004, 1.0}, {u"000,90", u"0,9004", u"001,00"}},
                             // Around 0,01 the pattern would print 000,01 three times.
                             LabelSet{"AroundOneHundredth", {0.0098, 0.01, 0.0102}, {u"0,00980", u"000,01", u"0,0102"}},
                             // The same point twice (a block row and its marked copy) keeps one label.
                             LabelSet{"SamePointTwice", {0.5, 0.5}, {u"000,50", u"000,50"}},
                             // Large times apart by less than the third digit.
                             LabelSet{"LargeTimes", {1.0801e8, 1.0804e8}, {u"1,0801e8", u"1,0804e8"}}),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
