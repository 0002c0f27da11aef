#include "so2/plot.h"
#include "so2/plot_view.h"
#include "support/dialog_answerer.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace so2::testing {
namespace {

using Pixel = std::function<bool(QColor)>;
const Pixel isRed = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
const Pixel isOrange = [](QColor c) {
    return c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 90;
};
const Pixel isDark = [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };
// A thin black line, antialiased: at least half covers the pixel.
const Pixel isInk = [](QColor c) { return c.red() + c.green() + c.blue() < 450 && c.red() < 160; };

// Whether a thin line crosses row y within a pixel of x (in plot units).
bool lineAt(const QImage &image, double x, int y)
{
    const int px = qRound(x / 15);
    for (int dx = -1; dx <= 1; ++dx)
        if (isInk(image.pixelColor(px + dx, y)))
            return true;
    return false;
}

// The area rendered at 1 pixel per 15 units (a 96-dpi screen).
QImage rendered(PlotView *view)
{
    return view->render(QSize(qRound(plot::areaWidth / 15), qRound(plot::areaHeight / 15)));
}

// Whether a pixel within two pixels of a point (in plot units) matches.
bool near(const QImage &image, QPointF units, const Pixel &match)
{
    const int cx = qRound(units.x() / 15), cy = qRound(units.y() / 15);
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x)
            if (image.rect().contains(x, y) && match(image.pixelColor(x, y)))
                return true;
    return false;
}

QPointF tx(double t, double x) { return {plot::temperatureX(t), plot::conversionY(x)}; }

class PlotViewTest : public WindowTest {
protected:
    void run(int k, int catalyst = 0)
    {
        get<QPushButton>("Command2")->click();
        get<QRadioButton>(QStringLiteral("Option%1").arg(k))->click();
        get<QPushButton>("Command3")->click();
        if (catalyst)
            get<QComboBox>("Combo1")->setCurrentIndex(catalyst - 1);
        get<QPushButton>("Command4")->click();
    }
    void plot(QMessageBox::StandardButton answer)
    {
        testing_support::DialogAnswerer answerer;
        answerer.press(answer);
        get<QPushButton>("Command5")->click();
        asked = answerer.count();
        if (asked) {
            EXPECT_EQ(answerer.last().text, QStringLiteral("Обновить график?"));
            EXPECT_EQ(answerer.last().title, QStringLiteral("График"));
            EXPECT_EQ(answerer.last().icon, QMessageBox::Warning);
        }
    }
    int asked = 0;
};

TEST_F(PlotViewTest, EquilibriumLineAndGridOnTheTXDiagram)
{
    run(1);
    plot(QMessageBox::Yes);
    EXPECT_EQ(asked, 0);  // the first plot of a session: nothing drawn to keep, no question
    const QImage image = rendered(get<PlotView>("Picture1"));
    const State &s = form.state();
    for (int row : {1, 6, 11, 16, 21})
        EXPECT_TRUE(near(image, tx(s.eqTable(0, row), s.eqTable(1, row)), isRed)) << row;
    // The grid: dashes 100 units long every 200 units at x = 2500..5500.
    for (int x = 2500; x <= 5500; x += 500) {
        EXPECT_TRUE(lineAt(image, x, 3)) << x;
        EXPECT_FALSE(lineAt(image, x, 10)) << x;  // the gap at y = 150
    }
    EXPECT_FALSE(lineAt(image, 2000, 3));
}

TEST_F(PlotViewTest, TwoRunsAnsweredNoBothStay)
{
    run(1);
    plot(QMessageBox::Yes);
    const double xLow = form.state().eqTable(1, 11);  // 800 K at 1 atm
    get<QLineEdit>("Text3")->setText(QStringLiteral("10"));
    get<QPushButton>("Command4")->click();
    const double xHigh = form.state().eqTable(1, 11);  // a higher pressure shifts equilibrium up
    ASSERT_GT(xHigh - xLow, 0.02);
    plot(QMessageBox::No);
    EXPECT_EQ(asked, 1);  // now there is a curve to keep or clear
    auto *view = get<PlotView>("Picture1");
    const QImage image = rendered(view);
    EXPECT_TRUE(near(image, tx(800, xLow), isRed));
    EXPECT_TRUE(near(image, tx(800, xHigh), isRed));
    // The grid was drawn once.
    const auto gridSegments = std::count_if(view->drawing().begin(), view->drawing().end(),
                                            [](const plot::Primitive &p) { return p.width == 1; });
    EXPECT_EQ(gridSegments, 7 * 29);

    // "Да" clears the earlier curves.
    plot(QMessageBox::Yes);
    const QImage renewed = rendered(view);
    EXPECT_FALSE(near(renewed, tx(800, xLow), isRed));
    EXPECT_TRUE(near(renewed, tx(800, xHigh), isRed));
}

