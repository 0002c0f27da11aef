/*
 * Paints a Figure, a plot laid out in units of 1/1440 inch, onto any output: pixels, SVG, PDF, the
 * clipboard or a printed page. paintFigure does all the drawing. Each format sets up its own
 * device and target rectangle and hands it the same figure, so every output shows the same plot.
 * figureFile picks the format from a file extension. printFigure sends a print-to-PDF choice
 * through figurePdf and saveWithMessage instead of painting on the printer.
 */
#include "common/export_figure.h"

#include "common/export_file.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

namespace common {

namespace {

// Widths are given in screen pixels and converted to figure units. Solid pens get round caps, so a
// zero-length line such as a legend mark shows as a dot. Dashed pens get flat caps, so their gaps
// stay as drawn.
QPen figurePen(const QColor &color, double widthPixels, Qt::PenStyle style)
{
    QPen pen(color, widthPixels * unitsPerPixel, style);
    pen.setCapStyle(style == Qt::SolidLine ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The box is twice the text height, centred vertically on the anchor. A right-aligned label ends
// at the anchor, a centred one is centred on it, and any other starts there.
void paintText(QPainter &painter, const FigureText &t)
{
    if (t.text.isEmpty())
        return;
    painter.setFont(figureFont(t.height, t.bold));
    painter.setPen(t.color);
    // A box around the anchor, wide enough for any label of a plot.
    constexpr double w = 6000;
    const double h = t.height * 2;
    double left = t.at.x();
    if (t.align & Qt::AlignRight)
        left -= w;
    else if (t.align & Qt::AlignHCenter)
        left -= w / 2;
    double top = t.at.y() - h / 2;
    painter.drawText(QRectF(left, top, w, h), int(t.align), t.text);
}

}  // namespace

// An empty size paints nothing and avoids a division by zero in the scale. The painter is moved
// and scaled so figure units land on target, and the outer save/restore leaves the caller's
// painter as it was.
void paintFigure(QPainter &painter, const Figure &f, const QRectF &target)
{
    if (f.size.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(target.topLeft());
    painter.scale(target.width() / f.size.width(), target.height() / f.size.height());
    painter.fillRect(QRectF(QPointF(0, 0), f.size), f.background);
    painter.fillRect(f.plotArea, f.plotBackground);

    for (const FigurePath &p : f.frame) {
        painter.setPen(figurePen(p.color, p.width, p.style));
        painter.drawPolyline(p.points);
    }
    painter.save();
    // Curves and marks are clipped to the plot area so values outside the axis ranges stay inside
    // the frame. Frame lines and texts are drawn outside this clip, so ticks and labels around the
    // area still show.
    painter.setClipRect(f.plotArea);
    for (const FigurePath &p : f.curves) {
        painter.setPen(figurePen(p.color, p.width, p.style));
        painter.drawPolyline(p.points);
    }
    painter.setBrush(Qt::NoBrush);
    for (const FigureMark &m : f.marks) {
        painter.setPen(figurePen(m.color, m.width, Qt::SolidLine));
        painter.drawEllipse(m.centre, m.radius, m.radius);
    }
    painter.restore();
    for (const FigureText &t : f.texts)
        paintText(painter, t);
    painter.restore();
}

// The pixel size is the figure size over unitsPerPixel, times scale. The white fill shows wherever
// the figure's colours leave the image transparent.
QImage figureImage(const Figure &f, double scale)
{
    const QSize pixels((f.size / unitsPerPixel * scale).toSize());
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintFigure(painter, f, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

QByteArray figurePng(const Figure &f)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figureImage(f, 2.0).save(&buffer, "PNG");
    return bytes;
}

QByteArray figureSvg(const Figure &f, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setTitle(title);
    // One SVG user unit per unit of the figure: the file's coordinates are
    // those of the plot (1/1440 inch).
    svg.setResolution(1440);
    svg.setSize(f.size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), f.size));
    QPainter painter(&svg);
    paintFigure(painter, f, QRectF(QPointF(0, 0), f.size));
    painter.end();
    return bytes;
}

void setUpPdf(QPdfWriter &pdf, const QString &title, const QPageSize &size)
{
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("chemlab"));
    pdf.setResolution(1440);
    pdf.setPageSize(size);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
}

QByteArray figurePdf(const Figure &f, const QString &title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    // The page is the figure's own size converted from 1/1440 inch to points, so a figure 14400
    // units wide gives a 720-point (ten-inch) page. ExactMatch keeps Qt from snapping it to a
    // standard paper size.
    setUpPdf(pdf, title, QPageSize(f.size / 1440.0 * 72.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter(&pdf);
    paintFigure(painter, f, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())));
    painter.end();
    return bytes;
}

QByteArray figureFile(const Figure &f, const QString &fileName, const QString &title)
{
    // The suffix is compared in lower case, so "Plot.PNG" gives PNG. The empty result for other
    // extensions makes writeFileAtomically refuse the write.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return figurePng(f);
    if (suffix == QLatin1String("svg"))
        return figureSvg(f, title);
    if (suffix == QLatin1String("pdf"))
        return figurePdf(f, title);
    return {};
}

void copyFigure(const Figure &f) { QGuiApplication::clipboard()->setImage(figureImage(f, 2.0)); }

void printFigure(QWidget *parent, const Figure &f, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Печать"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printing to a PDF file writes the figure's own PDF whole or not at all, with a message on
    // failure; nothing is painted on the printer.
    if (const QString file = printedFile(printer); !file.isEmpty()) {
        saveWithMessage(parent, file, figurePdf(f, title));
        return;
    }
    QPainter painter(&printer);
    if (!painter.isActive())
        return reportPrinterFailure(parent);
    // The printable area in device pixels, moved to the origin, because without full-page mode the
    // painter's origin is already that area's corner.
    const QRectF page = printer.pageLayout()
                            .paintRectPixels(printer.resolution())
                            .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    QSizeF fitted = f.size;
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    paintFigure(painter, f, QRectF(page.topLeft(), fitted));
}

}  // namespace common
