#include "reactor/figure.h"

#include "reactor/inputs.h"
#include "reactor/plot.h"
#include "reactor/solvers_table.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace reactor {

namespace {

enum class Curve { X, Y, S, XMinusY, T, Tx };

struct CurveKind {
    Curve curve;
    QString name;
    QColor singleColor;       // the window's colour when one run is drawn
    Qt::PenStyle multiStyle;  // how the curve is told apart when runs share a colour
};

const std::vector<CurveKind> &curveKinds()
{
    static const std::vector<CurveKind> kinds{
        {Curve::X, QStringLiteral("X"), convColor(), Qt::SolidLine},
        {Curve::Y, QStringLiteral("Y"), yieldColor().darker(115), Qt::DashLine},
        {Curve::S, QStringLiteral("S"), selectColor().darker(125), Qt::DotLine},
        {Curve::XMinusY, QStringLiteral("X − Y"), convMinusYieldColor().darker(110), Qt::DashDotLine},
        {Curve::T, QStringLiteral("T"), tempColor(), Qt::DashDotDotLine},
        {Curve::Tx, QStringLiteral("Tx"), coolantColor(), Qt::DashLine},
    };
    return kinds;
}

bool hasCurve(const State &s, Curve c)
{
    switch (c) {
    case Curve::X: return true;
    case Curve::Y:
    case Curve::S:
    case Curve::XMinusY: return s.reactionKind == ReactionKind::COMP;
    case Curve::T: return s.thermalRegime != ThermalRegime::IT;
    case Curve::Tx: return s.thermalRegime == ThermalRegime::PT;
    }
    return false;
}

double curveValue(const State &s, Curve c, int i)
{
    const auto k = std::size_t(i);
    switch (c) {
    case Curve::X: return s.convArr[k];
    case Curve::Y: return s.yieldArr[k];
    case Curve::S: return double(s.selectArr[k]);
    case Curve::XMinusY: return s.convArr[k] - s.yieldArr[k];
    case Curve::T: return s.tempArr[k];
    case Curve::Tx: return double(s.coolantTemp);
    }
    return 0;
}

// The coolant line is thinner: it shares its dashes with Y when runs share a colour.
double curveWidth(Curve c) { return c == Curve::Tx ? 1.5 : 2; }

bool onTemperatureAxis(Curve c) { return c == Curve::T || c == Curve::Tx; }

// The paths of one curve: the plug-flow profile as one polyline broken where
// a value is missing; the stirred tank as one bar per steady state from the
// inlet time to its own time, as on the screen.
std::vector<QPolygonF> curvePaths(const common::Figure &f, const State &s, Curve c)
{
    std::vector<QPolygonF> out;
    const bool right = onTemperatureAxis(c);
    auto point = [&](double tau, double v) { return f.map(tau, v, right); };
    auto finite = [](double a, double b) { return std::isfinite(a) && std::isfinite(b); };
    if (c == Curve::Tx) {
        out.push_back(QPolygonF({point(0, curveValue(s, c, 0)), point(f.x.max, curveValue(s, c, 0))}));
        return out;
    }
    if (s.flowRegime == FlowRegime::DIS) {
        QPolygonF run;
        for (int i = 0; i <= 200; ++i) {
            const double tau = s.tauArr[std::size_t(i)];
            const double v = curveValue(s, c, i);
            if (finite(tau, v)) {
                run << point(tau, v);
            } else if (!run.isEmpty()) {
                out.push_back(run);
                run.clear();
            }
        }
        if (!run.isEmpty())
            out.push_back(run);
        return out;
    }
    const int last = std::clamp(s.lastPoint, 0, plotPoints - 1);
    for (int i = 1; i <= last; ++i) {
        const double v = curveValue(s, c, i);
        if (finite(s.tauArr[std::size_t(i)], v))
            out.push_back(QPolygonF({point(s.tauArr[0], v), point(s.tauArr[std::size_t(i)], v)}));
    }
    return out;
}

const QColor palette[] = {
    QColor(0x80, 0x40, 0x00), QColor(0x00, 0x46, 0xC8), QColor(0xC8, 0x00, 0x00), QColor(0x00, 0x8C, 0x00),
    QColor(0xA0, 0x00, 0xA0), QColor(0xE0, 0x78, 0x00), QColor(0x00, 0x8C, 0x8C), QColor(0x50, 0x50, 0x50),
};

}  // namespace

