/*
 * Builds the report figure of one plot area from the runs drawn on it. Each run's paths come from
 * plot::curveData, and the area's default axes are widened to hold every point and bed end.
 * Reference lines, bed-end markers, run curves and the legend are then added to the figure, in
 * that order. On the T-X diagram, runs of program 6 and up bring equilibrium and optimum lines.
 * These are computed on a copy of the run's state, with program 1's tabulation and
 * optimalTemperature. Labels built from the inputs that differ between runs name the runs, and
 * programTable lays out a program's results as text.
 */
#include "so2/figure.h"

#include "common/localenumber.h"
#include "so2/kinetics.h"
#include "so2/programs.h"
#include "so2/result_lines.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace so2 {

namespace {

// The ranges each area spans on the screen; runs beyond them widen them.
struct AreaAxes {
    // x and y are the main axes; y2, the right-hand temperature axis, exists only for Picture3.
    common::Axis x, y;
    std::optional<common::Axis> y2;
};

// Pictures 1 and 2 put 700 K 500 screen units from the left at 25 units per kelvin, so the axis
// runs from 680 K to 700 K plus the rest of areaWidth over 25. Picture3 spans contact time and
// ends its right temperature axis at 870 K, 28 units per kelvin of areaHeight.
AreaAxes axesOf(PlotArea area, double tauAxisLength)
{
    using plot::areaWidth;
    switch (area) {
    case PlotArea::Picture1:
        return {{700 - 500 / 25.0, 700 + (areaWidth - 500) / 25.0, QStringLiteral("T, K")},
                {0, 1, QStringLiteral("X")},
                std::nullopt};
    case PlotArea::Picture2:
        return {{700 - 500 / 25.0, 700 + (areaWidth - 500) / 25.0, QStringLiteral("T, K")},
                {0, 1, QStringLiteral("W")},
                std::nullopt};
    case PlotArea::Picture3: break;
    }
    // A length that is not positive would give an empty axis, so the axis then spans 1 s.
    const double length = tauAxisLength > 0 ? tauAxisLength : 1.0;
    return {{0, length, QStringLiteral("τ, с")},
            {0, 1, QStringLiteral("X")},
            common::Axis{870 - plot::areaHeight / 28.0, 870, QStringLiteral("T, K")}};
}

// The smallest and largest finite values seen.
struct Extent {
    // An Extent that saw no finite value keeps min above max, which grow reads as empty.
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    void add(double v)
    {
        if (std::isfinite(v)) {
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
};

// An axis widened, with a little room, to hold what the runs reach.
void grow(common::Axis &axis, const Extent &e)
{
    if (e.min > e.max)
        return;
    // The margin is 4% of the larger of the data's and the axis's own spread. E.g. axis 0 to 1
    // with data from 0.1 to 1.2 gives room 0.044 and a new max of 1.244. Only a side the data
    // passes moves, so an axis never shrinks.
    const double room = 0.04 * std::max(e.max - e.min, axis.max - axis.min);
    if (e.min < axis.min)
        axis.min = e.min - room;
    if (e.max > axis.max)
        axis.max = e.max + room;
}

// A data polyline on the figure, broken where a point has no value.
std::vector<QPolygonF> mapped(const common::Figure &f, const QPolygonF &data, bool rightAxis)
{
    // A non-finite point closes the current piece, so no line crosses the gap. Pieces of fewer
    // than two points cannot form a line and are dropped at the end.
    std::vector<QPolygonF> out(1);
    for (const QPointF &p : data) {
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            out.back() << f.map(p.x(), p.y(), rightAxis);
        else if (!out.back().isEmpty())
            out.emplace_back();
    }
    std::erase_if(out, [](const QPolygonF &p) { return p.size() < 2; });
    return out;
}

// Names a path when only one run is drawn. In Picture1 rings are told apart first, then the red
// and orange colours; any other path is the bed staircase.
QString curveName(PlotArea area, const plot::DataPath &path, int programNo)
{
    if (area == PlotArea::Picture3)
        return path.temperature ? QStringLiteral("T") : QStringLiteral("X");
    if (area == PlotArea::Picture2)
        return QStringLiteral("W(T)");
    if (path.rings)
        return QStringLiteral("Слои идеального смешения");
    if (path.color == plot::red)
        return QStringLiteral("Равновесная степень превращения Xp");
    if (path.color == plot::orange)
        return QStringLiteral("Линия оптимальных температур");
    return programNo == 6 ? QStringLiteral("Слои и теплообмен") : QStringLiteral("Слои и смешение");
}

// Runs take these colours in turn, so a seventh run repeats the first.
const QColor runPalette[] = {QColor(0, 0, 0),          QColor(0x00, 0x46, 0xC8), QColor(0x00, 0x8C, 0x00),
                             QColor(0xA0, 0x00, 0xA0), QColor(0x80, 0x40, 0x00), QColor(0x00, 0x8C, 0x8C)};

QColor runColor(std::size_t i) { return runPalette[i % std::size(runPalette)]; }

// Used only when all runs share one pair of reference lines; otherwise each pair takes its run's
// colour.
const QColor referenceEq(0xD0, 0x00, 0x00);
const QColor referenceOpt(0xF0, 0x80, 0x00);

struct InputName {
    Input input;
    QString name;
    QString unit;
};

// Linear search; an input missing from the table gives an empty name and unit. `unit` is always
// written, so it must not be null.
QString inputNameOf(Input input, QString *unit)
{
    static const InputName names[] = {
        {Input::So2Fraction, QStringLiteral("SO2 в газе, a"), QStringLiteral("мол. доли")},
        {Input::O2Fraction, QStringLiteral("O2 в газе, b"), QStringLiteral("мол. доли")},
        {Input::Pressure, QStringLiteral("P"), QStringLiteral("атм")},
        {Input::AdiabaticRise, QStringLiteral("ΔTад"), QStringLiteral("K")},
        {Input::Conversion, QStringLiteral("X"), QString()},
        {Input::XStart, QStringLiteral("Xн"), QString()},
        {Input::TStart, QStringLiteral("Tн"), QStringLiteral("K")},
        {Input::XEnd, QStringLiteral("Xк"), QString()},
        {Input::Tau, QStringLiteral("τ"), QStringLiteral("с")},
        {Input::XStep, QStringLiteral("Шаг по X"), QString()},
        {Input::TStep, QStringLiteral("Шаг по T"), QStringLiteral("K")},
        {Input::Beds, QStringLiteral("Число слоёв"), QString()},
        {Input::X1Start, QStringLiteral("X1н"), QString()},
        {Input::T1Start, QStringLiteral("T1н"), QStringLiteral("K")},
        {Input::ColdT, QStringLiteral("Tхол"), QStringLiteral("K")},
        {Input::TEnd, QStringLiteral("Tк"), QStringLiteral("K")},
        {Input::XFinal, QStringLiteral("Xк"), QString()},
    };
    *unit = QString();
    for (const InputName &n : names)
        if (n.input == input) {
            *unit = n.unit;
            return n.name;
        }
    return {};
}

// The constants of a typed catalyst: its name alone does not tell them.
void appendTypedCatalyst(std::vector<NamedInput> &out, const RateModel &m)
{
    const QString kelvin = QStringLiteral("K");
    const QString energy = QStringLiteral("кДж/моль");
    // names and values are parallel arrays and are indexed together.
    const std::pair<QString, QString> names[] = {
        {QStringLiteral("T*"), kelvin}, {QStringLiteral("K*"), QStringLiteral("1/с")},
        {QStringLiteral("E1"), energy}, {QStringLiteral("E2"), energy},
        {QStringLiteral("E3"), energy}, {QStringLiteral("T12"), kelvin},
        {QStringLiteral("T23"), kelvin}};
    const float values[] = {m.tStar, m.kStar, m.e1, m.e2, m.e3, m.t12, m.t23};
    for (std::size_t c = 0; c < std::size(values); ++c)
        out.push_back({names[c].first, common::typedNumberText(values[c]), names[c].second});
}

// The state with the undiluted feed of the run.
State referenceState(const State &s)
{
    State r = s;
    r.kinetics.useFeed();
    return r;
}

}  // namespace

// Runs program 1 on a copy whose tStart, tStep and tEnd are overwritten; rows 1 to eqCount of
// eqTable become the (T, Xp) points.
QPolygonF equilibriumLine(const State &s, TemperatureSpan span)
{
    State r = referenceState(s);
    // The air of program 8 raises the equilibrium bed by bed: the line is
    // that of the gas in the last bed, which no bed's outlet passes.
    const Results &run = s.results;
    if (s.programNo == 8 && run.bedCount8 > 0) {
        r.kinetics.gasSO2 = run.bedRecords8(8, run.bedCount8);
        r.kinetics.gasO2 = run.bedRecords8(9, run.bedCount8);
    }
    // Every 2 K, or coarser where the span is long: the table has at most 2000 rows.
    const double from = std::max(1.0, std::floor(span.min));
    const double to = std::max(from + 2, std::ceil(span.max));
    // E.g. span 680 to 910 gives step max(2, ceil(230/1999)) = 2 and tEnd 910. A span of 0.5 to
    // 5000 gives from 1 and step ceil(4999/1999) = 3. tEnd is then 1 + 3·1667 = 5002.
    const double step = std::max(2.0, std::ceil((to - from) / 1999));
    r.programInputs[1].tStart = float(from);
    r.programInputs[1].tEnd = float(from + step * std::ceil((to - from) / step));  // the last row at or past `to`
    r.programInputs[1].tStep = float(step);
    QPolygonF out;
    // A refusal leaves no table, so the line stays empty.
    if (tabulateEquilibrium(r))
        return out;
    for (int row = 1; row <= r.results.eqCount; ++row)
        out << QPointF(r.results.eqTable(0, std::size_t(row)), r.results.eqTable(1, std::size_t(row)));
    return out;
}

// Samples X from 0 to 0.99 in steps of 0.01, keeping only points where optimalTemperature gives a
// finite value.
QPolygonF optimumLine(const State &s, TemperatureSpan span)
{
    const State r = referenceState(s);
    QPolygonF out;
    auto add = [&](double x) {
        const auto t = optimalTemperature(r.kinetics, x);
        if (t && std::isfinite(*t))
            out << QPointF(*t, x);
    };
    for (int i = 0; i <= 99; ++i)
        add(i / 100.0);
    // The optimum falls towards 0 K as X nears 1: on towards 1 until the
    // line reaches the low end of the span.
    double x = 0.99;
    // Each step closes 30% of the gap to 1 (0.99, 0.993, 0.9951, ...), for at most 80 steps. The
    // loop stops once the last temperature is at or below span.min. It also stops when the last
    // point is not at the X just tried, which means that add found no value.
    for (int step = 0; step < 80 && !out.isEmpty() && out.last().x() > span.min && out.last().y() >= x - 1e-12;
         ++step) {
        x = 1.0 - (1.0 - x) * 0.7;
        add(x);
    }
    return out;
}

// Lists the fields in the order inputTexts gives them for program k. A typed catalyst's constants
// come from s.kinetics, not from the record.
std::vector<NamedInput> programInputsList(const State &s, int k)
{
    std::vector<NamedInput> out;
    if (k < 1 || k > 9)
        return out;
    const ProgramInputs &record = s.programInputs[std::size_t(k)];
    // Mixed beds run at their optimal temperatures: T1н is not an input then.
    const bool mixedBeds = k == 6 && record.flowMode == FlowMode::IdealMixing;
    for (const InputText &f : inputTexts(k, record)) {
        if (mixedBeds && f.input == Input::T1Start)
            continue;
        QString unit;
        const QString name = inputNameOf(f.input, &unit);
        out.push_back({name, f.text, unit});
    }
    if (k >= 2)
        out.push_back({QStringLiteral("Катализатор"), catalystName(record.catalyst), {}});
    if (k >= 2 && record.catalyst == typedCatalyst)
        appendTypedCatalyst(out, s.kinetics);
    return out;
}

// A run's label lists only those inputs whose name-and-value pair some other run lacks. It adds
// the program number when that differs from the first run's. E.g. two runs equal but for P = 1 and
// 2 атм get "P = 1 атм" and "P = 2 атм". A run that differs in nothing is named by its position,
// such as "Расчёт 2".
std::vector<QString> curveLabels(const std::vector<PlottedCurve> &curves)
{
    std::vector<QString> out;
    std::vector<std::vector<NamedInput>> inputs;
    for (const PlottedCurve &c : curves) {
        State s = c.state;
        // The inputs kept with the curve take precedence over the record in its saved state.
        s.programInputs[std::size_t(c.programNo)] = c.inputs;
        inputs.push_back(programInputsList(s, c.programNo));
        // A bed computed in both flow modes differs by the mode alone.
        if (c.programNo >= 4 && c.programNo <= 6 && c.inputs.flowMode != FlowMode::None)
            inputs.back().push_back(
                {QStringLiteral("Режим"),
                 c.inputs.flowMode == FlowMode::IdealMixing ? QStringLiteral("ИС") : QStringLiteral("ИВ"),
                 {}});
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        QStringList parts;
        if (curves[i].programNo != curves.front().programNo)
            parts << QStringLiteral("программа %1").arg(curves[i].programNo);
        for (const NamedInput &in : inputs[i]) {
            // A run never counts against itself, since its own list holds the pair.
            const bool differs = std::any_of(inputs.begin(), inputs.end(), [&](const std::vector<NamedInput> &other) {
                return std::none_of(other.begin(), other.end(),
                                    [&](const NamedInput &o) { return o.name == in.name && o.value == in.value; });
            });
            if (differs)
                parts << in.name + QStringLiteral(" = ") + in.value + (in.unit.isEmpty() ? QString() : u' ' + in.unit);
        }
        out.push_back(parts.isEmpty() ? QStringLiteral("Расчёт %1").arg(i + 1) : parts.join(QStringLiteral(", ")));
    }
    return out;
}

namespace {

// The equilibrium and optimal-temperature lines of the bed runs on a T-X
// diagram: one pair per gas and catalyst, with the run that first had it.
struct ReferencePair {
    std::size_t run;
    QPolygonF equilibrium, optimum;
};

// Only Picture1 and runs of program 6 and up get lines. A run's pair is kept only when no earlier
// pair matches point for point, so runs with equal gas and catalyst share the first run's pair.
std::vector<ReferencePair> referenceLines(PlotArea area, const std::vector<PlottedCurve> &curves, TemperatureSpan span)
{
    std::vector<ReferencePair> out;
    if (area != PlotArea::Picture1)
        return out;
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (curves[i].programNo < 6)
            continue;
        // Both lines are computed for every qualifying run before the duplicate test.
        ReferencePair pair{i, equilibriumLine(curves[i].state, span), optimumLine(curves[i].state, span)};
        const bool known = std::any_of(out.begin(), out.end(), [&](const ReferencePair &p) {
            return p.equilibrium == pair.equilibrium && p.optimum == pair.optimum;
        });
        if (!known)
            out.push_back(std::move(pair));
    }
    return out;
}

// Ends of the beds of programs 4 and 5 along the contact-time axis, once each.
std::vector<double> bedEndsOf(PlotArea area, const std::vector<PlottedCurve> &curves)
{
    std::vector<double> bedEnds;
    if (area != PlotArea::Picture3)
        return bedEnds;
    for (const PlottedCurve &c : curves)
        if (const double end = double(c.state.results.plotTauMax);
            std::isfinite(end) && end > 0 && std::find(bedEnds.begin(), bedEnds.end(), end) == bedEnds.end())
            bedEnds.push_back(end);
    return bedEnds;
}

using RunPaths = std::vector<std::vector<plot::DataPath>>;

// The area's own scales, widened to every run drawn on it.
AreaAxes scalesFor(PlotArea area, double tauAxisLength, const RunPaths &paths, const std::vector<double> &bedEnds)
{
    // Temperature paths feed the right axis and the others the left; every point widens x.
    AreaAxes axes = axesOf(area, tauAxisLength);
    Extent xs, ys, ts;
    for (const auto &run : paths)
        for (const plot::DataPath &path : run)
            for (const QPointF &p : path.points) {
                xs.add(p.x());
                (path.temperature ? ts : ys).add(p.y());
            }
    for (double end : bedEnds)
        xs.add(1.1 * end);
    grow(axes.x, xs);
    grow(axes.y, ys);
    if (axes.y2)
        grow(*axes.y2, ts);
    return axes;
}

// Several runs: each named by what sets it apart, X and T told apart by the
// line style, mixed beds by their rings.
void addRunLegend(std::vector<common::LegendEntry> &legend, PlotArea area, const std::vector<PlottedCurve> &curves,
                  const RunPaths &paths)
{
    // Rings in any run add one shared legend entry for mixed beds.
    const bool anyRings = std::any_of(paths.begin(), paths.end(), [](const auto &run) {
        return std::any_of(run.begin(), run.end(), [](const plot::DataPath &p) { return p.rings; });
    });
    const std::vector<QString> labels = curveLabels(curves);
    for (std::size_t i = 0; i < curves.size(); ++i)
        legend.push_back({labels[i], runColor(i)});
    if (area == PlotArea::Picture3) {
        legend.push_back({QStringLiteral("X"), common::frameColor(), Qt::SolidLine});
        legend.push_back({QStringLiteral("T"), common::frameColor(), Qt::DashLine});
    }
    if (anyRings)
        legend.push_back({QStringLiteral("Слои идеального смешения"), common::frameColor(), Qt::SolidLine, true});
}

std::vector<common::LegendEntry> legendOf(PlotArea area, const std::vector<PlottedCurve> &curves, const RunPaths &paths,
                                          bool sharedReference, bool anyReference, bool anyBedEnd)
{
    std::vector<common::LegendEntry> legend;
    if (anyReference) {
        // Several pairs are drawn in run colours, so the legend then shows only their line styles,
        // in the frame colour.
        const QColor eq = sharedReference ? referenceEq : common::frameColor();
        const QColor opt = sharedReference ? referenceOpt : common::frameColor();
        legend.push_back({QStringLiteral("Равновесие Xp(T)"), eq, Qt::DashLine, false, 1.5});
        legend.push_back({QStringLiteral("Оптимальные температуры"), opt, Qt::DotLine, false, 1.5});
    }
    if (curves.size() > 1) {
        addRunLegend(legend, area, curves, paths);
    } else if (!curves.empty()) {
        for (const plot::DataPath &path : paths.front())
            legend.push_back({curveName(area, path, curves.front().programNo), path.color, Qt::SolidLine, path.rings});
    }
    if (anyBedEnd)
        legend.push_back({QStringLiteral("Конец слоя"), common::frameColor(), Qt::DashLine, false, 1});
    return legend;
}

void drawReferences(common::Figure &f, const std::vector<ReferencePair> &references)
{
    const bool sharedReference = references.size() == 1;
    for (const ReferencePair &r : references) {
        const QColor eq = sharedReference ? referenceEq : runColor(r.run);
        const QColor opt = sharedReference ? referenceOpt : runColor(r.run);
        for (QPolygonF &line : mapped(f, r.equilibrium, false))
            f.curves.push_back({std::move(line), eq, 1.5, Qt::DashLine});
        for (QPolygonF &line : mapped(f, r.optimum, false))
            f.curves.push_back({std::move(line), opt, 1.5, Qt::DotLine});
    }
}

// One path of a run: a ring at each mixed bed, or a line (dashed for the
// temperature along a bed when several runs share the figure).
void drawPath(common::Figure &f, const plot::DataPath &path, const QColor &color, bool several)
{
    // Rings go only at finite points; a non-finite point is skipped without affecting the others.
    if (path.rings) {
        for (const QPointF &p : path.points)
            if (std::isfinite(p.x()) && std::isfinite(p.y()))
                f.marks.push_back({f.map(p.x(), p.y()), 60, color, 2.5});
        return;
    }
    // Temperature paths map onto the right axis. With a single run, each path keeps its own colour
    // and a solid line.
    const Qt::PenStyle style = several && path.temperature ? Qt::DashLine : Qt::SolidLine;
    for (QPolygonF &line : mapped(f, path.points, path.temperature))
        f.curves.push_back({std::move(line), color, 2, style});
}

// Several runs: each in its colour.
void drawRuns(common::Figure &f, const RunPaths &paths)
{
    const bool several = paths.size() > 1;
    for (std::size_t i = 0; i < paths.size(); ++i)
        for (const plot::DataPath &path : paths[i])
            drawPath(f, path, several ? runColor(i) : path.color, several);
}

}  // namespace

common::Figure plotFigure(PlotArea area, const std::vector<PlottedCurve> &curves, double tauAxisLength)
{
    RunPaths paths;
    for (const PlottedCurve &c : curves)
        paths.push_back(plot::curveData(c.state, c.programNo));
    const std::vector<double> bedEnds = bedEndsOf(area, curves);
    // The reference lines below take their span from these widened axes, so the scales must be
    // built first.
    const AreaAxes axes = scalesFor(area, tauAxisLength, paths, bedEnds);
    // The lines cover the whole temperature axis of the diagram.
    const std::vector<ReferencePair> references = referenceLines(area, curves, {axes.x.min, axes.x.max});
    const std::vector<common::LegendEntry> legend = legendOf(area, curves, paths, references.size() == 1,
                                                             !references.empty(), !bedEnds.empty());

    // The picture box is small and square: a narrower figure keeps its
    // numbers and legend readable there.
    common::Figure f = common::makeFigure(axes.x, axes.y, axes.y2, int(legend.size()), {6000, 4300});
    f.plotBackground = plot::background(area).lighter(104);
    drawReferences(f, references);
    // Each bed end becomes a vertical dashed line across the whole left axis.
    for (double end : bedEnds)
        f.curves.push_back(
            {QPolygonF({f.map(end, axes.y.min), f.map(end, axes.y.max)}), common::frameColor(), 1, Qt::DashLine});
    drawRuns(f, paths);
    common::addLegend(f, legend);
    return f;
}

// Program 6 picks its headings by the flow mode stored with its result, not the current one. Rows
// come from listCells. When a row is wider than the headings, empty headings pad them so every
// column has one.
common::TextTable programTable(const State &s, int k)
{
    common::TextTable t;
    if (k < 1 || k > 9)
        return t;
    const QString slot = QStringLiteral("Слой");
    const QString xIn = QStringLiteral("Xн");
    const QString xOut = QStringLiteral("Xк");
    const QString tIn = QStringLiteral("Tн, K");
    const QString tOut = QStringLiteral("Tк, K");
    const QString tau = QStringLiteral("τ, с");
    switch (k) {
    case 1: t.headings = {QStringLiteral("T, K"), QStringLiteral("Xp"), QStringLiteral("Kp, атм^-0,5")}; break;
    case 2: t.headings = {QStringLiteral("T, K"), QStringLiteral("W")}; break;
    case 3: t.headings = {QStringLiteral("X"), QStringLiteral("Topt, K"), QStringLiteral("W")}; break;
    case 4:
    case 5: t.headings = {tau, QStringLiteral("X"), QStringLiteral("T, K")}; break;
    case 6:
        if (s.results.bedFlowMode6 == FlowMode::IdealMixing)
            t.headings = {slot, QStringLiteral("X"), QStringLiteral("T, K"), tau};
        else
            t.headings = {slot, xIn, xOut, tIn, tOut, tau};
        break;
    case 7: t.headings = {slot, xIn, xOut, tIn, tOut, tau, QStringLiteral("Vгаз")}; break;
    case 8:
        // As the list: τ per gas volume, the volume, τ on the feed and the gas in the bed.
        t.headings = {slot, xIn, xOut, tIn, tOut, tau, QStringLiteral("Vгаз")};
        t.headings << QStringLiteral("τ·V, с") << QStringLiteral("SO2") << QStringLiteral("O2");
        break;
    case 9: t.headings = {slot, xIn, xOut, tIn, tOut, tau}; break;
    }
    int columns = int(t.headings.size());
    for (const QStringList &cells : listCells(s, k)) {
        columns = std::max(columns, int(cells.size()));
        t.rows << cells;
    }
    while (t.headings.size() < columns)
        t.headings << QString();
    return t;
}

}  // namespace so2
