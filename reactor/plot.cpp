#include "reactor/plot.h"

#include "common/numberformat.h"
#include "reactor/solvers_table.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace reactor {

namespace {

// Far outside the picture, but small enough for any painter.
constexpr double coordinateLimit = 1.0e6;

bool usable(QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); }

QPointF clamped(QPointF p)
{
    return {std::clamp(p.x(), -coordinateLimit, coordinateLimit), std::clamp(p.y(), -coordinateLimit, coordinateLimit)};
}

void addLine(std::vector<PlotLine> &out, QPointF a, QPointF b, const QColor &color, int width = 2)
{
    // A point without a value leaves a gap rather than a wild stroke.
    if (!usable(a) || !usable(b))
        return;
    out.push_back({QLineF(clamped(a), clamped(b)), color, width});
}

// One profile: a polyline along the plug-flow reactor, or for the stirred
// tank one bar per outlet state from the inlet time to its own time.
void addCurve(std::vector<PlotLine> &out, const State &s, const QColor &color, const std::function<double(int)> &y,
              bool leadIn)
{
    auto x = [&](int i) { return plotX(s.tauArr[std::size_t(i)], s.tauAxisMax); };
    if (leadIn)
        addLine(out, {x(0), y(0)}, {0, y(0)}, color);
    if (s.flowRegime == FlowRegime::DIS) {
        for (int i = 1; i <= 200; ++i)
            addLine(out, {x(i - 1), y(i - 1)}, {x(i), y(i)}, color);
    } else {
        const int last = std::clamp(s.lastPoint, 0, plotPoints - 1);
        for (int i = 1; i <= last; ++i)
            addLine(out, {x(0), y(i)}, {x(i), y(i)}, color);
    }
}

bool temperatureScaleUsable(const State &s)
{
    return std::isfinite(s.tempAxisMin) && std::isfinite(s.tempAxisMax) && s.tempAxisMax > s.tempAxisMin;
}

}  // namespace

