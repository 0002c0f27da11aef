#include "window_test_fixture.h"

#include "common/figure_view.h"
#include "reactor/figure.h"
#include "reactor/inputs.h"
#include "reactor/plot.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Looks for a pixel of about this colour within a few pixels of a point of
// the widget. A one-pixel line between pixel centres is blended with the
// white ground, hence the wider tolerance for it.
bool colourNear(const QImage &image, QPointF at, const QColor &colour, int reach = 2, int tolerance = 60)
{
    const int cx = int(std::lround(at.x()));
    const int cy = int(std::lround(at.y()));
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

// The magenta of the coolant, also where a thin dash is blended with the ground.
bool coolantNear(const QImage &image, QPointF at, int reach)
{
    for (int y = int(at.y()) - reach; y <= int(at.y()) + reach + 1; ++y)
        for (int x = int(at.x()) - reach; x <= int(at.x()) + reach; ++x)
            if (image.valid(x, y)) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.blue() > 150 && c.green() < c.red() - 60)
                    return true;
            }
    return false;
}

bool hasText(const common::Figure &f, const QString &text)
{
    return std::any_of(f.texts.begin(), f.texts.end(), [&](const common::FigureText &t) { return t.text == text; });
}

const reactor::InputInfo &inputOf(const char *field)
{
    const auto &all = reactor::allInputs();
    return *std::find_if(all.begin(), all.end(),
                         [&](const reactor::InputInfo &in) { return !qstrcmp(in.field, field); });
}

class PlotWindow : public RussianReactorWindow {
protected:
    common::FigureView *view() { return ctl<common::FigureView>(QStringLiteral("Picture1")); }
    QImage picture() { return view()->grab().toImage(); }
    void calculate() { click(QStringLiteral("Command3")); }
    void plot() { click(QStringLiteral("Command7")); }
    // A point of the plot's data (time, fraction or temperature) in pixels of the picture.
    QPointF at(double tau, double v, bool temperature = false)
    {
        return view()->toWidget(view()->figure().map(tau, v, temperature));
    }
    // End of the conversion curve of the last plug-flow run.
    QPointF conversionEnd()
    {
        const auto &s = form.state();
        return at(s.tauArr[200], s.convArr[200]);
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

    // The time axis ends at 1,1 tau; X(1) = 1 - e^-1 at its end.
    const common::Figure &f = view()->figure();
    EXPECT_NEAR(f.x.max, 1.1, 1e-6);
    EXPECT_NEAR(form.state().convArr[200], 1 - std::exp(-1.0), 0.0006);
    const QImage image = picture();
    EXPECT_TRUE(colourNear(image, conversionEnd(), reactor::convColor()));
    EXPECT_TRUE(colourNear(image, at(0.5, 1 - std::exp(-0.5)), reactor::convColor()));
    EXPECT_FALSE(colourNear(image, at(0.2, 0.9), reactor::convColor(), 6));
    // The axes are neutral, not in the colour of X, and numbered; the legend names X.
    const QColor axis = image.pixelColor(at(0, 0.5).toPoint());
    EXPECT_LT(axis.lightness(), 200);
    EXPECT_LT(std::max({axis.red(), axis.green(), axis.blue()}) - std::min({axis.red(), axis.green(), axis.blue()}), 16)
        << axis.name().toStdString();
    EXPECT_TRUE(hasText(f, QStringLiteral("0,4")));
    EXPECT_TRUE(hasText(f, QStringLiteral("1,0")));
    EXPECT_TRUE(hasText(f, QStringLiteral("X")));
}

TEST_F(PlotWindow, LaterPlotsAskAndNoDrawsOverOnAGrownScale)
{
    testing_support::DialogAnswerer answers;
    calculate();
    plot();

    // Twice the rate constant and twice the time: X(2) ends off the first scale.
    type(QStringLiteral("Text10"), QStringLiteral("2"));
    type(QStringLiteral("Text4"), QStringLiteral("2"));
    calculate();
    answers.press(QMessageBox::No);
    plot();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Обновить график?"));
    EXPECT_EQ(answers.last().title, QStringLiteral("График"));
    EXPECT_EQ(answers.last().icon, QMessageBox::Question);
    EXPECT_EQ(answers.last().buttons, QMessageBox::Yes | QMessageBox::No);
    // The box says that "Нет" draws the new run over the old ones.
    EXPECT_TRUE(answers.last().informativeText.contains(QStringLiteral("«Нет»")));
    EXPECT_TRUE(answers.last().informativeText.contains(QStringLiteral("поверх")));

    // The window's own time scale stays; the plot grows to hold the new run,
    // and the caption of the axis end says so.
    EXPECT_NEAR(form.state().tauAxisMax, 1.1, 1e-6);
    const common::Figure &f = view()->figure();
    EXPECT_NEAR(f.x.max, 2.2, 1e-6);
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("2,200"));

