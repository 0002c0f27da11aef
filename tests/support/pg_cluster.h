#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// A PostgreSQL server of its own for tests and benchmarks: initdb into a
// temporary folder, reachable only on a Unix socket in that folder, stopped
// (fast shutdown) when the object goes. As root the server runs as the
// `postgres` user, which owns the folder. The superuser "postgres" connects
// without a password; every other user needs its password (SCRAM), which
// the tests keep in a pgpass file of their own (PGPASSFILE).
namespace testing_support {

class PgCluster {
public:
    // `durable` false: fsync off, for tests; the benchmark keeps it on.
    explicit PgCluster(bool durable = false);
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    // Empty when the server runs, otherwise why it does not.
    const QString &fault() const { return m_fault; }
    bool running() const { return m_running; }

    bool stop();
    bool start();

    QString socketFolder() const;
    // postgresql://user@%2F…%2Fsocket:port/database
    QString address(const QString &user, const QString &database) const;
    // The file the tests point PGPASSFILE at.
    QString passFile() const;

    // Run as the superuser; empty on success, otherwise the error.
    QString createDatabase(const QString &name);
    // A login user with a password (kept in passFile() when `remembered`) and, when given, a role.
    QString createLogin(const QString &user, const QString &password, const QString &role = QString(),
                        bool remembered = true);
    // `values` given: `statement` is a format() pattern (%I, %L) filled by the server.
    QString execute(const QString &database, const QString &statement, const QVariantList &values = {});

private:
    QString runServerTool(const QString &tool, const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_bin;
    bool m_asPostgres = false;
    bool m_running = false;
    QString m_fault;
    int m_port = 5432;
};

}  // namespace testing_support
