#include "reactor/plot.h"
#include "reactor/solvers_support.h"

#include <QLocale>
#include <algorithm>
#include <limits>
#include <cmath>
#include <gtest/gtest.h>

using namespace reactor;

namespace {

// Captions are checked in the locale the window is made for.
class RussianLocale : public ::testing::Test {
protected:
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST(PlotMapping, TwipsOfTheCorners)
{
    EXPECT_DOUBLE_EQ(plotX(0, 1.1), 100);
    EXPECT_DOUBLE_EQ(plotX(0.55, 1.1), 3775);  // halfway along: halfway between 100 and 7450
    EXPECT_DOUBLE_EQ(plotX(1.1, 1.1), 7450);
    EXPECT_DOUBLE_EQ(plotYFraction(1), 0);
    EXPECT_DOUBLE_EQ(plotYFraction(0), 5300);
    EXPECT_DOUBLE_EQ(plotYFraction(0.25), 3975);
    EXPECT_DOUBLE_EQ(plotYTemp(390, 390, 610), 5300);
    EXPECT_DOUBLE_EQ(plotYTemp(610, 390, 610), 0);
    EXPECT_DOUBLE_EQ(plotYTemp(500, 390, 610), 2650);
}

TEST(PlotColours, BgrCodesOfTheCurves)
{
    EXPECT_EQ(convColor(), QColor(0x80, 0x40, 0x00));            // &H004080 brown
    EXPECT_EQ(yieldColor(), QColor(0x00, 0xC0, 0x00));           // &H00C000 green
    EXPECT_EQ(selectColor(), QColor(0xC0, 0xC0, 0x00));          // &H00C0C0 olive
    EXPECT_EQ(convMinusYieldColor(), QColor(0x80, 0x80, 0xFF));  // &HFF8080 light blue
    EXPECT_EQ(tempColor(), QColor(0xFF, 0x00, 0x00));            // &H0000FF red
    EXPECT_EQ(coolantColor(), QColor(0xFF, 0x00, 0xFF));         // &HFF00FF magenta
}

struct CaptionCase {
    double tauAxisMax;
    const char *caption;  // nullptr: Label32 keeps its text
};

class TauCaption : public RussianLocale, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(TauCaption, FinestPatternThatFits)
{
    const auto caption = tauAxisCaption(GetParam().tauAxisMax);
    if (!GetParam().caption) {
        EXPECT_FALSE(caption.has_value());
        return;
    }
    ASSERT_TRUE(caption.has_value());
    EXPECT_EQ(*caption, QString::fromUtf8(GetParam().caption));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TauCaption,
                         ::testing::Values(CaptionCase{1.1, "1,100"},      // defaults: 1,1 x tauLast = 1
                                           CaptionCase{55, "55,0"},        // below 100, not below 10
                                           CaptionCase{9.9996, "10,000"},  // below 10, rounded up
                                           CaptionCase{550, "550"}, CaptionCase{5500, "5500"},
                                           CaptionCase{22000, "22000"},  // 1,1 x tay = 20000
                                           CaptionCase{1.1e8, "1,1e8"}));

// A run of the plug-flow reactor from tau = 0 to 1 with X = 1 - e^-tau and
// T rising linearly from 400 to 600 K.
State plugRun()
{
    State s;
    for (int i = 0; i <= 200; ++i) {
        const double tau = i / 200.0;
        s.tauArr[i] = tau;
        s.convArr[i] = 1 - std::exp(-tau);
        s.yieldArr[i] = 0.5 * s.convArr[i];
        s.selectArr[i] = 0.5f;
        s.tempArr[i] = 400 + 200 * tau;
    }
    s.tauLast = 1;
    s.tempMin = 400;
    s.tempMax = 600;
    s.coolantTemp = 500;
    s.plotAnswer = PlotAnswer::NewPlot;
    return s;
}

std::vector<PlotLine> ofColor(const std::vector<PlotLine> &lines, const QColor &color)
{
    std::vector<PlotLine> out;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(out),
                 [&](const PlotLine &l) { return l.color == color && l.width == 2; });
    return out;
}

TEST_F(RussianLocale, NewPlotSetsScalesAndLegend)
{
    State s = plugRun();
    s.reactionKind = ReactionKind::COMP;
    s.thermalRegime = ThermalRegime::PT;
    const PlotLabels labels = preparePlot(s);
    EXPECT_TRUE(labels.clearPicture);
    EXPECT_DOUBLE_EQ(s.tauAxisMax, 1.1);
    EXPECT_EQ(labels.tauCaption, QStringLiteral("1,100"));
    EXPECT_TRUE(labels.showYieldLegend);
    EXPECT_TRUE(labels.showTempAxis);
    EXPECT_EQ(labels.tempMinCaption, QStringLiteral("390"));  // tempMin - 10
    EXPECT_EQ(labels.tempMaxCaption, QStringLiteral("610"));  // tempMax + 10
    EXPECT_TRUE(labels.showCoolantLegend);
    EXPECT_EQ(s.yieldLabelState, LabelState::Old);
    EXPECT_EQ(s.tempAxisState, LabelState::Old);
}

TEST_F(RussianLocale, DrawingOverKeepsTheScales)
{
    State s = plugRun();
    s.thermalRegime = ThermalRegime::AD;
    preparePlot(s);

    // A longer, hotter run drawn over the first one.
    s.plotAnswer = PlotAnswer::DrawOver;
    s.tauLast = 3;
    s.tempMax = 900;
    const PlotLabels labels = preparePlot(s);
    EXPECT_FALSE(labels.clearPicture);
    EXPECT_FALSE(labels.showTauCaption);
    EXPECT_FALSE(labels.showTempAxis);
    EXPECT_DOUBLE_EQ(s.tauAxisMax, 1.1);
    EXPECT_DOUBLE_EQ(s.tempAxisMax, 610);
}

TEST_F(RussianLocale, DrawingOverAnIsothermalPlotAddsTheTemperatureAxis)
{
    State s = plugRun();
    preparePlot(s);
    EXPECT_EQ(s.tempAxisState, LabelState::New);

    s.plotAnswer = PlotAnswer::DrawOver;
    s.thermalRegime = ThermalRegime::PT;
    s.reactionKind = ReactionKind::COMP;
    const PlotLabels labels = preparePlot(s);
    EXPECT_TRUE(labels.showTempAxis);
    EXPECT_EQ(labels.tempMaxCaption, QStringLiteral("610"));
    EXPECT_TRUE(labels.showCoolantLegend);
    EXPECT_TRUE(labels.showYieldLegend);

    // A third run over it: the legend and the axis are already there.
    const PlotLabels again = preparePlot(s);
    EXPECT_FALSE(again.showYieldLegend);
    EXPECT_FALSE(again.showTempAxis);
    EXPECT_TRUE(again.showCoolantLegend);
}

TEST(PlotRefusal, NothingToDrawWithoutResults)
{
    State s;
    s.tauLast = 1;
    dropResults(s);  // the last run was refused
    const auto refusal = plotRefusal(s);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, QStringLiteral("Нечего рисовать: расчет не выполнен"));
}

