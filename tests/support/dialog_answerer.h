#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <optional>

namespace testing_support {

// What a test saw of one modal dialog.
struct SeenDialog {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool inputDialog = false;             // a QInputDialog rather than a message box
    bool masked = false;                  // the input dialog hid what was typed
    QString informativeText = QString();  // a message box's text under its main text
};

// Watches QApplication::activeModalWidget() while it lives and answers every
// modal QMessageBox or QInputDialog that opens, recording what it saw.
// Answers are taken from a queue in order; with the queue empty a message box
// gets its escape/OK button and an input dialog is cancelled, so no test hangs.
class DialogAnswerer : public QObject {
public:
    DialogAnswerer();

    // Queue the button to press on the next message box.
    DialogAnswerer &press(QMessageBox::StandardButton button);
    // Queue the text to type into the next input dialog (then OK), or a cancel.
    DialogAnswerer &type(const QString &text);
    DialogAnswerer &cancelInput();

    const QList<SeenDialog> &seen() const { return m_seen; }
    int count() const { return int(m_seen.size()); }
    const SeenDialog &last() const { return m_seen.back(); }
    void clear() { m_seen.clear(); }

private:
    struct Answer {
        std::optional<QMessageBox::StandardButton> button;
        std::optional<QString> text;  // nullopt with no button: cancel input
    };
    void poll();

    QTimer m_timer;
    std::deque<Answer> m_answers;
    QList<SeenDialog> m_seen;
};

}  // namespace testing_support
