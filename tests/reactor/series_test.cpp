#include "window_test_fixture.h"

#include "reactor/figure.h"
#include "reactor/series.h"
#include "reactor/solvers_table.h"

#include "common/figure_view.h"
#include "common/numberformat.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

using reactor::SeriesRequest;
using reactor::State;

namespace {

struct RussianScope {
    RussianScope() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

// Legend entries of a figure: the texts below its plot area.
int legendTexts(const common::Figure &f)
{
    return int(std::count_if(f.texts.begin(), f.texts.end(),
                             [&](const common::FigureText &t) { return t.at.y() > f.plotArea.bottom() + 600; }));
}

}  // namespace

TEST(ReactorSeries, ValuesRunFromStartToEndInTheStepsAsked)
{
    struct Case {
        double start, end;
        int steps;
        std::vector<double> values;
    } cases[] = {
        {400, 500, 5, {400, 425, 450, 475, 500}},
        {2, 1, 2, {2, 1}},
        {1, 2, 1, {}},
        {1, 2, reactor::maxSeriesSteps + 1, {}},
    };
    for (const Case &c : cases) {
        SeriesRequest r{"Text1", c.start, c.end, c.steps};
        EXPECT_EQ(reactor::seriesValues(r), c.values);
    }
    EXPECT_TRUE(reactor::seriesRefusal({"Text1", 400, 400, 5}).has_value());
    EXPECT_TRUE(reactor::seriesRefusal({"Text99", 1, 2, 5}).has_value());
    EXPECT_FALSE(reactor::seriesRefusal({"Text1", 400, 500, 5}).has_value());
    // A value beyond single precision, which no field takes, is no number:
    // it would be run and listed as infinite.
    for (const SeriesRequest &huge : {SeriesRequest{"Text13", 1, 1e300, 3}, SeriesRequest{"Text1", -1e39, 400, 3}}) {
        const auto refusal = reactor::seriesRefusal(huge);
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->text, QStringLiteral("Ошибка записи числа"));
        EXPECT_TRUE(reactor::seriesValues(huge).empty());
        EXPECT_TRUE(reactor::runSeries(State(), huge).empty());
    }
}

TEST(ReactorSeries, FiveTemperaturesGiveFiveCurvesLegendEntriesAndRows)
{
    RussianScope ru;
    const SeriesRequest r{"Text1", 380, 460, 5};
    const auto runs = reactor::runSeries(State(), r);
    ASSERT_EQ(runs.size(), 5u);
    const auto computed = reactor::computedRuns(runs);
    ASSERT_EQ(computed.size(), 5u);
    const common::Figure f = reactor::profileFigure(computed, reactor::seriesLabels(r, runs));
    EXPECT_EQ(f.curves.size(), 5u);
    EXPECT_EQ(legendTexts(f), 5);
    const auto table = reactor::seriesTable(r, runs);
    ASSERT_EQ(table.rows.size(), 5);
    EXPECT_EQ(table.headings.value(0), QStringLiteral("Tн, K"));
    EXPECT_EQ(table.rows[2][0], QStringLiteral("420"));
    // First order at 420 K, by hand: k = e^(30000/8,3145 (1/400 - 1/420)) =
    // e^0,42954 = 1,5366; X = 1 - e^(-k tк) = 1 - e^(-1,5366) = 0,7849.
    EXPECT_NEAR(QLocale().toDouble(table.rows[2][2]), 0.7849, 2e-4);
    // Hotter runs convert more (E1 = 30 kJ/mol): the outlet X rises down the table.
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(QLocale().toDouble(table.rows[i][2]), QLocale().toDouble(table.rows[i - 1][2]));
    // The series runs each value as the window would: X at 420 K as a single run.
    State single;
    single.inletTemp = 420;
    EXPECT_EQ(reactor::reportText(runs[2].result),
              reactor::reportText(reactor::runSeries(single, {"Text1", 420, 421, 2})[0].result));
}

TEST(ReactorSeries, ARefusedValueIsListedWithItsMessageAndTheRestRun)
{
    RussianScope ru;
    State base;
    base.calcMode = reactor::CalcMode::TayX;
    // Xк = 1,1 cannot be reached: the check of the required conversion refuses it.
    const SeriesRequest r{"Text5", 0.5, 1.1, 5};
    const auto runs = reactor::runSeries(base, r);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_FALSE(runs[0].refusal.has_value());
    ASSERT_TRUE(runs[4].refusal.has_value());
    EXPECT_EQ(reactor::computedRuns(runs).size(), 4u);
    const auto table = reactor::seriesTable(r, runs);
    ASSERT_EQ(table.rows.size(), 5);
    EXPECT_EQ(table.rows[4].back(), *runs[4].refusal);
    EXPECT_FALSE(table.rows[4].back().isEmpty());
    EXPECT_TRUE(table.rows[3].back().isEmpty());
}

