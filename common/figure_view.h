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
    void setFigure(Figure figure);
    void clear() { setFigure(Figure()); }
    const Figure &figure() const { return m_figure; }
    QSize sizeHint() const override;

    // Where the figure lies in the widget, and a point of the figure's
    // units in the widget's pixels.
    QRectF figureRect() const;
    QPointF toWidget(QPointF units) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Figure m_figure;
};

}  // namespace common
