/*
 * Answers modal dialogs with scripted replies so that tests driving the window never block on
 * exec(). A 5 ms timer polls for the active modal widget. press, type and cancelInput only append
 * to a queue. poll takes the next reply when it finds an unmarked modal, marks it so later ticks
 * skip it, and records what it showed. With no usable reply, a message box gets its escape or
 * first button and an input dialog is rejected.
 */
#include "support/dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace testing_support {

DialogAnswerer::DialogAnswerer()
{
    connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::poll);
    // The timer fires inside the nested event loop that exec() runs, so a dialog opened by a click
    // is answered while that click is still in progress.
    m_timer.start(5);
}

DialogAnswerer &DialogAnswerer::press(QMessageBox::StandardButton button)
{
    m_answers.push_back({button, std::nullopt});
    return *this;
}

DialogAnswerer &DialogAnswerer::type(const QString &text)
{
    m_answers.push_back({std::nullopt, text});
    return *this;
}

DialogAnswerer &DialogAnswerer::cancelInput()
{
    m_answers.push_back({std::nullopt, std::nullopt});
    return *this;
}

void DialogAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A dialog is answered once; the mark lives on the object, since a dialog
    // on the stack may reuse the address of the one before it.
    if (!modal || modal->property("answeredByTest").toBool())
        return;

    std::optional<Answer> answer;
    if (!m_answers.empty()) {
        answer = m_answers.front();
        m_answers.pop_front();
    }

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        box->setProperty("answeredByTest", true);
        m_seen.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons(), false, false,
                          box->informativeText()});
        QAbstractButton *button = nullptr;
        if (answer && answer->button)
            button = box->button(*answer->button);
        // This is reached when no button is queued or the box lacks the queued one: the escape
        // button wins, then the first button, and reject only when the box has no buttons.
        if (!button)
            button = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
        if (button)
            button->click();
        else
            box->reject();
        return;
    }
    if (auto *input = qobject_cast<QInputDialog *>(modal)) {
        input->setProperty("answeredByTest", true);
        const auto *edit = input->findChild<QLineEdit *>();
        const bool masked = edit && edit->echoMode() != QLineEdit::Normal;
        m_seen.push_back({input->windowTitle(), input->labelText(), QMessageBox::NoIcon, {}, true, masked});
        if (answer && answer->text) {
            input->setTextValue(*answer->text);
            input->accept();
        } else {
            input->reject();
        }
        return;
    }
}

}  // namespace testing_support
