/*
 * Keeps records waiting for server delivery in a JSON file with one "records" array of objects
 * holding an id, a station and positional fields. Reading goes straight to the file without a
 * lock. Every change takes a lock file beside the queue, rereads the file, applies the edit to
 * that fresh list and writes it back through QSaveFile, so records another copy queued or removed
 * meanwhile are merged rather than lost. A file that cannot be opened is reported and counted as
 * empty. A file with bad content is copied aside before it is replaced.
 */
#include "korvel/register_queue.h"

#include "korvel/register.h"
#include "korvel/record_id.h"
#include "korvel/register_backend.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

namespace korvel {

namespace {

// A lock file older than 30 seconds is taken as left by a crashed copy and may be broken. A live
// holder is waited for up to 10 seconds.
constexpr int kStaleLockMs = 30000;
constexpr int kLockWaitMs = 10000;

// A queue that is not delivered is a save that did not go through.
common::Notice queueFault(const QString &text) { return {text, kResultsFileTitle}; }

// A fault without the damaged flag means the file could not be opened. Damaged with a fault means
// the JSON could not be parsed. Damaged without a fault means some records were dropped for
// lacking a valid id.
struct ReadQueue {
    QList<RecordFields> records;
    bool damaged = false;
    common::Refusal fault;
};

ReadQueue readQueue(const QString &path)
{
    ReadQueue result;
    QFile file(path);
    // A missing file is an empty queue, not an error.
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly)) {
        result.fault = queueFault(
            QStringLiteral("очередь %1 не прочитана: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return result;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        result.damaged = true;
        result.fault = queueFault(QStringLiteral("очередь %1 повреждена").arg(QDir::toNativeSeparators(path)));
        return result;
    }
    for (const QJsonValue value : document.object().value(QStringLiteral("records")).toArray()) {
        const QJsonObject item = value.toObject();
        const QJsonArray fields = item.value(QStringLiteral("fields")).toArray();
        RecordFields record;
        record[RecordId] = item.value(QStringLiteral("id")).toString();
        record[RecordStation] = item.value(QStringLiteral("station")).toString();
        // Field f goes to slot RecordDate+f. A short array leaves the later slots empty, and
        // surplus entries are ignored.
        for (int f = 0; f < kRecordFieldCount && f < fields.size(); ++f)
            record[std::size_t(RecordDate) + std::size_t(f)] = fields[f].toString();
        // A record without a valid id could be delivered twice: it stays out.
        if (isRecordId(record[RecordId]))
            result.records.append(record);
        else
            result.damaged = true;
    }
    return result;
}

QByteArray queueBytes(const QList<RecordFields> &records)
{
    QJsonArray list;
    for (const RecordFields &record : records) {
        QJsonArray fields;
        // The slots from RecordDate to RecordNote in order, which readQueue reads back by position
        // from RecordDate on.
        for (int f = RecordDate; f <= RecordNote; ++f)
            fields.append(record[std::size_t(f)]);
        list.append(QJsonObject{{QStringLiteral("id"), record[RecordId]},
                                {QStringLiteral("station"), record[RecordStation]},
                                {QStringLiteral("fields"), fields}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("records"), list}}).toJson(QJsonDocument::Indented);
}

}  // namespace

QueuedRecords RegisterQueue::read() const
{
    ReadQueue queue = readQueue(m_path);
    return {std::move(queue.records), std::move(queue.fault)};
}

template <class Change>
common::Refusal RegisterQueue::change(Change &&apply)
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(folder))
        return queueFault(QStringLiteral("папка очереди %1 не создана").arg(QDir::toNativeSeparators(folder)));
    QLockFile lock(m_path + QStringLiteral(".lock"));
    lock.setStaleLockTime(kStaleLockMs);
    if (!lock.tryLock(kLockWaitMs))
        return queueFault(
            QStringLiteral("очередь %1 занята другой копией программы").arg(QDir::toNativeSeparators(m_path)));
    ReadQueue queue = readQueue(m_path);
    // A file that exists but cannot be opened is left untouched, since writing over it could
    // discard records that are only unreadable for now. Only content that was read and found bad
    // is replaced.
    if (queue.fault && !queue.damaged)
        return queue.fault;
    if (queue.damaged) {
        // Kept aside whole, readable by its owner only: it may hold records.
        const QString aside = m_path + QStringLiteral(".damaged-") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
        if (!QFile::copy(m_path, aside))
            return queueFault(
                QStringLiteral("повреждённая очередь %1 не отложена").arg(QDir::toNativeSeparators(m_path)));
        QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const QList<RecordFields> before = queue.records;
    apply(queue.records);
    // An unchanged queue is not rewritten. A damaged one always is, so its bad content does not
    // survive. An unchanged empty list falls through to the removal below, which deletes a file
    // that held no valid records.
    if (queue.records == before && !queue.damaged && !before.isEmpty())
        return std::nullopt;
    // An emptied queue is deleted rather than written as an empty list, so an absent file means
    // nothing waits.
    if (queue.records.isEmpty()) {
        if (QFile::exists(m_path) && !QFile::remove(m_path))
            return queueFault(QStringLiteral("очередь %1 не очищена").arg(QDir::toNativeSeparators(m_path)));
        return std::nullopt;
    }
    // QSaveFile writes to a temporary file and renames it on commit, so a reader sees either the
    // old queue or the new one, never half of one.
    QSaveFile file(m_path);
    const QByteArray bytes = queueBytes(queue.records);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return queueFault(
            QStringLiteral("очередь %1 не записана: %2").arg(QDir::toNativeSeparators(m_path), file.errorString()));
    return std::nullopt;
}

common::Refusal RegisterQueue::add(const QList<RecordFields> &records)
{
    // A record of an id already queued takes its place: a run's end replaces
    // the «Отказ» queued at its disturbance.
    return change([&records](QList<RecordFields> &queued) {
        // Maps each id to its position. If the file already holds an id twice, the later position
        // wins, and only that entry is replaced.
        QHash<QString, qsizetype> present;
        for (qsizetype i = 0; i < queued.size(); ++i)
            present.insert(queued[i][RecordId], i);
        for (const RecordFields &record : records) {
            if (const auto at = present.constFind(record[RecordId]); at != present.cend()) {
                queued[*at] = record;
            } else {
                // Recording each appended id also merges duplicates within the batch. Two new
                // records with one id leave only the later one, at the first one's place.
                present.insert(record[RecordId], queued.size());
                queued.append(record);
            }
        }
    });
}

common::Refusal RegisterQueue::remove(const QSet<QString> &ids)
{
    return change([&ids](QList<RecordFields> &queued) {
        // Ids not in the queue are ignored. Removing every record makes change() delete the file.
        queued.removeIf([&ids](const RecordFields &record) { return ids.contains(record[RecordId]); });
    });
}

}  // namespace korvel