    // Each run in its own colour, the first redrawn on the grown scale
    // (X = 1 - e^-tau ends at tau = 1, the second X = 1 - e^-2tau at tau = 2).
    const QPointF first = at(1, 1 - std::exp(-1.0));
    const QPointF second = at(2, 1 - std::exp(-4.0));
    QImage image = picture();
    EXPECT_TRUE(colourNear(image, first, reactor::runColor(0)));
    EXPECT_TRUE(colourNear(image, second, reactor::runColor(1)));
    EXPECT_FALSE(colourNear(image, second, reactor::runColor(0), 1, 40));
    EXPECT_NE(reactor::runColor(0), reactor::runColor(1));
    // The legend says what differs from the first run.
    const reactor::InputInfo &time = inputOf("Text4");
    EXPECT_TRUE(std::any_of(f.texts.begin(), f.texts.end(),
                            [&](const common::FigureText &t) { return t.text.contains(reactor::inputText(time, 2)); }));
    EXPECT_TRUE(std::any_of(f.texts.begin(), f.texts.end(),
                            [&](const common::FigureText &t) { return t.text.contains(reactor::inputText(time, 1)); }));

    // The plot follows the picture when it is resized.
    QWidget *box = view();
    box->resize(box->size() * 3 / 2);
    image = picture();
    EXPECT_TRUE(colourNear(image, at(1, 1 - std::exp(-1.0)), reactor::runColor(0)));
    EXPECT_TRUE(colourNear(image, at(2, 1 - std::exp(-4.0)), reactor::runColor(1)));

    // Yes: a new plot of the last run alone, on its own time scale.
    answers.press(QMessageBox::Yes);
    plot();
    EXPECT_NEAR(form.state().tauAxisMax, 2.2, 1e-6);
    EXPECT_EQ(caption(QStringLiteral("Label32")), QStringLiteral("2,200"));
    EXPECT_FALSE(colourNear(picture(), at(1, 1 - std::exp(-1.0)), reactor::convColor()));
    EXPECT_TRUE(colourNear(picture(), at(1, 1 - std::exp(-2.0)), reactor::convColor()));
}

// A new run beside the plot of the runs before: the plot says it is theirs
// until "График" draws again.
TEST_F(PlotWindow, PlotOfThePreviousRunIsMarkedAsSuch)
{
    testing_support::DialogAnswerer answers;
    calculate();
    EXPECT_TRUE(view()->note().isEmpty());  // no plot yet, nothing to mark
    plot();
    EXPECT_TRUE(view()->note().isEmpty());
    type(QStringLiteral("Text10"), QStringLiteral("2"));
    calculate();
    EXPECT_TRUE(view()->note().contains(QStringLiteral("прежнего расчёта")));
    // The note is drawn on the picture: dark text on a pale band at its top.
    const QImage marked = picture();
    const QImage plain = [&] {
        const QString kept = view()->note();
        view()->setNote(QString());
        const QImage image = picture();
        view()->setNote(kept);
        return image;
    }();
    EXPECT_NE(marked.copy(0, 0, marked.width(), marked.height() / 5),
              plain.copy(0, 0, plain.width(), plain.height() / 5));
    answers.press(QMessageBox::Yes);
    plot();
    EXPECT_TRUE(view()->note().isEmpty());
}