QColor colorFromBgr(unsigned bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
QColor axisColor() { return colorFromBgr(0x004080); }
QColor convColor() { return colorFromBgr(0x004080); }
QColor yieldColor() { return colorFromBgr(0x00C000); }
QColor selectColor() { return colorFromBgr(0x00C0C0); }
QColor convMinusYieldColor() { return colorFromBgr(0xFF8080); }
QColor tempColor() { return colorFromBgr(0x0000FF); }
QColor coolantColor() { return colorFromBgr(0xFF00FF); }

double plotX(double tau, double tauAxisMax) { return plotLeft + plotSpan * tau / tauAxisMax; }

double plotYFraction(double v) { return plotBottom * (1 - v); }

double plotYTemp(double temp, double tempAxisMin, double tempAxisMax)
{
    return plotBottom - plotBottom * (temp - tempAxisMin) / (tempAxisMax - tempAxisMin);
}

std::optional<common::Notice> plotRefusal(const State &s)
{
    if (s.dropped)  // the last run was refused
        return common::Notice{QStringLiteral("Нечего рисовать: расчет не выполнен"), QStringLiteral("График")};
    if (std::isfinite(s.tauLast) && s.tauLast > 0)
        return std::nullopt;
    return common::Notice{QStringLiteral("Нечего рисовать: время пребывания равно нулю"), QStringLiteral("График")};
}

std::optional<QString> tauAxisCaption(double tauAxisMax)
{
    if (tauAxisMax < 10)
        return common::formatNumber(tauAxisMax, u"0.000");
    if (tauAxisMax < 100)
        return common::formatNumber(tauAxisMax, u"00.0");
    if (tauAxisMax < 1000)
        return common::formatNumber(tauAxisMax, u"000");
    if (tauAxisMax < 10000)
        return common::formatNumber(tauAxisMax, u"0000");
    if (tauAxisMax < 1e7)
        return common::formatNumber(tauAxisMax, u"0");
    // Beyond, the label would outgrow its place: mantissa and power of ten.
    return formatTime(tauAxisMax, 2).trimmed();  // a scale, not a result: two digits
}

PlotLabels preparePlot(State &s)
{
    PlotLabels out;
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool heated = s.thermalRegime != ThermalRegime::IT;
    const bool polytropic = s.thermalRegime == ThermalRegime::PT;

    auto setUpTemperatureAxis = [&] {
        // Ten kelvin of margin keep the extreme temperatures off the frame.
        s.tempAxisMin = s.tempMin - 10;
        s.tempAxisMax = s.tempMax + 10;
        if (temperatureScaleUsable(s)) {
            out.showTempAxis = true;
            out.tempMinCaption = common::formatNumber(s.tempAxisMin, u"000");
            out.tempMaxCaption = common::formatNumber(s.tempAxisMax, u"000");
        }
        s.tempAxisState = LabelState::Old;
    };

    if (s.plotAnswer == PlotAnswer::NewPlot) {
        out.clearPicture = true;
        s.tauAxisMax = 1.1 * s.tauLast;
        out.showTauCaption = true;
        out.tauCaption = tauAxisCaption(s.tauAxisMax);
        s.yieldLabelState = LabelState::New;
        s.tempAxisState = LabelState::New;
        if (complex) {
            out.showYieldLegend = true;
            s.yieldLabelState = LabelState::Old;
        }
        if (heated) {
            setUpTemperatureAxis();
            out.showCoolantLegend = polytropic;
        }
        return out;
    }

    // Drawing over: the time scale and an existing temperature axis stay.
    if (s.yieldLabelState == LabelState::New && complex) {
        out.showYieldLegend = true;
        s.yieldLabelState = LabelState::Old;
    }
    if (heated) {
        if (s.tempAxisState == LabelState::New)
            setUpTemperatureAxis();
        out.showCoolantLegend = polytropic;
    }
    return out;
}

std::vector<PlotLine> plotLines(const State &s)
{
    std::vector<PlotLine> out;
    if (!std::isfinite(s.tauAxisMax) || s.tauAxisMax <= 0)
        return out;

    addLine(out, {plotLeft, 0}, {plotLeft, plotBottom}, axisColor(), 1);

    auto fraction = [](double v) { return plotYFraction(v); };
    addCurve(
        out, s, convColor(), [&](int i) { return fraction(s.convArr[std::size_t(i)]); }, true);

    if (s.reactionKind == ReactionKind::COMP) {
        addCurve(
            out, s, yieldColor(), [&](int i) { return fraction(s.yieldArr[std::size_t(i)]); }, true);
        // The selectivity is kept in single precision, and so is its height.
        addCurve(
            out, s, selectColor(),
            [&](int i) { return double(float(plotBottom) * (1.0f - s.selectArr[std::size_t(i)])); }, false);
        addCurve(
            out, s, convMinusYieldColor(),
            [&](int i) { return fraction(s.convArr[std::size_t(i)] - s.yieldArr[std::size_t(i)]); }, false);
    }

    if (s.thermalRegime != ThermalRegime::IT && temperatureScaleUsable(s)) {
        auto y = [&](double t) { return plotYTemp(t, s.tempAxisMin, s.tempAxisMax); };
        addCurve(
            out, s, tempColor(), [&](int i) { return y(s.tempArr[std::size_t(i)]); }, true);

        if (s.thermalRegime == ThermalRegime::PT) {
            // Coolant: dashes of 100 twips with gaps of 100, the last one
            // starting where the previous one ended short of 7350.
            const double yc = y(s.coolantTemp);
            double start = 0;
            for (;;) {
                addLine(out, {start, yc}, {start + 100, yc}, coolantColor());
                if (start + 100 >= 7350)
                    break;
                start += 200;
            }
        }
    }
    return out;
}

}  // namespace reactor
