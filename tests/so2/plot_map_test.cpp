#include "so2/plot.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace so2::plot {
namespace {

TEST(PlotMaps, PutTheAxesWhereTheAreasShowThem)
{
    struct Case {
        const char *name;
        double value;
        double expected;
    };
    // Closed forms: x = 500 + 25 (T - 700); y = 5655 (1 - X) or 5655 (1 - W);
    // on the bed area y = 5600 (1 - X) and y = 28 (870 - T); x = 5890 tau / axis.
    const Case cases[] = {
        {"700 K", temperatureX(700), 500},
        {"800 K", temperatureX(800), 3000},
        {"900 K", temperatureX(900), 5500},
        {"X 1 at the top", conversionY(1), 0},
        {"X 0 at the bottom", conversionY(0), 5655},
        {"X 0,5", conversionY(0.5), 2827.5},
        {"W 0,2", rateY(0.2), 4524},
        {"bed X 0", bedConversionY(0), 5600},
        {"bed X 0,6", bedConversionY(0.6), 2240},
        {"870 K on the bed", bedTemperatureY(870), 0},
        {"670 K on the bed", bedTemperatureY(670), 5600},
        {"end of the bed", contactTimeX(0.6, 1.1 * 0.6), 5890 / 1.1},
        {"no axis yet", contactTimeX(0.6, 0.0), 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-9) << c.name;
}

TEST(PlotClip, KeepsSegmentsNearTheArea)
{
    // Inside: unchanged.
    auto inside = clipSegment({100, 200}, {3000, 4000});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->first, QPointF(100, 200));
    EXPECT_EQ(inside->second, QPointF(3000, 4000));
    // Leaving to the right: cut at the margin 1000 units beyond the right edge.
    auto right = clipSegment({5000, 100}, {9000, 100});
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->second.x(), areaWidth + 1000);
    // A temperature far beyond the axis keeps the slope of its segment.
    auto far = clipSegment({500, 5655}, {temperatureX(1e12), 0});
    ASSERT_TRUE(far);
    EXPECT_TRUE(std::isfinite(far->second.x()));
    EXPECT_LE(far->second.x(), areaWidth + 1000);
    // Wholly outside, or not a number: nothing.
    EXPECT_FALSE(clipSegment({-5000, 100}, {-3000, 200}));
    EXPECT_FALSE(clipSegment({0, 0}, {std::numeric_limits<double>::quiet_NaN(), 10}));
    EXPECT_FALSE(clipSegment({0, 0}, {std::numeric_limits<double>::infinity(), 10}));
}

TEST(PlotRenewal, DrawsTheGridOfEachArea)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    for (PlotArea area : {PlotArea::Picture1, PlotArea::Picture2}) {
        const Renewal r = renew(area, 0.0f);
        // Seven dashed lines at 2500..5500, each 29 dashes 100 long from y = 0 to 5700.
        ASSERT_EQ(r.grid.size(), 7u * 29u);
        for (const Primitive &p : r.grid) {
            EXPECT_EQ(p.width, 1);
            EXPECT_EQ(p.color, black);
            EXPECT_DOUBLE_EQ(p.b.y() - p.a.y(), 100);
            EXPECT_EQ(int(p.a.x()) % 500, 0);
            EXPECT_GE(p.a.x(), 2500);
        }
        EXPECT_EQ(r.labels.label19, QStringLiteral("900 T,K"));
        EXPECT_FALSE(r.tauAxisLength);
    }
    EXPECT_EQ(renew(PlotArea::Picture1, 0).labels.label16, QStringLiteral(" X 1"));
    EXPECT_EQ(renew(PlotArea::Picture1, 0).labels.label15, QStringLiteral(" 700"));
    EXPECT_EQ(renew(PlotArea::Picture2, 0).labels.label16, QStringLiteral("W 1"));
    EXPECT_EQ(renew(PlotArea::Picture2, 0).labels.label15, QStringLiteral("700"));

    const Renewal bed = renew(PlotArea::Picture3, 0.6f);
    ASSERT_EQ(bed.grid.size(), 29u);
    EXPECT_NEAR(bed.grid.front().a.x(), 5890 / 1.1, 1e-9);
    EXPECT_NEAR(*bed.tauAxisLength, 0.66, 1e-6);
    EXPECT_EQ(bed.labels.label19, QStringLiteral("0,60 Tay"));
    EXPECT_TRUE(bed.labels.label15.isEmpty() && !bed.labels.label15.isNull());
    QLocale::setDefault(QLocale::c());
}

// A small table of beds: (inlet X, outlet X, inlet T, outlet T) per row.
template <std::size_t Columns>
void fillBeds(ResultTable<Columns> &table, std::initializer_list<std::array<double, 4>> beds)
{
    int row = 1;
    for (const auto &b : beds) {
        table(0, row) = row;
        for (int c = 0; c < 4; ++c)
            table(1 + c, row) = b[c];
        ++row;
    }
}

