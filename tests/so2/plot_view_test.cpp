#include "so2/plot.h"
#include "common/figure_view.h"
#include "so2/figure.h"
#include "support/dialog_answerer.h"
#include "window_test_support.h"
#include "tests/so2/kinetics_setup.h"
#include "tests/so2/reactor_designs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <functional>

namespace so2::testing {
namespace {

using Pixel = std::function<bool(QColor)>;
const Pixel isRed = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
const Pixel isOrange = [](QColor c) { return c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 90; };
const Pixel isDark = [](QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; };

// Whether a pixel within two pixels of a point of the widget matches.
bool near(const QImage &image, QPointF at, const Pixel &match, int reach = 2)
{
    const int cx = qRound(at.x()), cy = qRound(at.y());
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            if (image.rect().contains(x, y) && match(image.pixelColor(x, y)))
                return true;
    return false;
}

Pixel isColour(QColor wanted)
{
    return [wanted](QColor c) {
        return std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                   std::abs(c.blue() - wanted.blue()) <
               90;
    };
}

std::vector<QString> texts(const common::Figure &f)
{
    std::vector<QString> out;
    for (const common::FigureText &t : f.texts)
        out.push_back(t.text);
    return out;
}

bool hasText(const common::Figure &f, const QString &text)
{
    const auto all = texts(f);
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Whether some text of the figure (a legend entry, a caption) contains `part`.
bool hasTextContaining(const common::Figure &f, const char *part)
{
    const auto all = texts(f);
    return std::any_of(all.begin(), all.end(), [&](const QString &t) { return t.contains(QString::fromUtf8(part)); });
}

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
            EXPECT_EQ(answerer.last().icon, QMessageBox::Question);
            EXPECT_TRUE(answerer.last().informativeText.contains(QStringLiteral("«Нет»")));
        }
    }
    common::FigureView *view(const char *name) { return get<common::FigureView>(QString::fromLatin1(name)); }
    QImage image(const char *name) { return view(name)->grab().toImage(); }
    // A point of the data of a plot in the pixels of its widget.
    QPointF at(const char *name, double x, double y, bool temperature = false)
    {
        return view(name)->toWidget(view(name)->figure().map(x, y, temperature));
    }
    QPointF tx(double t, double x) { return at("Picture1", t, x); }
    int asked = 0;
};

TEST_F(PlotViewTest, EquilibriumLineWithNumberedAxesOnTheTXDiagram)
{
    run(1);
    plot(QMessageBox::Yes);
    EXPECT_EQ(asked, 0);  // the first plot of a session: nothing drawn to keep, no question
    const QImage shot = image("Picture1");
    const State &s = form.state();
    for (int row : {1, 6, 11, 16, 21})
        EXPECT_TRUE(near(shot, tx(s.results.eqTable(0, row), s.results.eqTable(1, row)), isRed)) << row;
    // Both axes numbered, their titles and the curve named.
    const common::Figure &f = view("Picture1")->figure();
    for (const char *text : {"700", "800", "900", "0,0", "1,0", "T, K", "X"})
        EXPECT_TRUE(hasText(f, QString::fromUtf8(text))) << text;
    EXPECT_TRUE(hasText(f, QStringLiteral("Равновесная степень превращения Xp")));
}