QColor runColor(int k) { return palette[std::size_t(k) % std::size(palette)]; }

int outletIndex(const State &s)
{
    if (s.flowRegime == FlowRegime::DIS)
        return 200;
    return std::clamp(s.lastPoint, 0, plotPoints - 1);
}

std::vector<QString> runLabels(const std::vector<State> &runs)
{
    std::vector<QString> labels(runs.size());
    if (runs.empty())
        return labels;
    std::vector<InputInfo> differing;
    for (const InputInfo &in : allInputs())
        for (const State &r : runs)
            if (float(inputValue(r, in)) != float(inputValue(runs.front(), in))) {
                differing.push_back(in);
                break;
            }
    // Only the parts of the variant that differ: what the runs share says
    // nothing about which is which.
    const QStringList firstVariant = variantParts(runs.front());
    std::vector<qsizetype> differingParts;
    for (qsizetype p = 0; p < firstVariant.size(); ++p)
        if (std::any_of(runs.begin(), runs.end(),
                        [&](const State &r) { return variantParts(r)[p] != firstVariant[p]; }))
            differingParts.push_back(p);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        QStringList parts;
        const QStringList variant = variantParts(runs[i]);
        for (qsizetype p : differingParts)
            parts << variant[p];
        // Only the inputs that the run's variant uses say something about it.
        const std::vector<InputInfo> used = inputsOfVariant(runs[i]);
        for (const InputInfo &in : differing)
            if (std::any_of(used.begin(), used.end(), [&](const InputInfo &u) { return u.field == in.field; }))
                parts << inputText(in, inputValue(runs[i], in));
        if (parts.isEmpty()) {
            labels[i] = QStringLiteral("Расчёт %1").arg(i + 1);
        } else {
            labels[i] = parts.join(QStringLiteral(", "));
            // A variant part leads in a capital; a symbol ("τк") stays as it is.
            if (!differingParts.empty())
                labels[i][0] = labels[i][0].toUpper();
        }
    }
    return labels;
}

QString runDescription(const State &run, const QString &label)
{
    const QString variant = variantText(run);
    return label.startsWith(QStringLiteral("Расчёт")) ? label + QStringLiteral(": ") + variant
                                                      : label + QStringLiteral("; ") + variant;
}

namespace {

bool shown(const std::vector<Curve> &kinds, Curve c) { return std::find(kinds.begin(), kinds.end(), c) != kinds.end(); }

// What the runs together need of the axes and the legend.
struct Extent {
    double tauMax = 0;
    double tMin = std::numeric_limits<double>::infinity();  // K, over the runs with a temperature
    double tMax = -std::numeric_limits<double>::infinity();
    double fractionMin = 0;  // below 0 where R is consumed faster than formed (S < 0)
    bool anyComplex = false;
    std::vector<Curve> kindsShown;  // in the order of curveKinds()

    void widenTemperature(double t)
    {
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }

    void add(const State &s)
    {
        if (std::isfinite(s.tauLast))
            tauMax = std::max(tauMax, s.tauLast);
        anyComplex = anyComplex || s.reactionKind == ReactionKind::COMP;
        for (const CurveKind &k : curveKinds())
            if (hasCurve(s, k.curve) && !shown(kindsShown, k.curve))
                kindsShown.push_back(k.curve);
        for (const CurveKind &k : curveKinds())
            if (hasCurve(s, k.curve) && !onTemperatureAxis(k.curve))
                for (int i = s.flowRegime == FlowRegime::DIS ? 0 : 1; i <= outletIndex(s); ++i)
                    if (const double v = curveValue(s, k.curve, i); std::isfinite(v))
                        fractionMin = std::min(fractionMin, v);
        if (s.thermalRegime == ThermalRegime::IT)
            return;
        for (double t : {s.tempMin, s.tempMax})
            if (std::isfinite(t))
                widenTemperature(t);
        if (hasCurve(s, Curve::Tx))
            widenTemperature(double(s.coolantTemp));
    }
};

Extent extentOf(const std::vector<State> &runs)
{
    Extent e;
    for (const State &s : runs)
        e.add(s);
    if (!(e.tauMax > 0))
        e.tauMax = 1;
    return e;
}

// One entry per run and, where more than one kind of curve is drawn, one per
// kind in its dash style; a single run names the curves in their colours.
std::vector<common::LegendEntry> legendOf(const std::vector<State> &runs, const std::vector<QString> &labels,
                                          const std::vector<Curve> &kindsShown)
{
    std::vector<common::LegendEntry> legend;
    if (runs.size() <= 1) {
        for (const CurveKind &kind : curveKinds())
            if (shown(kindsShown, kind.curve))
                legend.push_back({kind.name, kind.singleColor, kind.curve == Curve::Tx ? Qt::DashLine : Qt::SolidLine,
                                  false, curveWidth(kind.curve)});
        return legend;
    }
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const QString label = k < labels.size() ? labels[k] : QString();
        legend.push_back({label, runColor(int(k)), Qt::SolidLine, false, 2.5, runDescription(runs[k], label)});
    }
    if (kindsShown.size() > 1)
        for (const CurveKind &kind : curveKinds())
            if (shown(kindsShown, kind.curve))
                legend.push_back({kind.name, common::frameColor(), kind.multiStyle, false, curveWidth(kind.curve)});
    return legend;
}

