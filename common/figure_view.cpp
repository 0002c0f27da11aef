/*
 * Shows a Figure in a widget: the figure's unit rectangle is scaled to fit with its proportions
 * kept, centred, painted by paintFigure, and optionally overlaid with a note box at the top.
 * figureRect is the one mapping shared by painting, toWidget and tipAt, so painted primitives,
 * mapped points and tips line up at any widget size. Tool-tip events ask tipAt for the tip under
 * the pointer and fall back to the base handling when there is none.
 */
#include "common/figure_view.h"

#include "common/export_figure.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace common {

// Opaque painting: paintEvent fills the whole widget itself, so Qt need not erase the background
// first.
FigureView::FigureView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void FigureView::setFigure(Figure figure)
{
    m_figure = std::move(figure);
    m_note.clear();
    update();
}

void FigureView::setNote(const QString &note)
{
    m_note = note;
    update();
}

QSize FigureView::sizeHint() const
{
    // An empty figure asks for 600×440 pixels; otherwise the figure's size at 15 units per pixel,
    // e.g. 9000 units wide gives 600 pixels.
    return m_figure.size.isEmpty() ? QSize(600, 440) : (m_figure.size / unitsPerPixel).toSize();
}

QRectF FigureView::figureRect() const
{
    if (m_figure.size.isEmpty())
        return QRectF(rect());
    // Scaled to fit, then centred: a 9000×6000 figure in an 800×400 widget fits as 600×400 and
    // starts at x = 100.
    QSizeF fitted = m_figure.size;
    fitted.scale(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

QPointF FigureView::toWidget(QPointF units) const
{
    const QRectF r = figureRect();
    // With no figure size there is nothing to scale by, so every point lands at the widget's
    // top-left.
    if (m_figure.size.isEmpty())
        return r.topLeft();
    return {r.left() + units.x() * r.width() / m_figure.size.width(),
            r.top() + units.y() * r.height() / m_figure.size.height()};
}

QString FigureView::tipAt(QPointF widgetPoint) const
{
    const QRectF r = figureRect();
    // Also guards the divisions below against a zero width or height.
    if (m_figure.size.isEmpty() || r.isEmpty())
        return {};
    // The inverse of toWidget: widget pixels back to figure units.
    const QPointF units((widgetPoint.x() - r.left()) * m_figure.size.width() / r.width(),
                        (widgetPoint.y() - r.top()) * m_figure.size.height() / r.height());
    // The first tip whose area holds the point wins, in the order the tips were added.
    for (const FigureTip &tip : m_figure.tips)
        if (tip.area.contains(units))
            return tip.text;
    return {};
}

bool FigureView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (const QString text = tipAt(help->pos()); !text.isEmpty()) {
            QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
    }
    // With no tip the event goes on to QWidget's own handling.
    return QWidget::event(event);
}

void FigureView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The margins around the fitted figure take the figure's background colour too.
    painter.fillRect(rect(), m_figure.background);
    paintFigure(painter, m_figure, figureRect());
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    // The half-pixel inset keeps the one-pixel grey border wholly inside the widget.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!m_note.isEmpty()) {
        // Dark on pale yellow, like the sheet it lies on, whatever the desktop's palette.
        QFont font = this->font();
        painter.setFont(font);
        const QFontMetrics metrics(font);
        // A third of the line height pads the box; the text is measured with four margins taken
        // from each side of the widget, so the wrapped note keeps clear of the edges.
        const int margin = metrics.height() / 3;
        const QRect text = metrics.boundingRect(rect().adjusted(4 * margin, 0, -4 * margin, 0), Qt::TextWordWrap,
                                                m_note);
        QRect box = text.adjusted(-margin, -margin, margin, margin);
        // The box sits two margins below the top, centred across the widget.
        box.moveTop(2 * margin);
        box.moveLeft((width() - box.width()) / 2);
        painter.fillRect(box, QColor(0xFF, 0xF4, 0xC0));
        painter.setPen(QColor(0x80, 0x60, 0x00));
        painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.setPen(QColor(0x20, 0x20, 0x20));
        painter.drawText(box.adjusted(margin, margin, -margin, -margin), Qt::AlignCenter | Qt::TextWordWrap, m_note);
    }
}

}  // namespace common