TEST(PlotCurves, StaircaseOfTwoBedsIsThreeSegments)
{
    State s;
    fillBeds(s.results.bedRecords9, {{0.0, 0.6, 700, 725.8}, {0.6, 0.9, 690, 702.9}});
    s.results.bedCount9 = 2;
    s.programInputs[9].beds = 3;  // typed later, never run: not drawn
    const Drawing d = curve(s, 9, 0);
    ASSERT_EQ(d.size(), 3u);
    // Bed 1, the exchanger between the beds, bed 2 (x = 500 + 25 (T - 700), y = 5655 (1 - X)).
    EXPECT_EQ(d[0].a, QPointF(500, 5655));
    EXPECT_EQ(d[0].b, QPointF(500 + 25 * 25.8, 5655 * 0.4));
    EXPECT_EQ(d[1].a, d[0].b);
    EXPECT_EQ(d[1].b, QPointF(250, 5655 * 0.4));
    EXPECT_EQ(d[2].a, d[1].b);
    EXPECT_EQ(d[2].b, QPointF(500 + 25 * 2.9, 5655 * (1 - 0.9)));
    for (const Primitive &p : d) {
        EXPECT_EQ(p.color, black);
        EXPECT_EQ(p.width, 2);
    }
}

TEST(PlotCurves, MixedBedsOfProgram6AreCircles)
{
    State s;
    // Ideal mixing: column 1 = X, column 2 = T of each bed.
    const double beds[3][2] = {{0.7, 800}, {0.9, 760}, {0.97, 720}};
    for (int i = 1; i <= 3; ++i) {
        s.results.bedRecords6(1, i) = beds[i - 1][0];
        s.results.bedRecords6(2, i) = beds[i - 1][1];
    }
    s.results.bedCount6 = 3;
    s.results.bedFlowMode6 = FlowMode::IdealMixing;
    // The window's mode and the typed bed count changed after the run.
    s.flowMode = FlowMode::PlugFlow;
    s.programInputs[6].beds = 7;
    const Drawing d = curve(s, 6, 0);
    ASSERT_EQ(d.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d[i].kind, Primitive::Kind::Circle);
        EXPECT_EQ(d[i].radius, 50);
        EXPECT_EQ(d[i].width, 3);
        EXPECT_EQ(d[i].a, QPointF(temperatureX(beds[i][1]), conversionY(beds[i][0])));
    }
    s.results.bedFlowMode6 = FlowMode::None;
    EXPECT_TRUE(curve(s, 6, 0).empty());
}

TEST(PlotCurves, BedProfilesStartAtTheInlet)
{
    State s;
    const double rows[3][3] = {{0.1, 0.0, 720}, {0.3, 0.3, 780}, {0.6, 0.6, 840}};  // tau, X, T
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 3; ++c)
            s.results.bedTauTable(c, r) = rows[r - 1][c];
    s.results.bedTauCount = 3;
    s.results.bedFlowMode4 = FlowMode::PlugFlow;
    const double axis = 0.66;
    Drawing d = curve(s, 4, axis);
    ASSERT_EQ(d.size(), 4u);   // two segments of X, two of T
    EXPECT_EQ(d[0].a.x(), 0);  // tau 0 whatever the inlet row holds
    EXPECT_NEAR(d[1].b.x(), 5890 / 1.1, 1e-9);
    EXPECT_EQ(d[0].color, black);
    EXPECT_EQ(d[2].color, red);
    EXPECT_EQ(d[2].a, QPointF(0, bedTemperatureY(720)));

    // Ideal mixing: an "L" for X and another for T.
    s.results.bedConvTable = s.results.bedTauTable;
    s.results.bedFlowMode5 = FlowMode::IdealMixing;
    d = curve(s, 5, axis);
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].a, QPointF(0, bedConversionY(0.0)));
    EXPECT_EQ(d[0].b, QPointF(0, bedConversionY(0.3)));
    EXPECT_EQ(d[1].b, QPointF(contactTimeX(0.3, axis), bedConversionY(0.3)));
    EXPECT_EQ(d[3].color, red);

    s.results.bedFlowMode5 = FlowMode::None;
    EXPECT_TRUE(curve(s, 5, axis).empty());
}

TEST(PlotCurves, NoNumberNeverReachesThePainter)
{
    State s;
    s.results.eqTable(0, 1) = 700;
    s.results.eqTable(1, 1) = 0.9;
    s.results.eqTable(0, 2) = std::numeric_limits<double>::quiet_NaN();
    s.results.eqTable(1, 2) = 0.8;
    s.results.eqTable(0, 3) = 720;
    s.results.eqTable(1, 3) = 0.85;
    s.results.eqCount = 3;
    for (const Primitive &p : curve(s, 1, 0)) {
        EXPECT_TRUE(std::isfinite(p.a.x()) && std::isfinite(p.b.x()));
        EXPECT_EQ(p.color, red);
    }
    EXPECT_TRUE(curve(s, 0, 0).empty());
    EXPECT_TRUE(curve(s, 10, 0).empty());
}

}  // namespace
}  // namespace so2::plot
