/*
 * Supplies a proxy style for radio buttons, check boxes and line or spin fields: it scales their
 * indicator metrics by the window's ScaledForm factor over the font ratio, and on a dark palette
 * draws an outline over the base style's circles, boxes and field frames. One instance, built on a
 * fresh copy of the current application style and owned by the application, is shared by all
 * widgets. controlsNeedStyle decides whether a window needs it at all; styleControl hands it to
 * the eligible widgets.
 */
#include "common/form_controls_style.h"

#include "common/form_contrast.h"
#include "common/form_scaling.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace common {

namespace {

// Dark means a window colour below mid lightness on the 0 to 255 scale.
bool darkPalette(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

QColor mixed(const QColor &a, const QColor &b, double share)
{
    // A linear blend per channel: share 0.6 takes 60% of a and 40% of b.
    return QColor::fromRgbF(float(a.redF() * share + b.redF() * (1 - share)),
                            float(a.greenF() * share + b.greenF() * (1 - share)),
                            float(a.blueF() * share + b.blueF() * (1 - share)));
}

}  // namespace

FormControlsStyle *FormControlsStyle::shared()
{
    // QPointer lets the cached style be created again if the application has deleted it.
    static QPointer<FormControlsStyle> style;
    if (!style) {
        QStyle *base = QStyleFactory::create(QApplication::style()->name());
        style = new FormControlsStyle(base);
        style->setParent(qApp);
    }
    return style;
}

QColor FormControlsStyle::outlineColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    const QColor base = palette.color(QPalette::Base);
    // Halfway between the text and the window, pushed away from both grounds.
    QColor colour = mixed(palette.color(QPalette::WindowText), window, 0.6);
    // Pushed against the window and then the base, each to 3.2, twice, since meeting one ground
    // can lose contrast against the other; the result is not checked after the second round.
    for (int round = 0; round < 2; ++round)
        colour = readableOn(readableOn(colour, window, minimumContrast + 0.2), base, minimumContrast + 0.2);
    return colour;
}

void FormControlsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    // The base style draws first; the outline only goes over it.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!darkPalette(option->palette))
        return;
    const bool indicator = element == PE_IndicatorRadioButton || element == PE_IndicatorCheckBox;
    if (!indicator && element != PE_FrameLineEdit)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(outlineColour(option->palette), 1.2));
    // Inset by 0.6 so the 1.2-wide pen stays inside the option's rectangle.
    const QRectF box = QRectF(option->rect).adjusted(0.6, 0.6, -0.6, -0.6);
    if (element == PE_IndicatorRadioButton) {
        // The circle uses the shorter side, centred, so a non-square rectangle still gets a
        // circle.
        const double side = std::min(box.width(), box.height());
        painter->drawEllipse(QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)));
    } else {
        painter->drawRoundedRect(box, 2, 2);
    }
    painter->restore();
}

int FormControlsStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int own = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: break;
    default: return own;
    }
    const ScaledForm *form = widget ? ScaledForm::of(widget->window()) : nullptr;
    if (!form)
        return own;
    // The form's factor over the fonts' own: an indicator beside a caption
    // keeps its size to the caption.
    const double factor = form->scale() / ScaledForm::fontRatio();
    // E.g. form scale 1.5 over a font ratio of 1.25 multiplies a 13-pixel indicator by 1.2, giving
    // 16; never below 2.
    return std::max(2, int(std::lround(own * factor)));
}

bool controlsNeedStyle(const QWidget *window)
{
    if (darkPalette(window->palette()))
        return true;
    const ScaledForm *form = ScaledForm::of(window);
    // Scaled means the form's factor over the font ratio differs from 1 beyond rounding noise.
    return form && std::abs(form->scale() / ScaledForm::fontRatio() - 1.0) > 1e-9;
}

void styleControl(QWidget *widget)
{
    const bool outlined = qobject_cast<QRadioButton *>(widget) || qobject_cast<QCheckBox *>(widget) ||
                          qobject_cast<QLineEdit *>(widget) || qobject_cast<QAbstractSpinBox *>(widget);
    // A field inside a spin box or a combo box is drawn by its owner.
    if (!outlined || qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
        return;
    FormControlsStyle *style = FormControlsStyle::shared();
    // The style is set only when it differs, so repeated calls from each refresh or resize do not
    // restyle the widget again.
    if (widget->style() != style)
        widget->setStyle(style);
}

}  // namespace common
