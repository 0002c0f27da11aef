/*
 * Builds, runs and stops a private PostgreSQL server in a temporary folder, and runs superuser
 * statements on it. The constructor goes in a fixed order: find the server programs, hand the
 * folder to `postgres` when running as root, run initdb, write the configuration and an empty
 * pgpass file, then start. The first step that fails stores its reason in m_fault and returns,
 * leaving m_running false. Both initdb and pg_ctl go through runServerTool. execute opens a fresh
 * connection for each call, and createDatabase and createLogin are built on it.
 */
#include "support/pg_cluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <pwd.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The newest server of /usr/lib/postgresql/<version>/bin.
QString serverBinFolder()
{
    // Version folders are sorted numerically, newest first, so "16" is tried before "15". A name
    // that is not a number converts to 0 and sorts last.
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    for (const QString &version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        // A version counts only if both programs the cluster needs are present; otherwise an older
        // version is tried.
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    // An empty result tells the constructor that no server was found.
    return QString();
}

bool chownTree(const QString &path, uid_t uid, gid_t gid)
{
    // This changes the owner of this one path only; it is true when chown returns 0.
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

QString tail(const QString &path)
{
    QFile log(path);
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = log.readAll();
    // The last 1500 bytes of the log are enough for the server's closing error messages; the
    // result is empty if the log cannot be read.
    return QString::fromLocal8Bit(bytes.right(1500));
}

}  // namespace

// QTemporaryDir replaces the XXXXXX with a unique name, so several clusters can exist side by
// side.
PgCluster::PgCluster(bool durable) : m_dir(QDir::tempPath() + QStringLiteral("/pgc-XXXXXX"))
{
    m_bin = serverBinFolder();
    if (m_bin.isEmpty()) {
        m_fault = QStringLiteral("PostgreSQL server programs (initdb, pg_ctl) not found in /usr/lib/postgresql/*/bin: "
                                 "install the package postgresql (scripts/ensure-deps.sh does).");
        return;
    }
    if (!m_dir.isValid()) {
        m_fault = QStringLiteral("no temporary folder for the cluster");
        return;
    }
    // The server refuses to run as root.
    m_asPostgres = geteuid() == 0;
    // The server runs as `postgres`, so it must own the folder where initdb writes its data.
    if (m_asPostgres) {
        const passwd *postgres = getpwnam("postgres");
        if (!postgres) {
            m_fault = QStringLiteral("running as root, but there is no user postgres to run the server");
            return;
        }
        if (!chownTree(m_dir.path(), postgres->pw_uid, postgres->pw_gid)) {
            m_fault = QStringLiteral("the cluster folder cannot be given to postgres");
            return;
        }
    }
    // The server creates its socket file here, so as root this folder is handed to `postgres` too.
    QDir(m_dir.path()).mkdir(QStringLiteral("socket"));
    if (m_asPostgres) {
        const passwd *postgres = getpwnam("postgres");
        chownTree(socketFolder(), postgres->pw_uid, postgres->pw_gid);
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    // runServerTool returns an empty string on success, so any text means initdb failed.
    if (QString out = runServerTool(QStringLiteral("initdb"),
                                    {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
                                     QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                                     QStringLiteral("--auth=trust")});
        !out.isEmpty()) {
        m_fault = QStringLiteral("initdb failed: ") + out;
        return;
    }
    // Only the Unix socket; the superuser without a password, anyone else with one.
    QFile hba(data + QStringLiteral("/pg_hba.conf"));
    QFile conf(data + QStringLiteral("/postgresql.conf"));
    // pg_hba.conf is replaced outright. postgresql.conf is appended to, so initdb's defaults stay
    // and the later lines override them.
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate) || !conf.open(QIODevice::Append)) {
        m_fault = QStringLiteral("the cluster's configuration cannot be written");
        return;
    }
    hba.write("local all postgres trust\nlocal all all scram-sha-256\n");
    // An empty listen_addresses means the server opens no TCP port. The port still names the
    // socket file in socketFolder().
    QByteArray settings = "listen_addresses = ''\nunix_socket_directories = '" + QFile::encodeName(socketFolder()) +
                          "'\nport = " + QByteArray::number(m_port) + "\nmax_connections = 60\n";
    // These settings trade crash safety for speed, which only matters for a throwaway test
    // cluster.
    if (!durable)
        settings += "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n";
    conf.write(settings);
    hba.close();
    conf.close();
    QFile pass(passFile());
    // Owner-only permissions are required, because libpq ignores a pgpass file that others can
    // read.
    if (!pass.open(QIODevice::WriteOnly) || !pass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        m_fault = QStringLiteral("the pgpass file cannot be made");
        return;
    }
    start();
}