TEST(PlotRefusal, ZeroResidenceTimeHasNoTimeAxis)
{
    State s;
    s.tauLast = 0;
    const auto refusal = plotRefusal(s);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->title, QStringLiteral("График"));
    s.tauLast = 0.5;
    EXPECT_FALSE(plotRefusal(s).has_value());

    s.tauAxisMax = 0;
    EXPECT_TRUE(plotLines(s).empty());
}

TEST(PlotCurves, PlugFlowConversionIsOneUnbrokenLine)
{
    State s = plugRun();
    s.tauAxisMax = 1.1;
    const auto lines = plotLines(s);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().line, QLineF(100, 0, 100, 5300));
    EXPECT_EQ(lines.front().width, 1);
    EXPECT_EQ(lines.front().color, axisColor());

    const auto x = ofColor(lines, convColor());
    ASSERT_EQ(x.size(), 201u);  // a lead-in and 200 segments
    EXPECT_EQ(x[0].line, QLineF(100, 5300, 0, 5300));
    for (std::size_t i = 2; i < x.size(); ++i)
        EXPECT_EQ(x[i].line.p1(), x[i - 1].line.p2());
    EXPECT_NEAR(x.back().line.x2(), 100 + 7350 / 1.1, 1e-9);
    EXPECT_NEAR(x.back().line.y2(), 5300 * std::exp(-1.0), 1e-9);  // 5300 (1 - X(1))
    EXPECT_TRUE(ofColor(lines, tempColor()).empty());
    EXPECT_TRUE(ofColor(lines, coolantColor()).empty());
}

