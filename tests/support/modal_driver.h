#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace testing_support {

// Answers each modal dialog of type D (and of the object name, when one is
// given) that opens while it lives: hands it to `answer`, which fills it in
// and accepts or rejects it.
template <class D>
class ModalDriver : public QObject {
public:
    explicit ModalDriver(std::function<void(D *)> answer, QString objectName = {})
        : m_answer(std::move(answer)), m_objectName(std::move(objectName))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start(5);
    }
    int opened() const { return m_opened; }

private:
    void poll()
    {
        auto *dialog = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialog || dialog->property("answeredByTest").toBool() ||
            (!m_objectName.isEmpty() && dialog->objectName() != m_objectName))
            return;
        dialog->setProperty("answeredByTest", true);
        ++m_opened;
        m_answer(dialog);
    }

    std::function<void(D *)> m_answer;
    QString m_objectName;
    QTimer m_timer;
    int m_opened = 0;
};

}  // namespace testing_support
