#include "korvel/register_server.h"

#include "korvel/password.h"
#include "korvel/record_id.h"
#include "korvel/register.h"
#include "korvel/register_connection.h"
#include "korvel/register_schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>

namespace korvel {

namespace {

// The record's fields in the order of RecordDate..RecordNote; the server
// checks them, stores an id once and lets a run's end replace its «Отказ».
const char *const kInsert = "SELECT korvel.add_record(CAST(? AS uuid), ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char *const kSelectChanged =
    "SELECT CAST(id AS text), station, run_date, run_time, trainee, study_group, grade, attempts, elapsed, note "
    "FROM korvel.records WHERE changed_at > CAST(? AS timestamptz) - interval '30 seconds'";
const char *const kSelect =
    "SELECT CAST(id AS text), station, run_date, run_time, trainee, study_group, grade, attempts, elapsed, note "
    "FROM korvel.records ORDER BY id DESC";

QString queueFileFor(const QString &folder, const RegisterAddress &address, const char *kind = "queue")
{
    const QByteArray key = QCryptographicHash::hash(address.text().toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(folder).filePath(
        QStringLiteral("register-%1-%2.json").arg(QString::fromLatin1(kind), QString::fromLatin1(key.left(16))));
}

// The server refused the record itself (its check, a conflicting record):
// sending it again cannot help.
bool refusedForGood(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code.startsWith(QLatin1String("22")) || code.startsWith(QLatin1String("23"));
}

bool newestFirst(const RecordFields &a, const RecordFields &b) { return a[RecordId] > b[RecordId]; }

QString unreachableText(const QString &location, const QString &cause)
{
    return QStringLiteral("Сервер журнала %1 недоступен: %2").arg(location, cause);
}

}  // namespace

RegisterServer::Attempt attemptFrom(const QSqlError &error, const QString &what)
{
    const QString code = error.nativeErrorCode();
    RegisterServer::Attempt attempt;
    attempt.text = what + QStringLiteral(": ") + errorLine(error);
    if (code == QLatin1String("42501"))
        attempt.kind = RegisterServer::Attempt::Refused;
    // No SQLSTATE: the connection itself failed; class 08 and 57P: the server went away.
    else if (code.isEmpty() || code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
        attempt.kind = RegisterServer::Attempt::Unreachable;
    else
        attempt.kind = RegisterServer::Attempt::Failed;
    return attempt;
}

RegisterServer::RegisterServer(const RegisterAddress &address, const QString &queueFolder)
    : m_address(address),
      m_connectionName(QStringLiteral("korvel-register-") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_queue(queueFileFor(queueFolder, address)), m_refused(queueFileFor(queueFolder, address, "refused"))
{
    if (!registerDriverMissing())
        addRegisterConnection(m_connectionName, m_address, QString());
}

RegisterServer::~RegisterServer()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

void RegisterServer::setServerPassword(const QString &password)
{
    m_password = password;
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
        db.setPassword(password);
    }
}

int RegisterServer::queuedCount() const { return int(m_queue.read().records.size()); }

QStringList RegisterServer::notes() const
{
    QStringList lines;
    const QueuedRecords queued = m_queue.read();
    if (!queued.records.isEmpty())
        lines << QStringLiteral("В очереди: %1 (будут переданы на сервер)").arg(queued.records.size());
    if (const int refused = int(m_refused.read().records.size()); refused > 0)
        lines << QStringLiteral("не принято сервером: %1 (отложены в %2)")
                     .arg(refused)
                     .arg(QDir::toNativeSeparators(m_refused.filePath()));
    if (m_passwordHidden)
        lines << QStringLiteral("Пароль инструктора доступен только роли %1: здесь журнал только для чтения.")
                     .arg(kInstructorRole);
    if (!m_unavailableReason.isEmpty())
        lines << (m_unreachable ? QStringLiteral("Сервер журнала недоступен.") : m_unavailableReason);
    if (queued.fault)
        lines << QStringLiteral("Очередь: ") + queued.fault->text;
    return lines;
}

RegisterServer::Attempt RegisterServer::open(QSqlDatabase &db)
{
    if (!db.isValid())
        return {Attempt::Failed, unreachableText(location(), registerDriverMissingText())};
    if (!db.open()) {
        m_needsPassword = asksForPassword(db.lastError());
        // The server answered: it is there, the password is wrong.
        if (passwordRejected(db.lastError()))
            return {Attempt::Failed,
                    QStringLiteral("Сервер журнала %1 не принял пароль%2: пароль неверен (%3)")
                        .arg(location(),
                             m_address.user.isEmpty() ? QString() : QStringLiteral(" пользователя ") + m_address.user,
                             errorLine(db.lastError()))};
        return {Attempt::Unreachable, unreachableText(location(), errorLine(db.lastError()))};
    }
    m_needsPassword = false;
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("SELECT max(version) FROM korvel.schema_version")) || !version.next()) {
        const QSqlError error = version.lastError();
        db.close();
        // An undefined table or schema: nobody ran --init-register here.
        if (error.nativeErrorCode() == QLatin1String("42P01") || error.nativeErrorCode() == QLatin1String("3F000"))
            return {Attempt::Failed, QStringLiteral("На сервере %1 журнал не создан: инструктор выполняет один раз "
                                                    "korvel --init-register %1")
                                         .arg(location())};
        Attempt failed = attemptFrom(error, QStringLiteral("Журнал на сервере %1 не прочитан").arg(location()));
        return failed.kind == Attempt::Done ? Attempt{Attempt::Failed, failed.text} : failed;
    }
    const int found = version.value(0).toInt();
    if (found != registerSchemaVersion()) {
        db.close();
        return {Attempt::Failed, found > registerSchemaVersion()
                                     ? QStringLiteral("Журнал на сервере %1 новее этой программы (версия %2): "
                                                      "обновите программу.")
                                           .arg(location(), QString::number(found))
                                     : QStringLiteral("Журнал на сервере %1 старой версии (%2): инструктор выполняет "
                                                      "korvel --init-register %1")
                                           .arg(location(), QString::number(found))};
    }
    return {};
}

RegisterServer::Attempt RegisterServer::withServer(const std::function<Attempt(QSqlDatabase &)> &work)
{
    if (!QSqlDatabase::contains(m_connectionName))
        return {Attempt::Failed, unreachableText(location(), registerDriverMissingText())};
    // A server restarted since the last use has dropped the connection: one
    // more try on a new one. Every piece of work may be repeated safely.
    for (int round = 0;; ++round) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (!db.isOpen()) {
            if (Attempt opened = open(db); opened.kind != Attempt::Done)
                return opened;
        }
        Attempt done = work(db);
        if (done.kind != Attempt::Unreachable || round == 1)
            return done;
        db.close();
    }
}

