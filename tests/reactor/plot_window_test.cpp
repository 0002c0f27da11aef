#include "window_test_fixture.h"

#include "reactor/plot.h"

#include <QImage>
#include <cmath>
#include <vector>

using reactor::plotBoxHeight;
using reactor::plotBoxWidth;

namespace {

// Looks for a pixel of about this colour within a few pixels of a point
// given in twips of the drawing, wherever the picture is scaled to.
// A one-pixel line between pixel centres is blended with the white ground,
// hence the wider tolerance for it.
bool colourNear(const QImage &image, QPointF twips, const QColor &colour, int reach = 2, int tolerance = 60)
{
    const int cx = int(std::lround(twips.x() * image.width() / plotBoxWidth));
    const int cy = int(std::lround(twips.y() * image.height() / plotBoxHeight));
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (!image.valid(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                tolerance)
                return true;
        }
    return false;
}

class PlotWindow : public RussianReactorWindow {
protected:
    QImage picture() { return ctl(QStringLiteral("Picture1"))->grab().toImage(); }
    void calculate() { click(QStringLiteral("Command3")); }
    void plot() { click(QStringLiteral("Command7")); }
    // End of the conversion curve of the last plug-flow run, in twips.
    QPointF conversionEnd()
    {
        const auto &s = form.state();
        return {reactor::plotX(s.tauArr[200], s.tauAxisMax), reactor::plotYFraction(s.convArr[200])};
    }
};

TEST_F(PlotWindow, FirstPlotOfTheDefaultsDrawsAtOnce)
{
    testing_support::DialogAnswerer answers;
    calculate();
    plot();
    EXPECT_EQ(answers.count(), 0);
    EXPECT_TRUE(shown(QStringLiteral("Label32")));
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("1,100"));

    // X(1) = 1 - e^-1: the curve ends at x = 100 + 7350/1,1, y = 5300 (1 - X(1)).
    const QPointF end = conversionEnd();
    EXPECT_NEAR(end.x(), 100 + 7350 / 1.1, 1e-6);
    EXPECT_NEAR(end.y(), 5300 * std::exp(-1.0), 5300 * 0.0006);
    const QImage image = picture();
    EXPECT_TRUE(colourNear(image, end, reactor::convColor()));
    EXPECT_TRUE(colourNear(image, {100, 2000}, reactor::axisColor(), 2, 200));  // the vertical axis
    EXPECT_TRUE(colourNear(image, {50, 5300}, reactor::convColor()));   // lead-in to the left edge
    EXPECT_FALSE(colourNear(image, {6000, 500}, reactor::convColor(), 6));
}

TEST_F(PlotWindow, LaterPlotsAskAndNoDrawsOverOnTheOldScale)
{
    testing_support::DialogAnswerer answers;
    calculate();
    plot();
    const QPointF first = conversionEnd();

    // Twice the rate constant and twice the time: X(2) ends off the old scale.
    type(QStringLiteral("Text10"), QStringLiteral("2"));
    type(QStringLiteral("Text4"), QStringLiteral("2"));
    calculate();
    answers.press(QMessageBox::No);
    plot();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Обновить график?"));
    EXPECT_EQ(answers.last().title, QStringLiteral("График"));
    EXPECT_EQ(answers.last().icon, QMessageBox::Warning);
    EXPECT_EQ(answers.last().buttons, QMessageBox::Yes | QMessageBox::No);

    EXPECT_NEAR(form.state().tauAxisMax, 1.1, 1e-6);
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("1,100"));
    const auto &s = form.state();
    // The new run at tau = 0,5 on the old scale: X = 1 - e^-1.
    const QPointF second = {reactor::plotX(s.tauArr[50], s.tauAxisMax), reactor::plotYFraction(s.convArr[50])};
    QImage image = picture();
    EXPECT_TRUE(colourNear(image, first, reactor::convColor()));
    EXPECT_TRUE(colourNear(image, second, reactor::convColor()));

    // The kept drawing follows the picture when it is resized.
    QWidget *box = ctl(QStringLiteral("Picture1"));
    box->resize(box->size() * 3 / 2);
    image = picture();
    EXPECT_TRUE(colourNear(image, first, reactor::convColor()));
    EXPECT_TRUE(colourNear(image, second, reactor::convColor()));

    // Yes: a new plot on the new time scale, the old curve gone.
    answers.press(QMessageBox::Yes);
    plot();
    EXPECT_NEAR(form.state().tauAxisMax, 2.2, 1e-6);
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("2,200"));
    EXPECT_FALSE(colourNear(picture(), first, reactor::convColor()));
}

TEST_F(PlotWindow, TimeAxisCaptionOfALongRun)
{
    type(QStringLiteral("Text10"), QStringLiteral("0,01"));
    type(QStringLiteral("Text4"), QStringLiteral("50"));
    calculate();
    plot();
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("55,0"));  // 1,1 x 50
}

