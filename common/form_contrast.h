#pragma once

#include <QColor>
#include <QObject>

class QWidget;

namespace common {

// Contrast ratio of two colours after WCAG 2: 1 (same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The colours a window gives its texts (a red title, legend labels in the
// colours of their curves, white on red) are chosen for a light palette.
// ReadableText keeps each such text at a contrast of at least 4.5 with what
// lies behind it, on any palette: the text's colour keeps its hue and is made
// lighter or darker; where it cannot move far enough (white on red), its own
// background moves instead. The program's colours stay the design and are
// re-applied at every change of palette. Options, check boxes and fields get
// outlines that stand out on a dark palette (FormControlsStyle).
class ReadableText : public QObject {
    Q_OBJECT
public:
    static constexpr double minimumContrast = 4.5;

    explicit ReadableText(QWidget *window);

    // Re-checks every coloured text of the window against its background now.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    bool m_queued = false;
    bool m_refreshing = false;
};

// `colour` with its hue kept, made lighter or darker until it stands at
// `ratio` against `background` (as far as white or black allow).
QColor readableOn(const QColor &colour, const QColor &background, double ratio = ReadableText::minimumContrast);

}  // namespace common
