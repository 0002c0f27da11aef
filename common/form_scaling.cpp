/*
 * Scales a window's hand-placed controls and fonts with the window. ScaledForm records each
 * placeable widget's design rectangle and each explicitly set font; on every window resize it
 * takes one factor from the window against its design size, centres the scaled design in it, and
 * moves, resizes and re-fonts every recorded widget. Each geometry and font is remembered both as
 * design and as last applied, so a later change by the program is recognised and taken back as the
 * new design. The m_applying flag keeps the form's own changes from being read back that way.
 * openWindow restores or sizes a window; its geometry is saved on close or quit.
 */
#include "common/form_scaling.h"

#include "common/cover_guard.h"
#include "common/form_contrast.h"
#include "common/form_controls_style.h"
#include "common/settings.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace common {

namespace {

// The point size the twips layouts of the windows were drawn for.
constexpr double layoutPointSize = 9.0;

bool inLayout(const QLayout *layout, const QWidget *widget)
{
    // Searches nested layouts too: a widget managed by any inner layout is left to that layout.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (const QLayout *inner = item->layout(); inner && inLayout(inner, widget))
            return true;
    }
    return false;
}

// Widgets that the program fills with controls of its own: their children
// are placed by the layout tables. The children of other widgets (a list's
// viewport, a combo box's parts) are placed by those widgets themselves.
bool holdsControls(const QWidget *widget)
{
    // An exact class match: subclasses of QWidget or QFrame do not count.
    const QMetaObject *kind = widget->metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
           kind == &QGroupBox::staticMetaObject;
}

int rounded(double v) { return int(std::lround(v)); }

constexpr char iconProperty[] = "scalableIcon";

}  // namespace

// The design size is the window's size when the form is made, so the window must already have its
// design size; it may then shrink to 40% of it and grow without limit.
ScaledForm::ScaledForm(QWidget *window) : QObject(window), m_window(window), m_designSize(window->size())
{
    setObjectName(QStringLiteral("scaledForm"));
    m_window->setMinimumSize(m_designSize * 0.4);
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window's font is always recorded, set or not, since apply re-fonts the window on every
    // resize.
    m_lettered.insert(window, {window->font(), window->font()});
    window->installEventFilter(this);
    // Only existing children are adopted here; later ones arrive through ChildAdded.
    for (QWidget *w : window->findChildren<QWidget *>())
        adopt(w);
    new ReadableText(window);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_window->isVisible())
            appSettings()->setValue(geometryKey(m_window), m_window->saveGeometry());
    });
}

ScaledForm *ScaledForm::of(const QWidget *window)
{
    // Null for a null window or one without a form among its direct children.
    return window ? window->findChild<ScaledForm *>(QStringLiteral("scaledForm"), Qt::FindDirectChildrenOnly) : nullptr;
}

double ScaledForm::fontRatio()
{
    const QFont font = QApplication::font();
    double points = font.pointSizeF();
    if (points <= 0)
        points = font.pixelSize() * 72.0 / 96.0;
    // E.g. an application font of 12 points gives 12 / 9 ≈ 1.33; fonts below 9 points give 1,
    // never less. A pixel size is read at 96 dpi.
    return std::max(1.0, points / layoutPointSize);
}

QRect ScaledForm::designRect(const QWidget *widget) const
{
    const auto it = m_placed.constFind(widget);
    return it == m_placed.cend() ? QRect() : it->design;
}