// The queue goes one record at a time: a record the server refuses for good
// is set aside, and the rest go on; any other failure leaves it and the
// records after it queued.
RegisterServer::Attempt RegisterServer::deliverQueue(QSqlDatabase &db)
{
    const QList<RecordFields> waiting = m_queue.read().records;
    if (waiting.isEmpty())
        return {};
    QSqlQuery insert(db);
    if (!insert.prepare(QString::fromLatin1(kInsert)))
        return attemptFrom(insert.lastError(), QStringLiteral("Записи не переданы"));
    QSet<QString> done;
    QList<RecordFields> refused;
    Attempt result;
    for (const RecordFields &record : waiting) {
        insert.addBindValue(record[RecordId]);
        insert.addBindValue(record[RecordStation]);
        for (int f = RecordDate; f <= RecordNote; ++f)
            insert.addBindValue(record[std::size_t(f)]);
        if (insert.exec()) {
            done.insert(record[RecordId]);
        } else if (refusedForGood(insert.lastError())) {
            refused.append(record);
            done.insert(record[RecordId]);
        } else {
            result = attemptFrom(insert.lastError(), QStringLiteral("Записи не переданы"));
            break;
        }
    }
    // Set aside before it leaves the queue: a record is always in one of the two files.
    if (!refused.isEmpty()) {
        if (const common::Refusal fault = m_refused.add(refused)) {
            for (const RecordFields &record : refused)
                done.remove(record[RecordId]);
        }
    }
    m_queue.remove(done);
    return result;
}

// Puts records read from the server in their places, newest first: over the
// ones of their ids, else where their ids order them.
void placeRecords(QList<RecordFields> &records, QList<RecordFields> changed)
{
    if (changed.isEmpty())
        return;
    QHash<QString, qsizetype> byId;
    byId.reserve(changed.size());
    for (qsizetype i = 0; i < changed.size(); ++i)
        byId.insert(changed[i][RecordId], i);
    QList<bool> placed(changed.size(), false);
    for (RecordFields &record : records) {
        if (const auto it = byId.constFind(record[RecordId]); it != byId.cend()) {
            record = changed[*it];
            placed[*it] = true;
        }
    }
    bool added = false;
    for (qsizetype i = 0; i < changed.size(); ++i) {
        if (!placed[i]) {
            records.append(std::move(changed[i]));
            added = true;
        }
    }
    if (added)
        std::stable_sort(records.begin(), records.end(), newestFirst);
}