// A first step of X above 0,1 is refused; first order at Tн = T*, Xн = 0:
// the step is τк/200 · K, so τк ≤ 20/K goes. The note names that τк.
TEST(ReactorSeries, TooSteepAStartSaysHowShortTheTimeMustBe)
{
    RussianScope ru;
    const SeriesRequest r{"Text10", 10, 40, 4};  // K = 10, 20, 30, 40 1/с; τк = 1 с
    const auto runs = reactor::runSeries(State(), r);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].refusal.has_value());
    for (std::size_t i : {2u, 3u}) {
        ASSERT_TRUE(runs[i].refusal.has_value()) << i;
        const QString note = *runs[i].refusal;
        SCOPED_TRACE(note.toStdString());
        EXPECT_TRUE(note.startsWith(QStringLiteral("Большой начальный градиент Х!")));
        EXPECT_TRUE(note.contains(QStringLiteral("уменьшите τк")));
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("τк = ([0-9,]+) с")).match(note);
        ASSERT_TRUE(m.hasMatch());
        const double advised = QLocale().toDouble(m.captured(1));
        const double bound = 20.0 / runs[i].value;
        EXPECT_LE(advised, bound * (1 + 1e-6));
        EXPECT_GE(advised, 0.9 * bound);  // two digits, rounded down
        // The advice works: the same value with the advised τк computes.
        State advisedRun;
        advisedRun.finalTime = float(advised);
        const auto again = reactor::runSeries(advisedRun, {"Text10", runs[i].value, runs[i].value + 1e-3, 2});
        ASSERT_EQ(again.size(), 2u);
        EXPECT_FALSE(again[0].refusal.has_value());
    }
}

TEST(ReactorSeries, EverySteadyStateOfAStirredTankIsListed)
{
    // High activation energy, slow at T*, large adiabatic rise, long residence
    // time: three steady states near X = 0,015, 0,45 and 0,965 at each value.
    RussianScope ru;
    State base;
    base.flowRegime = reactor::FlowRegime::MIX;
    base.thermalRegime = reactor::ThermalRegime::AD;
    base.actEnergy1 = 80;
    base.k1Ref = 0.001;
    base.adiabRise1 = 200;
    const SeriesRequest r{"Text4", 10, 11, 2};
    const auto runs = reactor::runSeries(base, r);
    ASSERT_EQ(runs.size(), 2u);
    const auto table = reactor::seriesTable(r, runs);
    ASSERT_EQ(table.rows.size(), 2);
    for (int row = 0; row < 2; ++row) {
        const State &s = runs[std::size_t(row)].result;
        ASSERT_EQ(s.lastPoint, 3);
        const QString note = table.rows[row].back();
        EXPECT_TRUE(note.contains(QStringLiteral("3"))) << note.toStdString();
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(note.contains(common::formatNumber(s.convArr[std::size_t(i)], u"0.0000")))
                << note.toStdString();
        // The columns show the last state.
        EXPECT_EQ(table.rows[row][2], common::formatNumber(s.convArr[3], u"0.0000"));
    }
}

TEST_F(RussianReactorWindow, SeriesWindowShowsCurvesLegendAndSummary)
{
    const SeriesRequest r{"Text10", 0.5, 2.5, 5};
    form.runSeries(r);
    auto *results = form.findChild<QDialog *>(QStringLiteral("seriesResults"));
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->isVisible());
    auto *plot = results->findChild<common::FigureView *>(QStringLiteral("seriesPlot"));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->figure().curves.size(), 5u);
    EXPECT_EQ(legendTexts(plot->figure()), 5);
    auto *summary = results->findChild<QTableWidget *>(QStringLiteral("seriesTable"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->rowCount(), 5);
    EXPECT_EQ(summary->horizontalHeaderItem(0)->text(), QStringLiteral("K1, 1/с"));
    for (const char *name : {"copyTableAction", "saveTableAction", "savePlotAction", "saveReportAction"})
        EXPECT_NE(results->findChild<QAction *>(QString::fromLatin1(name)), nullptr) << name;
    // The same actions as buttons in sight, not only behind a right click.
    for (const char *name : {"copyTableButton", "saveTableButton", "copyPlotButton", "savePlotButton", "printButton",
                             "saveReportButton"}) {
        auto *button = results->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(results->rect().contains(QRect(button->mapTo(results, QPoint(0, 0)), button->size()))) << name;
    }
    QGuiApplication::clipboard()->clear();
    results->findChild<QPushButton *>(QStringLiteral("copyTableButton"))->click();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("K1, 1/с\t")));
}

TEST_F(RussianReactorWindow, SeriesRefusalInTheWindowIsListedNotFatal)
{
    click(QStringLiteral("Option6"));
    testing_support::DialogAnswerer answers;
    form.runSeries({"Text5", 0.5, 1.1, 5});
    EXPECT_EQ(answers.count(), 0);  // listed in the summary, no box per value
    auto *summary = form.findChild<QTableWidget *>(QStringLiteral("seriesTable"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->rowCount(), 5);
    EXPECT_FALSE(summary->item(4, summary->columnCount() - 1)->text().isEmpty());
    auto *plot = form.findChild<common::FigureView *>(QStringLiteral("seriesPlot"));
    EXPECT_EQ(plot->figure().curves.size(), 4u);
}
