#include "common/figure.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr double leftMargin = 1000;
constexpr double rightMarginPlain = 350;
constexpr double rightMarginAxis = 1000;
constexpr double topMargin = 300;
constexpr double axisBand = 700;  // tick numbers and the x title
constexpr double legendRow = 300;
constexpr int legendColumns = 3;
constexpr double tickLength = 80;

int legendRows(int entries) { return (std::max(entries, 0) + legendColumns - 1) / legendColumns; }

bool usableRange(double min, double max) { return std::isfinite(min) && std::isfinite(max) && max > min; }

}  // namespace

QColor frameColor() { return QColor(0x40, 0x40, 0x40); }
QColor gridColor() { return QColor(0xD0, 0xD0, 0xD0); }

QPointF Figure::map(double xValue, double yValue, bool rightAxis) const
{
    const Axis &v = rightAxis && y2 ? *y2 : y;
    const double fx = (xValue - x.min) / (x.max - x.min);
    const double fy = (yValue - v.min) / (v.max - v.min);
    return {plotArea.left() + fx * plotArea.width(), plotArea.bottom() - fy * plotArea.height()};
}

std::vector<double> niceTicks(double min, double max, int target)
{
    std::vector<double> out;
    if (!usableRange(min, max) || target < 1)
        return out;
    const double rough = (max - min) / target;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= rough)
            break;
    }
    const double first = std::ceil(min / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        const double v = first + i * step;
        if (v > max + step * 1e-9)
            break;
        out.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return out;
}

QString tickText(double value, double step)
{
    int decimals = 0;
    if (step > 0 && std::isfinite(step))
        decimals = std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    return QLocale().toString(value, 'f', decimals);
}

Figure makeFigure(const Axis &x, const Axis &y, const std::optional<Axis> &y2, int legendEntries,
                  const FigureShape &shape)
{
    Figure f;
    f.x = x;
    f.y = y;
    f.y2 = y2;
    const double right = y2 ? rightMarginAxis : rightMarginPlain;
    f.plotArea = QRectF(leftMargin, topMargin, shape.width - leftMargin - right, shape.plotHeight);
    f.size = QSizeF(shape.width, topMargin + shape.plotHeight + axisBand + legendRows(legendEntries) * legendRow + 150);
    const QRectF &a = f.plotArea;

    auto line = [&](QPointF p, QPointF q, const QColor &c, double w) {
        f.frame.push_back({QPolygonF({p, q}), c, w, Qt::SolidLine});
    };

    // Vertical grid lines and the numbers under the x axis.
    const std::vector<double> xt = niceTicks(x.min, x.max);
    const double xStep = xt.size() > 1 ? xt[1] - xt[0] : 0;
    for (double v : xt) {
        const double px = f.map(v, y.min).x();
        line({px, a.top()}, {px, a.bottom()}, gridColor(), 1);
        line({px, a.bottom()}, {px, a.bottom() + tickLength}, frameColor(), 1);
        f.texts.push_back(
            {{px, a.bottom() + tickLength + 130}, tickText(v, xStep), Qt::AlignHCenter | Qt::AlignVCenter});
    }
    // Horizontal grid lines and the numbers of the left axis.
    const std::vector<double> yt = niceTicks(y.min, y.max);
    const double yStep = yt.size() > 1 ? yt[1] - yt[0] : 0;
    for (double v : yt) {
        const double py = f.map(x.min, v).y();
        line({a.left(), py}, {a.right(), py}, gridColor(), 1);
        line({a.left() - tickLength, py}, {a.left(), py}, frameColor(), 1);
        f.texts.push_back({{a.left() - tickLength - 40, py}, tickText(v, yStep), Qt::AlignRight | Qt::AlignVCenter});
    }
    if (y2) {
        const std::vector<double> rt = niceTicks(y2->min, y2->max);
        const double rStep = rt.size() > 1 ? rt[1] - rt[0] : 0;
        for (double v : rt) {
            const double py = f.map(x.min, v, true).y();
            line({a.right(), py}, {a.right() + tickLength, py}, frameColor(), 1);
            f.texts.push_back(
                {{a.right() + tickLength + 40, py}, tickText(v, rStep), Qt::AlignLeft | Qt::AlignVCenter});
        }
        f.texts.push_back(
            {{a.right() + 60, a.top() - 150}, y2->title, Qt::AlignLeft | Qt::AlignVCenter, frameColor(), 180, true});
    }
    f.frame.push_back({QPolygonF({a.topLeft(), a.topRight(), a.bottomRight(), a.bottomLeft(), a.topLeft()}),
                       frameColor(), 1.5, Qt::SolidLine});

    f.texts.push_back(
        {{a.left() - 60, a.top() - 150}, y.title, Qt::AlignLeft | Qt::AlignVCenter, frameColor(), 180, true});
    f.texts.push_back({{a.center().x(), a.bottom() + tickLength + 420},
                       x.title,
                       Qt::AlignHCenter | Qt::AlignVCenter,
                       frameColor(),
                       180,
                       true});
    return f;
}

void addLegend(Figure &f, const std::vector<LegendEntry> &entries)
{
    const double top = f.plotArea.bottom() + axisBand + legendRow / 2;
    // As many columns (at most three) as the longest name leaves room for:
    // the sample, then about 100 units a letter at the legend's font size.
    qsizetype longest = 0;
    for (const LegendEntry &e : entries)
        longest = std::max(longest, e.text.size());
    const double span = f.plotArea.width() + 300;
    const int columns = std::clamp(int(span / (580 + 100.0 * double(longest))), 1, legendColumns);
    const double column = span / columns;
    const int rows = (int(entries.size()) + columns - 1) / columns;
    f.size.setHeight(f.plotArea.bottom() + axisBand + rows * legendRow + 150);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry &e = entries[i];
        const int row = int(i) / columns;
        const double x = f.plotArea.left() + double(int(i) % columns) * column;
        const double y = top + double(row) * legendRow;
        if (e.mark)
            f.frame.push_back({QPolygonF{QPointF(x + 200, y), QPointF(x + 200, y)}, e.color, 6, Qt::SolidLine});
        else
            f.frame.push_back({QPolygonF{QPointF(x, y), QPointF(x + 400, y)}, e.color, e.width, e.style});
        f.texts.push_back({{x + 480, y}, e.text, Qt::AlignLeft | Qt::AlignVCenter});
    }
}

}  // namespace common
