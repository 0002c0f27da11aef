#pragma once

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace testing_support {

// Answers the next Qt file dialog that opens while it lives: chooses the
// given path (as typed into the dialog, then accepted) or cancels. The
// dialog's own question before replacing a file is a message box, left to
// a DialogAnswerer.
class FileDialogDriver : public QObject {
public:
    explicit FileDialogDriver(std::optional<QString> path) : m_path(std::move(path))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }

    // Runs `steps` while the dialog is open, before it is answered: what
    // the window's timers do while the user looks for a folder.
    void whileOpen(std::function<void()> steps) { m_whileOpen = std::move(steps); }

    int opened() const { return m_opened; }
    QString title() const { return m_title; }
    QStringList filters() const { return m_filters; }
    bool native() const { return m_native; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("answeredByTest").toBool())
            return;
        dialog->setProperty("answeredByTest", true);
        ++m_opened;
        m_title = dialog->windowTitle();
        m_filters = dialog->nameFilters();
        m_native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        if (m_whileOpen)
            m_whileOpen();
        if (!m_path) {
            dialog->reject();
            return;
        }
        dialog->selectFile(*m_path);
        // accept() runs the dialog's own checks, the question about an
        // existing file among them.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    std::optional<QString> m_path;
    std::function<void()> m_whileOpen;
    QTimer m_timer;
    int m_opened = 0;
    QString m_title;
    QStringList m_filters;
    bool m_native = false;
};

// Triggers the window's action `name`; fails the test when there is none.
inline void triggerAction(QWidget &window, const char *name)
{
    auto *action = window.findChild<QAction *>(QString::fromLatin1(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
}

// Triggers a save action and chooses `path` in Qt's own file dialog; checks
// how many dialogs opened.
inline QString saveThrough(QWidget &window, const char *action, const QString &path, int expectedDialogs = 1)
{
    FileDialogDriver driver(path);
    triggerAction(window, action);
    EXPECT_EQ(driver.opened(), expectedDialogs);
    EXPECT_FALSE(driver.native());
    return path;
}

}  // namespace testing_support