// The records changed since the last read (with a margin for transactions
// that were still committing then), or all of them the first time; a count
// that does not match (records removed) reads them all again.
RegisterServer::Attempt RegisterServer::readRecords(QSqlDatabase &db, QList<RecordFields> &records)
{
    QSqlQuery mark(db);
    if (!mark.exec(
            QStringLiteral("SELECT coalesce(CAST(max(changed_at) AS text), ''), count(*) FROM korvel.records")) ||
        !mark.next())
        return attemptFrom(mark.lastError(), QStringLiteral("Журнал не прочитан"));
    const QString newestChange = mark.value(0).toString();
    const qint64 total = mark.value(1).toLongLong();
    const bool incremental = !m_lastChange.isEmpty() && !m_serverRecords.isEmpty();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool prepared = query.prepare(QString::fromLatin1(incremental ? kSelectChanged : kSelect));
    if (incremental)
        query.addBindValue(m_lastChange);
    if (!prepared || !query.exec())
        return attemptFrom(query.lastError(), QStringLiteral("Журнал не прочитан"));
    records = incremental ? m_serverRecords : QList<RecordFields>();
    QList<RecordFields> changed;
    while (query.next()) {
        RecordFields record;
        record[RecordId] = query.value(0).toString();
        record[RecordStation] = query.value(1).toString();
        for (int f = RecordDate; f <= RecordNote; ++f)
            record[std::size_t(f)] = query.value(f + 1).toString();
        (incremental ? changed : records).append(std::move(record));
    }
    placeRecords(records, std::move(changed));
    if (incremental && records.size() != total) {
        m_lastChange.clear();
        return readRecords(db, records);
    }
    m_lastChange = newestChange;
    return {};
}

RegisterServer::Attempt RegisterServer::readAll(QSqlDatabase &db)
{
    QList<RecordFields> records;
    if (Attempt read = readRecords(db, records); read.kind != Attempt::Done)
        return read;
    QSqlQuery password(db);
    if (!password.prepare(QStringLiteral("SELECT value FROM korvel.settings WHERE key = ?")))
        return attemptFrom(password.lastError(), QStringLiteral("Журнал не прочитан"));
    password.addBindValue(QStringLiteral("password"));
    m_passwordHidden = false;
    if (!password.exec()) {
        Attempt failed = attemptFrom(password.lastError(), QStringLiteral("Журнал не прочитан"));
        if (failed.kind != Attempt::Refused)
            return failed;
        // A trainee's login: the list without the options, the password unknown.
        m_passwordHidden = true;
        m_knownPassword.reset();
        m_serverRecords = std::move(records);
        return {};
    }
    m_knownPassword = password.next() ? password.value(0).toString() : QString();
    m_serverRecords = std::move(records);
    return {};
}

RegisterServer::Attempt RegisterServer::change(QSqlDatabase &db, const QList<RecordFields> &removed,
                                               const std::optional<QString> &passwordItem)
{
    const QString what = QStringLiteral("Сервер не принял изменение журнала");
    if (!db.transaction())
        return attemptFrom(db.lastError(), what);
    const auto fail = [&db](Attempt attempt) {
        db.rollback();
        return attempt;
    };
    QStringList ids;
    for (const RecordFields &record : removed)
        if (isRecordId(record[RecordId]))
            ids << record[RecordId];
    if (!ids.isEmpty()) {
        // One statement for any number of records: the ids travel as one bound array.
        QSqlQuery erase(db);
        if (!erase.prepare(QStringLiteral("DELETE FROM korvel.records WHERE id = ANY (CAST(? AS uuid[]))")))
            return fail(attemptFrom(erase.lastError(), what));
        erase.addBindValue(u'{' + ids.join(u',') + u'}');
        if (!erase.exec())
            return fail(attemptFrom(erase.lastError(), what));
    }
    if (passwordItem) {
        // Changed only from the item this station read: a station that never
        // read it (the server was away) or read an older one cannot overwrite it.
        if (!m_knownPassword)
            return fail({Attempt::Refused, what + QStringLiteral(": пароль на сервере ещё не прочитан")});
        QSqlQuery update(db);
        if (!update.prepare(QStringLiteral("UPDATE korvel.settings SET value = ? WHERE key = ? AND value = ?")))
            return fail(attemptFrom(update.lastError(), what));
        update.addBindValue(*passwordItem);
        update.addBindValue(QStringLiteral("password"));
        update.addBindValue(*m_knownPassword);
        if (!update.exec())
            return fail(attemptFrom(update.lastError(), what));
        if (update.numRowsAffected() != 1)
            return fail({Attempt::Refused, what + QStringLiteral(": пароль уже сменён с другой станции")});
    }
    if (!db.commit())
        return attemptFrom(db.lastError(), what);
    return {};
}

