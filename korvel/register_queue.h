#pragma once

#include "common/notice.h"
#include "korvel/state.h"

#include <QList>
#include <QSet>
#include <QString>

// Records a station made while the class register's server could not take
// them, kept in a small local file until they are delivered. Each record
// carries its id, so delivering one twice stores it once.
namespace korvel {

struct QueuedRecords {
    QList<RecordFields> records;  // oldest first
    // The file could not be read: it counts as empty (and is moved aside at the next change).
    common::Refusal fault;
};

class RegisterQueue {
public:
    explicit RegisterQueue(const QString &filePath) : m_path(filePath) {}

    QString filePath() const { return m_path; }

    // What waits.
    QueuedRecords read() const;

    // Both merge under a lock with what another copy of the program queued
    // or delivered meanwhile, and replace the file atomically.
    common::Refusal add(const QList<RecordFields> &records);
    common::Refusal remove(const QSet<QString> &ids);

private:
    template <class Change>
    common::Refusal change(Change &&apply);

    QString m_path;
};

}  // namespace korvel