bool ScaledForm::placeable(const QWidget *widget) const
{
    const QWidget *parent = widget->parentWidget();
    // Windows, orphans and Qt's internal qt_ children are never placed.
    if (widget->isWindow() || !parent || widget->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // Only children of the window, or of a placed plain container; anything inside other widgets
    // is placed by those widgets.
    if (parent != m_window && !(m_placed.contains(parent) && holdsControls(parent)))
        return false;
    return !parent->layout() || !inLayout(parent->layout(), widget);
}

void ScaledForm::adopt(QWidget *widget)
{
    // The property marks a widget as seen, so each is adopted once.
    if (widget->window() != m_window || widget->property("scaledFormSeen").isValid())
        return;
    widget->setProperty("scaledFormSeen", true);
    widget->installEventFilter(this);
    if (placeable(widget))
        m_placed.insert(widget, {widget->geometry(), widget->geometry(), true});
    if (widget->testAttribute(Qt::WA_SetFont))
        m_lettered.insert(widget, {widget->font(), widget->font()});
    // Entries go with the widget, so the maps never keep a destroyed widget as a key.
    connect(widget, &QObject::destroyed, this, [this, widget] {
        m_placed.remove(widget);
        m_lettered.remove(widget);
    });
}

// Controls made after the form (export buttons, a status note) join it as
// laid out by the program, and are scaled at once.
void ScaledForm::adoptNewChildren()
{
    m_adoptQueued = false;
    QList<QWidget *> fresh;
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        if (w->window() != m_window || w->property("scaledFormSeen").isValid())
            continue;
        adopt(w);
        fresh.append(w);
    }
    // At scale 1, no offset and font ratio 1 the design is what is shown, so nothing needs moving.
    if (fresh.isEmpty() || (m_scale == 1.0 && m_offset.isNull() && fontRatio() == 1.0))
        return;
    CoverGuard::Hold hold;
    m_applying = true;
    for (QWidget *w : fresh) {
        if (m_placed.contains(w))
            place(w);
        if (m_lettered.contains(w))
            letter(w);
    }
    m_applying = false;
}

QPoint ScaledForm::designOrigin(const QWidget *widget) const
{
    QPoint origin;
    // Sums the design positions of ancestors up to the window; an unplaced ancestor adds (0, 0).
    for (const QWidget *p = widget->parentWidget(); p && p != m_window; p = p->parentWidget())
        origin += m_placed.value(p).design.topLeft();
    return origin;
}

// Edges are mapped on the window's coordinates and rounded there, so that
// controls that meet in the design meet at every factor.
QRect ScaledForm::mapped(const QWidget *widget) const
{
    const QPoint origin = designOrigin(widget);
    const QRect a = m_placed.value(widget).design.translated(origin);
    const auto x = [&](double v) { return rounded(m_offset.x() + v * m_scale); };
    const auto y = [&](double v) { return rounded(m_offset.y() + v * m_scale); };
    const bool top = widget->parentWidget() == m_window;
    // The design rectangle is mapped in window coordinates and the mapped parent origin
    // subtracted, so rounding happens at window level: at scale 1.5 and no offset, a child at x 10
    // in a parent at 5 gets round(22.5) − round(7.5) = 23 − 8 = 15.
    const int px = top ? 0 : x(origin.x());
    const int py = top ? 0 : y(origin.y());
    // Right and bottom come from rounded far edges, so neighbours that share an edge in the design
    // share the same rounded pixel.
    const int left = x(a.left()), right = x(a.left() + a.width());
    const int upper = y(a.top()), lower = y(a.top() + a.height());
    return QRect(left - px, upper - py, right - left, lower - upper);
}

QFont ScaledForm::scaledFont(const QFont &design, double shrink) const
{
    QFont font = design;
    // E.g. scale 1.5, font ratio 1.25, shrink 1: a 9-point design font becomes 10.8 points. A font
    // with neither size set is left as it is.
    const double factor = m_scale / fontRatio() * shrink;
    if (design.pointSizeF() > 0)
        font.setPointSizeF(design.pointSizeF() * factor);
    else if (design.pixelSize() > 0)
        font.setPixelSize(std::max(1, rounded(design.pixelSize() * factor)));
    return font;
}

