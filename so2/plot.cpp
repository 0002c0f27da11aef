/*
 * Turns program results into drawing primitives in plot-area units. curveData reads each program's
 * result tables into paths in data units, and toArea maps every point through the coordinate maps
 * of the program's area. Builder then clips each segment to the area widened by a margin before it
 * joins the drawing. renew gives an area's grid and axis captions and, for Picture3, the
 * contact-time axis length that curve later scales with. Result tables are read from row 1 up to
 * the count stored with them.
 */
#include "so2/plot.h"

#include "common/numberformat.h"

#include <cmath>

namespace so2::plot {

// 25 units per kelvin with 700 K at x 500: 780 K is 2500 and 900 K is 5500, the ends of the dashed
// grid renew draws.
double temperatureX(double kelvin) { return 500.0 + 25.0 * (kelvin - 700.0); }
// A value of 1 lies at the top edge (y 0) and 0 at the bottom edge (y 5655).
double conversionY(double x) { return areaHeight * (1.0 - x); }
double rateY(double w) { return areaHeight * (1.0 - w); }
double contactTimeX(double tau, double axisLength)
{
    // The bed ends at 5890 / 1.1 units: 1.1 times the bed is a little wider
    // than the area, so the bed's end stands inside it.
    return axisLength > 0.0 ? 5890.0 * tau / axisLength : 0.0;
}
// Conversion 1 is at the top and 0 at y 5600.
double bedConversionY(double x) { return 5600.0 * (1.0 - x); }
// 28 units per kelvin with 870 K at the top, so 670 K lies at y 5600.
double bedTemperatureY(double kelvin) { return 28.0 * (870.0 - kelvin); }

std::optional<PlotArea> areaOf(int programNo) { return plotAreaOf(programNo); }

QColor background(PlotArea area)
{
    switch (area) {
    case PlotArea::Picture1: return {192, 255, 255};
    case PlotArea::Picture2: return {255, 255, 192};
    case PlotArea::Picture3: return {255, 224, 192};
    }
    // Reached only for a value outside the three enumerators.
    return Qt::white;
}

namespace {

// Liang-Barsky: keeps the part of p(t) = a + t (b - a), 0 <= t <= 1, inside the box.
bool clipParameter(double p, double q, double &t0, double &t1)
{
    // A segment parallel to this edge is kept only when q >= 0, that is when it lies on the inner
    // side of the edge.
    if (p == 0.0)
        return q >= 0.0;
    // r is where the line crosses the edge. Where p < 0 the line enters there, so t0 rises; where
    // p > 0 it leaves, so t1 falls. Once t0 would pass t1, nothing is left.
    const double r = q / p;
    if (p < 0.0) {
        if (r > t1)
            return false;
        t0 = std::max(t0, r);
    } else {
        if (r < t0)
            return false;
        t1 = std::min(t1, r);
    }
    return true;
}

// Appends primitives to a Drawing: segments go through clipSegment, and circles are dropped when
// their centre is not finite or lies 1e6 or more from the origin.
class Builder {
public:
    explicit Builder(Drawing &out) : m_out(out) {}

