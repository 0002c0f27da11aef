#pragma once

#include "so2/plot.h"

#include <QImage>
#include <QWidget>

namespace so2 {

// A plot area: paints the primitives drawn into it, in plot units scaled to
// the widget, antialiased and clipped. What is drawn stays until clear(),
// also across repaints and resizing (the image is re-rendered from the
// primitives when the size changes).
class PlotView : public QWidget {
public:
    explicit PlotView(PlotArea area, QWidget *parent = nullptr);

    PlotArea area() const { return m_area; }
    void clear();
    void draw(const plot::Drawing &drawing);
    const plot::Drawing &drawing() const { return m_drawing; }

    // The area as shown, rendered at a given size (for tests and printing).
    QImage render(QSize size, qreal devicePixelRatio = 1.0) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ensureImage();
    void paintPrimitives(QImage &image, const plot::Drawing &drawing) const;

    PlotArea m_area;
    plot::Drawing m_drawing;
    QImage m_image;  // rendering of m_drawing at the current size
};

}  // namespace so2
