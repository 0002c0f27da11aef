#include "so2/figure.h"

#include "so2/kinetics.h"
#include "so2/programs.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace so2 {

namespace {

// Data ranges that the width and height of each area span.
struct AreaAxes {
    common::Axis x, y;
    std::optional<common::Axis> y2;
};

AreaAxes axesOf(PlotArea area, double tauAxisLength)
{
    using plot::areaHeight;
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
    case PlotArea::Picture3:
        break;
    }
    const double length = tauAxisLength > 0 ? tauAxisLength : 1.0;
    return {{0, areaWidth * length / 5890.0, QStringLiteral("τ, с")},
            {1 - areaHeight / 5600.0, 1, QStringLiteral("X")},
            common::Axis{870 - areaHeight / 28.0, 870, QStringLiteral("T, K")}};
}

// A point of the area in its units back to data of its axes; red strokes of
// the bed plots belong to the temperature axis.
QPointF toData(PlotArea area, QPointF p, bool temperature, double tauAxisLength)
{
    switch (area) {
    case PlotArea::Picture1:
    case PlotArea::Picture2:
        return {700 + (p.x() - 500) / 25.0, 1 - p.y() / plot::areaHeight};
    case PlotArea::Picture3:
        break;
    }
    const double length = tauAxisLength > 0 ? tauAxisLength : 1.0;
    const double tau = p.x() * length / 5890.0;
    return {tau, temperature ? 870 - p.y() / 28.0 : 1 - p.y() / 5600.0};
}

bool isCurve(const plot::Primitive &p) { return p.kind == plot::Primitive::Kind::Circle || p.width >= 2; }

// Consecutive segments of one colour that meet become one polyline.
std::vector<std::pair<QPolygonF, QColor>> polylines(const common::Figure &f, PlotArea area,
                                                    const plot::Drawing &drawing, double tauAxisLength)
{
    std::vector<std::pair<QPolygonF, QColor>> out;
    for (const plot::Primitive &p : drawing) {
        if (p.kind != plot::Primitive::Kind::Segment || !isCurve(p))
            continue;
        const bool temperature = area == PlotArea::Picture3 && p.color == plot::red;
        const QPointF a = toData(area, p.a, temperature, tauAxisLength);
        const QPointF b = toData(area, p.b, temperature, tauAxisLength);
        const QPointF ma = f.map(a.x(), a.y(), temperature);
        const QPointF mb = f.map(b.x(), b.y(), temperature);
        if (!out.empty() && out.back().second == p.color && out.back().first.last() == ma)
            out.back().first << mb;
        else
            out.push_back({QPolygonF({ma, mb}), p.color});
    }
    return out;
}

QString curveName(PlotArea area, const QColor &c, int programNo)
{
    if (area == PlotArea::Picture3)
        return c == plot::red ? QStringLiteral("T") : QStringLiteral("X");
    if (area == PlotArea::Picture2)
        return QStringLiteral("W(T)");
    if (c == plot::red)
        return QStringLiteral("Равновесная степень превращения Xp");
    if (c == plot::orange)
        return QStringLiteral("Линия оптимальных температур");
    return programNo == 6 ? QStringLiteral("Слои и теплообмен") : QStringLiteral("Слои и смешение");
}

const QColor runPalette[] = {QColor(0, 0, 0), QColor(0x00, 0x46, 0xC8), QColor(0x00, 0x8C, 0x00),
                             QColor(0xA0, 0x00, 0xA0), QColor(0x80, 0x40, 0x00), QColor(0x00, 0x8C, 0x8C)};

const QColor referenceEq(0xD0, 0x00, 0x00);
const QColor referenceOpt(0xF0, 0x80, 0x00);

struct InputName {
    int field;
    QString name;
    QString unit;
};