PgCluster::~PgCluster()
{
    // The server is stopped here, before m_dir's own destructor removes the folder it runs in.
    if (m_running)
        stop();
}

// Returns an empty string on success. On failure it returns the last 1500 characters of stdout and
// stderr together, plus the process error string. As root, the tool is run through `runuser -u
// postgres --`.
QString PgCluster::runServerTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_dir.path());
    const QString program = m_bin + u'/' + tool;
    if (m_asPostgres)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} +
                          arguments);
    else
        process.start(program, arguments);
    // Three cases count as failure: no exit within 120 s, a crash, or a nonzero exit code.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAll()).right(1500) + process.errorString();
    return QString();
}

// With -w and -t 60, pg_ctl waits up to 60 s for the server to accept connections. On failure, the
// fault also carries the end of server.log.
bool PgCluster::start()
{
    const QString log = m_dir.filePath(QStringLiteral("server.log"));
    const QString out = runServerTool(QStringLiteral("pg_ctl"),
                                      {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                       QStringLiteral("-l"), log, QStringLiteral("-w"), QStringLiteral("-t"),
                                       QStringLiteral("60"), QStringLiteral("start")});
    m_running = out.isEmpty();
    if (!m_running)
        m_fault = QStringLiteral("pg_ctl start failed: ") + out + u'\n' + tail(log);
    return m_running;
}

// Fast mode stops the server without waiting for open connections. m_running is cleared only on
// success, so the destructor tries again after a failed stop.
bool PgCluster::stop()
{
    const QString out = runServerTool(
        QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                                   QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    if (out.isEmpty())
        m_running = false;
    return out.isEmpty();
}

QString PgCluster::socketFolder() const { return m_dir.filePath(QStringLiteral("socket")); }

QString PgCluster::passFile() const { return m_dir.filePath(QStringLiteral("pgpass")); }

QString PgCluster::address(const QString &user, const QString &database) const
{
    return QStringLiteral("postgresql://%1@%2:%3/%4")
        .arg(user, QString(socketFolder()).replace(u'/', QStringLiteral("%2F")), QString::number(m_port), database);
}

QString PgCluster::execute(const QString &database, const QString &statement, const QVariantList &values)
{
    // A unique connection name per call keeps its entry apart in QSqlDatabase's registry.
    const QString name = QStringLiteral("pg-cluster-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        // A host that starts with "/" is taken by libpq as the socket folder.
        db.setHostName(socketFolder());
        db.setPort(m_port);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery query(db);
            QString made = statement;
            // With values: the statement is made by the server's format(),
            // which quotes them (%I identifiers, %L literals); then run.
            if (!values.isEmpty()) {
                // Every argument is cast to text so that format() gets text. With two values this
                // prepares "SELECT format(CAST(? AS text), CAST(? AS text), CAST(? AS text))",
                // binding the pattern first.
                const QString text = QStringLiteral("CAST(? AS text)");
                const bool prepared = query.prepare(
                    QStringLiteral("SELECT format(%1%2)")
                        .arg(text, (QStringLiteral(", ") + text).repeated(values.size())));
                query.addBindValue(statement);
                for (const QVariant &value : values)
                    query.addBindValue(value);
                if (prepared && query.exec() && query.next())
                    made = query.value(0).toString();
                else
                    failure = query.lastError().text() + QStringLiteral(" (") + statement + u')';
            }
            // This runs only if building the statement worked. For example, "CREATE DATABASE %I"
            // with "my db" runs CREATE DATABASE "my db".
            if (failure.isEmpty() && !query.exec(made))
                failure = query.lastError().text() + QStringLiteral(" (") + made + u')';
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return failure;
}

QString PgCluster::createDatabase(const QString &name)
{
    return execute(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %I"), {name});
}

QString PgCluster::createLogin(const QString &user, const QString &password, const QString &role, bool remembered)
{
    // The steps run in order and each failure returns at once, so a failed GRANT leaves the login
    // created but not written to pgpass.
    if (QString failure = execute(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"),
                                  {user, password});
        !failure.isEmpty())
        return failure;
    if (!role.isEmpty()) {
        if (QString failure = execute(QStringLiteral("postgres"), QStringLiteral("GRANT %I TO %I"), {role, user});
            !failure.isEmpty())
            return failure;
    }
    if (!remembered)
        return QString();
    QFile pass(passFile());
    if (!pass.open(QIODevice::Append))
        return QStringLiteral("pgpass not written");
    // The wildcards make this password match any host, port and database for this user.
    pass.write(QStringLiteral("*:*:*:%1:%2\n").arg(user, password).toUtf8());
    return QString();
}

}  // namespace testing_support
