/*
 * Converts twip measurements into whole pixels at a given logical DPI, rounding to the nearest
 * pixel.
 */
#include "common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace common {

int twipsToPixels(double twips, double logicalDpi) { return int(std::lround(twips * logicalDpi / twipsPerInch)); }

QRect twipsRect(double left, double top, double width, double height, double logicalDpi)
{
    const int x = twipsToPixels(left, logicalDpi);
    const int y = twipsToPixels(top, logicalDpi);
    // Right and bottom edges are rounded on their own so that neighbours meet.
    const int right = twipsToPixels(left + width, logicalDpi);
    const int bottom = twipsToPixels(top + height, logicalDpi);
    // Edges are rounded rather than the width: at 96 DPI, left 7 and width 7 twips give x 0 and
    // right 1, so width 1, though 7 twips alone rounds to 0.
    return QRect(x, y, right - x, bottom - y);
}

double layoutDpi()
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = app->primaryScreen())
            return screen->logicalDotsPerInch();
    return 96.0;
}

}  // namespace common
