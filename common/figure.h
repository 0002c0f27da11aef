#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

// A plot fit for a lab report, as a list of drawing primitives in units of
// 1/1440 inch (y downwards): the framed plot area with numbered grid lines
// and ticks, the curves, and a legend below. Screens, printers and the
// image, SVG and PDF files all paint the same list.
namespace common {

inline constexpr double unitsPerPixel = 15.0;  // 1/1440 inch per pixel at 96 dpi

// A linear axis from min to max with its title, e.g. "τ, с".
struct Axis {
    double min = 0;
    double max = 1;
    QString title;
};

// A polyline; width in pixels at 96 dpi (scaled with the figure).
struct FigurePath {
    QPolygonF points;
    QColor color;
    double width = 2;
    Qt::PenStyle style = Qt::SolidLine;
};

// A circle drawn around a point (ideal-mixing beds of a T-X diagram).
struct FigureMark {
    QPointF centre;
    double radius = 50;
    QColor color;
    double width = 3;
};

struct FigureText {
    QPointF at;
    QString text;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = QColor(0x20, 0x20, 0x20);
    double height = 180;  // font size in units
    bool bold = false;
};

// A part of the figure that tells more when pointed at (a legend entry's
// whole description).
struct FigureTip {
    QRectF area;
    QString text;
};

struct LegendEntry {
    QString text;
    QColor color;
    Qt::PenStyle style = Qt::SolidLine;
    bool mark = false;             // a circle rather than a line sample
    double width = 2.5;            // of the line sample, pixels at 96 dpi
    QString fullText = QString();  // the whole description, pointed at; empty: the text
};

struct Figure {
    QSizeF size;
    QColor background = Qt::white;
    QColor plotBackground = Qt::white;
    QRectF plotArea;
    Axis x;
    Axis y;
    std::optional<Axis> y2;  // right axis

    std::vector<FigurePath> frame;   // grid, ticks, border: never clipped
    std::vector<FigurePath> curves;  // clipped to the plot area
    std::vector<FigureMark> marks;   // clipped to the plot area
    std::vector<FigureText> texts;
    std::vector<FigureTip> tips;

    // Data to units on the left (or right) vertical axis.
    QPointF map(double xValue, double yValue, bool rightAxis = false) const;
};

// Round tick values (1, 2 or 5 times a power of ten) covering [min, max]
// with about `target` intervals; empty for a range that is no range.
std::vector<double> niceTicks(double min, double max, int target = 6);

// A tick value in the locale's notation with as many decimals as the step needs.
QString tickText(double value, double step);

// The width of a figure and the height of its plot area, in units; the
// usual report size by default, narrower for a small square picture box.
struct FigureShape {
    double width = 9000;
    double plotHeight = 5200;
};

// A figure with its axes drawn: border, numbered grid lines of both axes,
// ticks of the right axis if any, axis titles. Room is left below the plot
// area for `legendEntries` legend entries.
Figure makeFigure(const Axis &x, const Axis &y, const std::optional<Axis> &y2, int legendEntries,
                  const FigureShape &shape = {});

// The legend below the plot area: a sample of each curve and its name, in as
// many columns as keep it lowest; a name too long for its column is wrapped
// at its blanks, never cut. Each entry's whole description is a tip.
void addLegend(Figure &figure, const std::vector<LegendEntry> &entries);

// The font the figure's texts are drawn in, `height` units high.
QFont figureFont(double height, bool bold = false);

// `text` broken at blanks into lines no wider than `width` units in the
// figure's font of `height` (a word longer than the width stands alone).
QStringList wrappedLines(const QString &text, double width, double height = 180);

// Neutral colours of the frame and the grid.
QColor frameColor();
QColor gridColor();

}  // namespace common