TEST(PlotCurves, ComplexReactionSelectivityAndDifferenceHaveNoLeadIn)
{
    State s = plugRun();
    s.reactionKind = ReactionKind::COMP;
    s.tauAxisMax = 1.1;
    const auto lines = plotLines(s);
    for (const QColor &color : {selectColor(), convMinusYieldColor()}) {
        const auto curve = ofColor(lines, color);
        ASSERT_EQ(curve.size(), 200u);
        EXPECT_DOUBLE_EQ(curve.front().line.x1(), 100);
    }
    EXPECT_DOUBLE_EQ(ofColor(lines, selectColor()).front().line.y1(), 2650);  // S = 0,5
    EXPECT_DOUBLE_EQ(ofColor(lines, yieldColor()).front().line.x2(), 0);      // Y has a lead-in
}

TEST(PlotCurves, CoolantIsDashedAcrossThePicture)
{
    State s = plugRun();
    s.thermalRegime = ThermalRegime::PT;
    s.tauAxisMax = 1.1;
    s.tempAxisMin = 390;
    s.tempAxisMax = 610;
    const auto dashes = ofColor(plotLines(s), coolantColor());
    ASSERT_FALSE(dashes.empty());
    EXPECT_EQ(dashes.front().line, QLineF(0, 2650, 100, 2650));  // 500 K halfway up
    EXPECT_EQ(dashes.back().line, QLineF(7400, 2650, 7500, 2650));
    for (std::size_t i = 1; i < dashes.size(); ++i)
        EXPECT_DOUBLE_EQ(dashes[i].line.x1(), dashes[i - 1].line.x1() + 200);

    // The cooled stirred tank shows the coolant in its legend too.
    s.flowRegime = FlowRegime::MIX;
    EXPECT_EQ(ofColor(plotLines(s), coolantColor()).size(), dashes.size());
}

TEST(PlotCurves, StirredTankOutletsAreBarsFromTheInlet)
{
    State s;
    s.flowRegime = FlowRegime::MIX;
    s.thermalRegime = ThermalRegime::AD;
    s.tauAxisMax = 2.2;
    s.tempAxisMin = 390;
    s.tempAxisMax = 610;
    s.tauArr[0] = 0;
    s.convArr[0] = 0;
    s.tempArr[0] = 400;
    s.tauArr[1] = 2;
    s.convArr[1] = 0.6;
    s.tempArr[1] = 500;
    s.lastPoint = 1;
    const auto x = ofColor(plotLines(s), convColor());
    ASSERT_EQ(x.size(), 2u);
    EXPECT_EQ(x[0].line, QLineF(100, 5300, 0, 5300));
    EXPECT_EQ(x[1].line.p1(), QPointF(100, 5300 * 0.4));
    EXPECT_NEAR(x[1].line.x2(), 100 + 7350 * 2 / 2.2, 1e-9);
    EXPECT_DOUBLE_EQ(x[1].line.y2(), x[1].line.y1());

    // No steady state found: only the lead-ins at the inlet.
    s.lastPoint = 0;
    const auto lines = plotLines(s);
    EXPECT_EQ(ofColor(lines, convColor()).size(), 1u);
    EXPECT_EQ(ofColor(lines, tempColor()).size(), 1u);
}

