#include "common/form_contrast.h"

#include "common/form_controls_style.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cmath>

namespace common {

namespace {

double channel(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor &c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) + 0.0722 * channel(rgb.blue());
}

// The program's own colours, kept on the widget while they are adjusted.
constexpr char designText[] = "readableDesignText";
constexpr char designBackground[] = "readableDesignBackground";

// What lies behind a widget that does not fill its own background.
QColor backgroundBehind(const QWidget *widget)
{
    // Fields and lists draw their own base.
    if (widget->backgroundRole() == QPalette::Base)
        return widget->palette().color(QPalette::Base);
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return widget->palette().color(QPalette::Window);
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &colour, const QColor &background, double ratio)
{
    if (contrastRatio(colour, background) >= ratio)
        return colour;
    // Away from the background's lightness, in small steps of HSL lightness.
    const bool lighter = luminance(background) < 0.18;
    float h, s, l, a;
    colour.toHsl().getHslF(&h, &s, &l, &a);
    QColor moved = colour;
    for (int step = 0; step < 100 && contrastRatio(moved, background) < ratio; ++step) {
        l = std::clamp(l + (lighter ? 0.01f : -0.01f), 0.0f, 1.0f);
        moved = QColor::fromHslF(h < 0 ? 0 : h, s, l, a);
    }
    return moved;
}

ReadableText::ReadableText(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    // A new palette of the application is told to the application first.
    qApp->installEventFilter(this);
    refresh();
}

void ReadableText::refresh()
{
    m_queued = false;
    if (m_refreshing)
        return;
    m_refreshing = true;
    QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    const bool styled = controlsNeedStyle(m_window);
    for (QWidget *w : widgets) {
        if (w->window() != m_window)
            continue;
        if (styled)
            styleControl(w);
        const QPalette::ColorRole text = w->foregroundRole();
        const QPalette::ColorRole back = w->backgroundRole();
        QPalette palette = w->palette();
        QVariant kept = w->property(designText);
        if (!kept.isValid()) {
            // Only the colours the program chose: the palette's own are
            // readable by the palette's design.
            const QPalette natural = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
            if (!w->testAttribute(Qt::WA_SetPalette) || palette.color(text) == natural.color(text))
                continue;
            kept = palette.color(text);
            w->setProperty(designText, kept);
            if (w->autoFillBackground() && palette.color(back) != natural.color(back))
                w->setProperty(designBackground, palette.color(back));
        }
        const QColor wanted = kept.value<QColor>();
        const QVariant ownBackground = w->property(designBackground);
        QColor background = ownBackground.isValid() ? ownBackground.value<QColor>() : backgroundBehind(w);
        QColor shown = readableOn(wanted, background);
        if (contrastRatio(shown, background) < minimumContrast && ownBackground.isValid()) {
            // The text cannot move further: its own background moves the other way.
            background = readableOn(background, shown);
            palette.setColor(back, background);
        }
        if (palette.color(text) != shown || (ownBackground.isValid() && palette.color(back) != background)) {
            palette.setColor(text, shown);
            if (text == QPalette::WindowText)
                palette.setColor(QPalette::Text, shown);
            w->setPalette(palette);
        }
    }
    m_refreshing = false;
}

bool ReadableText::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window && watched != qApp)
        return false;
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::Show:
        // The children take the new palette after the window has heard of it.
        if (!m_queued && !m_refreshing) {
            m_queued = true;
            QMetaObject::invokeMethod(this, &ReadableText::refresh, Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return false;
}

}  // namespace common
