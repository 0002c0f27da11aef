/*
 * Builds plots as Figure values in units of 1/1440 inch. makeFigure sets the plot area and overall
 * size from fixed margins, then adds the grid, ticks, tick numbers, frame and axis titles.
 * Figure::map places data values in the plot area, and niceTicks and tickText choose round tick
 * values and their decimals. addLegend is called after makeFigure. It places the entries below the
 * axis band, wrapping long texts with wrappedLines and a font-measured width, and resets the
 * figure's height to fit them.
 */
#include "common/figure.h"

#include <QFontMetricsF>
#include <QGuiApplication>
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

// Rounds up: 4 entries take 2 rows of 3, and negative counts give 0.
int legendRows(int entries) { return (std::max(entries, 0) + legendColumns - 1) / legendColumns; }

// Rejects NaN, infinite, empty and reversed ranges.
bool usableRange(double min, double max) { return std::isfinite(min) && std::isfinite(max) && max > min; }

}  // namespace

QColor frameColor() { return QColor(0x40, 0x40, 0x40); }
QColor gridColor() { return QColor(0xD0, 0xD0, 0xD0); }

// A linear map into the plot area, requiring max > min on each axis used. With x from 0 to 10 and
// a plot area at left 1000, width 8000, the value 5 maps to 5000. y is subtracted from the bottom
// because it grows upward. The right axis is used only when asked for and present.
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
    // The rough step is raised to 1, 2, 5 or 10 times a power of ten. For 0..7 and target 5: rough
    // is 1.4, power is 1, step is 2, and the ticks are 0, 2, 4, 6.
    const double rough = (max - min) / target;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if (step >= rough)
            break;
    }
    // The 1e-9 tolerances keep a bound that is an exact multiple of the step from being lost to
    // rounding; at most 1000 ticks are made.
    const double first = std::ceil(min / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        const double v = first + i * step;
        if (v > max + step * 1e-9)
            break;
        // Values within rounding error of zero become exactly 0, so they print as "0".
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
    // A right axis widens the right margin to make room for its numbers.
    const double right = y2 ? rightMarginAxis : rightMarginPlain;
    f.plotArea = QRectF(leftMargin, topMargin, shape.width - leftMargin - right, shape.plotHeight);
    // The height covers the top margin, the plot, the axis band, a legendRow per three legend
    // entries and 150 below. addLegend replaces it with the laid-out legend's height.
    f.size = QSizeF(shape.width, topMargin + shape.plotHeight + axisBand + legendRows(legendEntries) * legendRow + 150);
    const QRectF &a = f.plotArea;

    auto line = [&](QPointF p, QPointF q, const QColor &c, double w) {
        f.frame.push_back({QPolygonF({p, q}), c, w, Qt::SolidLine});
    };

    // Vertical grid lines and the numbers under the x axis.
    const std::vector<double> xt = niceTicks(x.min, x.max);
    // The first two ticks set the decimals of every number; a single tick gives step 0, which
    // means no decimals.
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
            // Right-axis values get only a tick mark and a number, no grid lines, so the grid
            // follows the left axis.
            const double py = f.map(x.min, v, true).y();
            line({a.right(), py}, {a.right() + tickLength, py}, frameColor(), 1);
            f.texts.push_back(
                {{a.right() + tickLength + 40, py}, tickText(v, rStep), Qt::AlignLeft | Qt::AlignVCenter});
        }
        f.texts.push_back(
            {{a.right() + 60, a.top() - 150}, y2->title, Qt::AlignLeft | Qt::AlignVCenter, frameColor(), 180, true});
    }
    // The frame is added after the grid lines, so it is painted over them.
    f.frame.push_back({QPolygonF({a.topLeft(), a.topRight(), a.bottomRight(), a.bottomLeft(), a.topLeft()}),
                       frameColor(), 1.5, Qt::SolidLine});

    // Axis titles are bold at 180 units: y above the plot's top-left corner, x centred under the
    // tick numbers.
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

QFont figureFont(double height, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // QFont accepts only pixel sizes of at least 1.
    font.setPixelSize(std::max(1, int(height)));
    font.setBold(bold);
    return font;
}

namespace {

// The width of a text in the figure's font; without a font database (a
// program with no GUI) a generous estimate per letter.
double textWidth(const QString &text, double height)
{
    if (!qGuiApp)
        return 0.62 * height * double(text.size());
    // Printers and screens lay glyphs out a little apart: a margin for both.
    return 1.06 * QFontMetricsF(figureFont(height)).horizontalAdvance(text);
}

constexpr double legendSample = 480;  // the line sample and the gap after it
constexpr double legendLine = 220;    // the step between wrapped lines

}  // namespace

