#pragma once

#include "korvel/state.h"

#include <QList>
#include <QSet>
#include <QString>

// Records a station made while the class register's server could not take
// them, kept in a small local file until they are delivered. Each record
// carries its id, so delivering one twice stores it once.
namespace korvel {

class RegisterQueue {
public:
    explicit RegisterQueue(const QString &filePath) : m_path(filePath) {}

    QString filePath() const { return m_path; }

    // What waits, oldest first. A file that cannot be read is reported in
    // `fault` and counts as empty (it is moved aside at the next change).
    QList<RecordFields> read(QString *fault = nullptr) const;

    // Both merge under a lock with what another copy of the program queued
    // or delivered meanwhile, and replace the file atomically. They return
    // an empty text on success, otherwise the cause for the user.
    QString add(const QList<RecordFields> &records);
    QString remove(const QSet<QString> &ids);

private:
    template <class Change>
    QString change(Change &&apply);

    QString m_path;
};

}  // namespace korvel
