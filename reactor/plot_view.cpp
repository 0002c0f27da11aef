#include "reactor/plot_view.h"

#include <QPainter>

namespace reactor {

PlotView::PlotView(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::clear()
{
    m_lines.clear();
    m_image = QImage();
    update();
}

void PlotView::draw(const std::vector<PlotLine> &lines)
{
    const std::size_t before = m_lines.size();
    m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    // Paint only the new strokes onto the kept image; a size change repaints
    // everything from the list anyway.
    if (!m_image.isNull())
        paintLines(m_image, m_lines.data() + before, m_lines.data() + m_lines.size());
    update();
}

QImage PlotView::blankImage() const
{
    const qreal ratio = devicePixelRatioF();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

void PlotView::paintLines(QImage &image, const PlotLine *first, const PlotLine *last) const
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(width() / plotBoxWidth, height() / plotBoxHeight);
    for (const PlotLine *p = first; p != last; ++p) {
        // Widths are in pixels of the window whatever the scale of the twips;
        // round caps join the short segments of a curve without notches.
        QPen pen(p->color, p->width * image.devicePixelRatio());
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(p->line);
    }
}

void PlotView::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (m_image.isNull() || m_image.size() != size() * ratio || m_image.devicePixelRatio() != ratio) {
        m_image = blankImage();
        paintLines(m_image, m_lines.data(), m_lines.data() + m_lines.size());
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace reactor