void ScaledForm::place(QWidget *widget)
{
    Placed &p = m_placed[widget];
    widget->setGeometry(mapped(widget));
    // The geometry actually taken is kept as applied, since it may differ from the request, and
    // eventFilter compares against it.
    p.applied = widget->geometry();
    // A label with a scalable icon renders its pixmap again at the new size.
    if (auto *label = qobject_cast<QLabel *>(widget); label && label->property(iconProperty).isValid())
        setScalableIcon(label, label->property(iconProperty).value<QIcon>());
}

void ScaledForm::letter(QWidget *widget)
{
    Lettered &l = m_lettered[widget];
    widget->setFont(scaledFont(l.design, l.shrink));
    l.applied = widget->font();
}

void ScaledForm::setFontShrink(QWidget *widget, double shrink)
{
    const auto it = m_lettered.find(widget);
    // Unknown widgets, factors that are not positive (NaN too) and an unchanged factor are
    // ignored; factors above 1 are stored as 1.
    if (it == m_lettered.end() || !(shrink > 0) || it->shrink == shrink)
        return;
    // Only the font: this may be called while the form moves the widget.
    takeProgramFont(widget);
    it->shrink = std::min(shrink, 1.0);
    // The flag is saved and restored, so a call made during apply leaves it as apply expects.
    const bool applying = m_applying;
    m_applying = true;
    letter(widget);
    m_applying = applying;
}

QFont ScaledForm::fontAt(const QWidget *widget, double shrink) const
{
    const auto it = m_lettered.constFind(widget);
    // A widget without a recorded font reports its current font.
    return it == m_lettered.cend() ? widget->font() : scaledFont(it->design, shrink);
}

// A geometry or font the form did not set was set by the program, in the
// units of the design.
void ScaledForm::takeProgramChanges(QWidget *widget)
{
    if (auto it = m_placed.find(widget); it != m_placed.end() && widget->geometry() != it->applied) {
        const QRect now = widget->geometry();
        // Same size means a move, so only the design position takes the new value; same top-left
        // means a resize; otherwise the whole rectangle. New values are taken as design units,
        // unscaled.
        if (now.size() == it->applied.size())
            it->design.moveTopLeft(now.topLeft());
        else if (now.topLeft() == it->applied.topLeft())
            it->design.setSize(now.size());
        else
            it->design = now;
        it->applied = now;
    }
    takeProgramFont(widget);
}

void ScaledForm::takeProgramFont(QWidget *widget)
{
    if (auto it = m_lettered.find(widget); it != m_lettered.end()) {
        if (widget->font() != it->applied)
            it->design = it->applied = widget->font();
    } else if (widget != m_window && widget->testAttribute(Qt::WA_SetFont)) {
        // A widget given its own font later is recorded from then on.
        m_lettered.insert(widget, {widget->font(), widget->font()});
    }
}

void ScaledForm::apply()
{
    // Re-entrant calls do nothing, and an empty design size is skipped, which also keeps the
    // divisions below from dividing by zero.
    if (m_applying || m_designSize.isEmpty())
        return;
    const QSize size = m_window->size();
    // The smaller factor keeps the design's proportions and the spare room is split evenly: design
    // 600×400 in 900×800 gives scale 1.5 and offset (0, 100).
    m_scale = std::min(double(size.width()) / m_designSize.width(), double(size.height()) / m_designSize.height());
    m_offset = QPointF((size.width() - m_designSize.width() * m_scale) / 2,
                       (size.height() - m_designSize.height() * m_scale) / 2);

    CoverGuard::Hold hold;
    const QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
    // Program changes are read back against the previous applied values before the form overwrites
    // them.
    for (QWidget *w : widgets)
        takeProgramChanges(w);
    m_applying = true;
    // The window's font is set first, so children that inherit it follow the new size.
    letter(m_window);
    const bool styled = controlsNeedStyle(m_window);
    for (QWidget *w : widgets) {
        if (m_placed.contains(w))
            place(w);
        if (m_lettered.contains(w))
            letter(w);
        // Indicators that grow and shrink with the form.
        if (styled && w->window() == m_window)
            styleControl(w);
    }
    m_applying = false;
}