TEST(PlotCurves, PointsWithoutValueLeaveAGap)
{
    State s = plugRun();
    s.tauAxisMax = 1.1;
    s.convArr[100] = std::nan("");
    s.tauArr[150] = std::numeric_limits<double>::infinity();
    const auto x = ofColor(plotLines(s), convColor());
    EXPECT_EQ(x.size(), 201u - 4u);  // the two segments at each bad point are left out
    for (const PlotLine &l : plotLines(s))
        for (double v : {l.line.x1(), l.line.y1(), l.line.x2(), l.line.y2()})
            EXPECT_TRUE(std::isfinite(v));
}

}  // namespace

#include "reactor/figure.h"
#include "reactor/inputs.h"

namespace {

// Overlaid runs are named by what sets them apart, that first; what they
// share is left to the entry's tip.
TEST_F(RussianLocale, RunLabelsLeadWithWhatDiffers)
{
    State adiabatic;
    adiabatic.thermalRegime = ThermalRegime::AD;
    State hotter = adiabatic;
    hotter.inletTemp = 420;
    State complexHotter = hotter;
    complexHotter.reactionKind = ReactionKind::COMP;
    const struct {
        const char *what;
        std::vector<State> runs;
        std::vector<QString> labels;
    } cases[] = {
        {"inlet temperature", {adiabatic, hotter}, {QStringLiteral("Tн = 400 K"), QStringLiteral("Tн = 420 K")}},
        {"reaction and temperature",
         {adiabatic, complexHotter},
         {QStringLiteral("Простая необратимая реакция, Tн = 400 K"), QStringLiteral("Сложная реакция, Tн = 420 K")}},
        {"nothing", {adiabatic, adiabatic}, {QStringLiteral("Расчёт 1"), QStringLiteral("Расчёт 2")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<QString> labels = runLabels(c.runs);
        EXPECT_EQ(labels, c.labels);
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const QString tip = runDescription(c.runs[i], labels[i]);
            EXPECT_TRUE(tip.contains(labels[i]));
            EXPECT_TRUE(tip.contains(variantText(c.runs[i])));
        }
    }
}

}  // namespace

namespace {

// R fed and consumed faster than it forms: the selectivity falls below 0 and
// the fraction axis goes down with it (to a round value), with 0 still
// numbered; without a negative value the axis starts at 0.
TEST_F(RussianLocale, FractionAxisReachesANegativeSelectivity)
{
    const struct {
        const char *what;
        float lowest;      // the selectivity at the inlet, rising to 0,5
        double bottomMax;  // the axis's lowest value at most this
        double bottomMin;  // and at least this (one round step lower)
    } cases[] = {
        {"none negative", 0.2f, 0.0, 0.0},
        {"slightly negative", -0.37f, -0.37, -0.6},
        {"far negative", -3.2f, -3.2, -4.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        State s = plugRun();
        s.reactionKind = ReactionKind::COMP;
        for (int i = 0; i <= 200; ++i)
            s.selectArr[std::size_t(i)] = c.lowest + (0.5f - c.lowest) * float(i) / 200.0f;
        const common::Figure f = profileFigure({s}, {});
        EXPECT_LE(f.y.min, c.bottomMax);
        EXPECT_GE(f.y.min, c.bottomMin);
        EXPECT_EQ(f.y.max, 1.0);

        // Every curve point lies inside the plot area (nothing is clipped).
        for (const common::FigurePath &path : f.curves)
            for (const QPointF &p : path.points)
                EXPECT_TRUE(f.plotArea.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(p)) << p.x() << " " << p.y();

        // 0 is numbered on the left axis, at its own height.
        const double zero = f.map(0, 0).y();
        const bool zeroTick = std::any_of(f.texts.begin(), f.texts.end(), [&](const common::FigureText &t) {
            bool number = false;
            const double v = QLocale().toDouble(t.text, &number);
            return number && v == 0.0 && std::fabs(t.at.y() - zero) < 1e-6 && t.at.x() < f.plotArea.left();
        });
        EXPECT_TRUE(zeroTick);
    }
}

}  // namespace
