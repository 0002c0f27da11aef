#pragma once

#include "common/figure.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>

class QPainter;
class QWidget;

class QPdfWriter;
class QPageSize;

namespace common {

// Paints the figure scaled into `target` (in the painter's coordinates).
void paintFigure(QPainter &painter, const Figure &figure, const QRectF &target);

// The figure as an image, `scale` times its size on a 96-dpi screen.
QImage figureImage(const Figure &figure, double scale = 2.0);
// PNG at twice the screen resolution, SVG and a one-page PDF of the figure's
// size; the vector formats keep every line and text as such.
QByteArray figurePng(const Figure &figure);
QByteArray figureSvg(const Figure &figure, const QString &title);
QByteArray figurePdf(const Figure &figure, const QString &title);

// A PDF writer as every file of the suite has it: a title, drawing units of
// twips (1440 per inch) and no margins, on a page of `size`.
void setUpPdf(QPdfWriter &pdf, const QString &title, const QPageSize &size);

// The file's bytes for the format its extension names (.png, .svg, .pdf);
// empty for any other extension.
QByteArray figureFile(const Figure &figure, const QString &fileName, const QString &title);

// The image on the clipboard.
void copyFigure(const Figure &figure);

// Qt's print dialog, then the figure on one page fitted to the printable area.
void printFigure(QWidget *parent, const Figure &figure, const QString &title = {});

}  // namespace common
