/*
 * Gives one window keyboard conventions through an application-wide event filter. F1 opens help,
 * and Enter presses the focused push or tool button, or else the first main command that can act.
 * Help icons open on a left click, Space or Enter. Keys are taken before the focused widget sees
 * them, except where that widget, or a field passed to keepOwnEnter, gives Enter its own meaning.
 * Events for other windows, or for widgets that CoverGuard::inSight rejects, pass on untouched.
 */
#include "common/window_keys.h"

#include "common/cover_guard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace common {

namespace {

bool isEnter(const QKeyEvent *key)
{
    // Keypad Enter carries KeypadModifier, which is masked off here; Enter with Shift, Ctrl or Alt
    // does not count.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool canAct(const QWidget *w) { return w && w->isVisible() && w->isEnabled() && CoverGuard::inSight(w); }

// Widgets whose Enter has a meaning of their own: a line break, a link, an
// item to open, an entry to choose.
bool answersEnterItself(const QWidget *w)
{
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly() || text->textInteractionFlags() & Qt::LinksAccessibleByKeyboard;
    if (auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return !text->isReadOnly();
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w);
}

}  // namespace

WindowKeys::WindowKeys(QWidget *window) : QObject(window), m_window(window)
{
    // Keys reach a widget through the application before the widget sees them.
    qApp->installEventFilter(this);
}

void WindowKeys::setMainCommands(std::vector<QAbstractButton *> commands)
{
    m_commands.assign(commands.begin(), commands.end());
}

void WindowKeys::keepOwnEnter(QWidget *field) { m_ownEnter.emplace_back(field); }

void WindowKeys::setHelp(std::function<void()> openHelp) { m_help = std::move(openHelp); }

void WindowKeys::addHelpIcon(QWidget *icon, std::function<void()> open)
{
    icon->setFocusPolicy(Qt::StrongFocus);
    icon->setCursor(Qt::PointingHandCursor);
    m_helpIcons.emplace_back(icon, std::move(open));
}

bool WindowKeys::pressMainCommand()
{
    // Commands are tried in the order given, and hidden, disabled or covered ones are skipped;
    // false means none could act.
    for (QAbstractButton *command : m_commands) {
        if (canAct(command)) {
            command->click();
            return true;
        }
    }
    return false;
}

bool WindowKeys::enterPressed(QWidget *target)
{
    for (const auto &[icon, open] : m_helpIcons) {
        if (icon == target) {
            open();
            return true;
        }
    }
    // Registered fields and widgets with an Enter of their own are left unanswered, so the key
    // reaches them.
    if (std::find(m_ownEnter.begin(), m_ownEnter.end(), target) != m_ownEnter.end() || answersEnterItself(target))
        return false;
    if (auto *button = qobject_cast<QAbstractButton *>(target);
        button && (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))) {
        button->click();
        return true;
    }
    return pressMainCommand();
}

bool WindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Any key release clears the record of the last press passed on.
    if (type == QEvent::KeyRelease)
        m_passedOn = {};
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    // The window itself is always handled; its children are handled only while in sight.
    if (target->window() != m_window || (target != m_window && !CoverGuard::inSight(target)))
        return false;

    if (type == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        for (const auto &[icon, open] : m_helpIcons)
            if (icon == target && mouse->button() == Qt::LeftButton &&
                target->rect().contains(mouse->position().toPoint())) {
                open();
                return true;
            }
        return false;
    }

    // A key goes first to the focused widget, then up to its parents while
    // they ignore it; it is answered once, where it was aimed.
    if (event == m_passedOn.event && m_passedOn.receiver && m_passedOn.receiver != target &&
        target->isAncestorOf(m_passedOn.receiver))
        return false;
    // Records this press and its receiver, so that when the ignored event is resent to the
    // parents, the check above lets it pass through them.
    m_passedOn = {event, target};
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && m_help) {
        m_help();
        return true;
    }
    // A held Enter or Space does not repeat a click, but a held F1, handled above, opens help
    // again.
    if (key->isAutoRepeat())
        return false;
    if (isEnter(key))
        return enterPressed(target);
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier)
        for (const auto &[icon, open] : m_helpIcons)
            if (icon == target) {
                open();
                return true;
            }
    return false;
}

}  // namespace common