// The curves of run k: in its own colour among several runs, in the colours
// of the curves when it is the only one.
void addRunCurves(common::Figure &f, const State &s, int k, bool several)
{
    for (const CurveKind &kind : curveKinds()) {
        if (!hasCurve(s, kind.curve) || (onTemperatureAxis(kind.curve) && !f.y2))
            continue;
        const QColor color = several ? runColor(k) : kind.singleColor;
        const Qt::PenStyle style = several ? kind.multiStyle : (kind.curve == Curve::Tx ? Qt::DashLine : Qt::SolidLine);
        const double width = curveWidth(kind.curve);
        for (QPolygonF &path : curvePaths(f, s, kind.curve))
            f.curves.push_back({std::move(path), color, width, style});
    }
}

}  // namespace

namespace {

// The bottom of the fraction axis: 0, or where a curve goes below 0 (a
// negative selectivity), a round step lower, so that 0 keeps its tick and
// grid line.
double fractionAxisMin(double lowest)
{
    if (!(lowest < 0))
        return 0;
    const std::vector<double> ticks = common::niceTicks(lowest, 1);
    const double step = ticks.size() > 1 ? ticks[1] - ticks[0] : 0.1;
    return std::floor(lowest / step + 1e-9) * step;
}

}  // namespace

common::Figure profileFigure(const std::vector<State> &runs, const std::vector<QString> &labels)
{
    const Extent e = extentOf(runs);
    // Ten per cent beyond the longest run, as the window's own plot; ten
    // kelvin of margin keep the extreme temperatures off the frame.
    const common::Axis x{0, 1.1 * e.tauMax, QStringLiteral("τ, с")};
    const common::Axis y{fractionAxisMin(e.fractionMin), 1,
                         e.anyComplex ? QStringLiteral("X, Y, S") : QStringLiteral("X")};
    std::optional<common::Axis> y2;
    if (e.tMin <= e.tMax)
        y2 = common::Axis{e.tMin - 10, e.tMax + 10, QStringLiteral("T, K")};

    const std::vector<common::LegendEntry> legend = legendOf(runs, labels, e.kindsShown);
    common::Figure f = common::makeFigure(x, y, y2, int(legend.size()));
    for (std::size_t k = 0; k < runs.size(); ++k)
        addRunCurves(f, runs[k], int(k), runs.size() > 1);
    common::addLegend(f, legend);
    return f;
}

common::TextTable resultTable(const State &s)
{
    common::TextTable table;
    for (const QString &name : common::splitColumns(s.tableCaption)) {
        if (name == QLatin1String("t"))
            table.headings << QStringLiteral("τ, с");
        else if (name == QLatin1String("T"))
            table.headings << QStringLiteral("T, K");
        else
            table.headings << name;
    }
    bool marked = false;
    if (!s.dropped) {
        const std::vector<QString> labels = timeLabels(s);
        for (std::size_t i = 0; i < s.rows.size(); ++i) {
            const QStringList cells = rowCells(s.rows[i], s.columns, labels[i]);
            marked = marked || cells.size() > table.headings.size();
            table.rows << cells;
        }
    }
    if (marked)
        table.headings << QStringLiteral("Отметка");
    return table;
}

}  // namespace reactor