QString inputNameOf(int field, int k, QString *unit)
{
    static const InputName names[] = {
        {1, QStringLiteral("SO2 в газе, a"), QStringLiteral("мол. доли")},
        {2, QStringLiteral("O2 в газе, b"), QStringLiteral("мол. доли")},
        {3, QStringLiteral("P"), QStringLiteral("атм")},
        {4, QStringLiteral("ΔTад"), QStringLiteral("K")},
        {6, QStringLiteral("Tн"), QStringLiteral("K")},
        {7, QStringLiteral("Xк"), QString()},
        {8, QStringLiteral("τ"), QStringLiteral("с")},
        {9, QStringLiteral("Шаг по X"), QString()},
        {10, QStringLiteral("Шаг по T"), QStringLiteral("K")},
        {11, QStringLiteral("Число слоёв"), QString()},
        {12, QStringLiteral("X1н"), QString()},
        {13, QStringLiteral("T1н"), QStringLiteral("K")},
        {14, QStringLiteral("Tхол"), QStringLiteral("K")},
        {22, QStringLiteral("Tк"), QStringLiteral("K")},
        {23, QStringLiteral("Xк"), QString()},
    };
    *unit = QString();
    if (field == 5)
        return k == 2 ? QStringLiteral("X") : QStringLiteral("Xн");
    for (const InputName &n : names)
        if (n.field == field) {
            *unit = n.unit;
            return n.name;
        }
    return QStringLiteral("Text%1").arg(field);
}

State referenceState(const State &s)
{
    State r = s;
    r.gasSO2 = double(s.feedSO2);
    r.gasO2 = double(s.feedO2);
    return r;
}

}  // namespace

QPolygonF equilibriumLine(const State &s)
{
    State r = referenceState(s);
    r.programInputs[1].tStart = 680;
    r.programInputs[1].tEnd = 910;
    r.programInputs[1].tStep = 2;
    tabulateEquilibrium(r);
    QPolygonF out;
    if (r.runNotice)
        return out;
    for (int row = 1; row <= r.eqCount; ++row)
        out << QPointF(r.eqTable(0, std::size_t(row)), r.eqTable(1, std::size_t(row)));
    return out;
}

QPolygonF optimumLine(const State &s)
{
    State r = referenceState(s);
    prepareOptimum(r);
    QPolygonF out;
    for (int i = 0; i <= 99; ++i) {
        const double x = i / 100.0;
        const auto t = optimalTemperature(r, x);
        if (t && std::isfinite(*t))
            out << QPointF(*t, x);
    }
    return out;
}

std::vector<NamedInput> programInputsList(const State &s, int k)
{
    std::vector<NamedInput> out;
    if (k < 1 || k > 9)
        return out;
    for (const FieldText &f : fieldTexts(k, s.programInputs[std::size_t(k)])) {
        QString unit;
        const QString name = inputNameOf(f.field, k, &unit);
        out.push_back({name, f.text, unit});
    }
    if (k >= 2)
        out.push_back({QStringLiteral("Катализатор"), catalystName(s.programInputs[std::size_t(k)].catalyst), {}});
    return out;
}

std::vector<QString> curveLabels(const std::vector<PlottedCurve> &curves)
{
    std::vector<QString> out;
    std::vector<std::vector<NamedInput>> inputs;
    for (const PlottedCurve &c : curves) {
        State s = c.state;
        s.programInputs[std::size_t(c.programNo)] = c.inputs;
        inputs.push_back(programInputsList(s, c.programNo));
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        QStringList parts;
        if (curves[i].programNo != curves.front().programNo)
            parts << QStringLiteral("программа %1").arg(curves[i].programNo);
        for (const NamedInput &in : inputs[i]) {
            const bool differs = std::any_of(inputs.begin(), inputs.end(), [&](const std::vector<NamedInput> &other) {
                return std::none_of(other.begin(), other.end(), [&](const NamedInput &o) {
                    return o.name == in.name && o.value == in.value;
                });
            });
            if (differs)
                parts << in.name + QStringLiteral(" = ") + in.value + (in.unit.isEmpty() ? QString() : u' ' + in.unit);
        }
        out.push_back(parts.isEmpty() ? QStringLiteral("Расчёт %1").arg(i + 1) : parts.join(QStringLiteral(", ")));
    }
    return out;
}