    void segment(QPointF a, QPointF b, const QColor &color, int width)
    {
        if (const auto clipped = clipSegment(a, b))
            m_out.push_back({Primitive::Kind::Segment, clipped->first, clipped->second, 0.0, color, width});
    }
    void circle(QPointF centre, double radius, const QColor &color, int width)
    {
        if (std::isfinite(centre.x()) && std::isfinite(centre.y()) && std::fabs(centre.x()) < 1e6 &&
            std::fabs(centre.y()) < 1e6)
            m_out.push_back({Primitive::Kind::Circle, centre, centre, radius, color, width});
    }
    void polyline(const std::vector<QPointF> &points, const QColor &color, int width)
    {
        // A path with fewer than two points draws nothing.
        for (std::size_t i = 1; i < points.size(); ++i)
            segment(points[i - 1], points[i], color, width);
    }
    // A vertical line of dashes 100 units long, one every 200 units.
    void dashedVertical(double x)
    {
        // 29 dashes. The last one runs from 5600 to 5700, past the area's height of 5655. It stays
        // within the clip margin and is cut only by the view's clip rectangle.
        for (int y = 0; y <= 5600; y += 200)
            segment({x, double(y)}, {x, double(y + 100)}, black, 1);
    }

private:
    Drawing &m_out;
};

// Curves are two pixels wide, so the view gives them round caps; the one-pixel grid dashes keep
// flat caps.
constexpr int curveWidth = 2;

// The path of a multi-bed reactor in the T-X diagram: each bed's adiabatic
// line, joined to the next bed's inlet by the cooling or mixing between beds.
template <std::size_t Columns>
DataPath staircase(const ResultTable<Columns> &beds, int count)
{
    // Bed i adds two points: (entry 3, entry 1) and then (entry 4, entry 2) of its record. The
    // segment from one bed's second point to the next bed's first point is the step between beds.
    DataPath path{{}, black};
    for (int i = 1; i <= count; ++i)
        path.points << QPointF(beds(3, i), beds(1, i)) << QPointF(beds(4, i), beds(2, i));
    return path;
}

// Conversion and temperature along the bed of program 4 or 5.
std::vector<DataPath> bedProfile(const ResultTable<4> &table, int count, FlowMode flowMode)
{
    // The temperature path is flagged so that toArea maps it with bedTemperatureY instead of
    // bedConversionY.
    DataPath x{{}, black}, t{{}, red, true};
    if (flowMode == FlowMode::PlugFlow) {
        for (int row = 1; row <= count; ++row) {
            // The bed starts at tau 0 whatever the inlet row holds.
            const double tau = row == 1 ? 0.0 : table(0, row);
            x.points << QPointF(tau, table(1, row));
            t.points << QPointF(tau, table(2, row));
        }
    } else if (flowMode == FlowMode::IdealMixing) {
        // A mixed bed jumps at its inlet to the outlet state and keeps it.
        const double end = table(0, 2);
        // Only rows 1 and 2 are read. The path goes from the inlet at tau 0 straight up to the
        // outlet state, then level to the bed end in row 2.
        x.points << QPointF(0, table(1, 1)) << QPointF(0, table(1, 2)) << QPointF(end, table(1, 2));
        t.points << QPointF(0, table(2, 1)) << QPointF(0, table(2, 2)) << QPointF(end, table(2, 2));
    } else {
        // With no flow mode chosen, the program draws no curve.
        return {};
    }
    return {x, t};
}

// Program 2 plots rate against temperature, programs 4 and 5 plot along the bed, and every other
// program plots on the T-X diagram.
QPointF toArea(int programNo, const DataPath &path, QPointF p, double tauAxisLength)
{
    if (programNo == 2)
        return {temperatureX(p.x()), rateY(p.y())};
    if (programNo == 4 || programNo == 5)
        return {contactTimeX(p.x(), tauAxisLength), path.temperature ? bedTemperatureY(p.y()) : bedConversionY(p.y())};
    return {temperatureX(p.x()), conversionY(p.y())};
}

}  // namespace

std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b)
{
    // For example, (-3000, 100) to (1000, 100) has dx 4000. The left edge gives p -4000 and q
    // -2000, so r is 0.5 and t0 becomes 0.5. The kept segment starts at (-1000, 100).
    constexpr double margin = 1000.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // A NaN or infinite endpoint makes dx or dy non-finite, and the segment is dropped.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return std::nullopt;
    double t0 = 0.0, t1 = 1.0;
    // Each call tests one edge of the box [-1000, 6773] x [-1000, 6655].
    if (!clipParameter(-dx, a.x() + margin, t0, t1) || !clipParameter(dx, areaWidth + margin - a.x(), t0, t1) ||
        !clipParameter(-dy, a.y() + margin, t0, t1) || !clipParameter(dy, areaHeight + margin - a.y(), t0, t1))
        return std::nullopt;
    return std::pair{QPointF(a.x() + t0 * dx, a.y() + t0 * dy), QPointF(a.x() + t1 * dx, a.y() + t1 * dy)};
}