RegisterData RegisterServer::shownRegister() const
{
    RegisterData data;
    data.records = m_queue.read().records + m_serverRecords;
    // A record delivered since the server was last read is in both.
    QSet<QString> seen;
    data.records.removeIf([&seen](const RecordFields &r) {
        if (seen.contains(r[RecordId]))
            return true;
        seen.insert(r[RecordId]);
        return false;
    });
    std::stable_sort(data.records.begin(), data.records.end(), newestFirst);
    // The schema starts with an empty item, which only the instructor's role
    // can change: on the server it means that no password was chosen yet.
    // A damaged item is shown as lost; the raw one is kept to be replaced.
    const QString item = m_knownPassword.value_or(QString());
    data.passwordItem = item.isEmpty() && m_knownPassword                     ? kNoPasswordYetItem
                        : passwordItemKind(item) == PasswordItemKind::Damaged ? QString()
                                                                              : item;
    return data;
}

RegisterLoad RegisterServer::load()
{
    RegisterLoad result;
    // A queue that cannot be emptied now is delivered again later: stored once.
    Attempt attempt = withServer([&](QSqlDatabase &db) {
        if (Attempt delivered = deliverQueue(db); delivered.kind != Attempt::Done)
            return delivered;
        return readAll(db);
    });
    if (attempt.kind == Attempt::Done) {
        m_unavailableReason.clear();
        result.found = true;
    } else {
        m_unavailableReason = attempt.text;
        m_unreachable = attempt.kind == Attempt::Unreachable;
        result.unavailable = common::Notice{attempt.text, kResultsRegisterTitle};
        result.needsPassword = m_needsPassword;
    }
    result.data = shownRegister();
    return result;
}

RegisterSave RegisterServer::saveMerged(const RegisterChanges &changes)
{
    RegisterSave result;
    const QString station = stationName();
    QList<RecordFields> added = changes.added;
    for (RecordFields &record : added)
        stampRecord(record, station);

    // New records are queued on disk first, then the queue goes to the
    // server: a record is never only in memory.
    if (const common::Refusal fault = m_queue.add(added)) {
        result.failure = common::Notice{QStringLiteral("Запись не поставлена в очередь: ") + fault->text,
                                        kResultsFileTitle};
        return result;
    }
    const Attempt delivered = withServer([&](QSqlDatabase &db) { return deliverQueue(db); });
    if (delivered.kind == Attempt::Done) {
        m_unavailableReason.clear();
    } else {
        m_unavailableReason = delivered.text;
        m_unreachable = delivered.kind == Attempt::Unreachable;
    }

    Attempt changed;
    if (!changes.removed.isEmpty() || changes.passwordItem) {
        changed = delivered.kind == Attempt::Unreachable
                      ? delivered
                      : withServer([&](QSqlDatabase &db) { return change(db, changes.removed, changes.passwordItem); });
        if (changed.kind == Attempt::Done) {
            QSet<QString> ids;
            for (const RecordFields &record : changes.removed)
                ids.insert(record[RecordId]);
            m_queue.remove(ids);
        }
    }
    if (delivered.kind != Attempt::Unreachable)
        withServer([this](QSqlDatabase &db) { return readAll(db); });

    result.stored = shownRegister();
    if (changed.kind == Attempt::Refused) {
        result.refused = true;
        QString text = changed.text;
        if (!changed.text.contains(QStringLiteral("пароль")))
            text += QStringLiteral("\nУдалять записи и менять пароль может только роль %1 на сервере.")
                        .arg(kInstructorRole);
        result.failure = common::Notice{text, kResultsPanelTitle};
    } else if (changed.kind != Attempt::Done) {
        result.failure = common::Notice{changed.text, kResultsFileTitle};
    }
    return result;
}

}  // namespace korvel
