#pragma once

#include "reactor/plot.h"

#include <QImage>
#include <QWidget>
#include <vector>

namespace reactor {

// The picture box of the profiles. Everything drawn since the last clear is
// kept, so curves drawn over an older plot survive repaints and resizes;
// the twips of the drawing are scaled to the widget's size.
class PlotView : public QWidget {
    Q_OBJECT
public:
    explicit PlotView(QWidget *parent = nullptr);

    void clear();
    void draw(const std::vector<PlotLine> &lines);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage blankImage() const;
    void paintLines(QImage &image, const PlotLine *first, const PlotLine *last) const;

    std::vector<PlotLine> m_lines;
    QImage m_image;  // m_lines painted at the current size and pixel ratio
};

}  // namespace reactor