TEST_F(PlotViewTest, TwoRunsAnsweredNoInTheirOwnColoursNamedByWhatDiffers)
{
    run(1);
    plot(QMessageBox::Yes);
    const double xLow = form.state().results.eqTable(1, 11);  // 800 K at 1 atm
    get<QLineEdit>("Text3")->setText(QStringLiteral("10"));
    get<QPushButton>("Command4")->click();
    const double xHigh = form.state().results.eqTable(1, 11);  // a higher pressure shifts equilibrium up
    ASSERT_GT(xHigh - xLow, 0.02);
    plot(QMessageBox::No);
    EXPECT_EQ(asked, 1);  // now there is a curve to keep or clear
    const QImage shot = image("Picture1");
    const common::Figure &f = view("Picture1")->figure();
    const QColor first = f.curves.front().color;
    const QColor second = f.curves.back().color;
    EXPECT_NE(first, second);
    EXPECT_TRUE(near(shot, tx(800, xLow), isColour(first)));
    EXPECT_TRUE(near(shot, tx(800, xHigh), isColour(second)));
    EXPECT_FALSE(near(shot, tx(800, xHigh), isColour(first), 0));
    // The legend names the pressure of each run.
    for (const char *pressure : {"P = 1,00 атм", "P = 10,00 атм"})
        EXPECT_TRUE(hasTextContaining(f, pressure)) << pressure;

    // "Да" clears the earlier curves.
    plot(QMessageBox::Yes);
    const QImage renewed = image("Picture1");
    EXPECT_FALSE(near(renewed, tx(800, xLow), isRed));
    EXPECT_TRUE(near(renewed, tx(800, xHigh), isRed));
}

TEST_F(PlotViewTest, OptimalTemperaturesAreOrangeAndRateIsBlack)
{
    run(3, 1);
    plot(QMessageBox::Yes);
    const State &s = form.state();
    const QImage t = image("Picture1");
    for (int row : {10, 30, 45})
        EXPECT_TRUE(near(t, tx(s.results.toptTable(1, row), s.results.toptTable(0, row)), isOrange)) << row;

    run(2, 1);
    plot(QMessageBox::Yes);
    const QImage w = image("Picture2");
    for (int row = 1; row <= s.results.rateCount; row += 3)
        if (s.results.rateTable(1, row) > 0) {
            EXPECT_TRUE(near(w, at("Picture2", s.results.rateTable(0, row), s.results.rateTable(1, row)), isDark))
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
              QLocale().toString(double(s.results.plotTauMax), 'f', 2) + QStringLiteral(" Tay"));
    const QImage shot = image("Picture3");
    const double end = s.results.plotTauMax;
    EXPECT_TRUE(near(shot, at("Picture3", end, 0.05), isColour(common::frameColor())));  // end-of-bed line
    const int last = s.results.bedTauCount;
    EXPECT_TRUE(near(shot, at("Picture3", end, s.results.bedTauTable(1, last)), isDark));
    EXPECT_TRUE(near(shot, at("Picture3", end, s.results.bedTauTable(2, last), true), isRed));
    EXPECT_TRUE(near(shot, at("Picture3", 0, 720, true), isRed));
    EXPECT_TRUE(hasText(view("Picture3")->figure(), QStringLiteral("Конец слоя")));

    plot(QMessageBox::No);  // later presses ask
    EXPECT_EQ(asked, 1);
}

// Programs 4 and 5 share the contact-time axis: program 4's bed shown again
// after a shorter bed of program 5 is drawn to its own end, not cut off there.
TEST_F(PlotViewTest, BedShownAgainKeepsItsOwnContactTimeAxis)
{
    run(4, 1);
    const double bedEnd = form.state().results.plotTauMax;
    run(5, 1);
    get<QLineEdit>("Text8")->setText(QStringLiteral("0,3"));
    get<QPushButton>("Command4")->click();
    ASSERT_FLOAT_EQ(form.state().results.plotTauMax, 0.3f);

    get<QPushButton>("Command2")->click();
    get<QRadioButton>("Option4")->click();
    get<QPushButton>("Command3")->click();
    plot(QMessageBox::Yes);
    EXPECT_EQ(get<QLabel>("Label19")->text(), QLocale().toString(bedEnd, 'f', 2) + QStringLiteral(" Tay"));
    EXPECT_GE(view("Picture3")->figure().x.max, bedEnd);
}