QStringList wrappedLines(const QString &text, double width, double height)
{
    // Broken after the commas of a list first ("K1 = 2 1/с, τк = 2 с"), so
    // that a value stays with its name; a part too long alone, at its blanks.
    QStringList pieces;
    // Each part but the last keeps its comma. A part wider than width is split into words at its
    // blanks.
    const QStringList parts = text.split(QStringLiteral(", "));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString piece = i + 1 < parts.size() ? parts[i] + u',' : parts[i];
        if (textWidth(piece, height) <= width)
            pieces << piece;
        else
            pieces << piece.split(u' ', Qt::SkipEmptyParts);
    }
    QStringList lines;
    QString line;
    // Greedy filling adds pieces to the line while it fits. A single piece wider than width still
    // gets a line of its own.
    for (const QString &piece : pieces) {
        const QString longer = line.isEmpty() ? piece : line + u' ' + piece;
        if (line.isEmpty() || textWidth(longer, height) <= width) {
            line = longer;
        } else {
            lines << line;
            line = piece;
        }
    }
    // An empty text gives one empty line, so each entry has at least one line.
    if (!line.isEmpty() || lines.isEmpty())
        lines << line;
    return lines;
}

namespace {

// The lines of each legend entry and the height of each row of entries.
struct LegendLayout {
    int columns = 1;
    std::vector<QStringList> lines;
    std::vector<double> rowHeights;
    double height = 0;
    int wrapped = 0;  // entries on more than one line
};

LegendLayout legendLayout(const std::vector<LegendEntry> &entries, double span, int columns)
{
    LegendLayout l;
    l.columns = columns;
    // The text room in a column is its share of the span less the sample line and a 60-unit gap.
    const double textRoom = span / columns - legendSample - 60;
    for (const LegendEntry &e : entries) {
        l.lines.push_back(wrappedLines(e.text, textRoom));
        l.wrapped += l.lines.back().size() > 1 ? 1 : 0;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t row = i / std::size_t(columns);
        const double h = legendRow + double(l.lines[i].size() - 1) * legendLine;
        if (row == l.rowHeights.size())
            l.rowHeights.push_back(h);
        l.rowHeights[row] = std::max(l.rowHeights[row], h);
    }
    for (double h : l.rowHeights)
        l.height += h;
    return l;
}

}  // namespace

void addLegend(Figure &f, const std::vector<LegendEntry> &entries)
{
    const double top = f.plotArea.bottom() + axisBand + legendRow / 2;
    const double span = f.plotArea.width() + 300;
    // The most columns in which every name fits on one line; where no count
    // does, one column, its long names wrapped.
    std::optional<LegendLayout> best;
    // Tries 3, then 2, then 1 column, stopping at the first layout without wrapped entries. The
    // loop runs at least once, so best is set.
    for (int columns = legendColumns; columns >= 1 && (!best || best->wrapped > 0); --columns)
        best = legendLayout(entries, span, columns);
    const double column = span / best->columns;
    double rowTop = top - legendRow / 2;
    // The height now comes from the legend's measured rows.
    f.size.setHeight(f.plotArea.bottom() + axisBand + best->height + 150);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry &e = entries[i];
        const std::size_t row = i / std::size_t(best->columns);
        // At each new row, rowTop moves down by the previous row's height.
        if (i > 0 && row != (i - 1) / std::size_t(best->columns))
            rowTop += best->rowHeights[row - 1];
        const double x = f.plotArea.left() + double(i % std::size_t(best->columns)) * column;
        const double y = rowTop + legendRow / 2;  // the first line's middle
        // A mark entry is a zero-length, 6-pixel solid line, which its round cap draws as a dot.
        // Other entries show a 400-unit sample of the curve's pen.
        if (e.mark)
            f.frame.push_back({QPolygonF{QPointF(x + 200, y), QPointF(x + 200, y)}, e.color, 6, Qt::SolidLine});
        else
            f.frame.push_back({QPolygonF{QPointF(x, y), QPointF(x + 400, y)}, e.color, e.width, e.style});
        const QStringList &lines = best->lines[i];
        for (qsizetype k = 0; k < lines.size(); ++k)
            f.texts.push_back(
                {{x + legendSample, y + double(k) * legendLine}, lines[k], Qt::AlignLeft | Qt::AlignVCenter});
        const double entryHeight = legendRow + double(lines.size() - 1) * legendLine;
        // The tip covers the entry's column and all its lines, showing fullText when set and the
        // legend text otherwise.
        f.tips.push_back({QRectF(x, rowTop, column, entryHeight), e.fullText.isEmpty() ? e.text : e.fullText});
    }
}

}  // namespace common
