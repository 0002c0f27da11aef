#include "common/cover_guard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace common {

namespace {

bool takesTabFocus(const QWidget *w, const QWidget *window)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && !w->focusProxy() &&
           w->isVisibleTo(window) && CoverGuard::inSight(w);
}

// Widgets of the window itself, in creation order (child windows left out).
void collect(const QWidget *parent, QList<QWidget *> &into)
{
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isWindow())
            continue;
        into.append(w);
        collect(w, into);
    }
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

bool isTabKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// The guards alive, and how many Holds are open.
QList<CoverGuard *> &liveGuards()
{
    static QList<CoverGuard *> guards;
    return guards;
}
int openHolds = 0;

}  // namespace

CoverGuard::CoverGuard(QWidget *window) : m_window(window), m_windowShown(window->isVisible())
{
    // Input reaches a widget through the application before the widget sees it.
    qApp->installEventFilter(this);
    liveGuards().append(this);
}

CoverGuard::~CoverGuard() { liveGuards().removeOne(this); }

CoverGuard::Hold::Hold() { ++openHolds; }

CoverGuard::Hold::~Hold()
{
    if (--openHolds > 0)
        return;
    for (CoverGuard *guard : QList<CoverGuard *>(liveGuards()))
        if (std::exchange(guard->m_held, false))
            guard->refresh();
}

QRegion CoverGuard::visiblePart(const QWidget *widget)
{
    // Walk up to the window, keeping the part in the coordinates of the
    // current level's parent: clip it by the parent and take away every
    // shown sibling stacked above (later in the parent's child list).
    QRegion part(widget->rect());
    QPoint origin;  // the widget's top left corner in the current coordinates
    for (const QWidget *level = widget; !level->isWindow(); level = level->parentWidget()) {
        const QWidget *parent = level->parentWidget();
        if (level->isHidden() || !parent)
            return {};
        part.translate(level->pos());
        origin += level->pos();
        part &= parent->rect();
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(level) + 1; i < siblings.size() && !part.isEmpty(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (!above || above->isWindow() || above->isHidden() ||
                above->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (part.intersects(above->geometry()))
                part -= above->geometry();
        }
        if (part.isEmpty())
            return {};
    }
    return part.translated(-origin);
}

bool CoverGuard::guards(const QObject *object) const
{
    if (!object->isWidgetType())
        return false;
    const auto *w = static_cast<const QWidget *>(object);
    return w == m_window || w->window() == m_window;
}

void CoverGuard::refresh()
{
    if (openHolds > 0) {
        m_held = true;
        return;
    }
    if (m_refreshing) {
        m_again = true;
        return;
    }
    m_refreshing = true;
    do {
        m_again = false;
        QList<QWidget *> widgets;
        collect(m_window, widgets);
        for (QWidget *w : widgets) {
            auto kept = m_keptPolicies.find(w);
            if (kept != m_keptPolicies.end() && kept->widget != w) {  // left by a widget since destroyed
                m_keptPolicies.erase(kept);
                kept = m_keptPolicies.end();
            }
            const bool wasKept = kept != m_keptPolicies.end();
            if (!wasKept && w->focusPolicy() == Qt::NoFocus)
                continue;
            const bool outOfSight = w->isVisibleTo(m_window) && !inSight(w);
            if (outOfSight) {
                // A policy the program set meanwhile is the one to give back.
                if (w->focusPolicy() != Qt::NoFocus) {
                    m_keptPolicies.insert(w, {w, w->focusPolicy()});
                    w->setFocusPolicy(Qt::NoFocus);
                }
            } else if (wasKept) {
                if (w->focusPolicy() == Qt::NoFocus)
                    w->setFocusPolicy(kept->policy);
                m_keptPolicies.erase(kept);
            }
        }
        QWidget *focus = m_window->focusWidget();
        if (focus && focus != m_window && !inSight(focus))
            moveFocusIntoSight(focus, focus->isVisibleTo(m_window));
    } while (m_again);
    m_refreshing = false;
}

// The focus goes back to the control that a panel took it from, when that
// control can be seen again; otherwise to the first control of the Tab chain
// that can be seen; with none, nowhere.
void CoverGuard::moveFocusIntoSight(QWidget *lost, bool covered)
{
    QWidget *target = nullptr;
    QWidget *back = m_coveredFocus;
    m_coveredFocus = covered ? lost : nullptr;
    if (back && back != lost && takesTabFocus(back, m_window))
        target = back;
    const qsizetype limit = m_window->findChildren<QWidget *>().size() + 1;
    QWidget *w = m_window->nextInFocusChain();
    for (qsizetype step = 0; !target && w && w != m_window && step < limit; ++step, w = w->nextInFocusChain()) {
        if (w->window() == m_window && takesTabFocus(w, m_window))
            target = w;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
    else
        lost->clearFocus();
}

bool CoverGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_window && (type == QEvent::Show || type == QEvent::Hide))
        m_windowShown = type == QEvent::Show;
    // While the window itself is being shown its controls are shown one by
    // one; the window's Show, sent when all of them are, checks them once.
    const bool windowBeingShown = m_window->isVisible() && !m_windowShown;
    switch (type) {
    case QEvent::Move:
    case QEvent::Resize:
        // A widget not yet shown gets its moves and resizes as it is shown,
        // and its ShowToParent, or the window's Show, follows.
        if (guards(watched) && static_cast<QWidget *>(watched)->isVisible() && !windowBeingShown)
            refresh();
        return false;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
    case QEvent::ParentChange:
        if (guards(watched) && !windowBeingShown)
            refresh();
        return false;
    case QEvent::WindowActivate:
        // Sent to the window and to each of its controls: one check will do.
        if (watched == m_window)
            refresh();
        return false;
    case QEvent::Show:
        // A control's Show is followed by the ShowToParent of the widget that
        // was shown, or by the window's own Show once all of it is shown.
        if (watched == m_window)
            refresh();
        return false;
    case QEvent::Hide:
        // Sent before the toolkit moves the focus off a widget being hidden;
        // the children of a widget being hidden follow with their own events.
        if (guards(watched)) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() || w->parentWidget()->isVisible())
                refresh();
        }
        return false;
    case QEvent::FocusIn:
        // Given from the program to a control out of sight: passed on once
        // the focus change in progress is over.
        if (guards(watched) && watched != m_window && !inSight(static_cast<QWidget *>(watched)))
            QMetaObject::invokeMethod(this, &CoverGuard::refresh, Qt::QueuedConnection);
        return false;
    default: break;
    }
    if (!isInput(type) || !guards(watched))
        return false;
    if (isTabKey(event))
        refresh();  // the Tab chain as it stands now
    return watched != m_window && !inSight(static_cast<QWidget *>(watched));
}

}  // namespace common