TEST_F(PlotViewTest, WiderRangeDrawnOverGrowsTheTemperatureAxis)
{
    run(1);
    plot(QMessageBox::Yes);
    const double shortAxis = view("Picture1")->figure().x.max;
    get<QLineEdit>("Text22")->setText(QStringLiteral("1000,0"));
    get<QPushButton>("Command4")->click();
    const State &s = form.state();
    const int row = s.results.eqCount - 2;
    const double tLast = s.results.eqTable(0, row);
    ASSERT_GT(tLast, shortAxis);
    plot(QMessageBox::No);
    const common::Figure &f = view("Picture1")->figure();
    EXPECT_GE(f.x.max, tLast);
    // Both runs on the grown axis, each in its colour; the second alone
    // reaches beyond 900 K (below it the two lie on one another).
    const QImage shot = image("Picture1");
    const QColor first = f.curves.front().color, second = f.curves.back().color;
    EXPECT_NE(first, second);
    EXPECT_TRUE(near(shot, tx(tLast, s.results.eqTable(1, row)), isColour(second)));
}

TEST_F(PlotViewTest, MixedBedsOfProgram6AsRings)
{
    run(6);  // ideal mixing by default
    plot(QMessageBox::Yes);
    const State &s = form.state();
    const QImage shot = image("Picture1");
    const common::Figure &f = view("Picture1")->figure();
    ASSERT_EQ(s.results.bedCount6, 4);
    ASSERT_EQ(f.marks.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        const QPointF centre = tx(s.results.bedRecords6(2, i), s.results.bedRecords6(1, i));
        const double radius = view("Picture1")->toWidget({f.marks[0].radius, 0}).x() -
                              view("Picture1")->toWidget({0, 0}).x();
        EXPECT_TRUE(near(shot, centre + QPointF(radius, 0), isDark)) << i;
        EXPECT_FALSE(isDark(shot.pixelColor(centre.toPoint()))) << i;
    }
}

TEST_F(PlotViewTest, StaircaseComesWithItsEquilibriumAndOptimalLines)
{
    run(9);
    plot(QMessageBox::Yes);
    const State &s = form.state();
    const auto &b = s.results.bedRecords9;
    const QImage shot = image("Picture1");
    // Bed 1, the exchanger at constant X, bed 2: midpoints of the three segments.
    const QPointF bed1 = (tx(b(3, 1), b(1, 1)) + tx(b(4, 1), b(2, 1))) / 2;
    const QPointF link = (tx(b(4, 1), b(2, 1)) + tx(b(3, 2), b(1, 2))) / 2;
    const QPointF bed2 = (tx(b(3, 2), b(1, 2)) + tx(b(4, 2), b(2, 2))) / 2;
    for (const QPointF &p : {bed1, link, bed2})
        EXPECT_TRUE(near(shot, p, isDark)) << p.x() << ' ' << p.y();

    // The equilibrium and optimal temperatures of the run's gas and catalyst,
    // over the temperature axis of the diagram.
    const common::Figure &f = view("Picture1")->figure();
    const QPolygonF eq = equilibriumLine(s, {f.x.min, f.x.max});
    const QPolygonF opt = optimumLine(s, {f.x.min, f.x.max});
    ASSERT_GT(eq.size(), 50);
    ASSERT_GT(opt.size(), 50);
    auto drawn = [&](const QPolygonF &line) {
        return std::any_of(f.curves.begin(), f.curves.end(), [&](const common::FigurePath &p) {
            return p.points.size() == line.size() && p.points.first() == f.map(line.first().x(), line.first().y());
        });
    };
    EXPECT_TRUE(drawn(eq));
    EXPECT_TRUE(drawn(opt));
    // Every bed outlet lies below the equilibrium of its temperature.
    for (int i = 1; i <= s.results.bedCount9; ++i) {
        const auto above = std::find_if(eq.begin(), eq.end(), [&](QPointF p) { return p.x() >= b(4, i); });
        ASSERT_NE(above, eq.end());
        EXPECT_LT(b(2, i), above->y()) << i;
    }
    EXPECT_TRUE(hasText(f, QStringLiteral("Равновесие Xp(T)")));
    EXPECT_TRUE(hasText(f, QStringLiteral("Оптимальные температуры")));
    const auto middle = eq[eq.size() / 2];
    EXPECT_TRUE(near(shot, tx(middle.x(), middle.y()), isRed, 3));
}

