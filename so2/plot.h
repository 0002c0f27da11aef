#pragma once

#include "so2/programs.h"
#include "so2/state.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <optional>
#include <vector>

// The three plot areas drawn in their own units: 1/1440 inch, origin at the
// top left corner, x to the right, y downwards, 5773 x 5655 per area.
namespace so2::plot {

inline constexpr double areaWidth = 5773.0;
inline constexpr double areaHeight = 5655.0;
// Pixels are 1/96 inch: a line one pixel wide is 15 units.
inline constexpr double unitsPerPixel = 15.0;

// Coordinate maps.
double temperatureX(double kelvin);                  // Picture1, Picture2
double conversionY(double x);                        // Picture1
double rateY(double w);                              // Picture2
double contactTimeX(double tau, double axisLength);  // Picture3
double bedConversionY(double x);                     // Picture3
double bedTemperatureY(double kelvin);               // Picture3

// One drawn element: a straight segment, or a circle around `a`.
struct Primitive {
    enum class Kind { Segment, Circle };
    Kind kind = Kind::Segment;
    QPointF a;
    QPointF b;
    double radius = 0.0;
    QColor color;
    int width = 1;  // pixels at 100 %
};
using Drawing = std::vector<Primitive>;

inline const QColor black{0, 0, 0};
inline const QColor red{255, 0, 0};
inline const QColor orange{255, 128, 0};

// The area a program draws into (programs 1..9).
std::optional<PlotArea> areaOf(int programNo);
QColor background(PlotArea area);

// Captions of the axis labels after a renewal; a null text leaves a label as it is.
struct AxisLabels {
    QString label16, label15, label18, label19;
};

// What a renewal of an area draws and writes, and the contact-time axis it
// sets (Picture3 only).
struct Renewal {
    Drawing grid;
    AxisLabels labels;
    std::optional<double> tauAxisLength;
};
Renewal renew(PlotArea area, float plotTauMax);

// The curve of a program's last run in the units of its data: (T, X) on the
// T-X diagram, (T, W), and (tau, X) or (tau, T) along a bed. Bed tables are
// read with the bed count and flow mode their calculation stored with them.
struct DataPath {
    QPolygonF points;
    QColor color;
    bool temperature = false;  // along a bed: on the temperature axis
    bool rings = false;        // ideal-mixing beds: a ring at each point
};
std::vector<DataPath> curveData(const State &state, int programNo);

// The same curve in the units of its area. `tauAxisLength` scales Picture3;
// a length that is not positive puts every point at tau 0.
Drawing curve(const State &state, int programNo, double tauAxisLength);

// A segment cut to the area widened by a margin, or nothing when it lies
// outside (or has a coordinate that is no number): the painter then never
// sees coordinates far beyond the area.
std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF a, QPointF b);

}  // namespace so2::plot