common::Figure plotFigure(PlotArea area, const std::vector<PlottedCurve> &curves, double tauAxisLength)
{
    const AreaAxes axes = axesOf(area, tauAxisLength);
    const bool several = curves.size() > 1;
    const bool beds = area == PlotArea::Picture1 && !curves.empty() && curves.back().programNo >= 6;
    std::vector<common::LegendEntry> legend;

    // The curves first, to know the legend.
    common::Figure probe = common::makeFigure(axes.x, axes.y, axes.y2, 0);
    struct Drawn {
        QPolygonF points;
        QColor color;
        bool temperature;
    };
    std::vector<std::vector<std::pair<QPolygonF, QColor>>> perRun;
    for (const PlottedCurve &c : curves)
        perRun.push_back(polylines(probe, area, c.drawing, tauAxisLength));

    std::vector<QString> labels = several ? curveLabels(curves) : std::vector<QString>();
    std::vector<QColor> kinds;
    for (const auto &run : perRun)
        for (const auto &[points, color] : run)
            if (std::find(kinds.begin(), kinds.end(), color) == kinds.end())
                kinds.push_back(color);
    if (beds) {
        legend.push_back({QStringLiteral("Равновесие Xp(T)"), referenceEq, Qt::DashLine});
        legend.push_back({QStringLiteral("Оптимальные температуры"), referenceOpt, Qt::DashLine});
    }
    if (several) {
        for (std::size_t i = 0; i < curves.size(); ++i)
            legend.push_back({labels[i], runPalette[i % std::size(runPalette)]});
    } else {
        const int programNo = curves.empty() ? 0 : curves.front().programNo;
        for (const QColor &c : kinds)
            legend.push_back({curveName(area, c, programNo), c});
    }
    const bool hasMarks = std::any_of(curves.begin(), curves.end(), [](const PlottedCurve &c) {
        return std::any_of(c.drawing.begin(), c.drawing.end(),
                           [](const plot::Primitive &p) { return p.kind == plot::Primitive::Kind::Circle; });
    });
    if (hasMarks && !several)
        legend.push_back({QStringLiteral("Слои идеального смешения"), plot::black, Qt::SolidLine, true});

    common::Figure f = common::makeFigure(axes.x, axes.y, axes.y2, int(legend.size()));
    f.plotBackground = plot::background(area).lighter(104);
    if (beds) {
        const State &last = curves.back().state;
        auto add = [&](const QPolygonF &data, const QColor &color) {
            QPolygonF mapped;
            for (const QPointF &p : data)
                mapped << f.map(p.x(), p.y());
            if (mapped.size() > 1)
                f.curves.push_back({mapped, color, 1.5, Qt::DashLine});
        };
        add(equilibriumLine(last), referenceEq);
        add(optimumLine(last), referenceOpt);
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        // The same curves on the figure's own plot area.
        for (auto [points, color] : polylines(f, area, curves[i].drawing, tauAxisLength)) {
            // Several runs: each in its colour; the temperature of a bed plot dashed.
            const bool temperature = area == PlotArea::Picture3 && color == plot::red;
            const QColor shown = several ? runPalette[i % std::size(runPalette)] : color;
            f.curves.push_back({points, shown, 2, several && temperature ? Qt::DashLine : Qt::SolidLine});
        }
        for (const plot::Primitive &p : curves[i].drawing)
            if (p.kind == plot::Primitive::Kind::Circle) {
                const QPointF d = toData(area, p.a, false, tauAxisLength);
                f.marks.push_back({f.map(d.x(), d.y()), 60, several ? runPalette[i % std::size(runPalette)] : p.color, 2.5});
            }
    }
    common::addLegend(f, legend);
    return f;
}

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
    case 1:
        t.headings = {QStringLiteral("T, K"), QStringLiteral("Xp"), QStringLiteral("Kp, атм^-0,5")};
        break;
    case 2:
        t.headings = {QStringLiteral("T, K"), QStringLiteral("W")};
        break;
    case 3:
        t.headings = {QStringLiteral("X"), QStringLiteral("Topt, K"), QStringLiteral("W")};
        break;
    case 4:
    case 5:
        t.headings = {tau, QStringLiteral("X"), QStringLiteral("T, K")};
        break;
    case 6:
        if (s.bedFlowMode6 == QLatin1String("FM"))
            t.headings = {slot, QStringLiteral("X"), QStringLiteral("T, K"), tau};
        else
            t.headings = {slot, xIn, xOut, tIn, tOut, tau};
        break;
    case 7:
    case 8:
        t.headings = {slot, xIn, xOut, tIn, tOut, tau, QStringLiteral("Vгаз")};
        break;
    case 9:
        t.headings = {slot, xIn, xOut, tIn, tOut, tau};
        break;
    }
    int columns = int(t.headings.size());
    for (const QString &line : s.listLines[std::size_t(k)]) {
        const QStringList cells = common::splitColumns(line);
        if (cells.isEmpty())
            continue;
        columns = std::max(columns, int(cells.size()));
        t.rows << cells;
    }
    while (t.headings.size() < columns)
        t.headings << QString();
    return t;
}

}  // namespace so2
