#pragma once

#include "common/figure.h"

#include <QWidget>

namespace common {

// The plot of a window: a figure scaled to whatever size the widget gets,
// keeping its proportions, on the figure's own light ground (readable on a
// dark palette too). The screen paints the same primitives as the files.
class FigureView : public QWidget {
public:
    explicit FigureView(QWidget *parent = nullptr);
    // A new figure; it clears the note.
    void setFigure(Figure figure);
    // A line written over the top of the figure (that it shows an earlier
    // run); empty for none.
    void setNote(const QString &note);
    const QString &note() const { return m_note; }
    void clear() { setFigure(Figure()); }
    const Figure &figure() const { return m_figure; }
    QSize sizeHint() const override;

    // Where the figure lies in the widget, and a point of the figure's
    // units in the widget's pixels.
    QRectF figureRect() const;
    QPointF toWidget(QPointF units) const;

    // The tip of the figure at a point of the widget (a legend entry's
    // whole description), or an empty text.
    QString tipAt(QPointF widgetPoint) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    Figure m_figure;
    QString m_note;
};

}  // namespace common
