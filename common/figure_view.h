#pragma once

#include "common/figure.h"

#include <QWidget>

namespace common {

// Shows a report figure scaled to the widget, keeping its proportions.
class FigureView : public QWidget {
public:
    explicit FigureView(QWidget *parent = nullptr);
    void setFigure(Figure figure);
    const Figure &figure() const { return m_figure; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Figure m_figure;
};

}  // namespace common