// The lines reach both ends of whatever temperature axis the diagram has, not
// 680 to 910 K only. Each equilibrium point is checked against the
// equilibrium condition solved here: pO2 = (x / ((1 - x) Kp))², with
// log10 Kp = 4905/T - 4,6455 and pO2 = P (b - a x/2) / (1 - a x/2).
TEST(ReferenceLines, CoverTheWholeTemperatureAxis)
{
    State s = so2_testing::programDefaults(6);
    ASSERT_FALSE(so2_testing::runProgram(s));
    const RateModel &m = s.kinetics;
    const double a = m.gasSO2, b = m.gasO2, pressure = m.pressure;
    for (const TemperatureSpan span : {TemperatureSpan{600, 950}, TemperatureSpan{663, 780}, TemperatureSpan{}}) {
        SCOPED_TRACE(span.min);
        const QPolygonF eq = equilibriumLine(s, span);
        ASSERT_GT(eq.size(), 10);
        EXPECT_LE(eq.first().x(), span.min + 1e-9);
        EXPECT_GE(eq.last().x(), span.max - 1e-9);
        for (const QPointF &p : eq) {
            // The root of the condition, by a bisection of this test's own.
            const double kp = std::pow(10.0, 4905.0 / p.x() - 4.6455);
            auto excess = [&](double x) {
                return pressure * (b - a * x / 2) / (1 - a * x / 2) - std::pow(x / ((1 - x) * kp), 2);
            };
            double low = 0, high = std::min(1.0, 2 * b / a);
            for (int i = 0; i < 200; ++i)
                (excess((low + high) / 2) > 0 ? low : high) = (low + high) / 2;
            EXPECT_NEAR(p.y(), low, 1e-4) << p.x();
        }
        // The optimum falls with X: it reaches down to the axis' low end.
        const QPolygonF opt = optimumLine(s, span);
        ASSERT_FALSE(opt.isEmpty());
        EXPECT_LE(opt.last().x(), span.min);
        for (qsizetype i = 1; i < opt.size(); ++i)
            EXPECT_LE(opt[i].x(), opt[i - 1].x() + 1e-9) << opt[i].y();
    }
}

// The cold air raises the equilibrium bed by bed; the line drawn with the
// beds must not have a bed end beyond it (it once was the feed's line).
TEST(ColdAirEquilibriumLine, NoBedEndsBeyondIt)
{
    struct Case {
        int catalyst;
        float a, b, adRise;
        int beds;
        float t1Start, xFinal, coldT;
    };
    const Case cases[] = {
        {so2_testing::IK4, 0.085f, 0.11f, 243, 4, 693, 0.97f, 490},  // the defaults
        {so2_testing::SVD, 0.1f, 0.1f, 286, 2, 705, 0.9f, 580},      // a rich gas heavily diluted
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.a);
        State s = so2_testing::programDefaults(8);
        so2_testing::useCatalyst(s, c.catalyst);
        so2_testing::useGas(s, c.a, c.b);
        ProgramInputs &in = s.programInputs[8];
        in.adRise = c.adRise;
        in.beds = std::int16_t(c.beds);
        in.t1Start = c.t1Start;
        in.xFinal = c.xFinal;
        in.coldT = c.coldT;
        ASSERT_FALSE(so2_testing::runProgram(s));
        const QPolygonF eq = equilibriumLine(s);
        const auto &b = s.results.bedRecords8;
        for (int i = 1; i <= s.results.bedCount8; ++i) {
            // The line between its 2 K points around the bed's outlet.
            const auto right = std::find_if(eq.begin(), eq.end(), [&](QPointF p) { return p.x() >= b(4, i); });
            ASSERT_TRUE(right != eq.begin() && right != eq.end());
            const QPointF left = *(right - 1);
            const double xEq = left.y() + (right->y() - left.y()) * (b(4, i) - left.x()) / (right->x() - left.x());
            EXPECT_LT(b(2, i), xEq) << "bed " << i;
        }
    }
}

