#include "common/figure_view.h"

#include "common/export_figure.h"

#include <QPainter>

namespace common {

FigureView::FigureView(QWidget *parent) : QWidget(parent) {}

void FigureView::setFigure(Figure figure)
{
    m_figure = std::move(figure);
    update();
}

QSize FigureView::sizeHint() const
{
    return m_figure.size.isEmpty() ? QSize(600, 440) : (m_figure.size / unitsPerPixel).toSize();
}

void FigureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_figure.size.isEmpty())
        return;
    QSizeF fitted = m_figure.size;
    fitted.scale(size(), Qt::KeepAspectRatio);
    const QPointF at((width() - fitted.width()) / 2, (height() - fitted.height()) / 2);
    paintFigure(painter, m_figure, QRectF(at, fitted));
}

}  // namespace common