// Picture1 and Picture2 share the temperature grid and differ only in their captions. Picture3's
// two empty captions are not null texts, so they clear those labels.
Renewal renew(PlotArea area, float plotTauMax)
{
    Renewal r;
    Builder b(r.grid);
    switch (area) {
    case PlotArea::Picture1:
    case PlotArea::Picture2:
        r.labels = {area == PlotArea::Picture1 ? QStringLiteral(" X 1") : QStringLiteral("W 1"),
                    area == PlotArea::Picture1 ? QStringLiteral(" 700") : QStringLiteral("700"), QStringLiteral("800"),
                    QStringLiteral("900 T,K")};
        for (int x = 2500; x <= 5500; x += 500)
            b.dashedVertical(x);
        break;
    case PlotArea::Picture3:
        r.labels = {QStringLiteral(" X 1"), QStringLiteral(""), QStringLiteral(""),
                    common::formatNumber(plotTauMax, u"0.00") + QStringLiteral(" Tay")};
        // Only Picture3 sets the contact-time axis; the other areas leave it nullopt.
        r.tauAxisLength = 1.1 * double(plotTauMax);
        b.dashedVertical(5890.0 / 1.1);
        break;
    }
    return r;
}

// Programs outside 1..9, and program 6 with no flow mode, give no paths.
std::vector<DataPath> curveData(const State &state, int programNo)
{
    const Results &s = state.results;
    std::vector<DataPath> out;
    switch (programNo) {
    case 1: {
        DataPath path{{}, red};
        for (int row = 1; row <= s.eqCount; ++row)
            path.points << QPointF(s.eqTable(0, row), s.eqTable(1, row));
        out.push_back(path);
        break;
    }
    case 2: {
        DataPath path{{}, black};
        for (int row = 1; row <= s.rateCount; ++row)
            path.points << QPointF(s.rateTable(0, row), s.rateTable(1, row));
        out.push_back(path);
        break;
    }
    case 3: {
        DataPath path{{}, orange};
        // Here entry 1 goes on the temperature axis and entry 0 on conversion, the reverse of
        // programs 1 and 2.
        for (int row = 1; row <= s.toptCount; ++row)
            path.points << QPointF(s.toptTable(1, row), s.toptTable(0, row));
        out.push_back(path);
        break;
    }
    // Each bed program has its own table, count and flow mode, so one program's run does not
    // change another's curve.
    case 4: out = bedProfile(s.bedTauTable, s.bedTauCount, s.bedFlowMode4); break;
    case 5: out = bedProfile(s.bedConvTable, s.bedConvCount, s.bedFlowMode5); break;
    case 6:
        if (s.bedFlowMode6 == FlowMode::PlugFlow) {
            out.push_back(staircase(s.bedRecords6, s.bedCount6));
        } else if (s.bedFlowMode6 == FlowMode::IdealMixing) {
            // Each mixed bed works at one point: its outlet (T, X).
            DataPath rings{{}, black, false, true};
            for (int i = 1; i <= s.bedCount6; ++i)
                rings.points << QPointF(s.bedRecords6(2, i), s.bedRecords6(1, i));
            out.push_back(rings);
        }
        break;
    case 7: out.push_back(staircase(s.bedRecords7, s.bedCount7)); break;
    case 8: out.push_back(staircase(s.bedRecords8, s.bedCount8)); break;
    case 9: out.push_back(staircase(s.bedRecords9, s.bedCount9)); break;
    default: break;
    }
    return out;
}

Drawing curve(const State &s, int programNo, double tauAxisLength)
{
    Drawing out;
    Builder b(out);
    for (const DataPath &path : curveData(s, programNo)) {
        std::vector<QPointF> points;
        for (const QPointF &p : path.points)
            points.push_back(toArea(programNo, path, p, tauAxisLength));
        if (path.rings)
            for (const QPointF &p : points)
                b.circle(p, 50.0, path.color, 3);
        else
            b.polyline(points, path.color, curveWidth);
    }
    return out;
}

}  // namespace so2::plot