// The figure's axes are the only ones drawn: the old captions at the ends of
// the axes keep their texts for whoever reads them, but paint nothing.
TEST_F(PlotWindow, OldAxisCaptionsAreNotDrawnBesideTheFiguresAxes)
{
    click(QStringLiteral("Option4"));  // polytropic: the temperature axis too
    calculate();
    plot();
    for (const char *name : {"Label37", "Label36", "Label30", "Label31", "Label34", "Label29", "Label32"}) {
        auto *label = ctl<QLabel>(QString::fromLatin1(name));
        SCOPED_TRACE(name);
        const QImage image = label->grab().toImage();
        const QRgb first = image.pixel(0, 0);
        bool uniform = true;
        for (int y = 0; y < image.height() && uniform; ++y)
            for (int x = 0; x < image.width() && uniform; ++x)
                uniform = image.pixel(x, y) == first;
        EXPECT_TRUE(uniform);
    }
    EXPECT_EQ(caption(QStringLiteral("Label37")), QStringLiteral("1"));
    EXPECT_EQ(caption(QStringLiteral("Label29")), QStringLiteral("Tay"));
    EXPECT_FALSE(caption(QStringLiteral("Label30")).isEmpty());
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

    const common::Figure &f = view()->figure();
    ASSERT_TRUE(f.y2);
    const QImage image = picture();
    // Dashes along the coolant temperature: some of the row in its colour, not all.
    const QPointF from = at(0, s.coolantTemp, true);
    const QPointF to = at(f.x.max, s.coolantTemp, true);
    int inColour = 0, samples = 0;
    for (double x = from.x() + 2; x < to.x() - 2; x += 1, ++samples)
        inColour += coolantNear(image, {x, from.y()}, 0) ? 1 : 0;
    EXPECT_GT(inColour, samples / 5);
    EXPECT_LT(inColour, samples * 4 / 5);
    // The temperature starts at the inlet, in its colour, on the right axis.
    EXPECT_TRUE(colourNear(image, at(s.tauArr[1] / 2, s.tempArr[0], true), reactor::tempColor(), 3));
    EXPECT_TRUE(hasText(f, QStringLiteral("T")));
    EXPECT_TRUE(hasText(f, QStringLiteral("Tx")));
}

TEST_F(PlotWindow, StirredTankOutletIsABar)
{
    click(QStringLiteral("Option2"));
    calculate();
    plot();
    const auto &s = form.state();
    ASSERT_GE(s.lastPoint, 1);
    const double end = s.tauArr[1];
    const QImage image = picture();
    EXPECT_TRUE(colourNear(image, at(end / 2, s.convArr[1]), reactor::convColor()));
    EXPECT_FALSE(
        colourNear(image, at((end + view()->figure().x.max) / 2 + 0.02 * end, s.convArr[1]), reactor::convColor(), 1));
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

// R fed and consumed faster than it forms (Xн 0,4, Yн 0,3, K3 5): the
// selectivity is negative along the whole reactor, and the picture shows
// its curve below the 0 line rather than cut off at the frame.
TEST_F(PlotWindow, NegativeSelectivityIsDrawnBelowZero)
{
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Option9"));
    type(QStringLiteral("Text2"), QStringLiteral("0,4"));
    type(QStringLiteral("Text3"), QStringLiteral("0,3"));
    type(QStringLiteral("Text12"), QStringLiteral("5"));
    calculate();
    plot();
    ASSERT_EQ(answers.count(), 0);
    const auto &s = form.state();
    const float lowest = *std::min_element(s.selectArr.begin(), s.selectArr.end());
    ASSERT_LT(lowest, 0.0f);
    const common::Figure &f = view()->figure();
    EXPECT_LE(f.y.min, double(lowest));
    EXPECT_TRUE(hasText(f, QStringLiteral("0,0")));  // 0 numbered on the left axis
    const QImage image = picture();
    const QColor select = reactor::selectColor().darker(125);
    for (int i : {0, 100, 200})
        EXPECT_TRUE(colourNear(image, at(s.tauArr[std::size_t(i)], double(s.selectArr[std::size_t(i)])), select, 3))
            << "S at point " << i << " = " << s.selectArr[std::size_t(i)];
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
    // The plot of the run before stays as it was, marked as that run's.
    EXPECT_FALSE(view()->note().isEmpty());
    view()->setNote(QString());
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
    const common::Figure &f = view()->figure();
    ASSERT_TRUE(f.y2);
    // Somewhere along its row the dashed line shows.
    const QImage image = picture();
    bool seen = false;
    for (double tau = 0; tau < f.x.max && !seen; tau += f.x.max / 50)
        seen = coolantNear(image, at(tau, s.coolantTemp, true), 1);
    EXPECT_TRUE(seen);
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
    ::testing::Values(LegendCase{"PlugIsothermalSimple",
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