bool ScaledForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // Adoption is queued once per batch, so a new widget gets its geometry and font from the
        // program before they are recorded as its design.
        if (!m_adoptQueued && static_cast<QChildEvent *>(event)->child()->isWidgetType()) {
            m_adoptQueued = true;
            QMetaObject::invokeMethod(this, &ScaledForm::adoptNewChildren, Qt::QueuedConnection);
        }
        break;
    case QEvent::Resize:
        // A window resize rescales everything; any other widget's resize falls through to the move
        // case.
        if (widget == m_window) {
            apply();
            break;
        }
        [[fallthrough]];
    case QEvent::Move:
        // A placed widget moved or resized by anything but the form is read back as a program
        // change and placed again at once at the current scale.
        if (!m_applying && widget != m_window && m_placed.contains(widget) &&
            widget->geometry() != m_placed.value(widget).applied) {
            takeProgramChanges(widget);
            CoverGuard::Hold hold;
            m_applying = true;
            place(widget);
            m_applying = false;
        }
        break;
    case QEvent::FontChange:
        if (!m_applying && widget != m_window && widget->testAttribute(Qt::WA_SetFont)) {
            const auto it = m_lettered.constFind(widget);
            // Only an explicitly set font that differs from the last applied one counts as a
            // program change.
            if (it == m_lettered.cend() || widget->font() != it->applied) {
                takeProgramChanges(widget);
                m_applying = true;
                letter(widget);
                m_applying = false;
            }
        }
        break;
    case QEvent::Close:
        if (widget == m_window)
            appSettings()->setValue(geometryKey(m_window), m_window->saveGeometry());
        break;
    default: break;
    }
    return false;
}

void setScalableIcon(QLabel *label, const QIcon &icon)
{
    label->setProperty(iconProperty, QVariant::fromValue(icon));
    // The icon fills the shorter side less 4 pixels, at least 8, at the label's device pixel
    // ratio.
    const int side = std::max(8, std::min(label->width(), label->height()) - 4);
    label->setPixmap(icon.pixmap(QSize(side, side), label->devicePixelRatioF()));
}

QString geometryKey(const QWidget *window)
{
    // One key per window class, with every :: of the class name turned into a dash.
    return QStringLiteral("window/") +
           QString::fromLatin1(window->metaObject()->className()).replace(QLatin1String("::"), QLatin1String("-"));
}

void openWindow(QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room for the frame the window manager adds around the window.
    const QSize frame(16, 48);
    const QByteArray saved = appSettings()->value(geometryKey(window)).toByteArray();
    if (!saved.isEmpty() && window->restoreGeometry(saved)) {
        if (!window->isMaximized() && !window->isFullScreen()) {
            // A restored window is shrunk to the available area less the frame, then moved back
            // inside it; right and bottom are clamped before left and top, so the top-left stays
            // on screen.
            const QSize fits = window->size().boundedTo(room.size() - frame);
            window->resize(fits);
            QRect at(window->pos(), fits + frame);
            at.moveRight(std::min(at.right(), room.right()));
            at.moveBottom(std::min(at.bottom(), room.bottom()));
            at.moveLeft(std::max(at.left(), room.left()));
            at.moveTop(std::max(at.top(), room.top()));
            window->move(at.topLeft());
        }
    } else {
        const ScaledForm *form = ScaledForm::of(window);
        const QSize design = form ? form->designSize() : window->size();
        const QSize space = room.size() - frame;
        // A fresh window gets its design size times the font ratio, less if the screen is smaller:
        // design 600×400, ratio 1.33 and a 1200×900 area give 800×533.
        const double k = std::min({ScaledForm::fontRatio(), double(space.width()) / design.width(),
                                   double(space.height()) / design.height()});
        const QSize size(rounded(design.width() * k), rounded(design.height() * k));
        window->resize(size);
        // Centred in the available area with the frame included.
        window->move(room.center() - QRect(QPoint(), size + frame).center());
    }
    window->show();
}

}  // namespace common
