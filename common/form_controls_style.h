#pragma once

#include <QProxyStyle>

class QWidget;

namespace common {

// The desktop's style for the options, check boxes and fields of a scaled
// form, with two changes:
// - their indicators (circles, boxes) grow and shrink with the form, as
//   their rows and captions do, so that they stay inside their rows and frames;
// - on a dark palette, where the desktop's style draws circles, boxes and
//   field borders in a shade close to the window, they are outlined again in
//   a grey of the palette's text at a contrast of at least 3 with the window
//   and the field behind.
class FormControlsStyle : public QProxyStyle {
public:
    static constexpr double minimumContrast = 3.0;

    // One style for every window, on a copy of the application's style.
    static FormControlsStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // The colour of the outlines on `palette`.
    static QColor outlineColour(const QPalette &palette);

private:
    using QProxyStyle::QProxyStyle;
};

// Gives `widget` the style if it is an option, a check box or a field.
void styleControl(QWidget *widget);

// Whether the controls of `window` need the style: its palette is dark or its
// form is scaled. At the design size on a light desktop the desktop's style
// is left alone, and the window starts without restyling its controls.
bool controlsNeedStyle(const QWidget *window);

}  // namespace common