TEST_F(PlotViewTest, DrawingSurvivesResizing)
{
    run(1);
    plot(QMessageBox::Yes);
    auto *picture = view("Picture1");
    const QSize original = picture->size();
    picture->resize(original * 2);
    EXPECT_TRUE(near(picture->grab().toImage(), tx(800, form.state().results.eqTable(1, 11)), isRed));
    picture->resize(original);
    EXPECT_TRUE(near(picture->grab().toImage(), tx(800, form.state().results.eqTable(1, 11)), isRed));
}

// The same bed in both flow modes, drawn together, is told apart by the mode.
TEST_F(PlotViewTest, BedsOfBothFlowModesAreNamedByTheirMode)
{
    run(5, 1);
    plot(QMessageBox::Yes);
    get<QRadioButton>("Option11")->click();
    get<QPushButton>("Command4")->click();
    plot(QMessageBox::No);
    for (const char *mode : {"Режим = ИВ", "Режим = ИС"})
        EXPECT_TRUE(hasTextContaining(view("Picture3")->figure(), mode)) << mode;
}

// Two runs of a typed catalyst that differ only in one constant are told
// apart by that constant, not by the catalyst's name alone.
TEST_F(PlotViewTest, RunsOfATypedCatalystAreNamedByTheConstantThatDiffers)
{
    const char *svd[] = {"753", "1,35", "176,7", "58,6", "0", "713", "803"};
    get<QPushButton>("Command2")->click();
    get<QRadioButton>("Option2")->click();
    get<QPushButton>("Command3")->click();
    get<QComboBox>("Combo1")->setCurrentIndex(3);  // "Новый"
    for (int c = 0; c < 7; ++c)
        get<QLineEdit>(QStringLiteral("Text%1").arg(15 + c))->setText(QString::fromUtf8(svd[c]));
    get<QPushButton>("Command4")->click();
    plot(QMessageBox::Yes);
    get<QLineEdit>("Text16")->setText(QStringLiteral("2"));
    get<QPushButton>("Command4")->click();
    plot(QMessageBox::No);
    for (const char *constant : {"K* = 1,35 1/с", "K* = 2 1/с"})
        EXPECT_TRUE(hasTextContaining(view("Picture2")->figure(), constant)) << constant;
}

// A program's table shown again is drawn with the gas and catalyst it was
// computed with, not those of a later program's run or of a refused attempt.
TEST_F(PlotViewTest, TableShownAgainIsDrawnWithItsOwnGasAndCatalyst)
{
    run(7);
    const State cold = form.state();
    testing_support::DialogAnswerer answerer;
    get<QLineEdit>("Text1")->setText(QStringLiteral("0,12"));
    get<QLineEdit>("Text14")->setText(QStringLiteral("800"));
    get<QPushButton>("Command4")->click();  // refused: cold gas beyond 670 K
    ASSERT_EQ(answerer.count(), 1);
    run(9);  // another gas and catalyst

    get<QPushButton>("Command2")->click();
    get<QRadioButton>("Option7")->click();
    get<QPushButton>("Command3")->click();
    plot(QMessageBox::Yes);
    const common::Figure expected = plotFigure(PlotArea::Picture1,
                                               {{7, cold.programInputs[7], cold.catalystNo, cold.flowMode, cold}}, 0);
    const common::Figure &shown = view("Picture1")->figure();
    ASSERT_EQ(shown.curves.size(), expected.curves.size());
    for (std::size_t i = 0; i < expected.curves.size(); ++i)
        EXPECT_TRUE(shown.curves[i].points == expected.curves[i].points) << i;
}

}  // namespace
}  // namespace so2::testing
