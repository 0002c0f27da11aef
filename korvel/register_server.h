#pragma once

#include "korvel/register_address.h"
#include "korvel/register_backend.h"
#include "korvel/register_queue.h"

#include <QString>
#include <functional>
#include <optional>

class QSqlDatabase;
class QSqlError;

// The class register on a PostgreSQL server (Qt's QPSQL driver). Every
// station adds its records with their ids; the server stores an id once.
// What the server cannot take waits in a local queue and goes at the next
// record or the next start. Removals and the password are the server's to
// refuse: the connection's role decides who may make them.
namespace korvel {

class RegisterServer : public RegisterBackend {
public:
    // The queue file goes to `queueFolder`, one file per address.
    RegisterServer(const RegisterAddress &address, const QString &queueFolder);
    ~RegisterServer() override;
    RegisterServer(const RegisterServer &) = delete;
    RegisterServer &operator=(const RegisterServer &) = delete;

    // Delivers the queue, then reads every station's records, newest first,
    // with the records still queued here among them.
    RegisterLoad load() override;
    // Adds the new records (to the queue when the server cannot take them),
    // then makes the removals and the password change in one transaction.
    RegisterSave saveMerged(const RegisterChanges &changes) override;

    QString location() const override { return m_address.text(); }
    QStringList notes() const override;
    bool keepsStations() const override { return true; }
    bool passwordKnown() const override { return m_knownPassword.has_value(); }
    void setServerPassword(const QString &password) override;

    int queuedCount() const;
    int waitingCount() const override { return queuedCount(); }
    QString queuePath() const { return m_queue.filePath(); }
    QString refusedPath() const { return m_refused.filePath(); }

    // The outcome of one piece of work on the server.
    struct Attempt {
        enum Kind { Done, Unreachable, Refused, Failed } kind = Done;
        QString text;  // for the user, empty when done
    };

private:
    Attempt withServer(const std::function<Attempt(QSqlDatabase &)> &work);
    Attempt open(QSqlDatabase &db);
    Attempt deliverQueue(QSqlDatabase &db);
    Attempt readAll(QSqlDatabase &db);
    Attempt readRecords(QSqlDatabase &db, QList<RecordFields> &records);
    Attempt change(QSqlDatabase &db, const QList<RecordFields> &removed, const std::optional<QString> &password);
    RegisterData shownRegister() const;

    RegisterAddress m_address;
    QString m_connectionName;
    RegisterQueue m_queue;
    RegisterQueue m_refused;        // records the server refused for good, set aside
    bool m_passwordHidden = false;  // this login may not read the password item
    QString m_password;             // typed by the user; never written anywhere
    bool m_needsPassword = false;
    QString m_unavailableReason;             // why the server could not be used the last time, empty when it was
    bool m_unreachable = false;              // and it was because it did not answer
    std::optional<QString> m_knownPassword;  // the password item as last read from the server
    QList<RecordFields> m_serverRecords;     // as last read, newest first
    QString m_lastChange;                    // the newest change the server had at that read
};

// Classifies a failed statement or connection by its SQLSTATE.
RegisterServer::Attempt attemptFrom(const QSqlError &error, const QString &what);

}  // namespace korvel
