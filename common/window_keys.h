#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace common {

// The keyboard of a window, beyond Tab and Space:
// - Enter (Return or the keypad's Enter) presses the window's main command:
//   the first of the commands given that the user can see and that is
//   enabled; from a focused push button Enter presses that button. Multi-line
//   texts, lists and fields that answer Enter themselves keep their Enter.
// - F1 opens the help for what the window shows.
// - A help icon opens its help on a single click and on Enter or Space; it
//   takes the focus by Tab.
// A control the user cannot see neither receives nor presses anything.
class WindowKeys : public QObject {
public:
    explicit WindowKeys(QWidget *window);

    // The main commands, the first one that can be pressed wins.
    void setMainCommands(std::vector<QAbstractButton *> commands);
    // A field whose own Enter means something else (a password box).
    void keepOwnEnter(QWidget *field);
    void setHelp(std::function<void()> openHelp);
    void addHelpIcon(QWidget *icon, std::function<void()> open);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool enterPressed(QWidget *target);
    bool pressMainCommand();

    QWidget *m_window;
    std::vector<QPointer<QAbstractButton>> m_commands;
    std::vector<QPointer<QWidget>> m_ownEnter;
    std::vector<std::pair<QPointer<QWidget>, std::function<void()>>> m_helpIcons;
    std::function<void()> m_help;
    // The key press last left to its receiver, which may pass it up.
    struct PassedOn {
        const QEvent *event = nullptr;
        QPointer<QWidget> receiver;
    } m_passedOn;
};

}  // namespace common