TEST_F(PlotWindow, PolytropicPlotHasTheDashedCoolantLine)
{
    click(QStringLiteral("Option4"));
    calculate();
    plot();
    const auto &s = form.state();
    EXPECT_EQ(caption(QStringLiteral("Label31")), QString::number(std::lround(s.tempMin - 10)));
    EXPECT_EQ(caption(QStringLiteral("Label30")), QString::number(std::lround(s.tempMax + 10)));

    const double y = reactor::plotYTemp(s.coolantTemp, s.tempAxisMin, s.tempAxisMax);
    ASSERT_GT(y, 0);
    ASSERT_LT(y, 5300);
    const QImage image = picture();
    for (double dash : {50.0, 3050.0, 7450.0})
        EXPECT_TRUE(colourNear(image, {dash, y}, reactor::coolantColor(), 1)) << dash;
    for (double gap : {3150.0, 5150.0})
        EXPECT_FALSE(colourNear(image, {gap, y}, reactor::coolantColor(), 1)) << gap;
    // The temperature starts at the inlet.
    EXPECT_TRUE(colourNear(image, {50, reactor::plotYTemp(s.tempArr[0], s.tempAxisMin, s.tempAxisMax)},
                           reactor::tempColor()));
}

TEST_F(PlotWindow, StirredTankOutletIsABar)
{
    click(QStringLiteral("Option2"));
    calculate();
    plot();
    const auto &s = form.state();
    ASSERT_GE(s.pointIndex, 1);
    const double y = reactor::plotYFraction(s.convArr[1]);
    const double end = reactor::plotX(s.tauArr[1], s.tauAxisMax);
    const QImage image = picture();
    EXPECT_TRUE(colourNear(image, {(100 + end) / 2, y}, reactor::convColor()));
    EXPECT_TRUE(colourNear(image, {50, reactor::plotYFraction(s.convArr[0])}, reactor::convColor()));
    EXPECT_FALSE(colourNear(image, {(end + 7450) / 2, y}, reactor::convColor(), 1));
}

TEST_F(PlotWindow, DrawingOverKeepsTheYieldLegend)
{
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Option9"));
    calculate();
    plot();
    click(QStringLiteral("Option7"));
    calculate();
    answers.press(QMessageBox::No);
    plot();
    for (const char *label : {"Label27", "Label28", "Label38"})
        EXPECT_TRUE(shown(QString::fromLatin1(label))) << label;
}

TEST_F(PlotWindow, RefusedRunDrawsNothing)
{
    testing_support::DialogAnswerer answers;
    calculate();
    plot();
    const QImage before = picture();
    type(QStringLiteral("Text10"), QStringLiteral("30"));  // first step too large: refused
    calculate();
    ASSERT_TRUE(resultsShown());
    answers.clear();
    plot();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Нечего рисовать: расчет не выполнен"));
    EXPECT_EQ(answers.last().title, QStringLiteral("График"));
    EXPECT_EQ(picture(), before);
}

TEST_F(PlotWindow, LongStirredTankRunAfterTheDefaultsLabelsItsTimeAxis)
{
    testing_support::DialogAnswerer answers;
    calculate();
    plot();
    click(QStringLiteral("Option2"));
    type(QStringLiteral("Text4"), QStringLiteral("20000"));
    calculate();
    answers.press(QMessageBox::Yes);
    plot();
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("22000"));  // 1,1 x 20000
}

TEST_F(PlotWindow, CooledStirredTankDrawsItsCoolant)
{
    click(QStringLiteral("Option2"));
    click(QStringLiteral("Option4"));
    calculate();
    plot();
    ASSERT_TRUE(shown(QStringLiteral("Label33")));
    const auto &s = form.state();
    const double y = reactor::plotYTemp(s.coolantTemp, s.tempAxisMin, s.tempAxisMax);
    ASSERT_GE(y, 0);
    ASSERT_LE(y, 5300);
    EXPECT_TRUE(colourNear(picture(), {3050, y}, reactor::coolantColor(), 1));
}

// Which legend labels a first plot shows for each variant.
struct LegendCase {
    const char *label;
    std::vector<const char *> options;
    std::vector<const char *> visible;
    std::vector<const char *> hidden;
};

class PlotLegend : public PlotWindow, public ::testing::WithParamInterface<LegendCase> {};

TEST_P(PlotLegend, ShowsTheLabelsOfTheCurvesDrawn)
{
    for (const char *option : GetParam().options)
        click(QString::fromLatin1(option));
    calculate();
    plot();
    for (const char *name : GetParam().visible)
        EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
    for (const char *name : GetParam().hidden)
        EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Variants, PlotLegend,
    ::testing::Values(
        LegendCase{"PlugIsothermalSimple",
                   {},
                   {"Label26", "Label32"},
                   {"Label25", "Label27", "Label28", "Label30", "Label31", "Label33", "Label38"}},
        LegendCase{"PlugIsothermalComplex",
                   {"Option9"},
                   {"Label27", "Label28", "Label38"},
                   {"Label25", "Label30", "Label31", "Label33"}},
        LegendCase{"PlugAdiabaticSimple",
                   {"Option10"},
                   {"Label25", "Label30", "Label31"},
                   {"Label27", "Label28", "Label38", "Label33"}},
        LegendCase{"PlugPolytropicComplex",
                   {"Option4", "Option9"},
                   {"Label25", "Label27", "Label28", "Label30", "Label31", "Label33", "Label38"},
                   {}},
        LegendCase{"MixingPolytropicSimple",
                   {"Option2", "Option4"},
                   {"Label25", "Label30", "Label31", "Label33"},
                   {"Label27", "Label28", "Label38"}}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

}  // namespace
