#include "common/figure_view.h"

#include "common/export_figure.h"

#include <QPainter>

namespace common {

FigureView::FigureView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void FigureView::setFigure(Figure figure)
{
    m_figure = std::move(figure);
    update();
}

QSize FigureView::sizeHint() const
{
    return m_figure.size.isEmpty() ? QSize(600, 440) : (m_figure.size / unitsPerPixel).toSize();
}

QRectF FigureView::figureRect() const
{
    if (m_figure.size.isEmpty())
        return QRectF(rect());
    QSizeF fitted = m_figure.size;
    fitted.scale(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QPointF FigureView::toWidget(QPointF units) const
{
    const QRectF r = figureRect();
    if (m_figure.size.isEmpty())
        return r.topLeft();
    return {r.left() + units.x() * r.width() / m_figure.size.width(),
            r.top() + units.y() * r.height() / m_figure.size.height()};
}

void FigureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_figure.background);
    paintFigure(painter, m_figure, figureRect());
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace common
