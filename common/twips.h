#pragma once

#include <QRect>

namespace common {

inline constexpr double twipsPerInch = 1440.0;

// Twips (1/1440 inch) to device-independent pixels at a logical DPI.
int twipsToPixels(double twips, double logicalDpi);

// A rectangle given in twips (left, top, width, height) in pixels.
QRect twipsRect(double left, double top, double width, double height, double logicalDpi);

// The logical DPI that the windows lay out with: the primary screen's,
// or 96 when there is no screen.
double layoutDpi();

}  // namespace common