TEST_F(PlotViewTest, OptimalTemperaturesAreOrangeAndRateIsBlack)
{
    run(3, 1);
    plot(QMessageBox::Yes);
    const State &s = form.state();
    const QImage t = rendered(get<PlotView>("Picture1"));
    for (int row : {10, 30, 45})
        EXPECT_TRUE(near(t, tx(s.toptTable(1, row), s.toptTable(0, row)), isOrange)) << row;

    run(2, 1);
    plot(QMessageBox::Yes);
    const QImage w = rendered(get<PlotView>("Picture2"));
    EXPECT_EQ(w.pixelColor(5, 5), QColor(255, 255, 192));
    for (int row = 1; row <= s.rateCount; row += 3)
        if (s.rateTable(1, row) > 0) {
            EXPECT_TRUE(near(w, {plot::temperatureX(s.rateTable(0, row)), plot::rateY(s.rateTable(1, row))}, isDark))
                << row;
        }
}

TEST_F(PlotViewTest, BedProfileEndsOnTheEndOfBedLine)
{
    run(4, 1);
    plot(QMessageBox::Yes);
    EXPECT_EQ(asked, 0);  // the contact-time axis had no length yet: renewed without a question
    const State &s = form.state();
    EXPECT_EQ(get<QLabel>("Label19")->text(),
              QLocale().toString(double(s.plotTauMax), 'f', 2) + QStringLiteral(" Tay"));
    const QImage image = rendered(get<PlotView>("Picture3"));
    const double end = 5890 / 1.1;
    EXPECT_TRUE(lineAt(image, end, 3));  // dashed end-of-bed line
    EXPECT_FALSE(lineAt(image, end, 10));
    const int last = s.bedTauCount;
    EXPECT_TRUE(near(image, {end, plot::bedConversionY(s.bedTauTable(1, last))}, isDark));
    EXPECT_TRUE(near(image, {end, plot::bedTemperatureY(s.bedTauTable(2, last))}, isRed));
    EXPECT_TRUE(near(image, {0, plot::bedTemperatureY(720)}, isRed));

    plot(QMessageBox::No);  // later presses ask
    EXPECT_EQ(asked, 1);
}

TEST_F(PlotViewTest, MixedBedsOfProgram6AsRings)
{
    run(6);  // ideal mixing by default
    plot(QMessageBox::Yes);
    const State &s = form.state();
    const QImage image = rendered(get<PlotView>("Picture1"));
    ASSERT_EQ(s.bedCount6, 4);
    for (int i = 1; i <= 4; ++i) {
        const QPointF centre = tx(s.bedRecords6(2, i), s.bedRecords6(1, i));
        EXPECT_TRUE(near(image, centre + QPointF(50, 0), isDark)) << i;
        EXPECT_EQ(image.pixelColor(qRound(centre.x() / 15), qRound(centre.y() / 15)), QColor(192, 255, 255)) << i;
    }
}

TEST_F(PlotViewTest, SecondStageStaircaseLinksItsBeds)
{
    run(9);
    plot(QMessageBox::Yes);
    const State &s = form.state();
    const auto &b = s.bedRecords9;
    const QImage image = rendered(get<PlotView>("Picture1"));
    // Bed 1, the exchanger at constant X, bed 2: midpoints of the three segments.
    const QPointF bed1 = (tx(b(3, 1), b(1, 1)) + tx(b(4, 1), b(2, 1))) / 2;
    const QPointF link = (tx(b(4, 1), b(2, 1)) + tx(b(3, 2), b(1, 2))) / 2;
    const QPointF bed2 = (tx(b(3, 2), b(1, 2)) + tx(b(4, 2), b(2, 2))) / 2;
    for (const QPointF &p : {bed1, link, bed2})
        EXPECT_TRUE(near(image, p, isDark)) << p.x() << ' ' << p.y();
}

TEST_F(PlotViewTest, DrawingSurvivesResizing)
{
    run(1);
    plot(QMessageBox::Yes);
    auto *view = get<PlotView>("Picture1");
    const QSize original = view->size();
    view->resize(original * 2);
    view->resize(original);
    EXPECT_TRUE(near(view->grab().toImage(), tx(800, form.state().eqTable(1, 11)), isRed));
}

}  // namespace
}  // namespace so2::testing
