/*
 * Shows a plot area as a widget. Drawn primitives accumulate in m_drawing and are painted into a
 * cached image, scaled from plot units to the widget. draw adds only the new primitives to an
 * existing image. A resize, a change of pixel ratio or clear makes the next paint rerender the
 * whole list over the area's background.
 */
#include "so2/plot_view.h"

#include <QPainter>

namespace so2 {

PlotView::PlotView(PlotArea area, QWidget *parent) : QWidget(parent), m_area(area)
{
    // paintEvent covers the widget with an image of its own size, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::clear()
{
    m_drawing.clear();
    // A null image makes ensureImage rerender at the next paint.
    m_image = QImage();
    update();
}

void PlotView::draw(const plot::Drawing &drawing)
{
    m_drawing.insert(m_drawing.end(), drawing.begin(), drawing.end());
    // Without an image, the next render paints the new primitives together with the others.
    if (!m_image.isNull())
        paintPrimitives(m_image, drawing);
    update();
}

QImage PlotView::render(QSize size, qreal devicePixelRatio) const
{
    // The image is sized in device pixels; its logical size equals size.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(plot::background(m_area));
    paintPrimitives(image, m_drawing);
    return image;
}

void PlotView::paintPrimitives(QImage &image, const plot::Drawing &drawing) const
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF logical = image.deviceIndependentSize();
    painter.setClipRect(QRectF(QPointF(0, 0), logical));
    // Pen widths scale with the widget too: one pixel of width is 15 units, which is exactly one
    // pixel when the widget is 5773 / 15, about 385 pixels, wide.
    painter.scale(logical.width() / plot::areaWidth, logical.height() / plot::areaHeight);
    for (const plot::Primitive &p : drawing) {
        QPen pen(p.color, p.width * plot::unitsPerPixel);
        // Dashes keep their exact length; curves join without gaps.
        pen.setCapStyle(p.width > 1 ? Qt::RoundCap : Qt::FlatCap);
        painter.setPen(pen);
        if (p.kind == plot::Primitive::Kind::Segment) {
            painter.drawLine(p.a, p.b);
        } else {
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(p.a, p.radius, p.radius);
        }
    }
}

void PlotView::ensureImage()
{
    const qreal ratio = devicePixelRatioF();
    // The image is rerendered only when it is missing or no longer matches the widget's size or
    // pixel ratio.
    if (m_image.isNull() || m_image.deviceIndependentSize() != QSizeF(size()) || m_image.devicePixelRatio() != ratio)
        m_image = render(size(), ratio);
}

void PlotView::paintEvent(QPaintEvent *event)
{
    ensureImage();
    Q_UNUSED(event);
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

}  // namespace so2
