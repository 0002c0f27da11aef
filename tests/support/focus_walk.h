#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <memory>

class QWidget;

namespace testing_support {

// True when some point of `widget` is where the window would deliver a mouse
// click to it (or to one of its parts): the user can see it. Asks the window,
// point by point, which widget lies on top there.
bool seenByUser(const QWidget *widget);

// Shows the window and makes it the active one, as a user at the desktop has it.
void showActive(QWidget *window);

// The widget the keyboard talks to in `window`.
QWidget *keyboardTarget(QWidget *window);

// Presses `key` (with `modifiers`) where the keyboard is.
void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Walks the focus round the window with Tab (or Shift+Tab) until it comes back
// to a control met before, and gives the controls in the order met.
QList<QWidget *> focusStops(QWidget *window, bool forward);

// A readable name of a widget for messages: its objectName, or its class and
// its parent's name for the unnamed parts of a control.
QString nameOf(const QWidget *widget);

// Watches every control of a window for signs of a user acting on it
// (typing, pressing, choosing, scrolling) and records the ones that acted
// while the user could not see them.
class UnseenActionSpy : public QObject {
public:
    explicit UnseenActionSpy(QWidget *window);
    const QStringList &actedUnseen() const { return m_actedUnseen; }

private:
    void acted(QWidget *widget);
    QStringList m_actedUnseen;
};

// Opens a fresh window, shown and active, and brings it into the state under test.
using OpenInState = std::function<std::shared_ptr<QWidget>()>;

// What is wrong with the keyboard in one state of a window, one line per
// fault: the focus resting on a control the user cannot see; a Tab or
// Shift+Tab stop the user cannot see; the two walks meeting different
// controls; and, pressing Space, Enter, Down and a digit at each stop (each in
// a window of its own), a control acting while the user cannot see it.
QStringList focusFaults(const OpenInState &open);

}  // namespace testing_support
