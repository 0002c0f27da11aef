#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QObject>
#include <QString>
#include <QTimer>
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
    QTimer m_timer;
    int m_opened = 0;
    QString m_title;
    QStringList m_filters;
    bool m_native = false;
};

}  // namespace testing_support
