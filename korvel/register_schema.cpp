/*
 * Creates or upgrades the class register's PostgreSQL schema inside one transaction. Migrations
 * are numbered lists of fixed statements. A run takes an advisory lock and makes the roles, schema
 * and version table if they are missing. It then reads the highest version applied, runs each
 * later migration and records its number, and commits. The first failing statement stops the run
 * and its error text is kept, after which the caller rolls the transaction back. Each run opens
 * its own uniquely named connection and removes it afterwards.
 */
#include "korvel/register_schema.h"

#include "korvel/register_backend.h"
#include "korvel/register_connection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>
#include <optional>

namespace korvel {

namespace {

// Statements of fixed text: they carry no value from outside, the only kind
// of statement that cannot take bound values (DDL).
struct Migration {
    // The number written to korvel.schema_version once all its statements have run. Numbers must
    // rise along the list, because migrations run in list order and the last one's number is the
    // program's version.
    int version;
    QStringList statements;
};

const QList<Migration> &migrations()
{
    // Built once on first use. Migration 1 grants on korvel.schema_version, which currentVersion
    // creates before any migration runs.
    static const QList<Migration> list{
        {1,
         {
             QStringLiteral("CREATE TABLE korvel.records ("
                            " id uuid PRIMARY KEY,"  // made by the station: a record is stored once
                            " station text NOT NULL CHECK (length(station) BETWEEN 1 AND 64),"
                            " stored_at timestamptz NOT NULL DEFAULT now(),"
                            " run_date text NOT NULL CHECK (length(run_date) <= 40),"
                            " run_time text NOT NULL CHECK (length(run_time) <= 40),"
                            " trainee text NOT NULL CHECK (length(trainee) <= 80),"
                            " study_group text NOT NULL CHECK (length(study_group) <= 40),"
                            " grade text NOT NULL CHECK (length(grade) <= 8),"
                            " attempts text NOT NULL CHECK (length(attempts) <= 8),"
                            " elapsed text NOT NULL CHECK (length(elapsed) <= 20),"
                            " note text NOT NULL CHECK (length(note) <= 40))"),
             QStringLiteral("CREATE TABLE korvel.settings (key text PRIMARY KEY, value text NOT NULL)"),
             QStringLiteral("INSERT INTO korvel.settings (key, value) VALUES ('password', '')"),
             QStringLiteral("REVOKE ALL ON SCHEMA korvel FROM PUBLIC"),
             QStringLiteral("GRANT USAGE ON SCHEMA korvel TO korvel_trainee"),
             QStringLiteral("GRANT SELECT ON korvel.schema_version, korvel.records, korvel.settings TO korvel_trainee"),
             // Not stored_at: the server's own time of arrival.
             QStringLiteral("GRANT INSERT (id, station, run_date, run_time, trainee, study_group, grade, attempts,"
                            " elapsed, note) ON korvel.records TO korvel_trainee"),
             QStringLiteral("GRANT DELETE ON korvel.records TO korvel_instructor"),
             QStringLiteral("GRANT UPDATE (value) ON korvel.settings TO korvel_instructor"),
         }},
        // The server checks what it stores: records enter only through
        // korvel.add_record, which checks every field and the caller's rate;
        // the password item is the instructor's only.
        {2,
         {
             QStringLiteral("ALTER TABLE korvel.records ADD COLUMN login text NOT NULL DEFAULT session_user"),
             QStringLiteral("CREATE INDEX records_login_time ON korvel.records (login, stored_at)"),
             // Stations read only what changed since their last read.
             QStringLiteral("ALTER TABLE korvel.records ADD COLUMN changed_at timestamptz NOT NULL"
                            " DEFAULT clock_timestamp()"),
             QStringLiteral("CREATE INDEX records_changed ON korvel.records (changed_at)"),
             // What the trainer writes: a grade with its note, attempts within
             // the limit (13 is the attempt past it), a time of day's length.
             // NOT VALID: records stored before are kept as they are.
             QStringLiteral(
                 "ALTER TABLE korvel.records ADD CONSTRAINT record_as_written CHECK ("
                 " length(trainee) BETWEEN 1 AND 40 AND trainee = btrim(trainee)"
                 " AND length(study_group) BETWEEN 1 AND 12 AND study_group = btrim(study_group)"
                 " AND length(run_date) BETWEEN 1 AND 40 AND length(run_time) BETWEEN 1 AND 40"
                 " AND station !~ '[[:cntrl:]\"]' AND run_date !~ '[[:cntrl:]\"]' AND run_time !~ '[[:cntrl:]\"]'"
                 " AND trainee !~ '[[:cntrl:]\"]' AND study_group !~ '[[:cntrl:]\"]'"
                 " AND elapsed ~ '^[0-9]{1,2}[.:][0-5][0-9][.:][0-5][0-9]$'"
                 " AND CASE WHEN attempts ~ '^[0-9]{1,2}$' THEN"
                 "  (note = '-' AND attempts::int BETWEEN 1 AND 12"
                 "    AND grade = CASE WHEN attempts::int <= 6 THEN '5' ELSE '4' END)"
                 "  OR (note = 'Взрыв!' AND grade = '1' AND attempts::int BETWEEN 1 AND 12)"
                 "  OR (note = 'Много попыток' AND grade = '2' AND attempts::int = 13)"
                 "  OR (note = 'Превышено время' AND grade = '2' AND attempts::int BETWEEN 1 AND 13)"
                 "  OR (note = 'Отказ' AND grade = '0' AND attempts::int BETWEEN 0 AND 12)"
                 " ELSE false END) NOT VALID"),
             // A record stored again is stored once; a run's «Отказ» may be
             // replaced by its end, from the same login and station, that day.
             QStringLiteral(
                 "CREATE FUNCTION korvel.add_record(p_id uuid, p_station text, p_date text, p_time text,"
                 " p_trainee text, p_group text, p_grade text, p_attempts text, p_elapsed text, p_note text)"
                 " RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $f$"
                 " DECLARE old korvel.records%ROWTYPE; recent integer; allowed integer;"
                 " BEGIN"
                 "  SELECT * INTO old FROM korvel.records WHERE id = p_id FOR UPDATE;"
                 "  IF FOUND THEN"
                 "   IF (old.station, old.run_date, old.run_time, old.trainee, old.study_group, old.grade,"
                 "       old.attempts, old.elapsed, old.note) IS NOT DISTINCT FROM (p_station, p_date, p_time,"
                 "       p_trainee, p_group, p_grade, p_attempts, p_elapsed, p_note) THEN RETURN; END IF;"
                 "   IF old.note <> 'Отказ' OR old.grade <> '0' OR old.login <> session_user"
                 "      OR old.station <> p_station OR old.run_date <> p_date OR old.run_time <> p_time"
                 "      OR old.trainee <> p_trainee OR old.study_group <> p_group"
                 "      OR old.stored_at < now() - interval '1 day' THEN"
                 "    RAISE EXCEPTION 'запись % уже есть на сервере, её нельзя изменить', p_id"
                 "     USING ERRCODE = '23514';"
                 "   END IF;"
                 "   UPDATE korvel.records SET grade = p_grade, attempts = p_attempts, elapsed = p_elapsed,"
                 "    note = p_note, changed_at = clock_timestamp() WHERE id = p_id;"
                 "   RETURN;"
                 "  END IF;"
                 "  SELECT coalesce((SELECT value::int FROM korvel.settings WHERE key = 'records_per_minute'),"
                 "   120) INTO allowed;"
                 "  SELECT count(*) INTO recent FROM korvel.records"
                 "   WHERE login = session_user AND stored_at > now() - interval '1 minute';"
                 "  IF recent >= allowed THEN"
                 "   RAISE EXCEPTION 'с одной учётной записи не больше % записей в минуту', allowed"
                 "    USING ERRCODE = '54000';"
                 "  END IF;"
                 "  INSERT INTO korvel.records (id, station, login, run_date, run_time, trainee, study_group,"
                 "   grade, attempts, elapsed, note) VALUES (p_id, p_station, session_user, p_date, p_time,"
                 "   p_trainee, p_group, p_grade, p_attempts, p_elapsed, p_note);"
                 " END $f$"),
             QStringLiteral("REVOKE ALL ON FUNCTION korvel.add_record(uuid, text, text, text, text, text, text,"
                            " text, text, text) FROM PUBLIC"),
             QStringLiteral("GRANT EXECUTE ON FUNCTION korvel.add_record(uuid, text, text, text, text, text, text,"
                            " text, text, text) TO korvel_trainee"),
             // A class shares a login: two records a run, thirty stations.
             QStringLiteral("INSERT INTO korvel.settings (key, value) VALUES ('records_per_minute', '120')"),
             QStringLiteral("REVOKE INSERT ON korvel.records FROM korvel_trainee"),
             QStringLiteral("REVOKE SELECT ON korvel.settings FROM korvel_trainee"),
             QStringLiteral("GRANT SELECT ON korvel.settings TO korvel_instructor"),
         }},
    };
    // Through migration 2 trainees no longer insert into korvel.records directly, only through
    // korvel.add_record. They lose SELECT on korvel.settings, which holds the password item. The
    // explicit instructor grant is needed because instructors had that SELECT only through their
    // korvel_trainee membership.
    return list;
}

// Group roles of the whole server, made once; NOLOGIN: people log in as
// themselves and are granted one of them.
const QString kRoles = QStringLiteral("DO $roles$ BEGIN"
                                      " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'korvel_trainee') THEN"
                                      "  CREATE ROLE korvel_trainee NOLOGIN; END IF;"
                                      " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'korvel_instructor') THEN"
                                      "  CREATE ROLE korvel_instructor NOLOGIN; END IF;"
                                      " IF NOT pg_has_role('korvel_instructor', 'korvel_trainee', 'MEMBER') THEN"
                                      "  GRANT korvel_trainee TO korvel_instructor; END IF;"
                                      " END $roles$");

// Two --init-register runs at once take turns.
constexpr qint64 kMigrationLock = 0x6b6f7276656c;  // "korvel"

}  // namespace

// The last list entry's number, which is the highest only because the list is kept in ascending
// order.
int registerSchemaVersion() { return migrations().back().version; }

namespace {

// The statements of one --init-register run; the first error is the one reported.
class SchemaSteps {
public:
    SchemaSteps(const QSqlDatabase &db, SchemaInit &result) : m_query(db), m_result(result) {}

    QSqlQuery &query() { return m_query; }
    void fail(const QString &why)
    {
        // Keeps the first failure. A later error, often caused by the first one aborting the
        // transaction, does not overwrite it.
        if (!m_result.failure)
            m_result.failure = common::Notice{why, kResultsRegisterTitle};
    }
    bool run(const QString &statement)
    {
        if (m_query.exec(statement))
            return true;
        fail(errorLine(m_query.lastError()));
        return false;
    }
    bool runBound(const QString &statement, const QVariant &value)
    {
        // One positional value. If prepare fails, exec is skipped and the prepare error is
        // reported.
        bool ok = m_query.prepare(statement);
        m_query.addBindValue(value);
        ok = ok && m_query.exec();
        if (!ok)
            fail(errorLine(m_query.lastError()));
        return ok;
    }

private:
    QSqlQuery m_query;
    SchemaInit &m_result;
};

// Under the lock: the roles, the schema and its version table made if missing,
// then the version the register is at. A register newer than this program is refused.
std::optional<int> currentVersion(SchemaSteps &steps)
{
    // The lock comes first, so a second concurrent run waits before it checks or creates anything.
    // It then sees the first run's committed result. An empty version table yields 0 through
    // coalesce.
    const bool ok = steps.runBound(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), kMigrationLock) &&
                    steps.run(kRoles) && steps.run(QStringLiteral("CREATE SCHEMA IF NOT EXISTS korvel")) &&
                    steps.run(QStringLiteral("CREATE TABLE IF NOT EXISTS korvel.schema_version ("
                                             " version integer PRIMARY KEY, applied_at timestamptz NOT NULL "
                                             "DEFAULT now())")) &&
                    steps.run(QStringLiteral("SELECT coalesce(max(version), 0) FROM korvel.schema_version")) &&
                    steps.query().next();
    if (!ok)
        return std::nullopt;
    const int version = steps.query().value(0).toInt();
    // For example, a register at version 3 against a program whose last migration is 2 is refused
    // rather than used with a schema it does not know.
    if (version > registerSchemaVersion()) {
        steps.fail(QStringLiteral("журнал на сервере новее этой программы (версия %1, программа знает %2)")
                       .arg(version)
                       .arg(registerSchemaVersion()));
        return std::nullopt;
    }
    return version;
}

// The migrations above `version`, each recorded; the numbers applied.
std::optional<QStringList> applyMigrations(SchemaSteps &steps, int version)
{
    QStringList applied;
    for (const Migration &migration : migrations()) {
        // For example, a register at version 1 runs only migration 2 and returns ["2"]. At version
        // 0 it returns ["1","2"], and at version 2 an empty list.
        if (migration.version <= version)
            continue;
        for (const QString &statement : migration.statements)
            if (!steps.run(statement))
                return std::nullopt;
        // Recorded in the same transaction as the statements, so the version and the schema change
        // commit or roll back together.
        if (!steps.runBound(QStringLiteral("INSERT INTO korvel.schema_version (version) VALUES (?)"),
                            migration.version))
            return std::nullopt;
        applied << QString::number(migration.version);
    }
    return applied;
}

QString initReport(const RegisterAddress &address, bool alreadyCurrent)
{
    // An empty applied list means the register was already at this program's version.
    return (alreadyCurrent ? QStringLiteral("Журнал на %1 уже версии %2.\n")
                           : QStringLiteral("Журнал на %1 создан или обновлён до версии %2.\n"))
               .arg(address.text(), QString::number(registerSchemaVersion())) +
           QStringLiteral("Роли: %1 (добавляет записи), %2 (также удаляет и меняет пароль).\n"
                          "Дайте их пользователям: GRANT %1 TO студент; GRANT %2 TO преподаватель;\n")
               .arg(kTraineeRole, kInstructorRole);
}

// The whole migration in the open transaction of `db`; false when it is to be rolled back.
bool migrate(QSqlDatabase &db, const RegisterAddress &address, SchemaInit &result)
{
    SchemaSteps steps(db, result);
    const std::optional<int> version = currentVersion(steps);
    if (!version)
        return false;
    const std::optional<QStringList> applied = applyMigrations(steps, *version);
    if (!applied)
        return false;
    // Committed here so that the report is set only after the changes are really stored. A failed
    // commit is reported like any failed statement.
    if (!db.commit()) {
        steps.fail(errorLine(db.lastError()));
        return false;
    }
    result.report = initReport(address, applied->isEmpty());
    return true;
}

}  // namespace

SchemaInit initRegisterSchema(const RegisterAddress &address, const QString &password)
{
    SchemaInit result;
    // Checked before connecting, so a missing driver gives its own message rather than a
    // connection error.
    if (registerDriverMissing()) {
        result.failure = common::Notice{registerDriverMissingText(), kResultsRegisterTitle};
        return result;
    }
    // A unique name keeps this connection apart from any other named connection in the process,
    // including a second attempt with a password.
    const QString name = QStringLiteral("korvel-init-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QSqlDatabase db = addRegisterConnection(name, address, password);
        if (!db.open()) {
            // Set only when opening fails, from asksForPassword's reading of the error.
            // runInitRegister uses it to decide whether to prompt.
            result.needsPassword = asksForPassword(db.lastError());
            result.failure = common::Notice{
                QStringLiteral("нет соединения с %1: %2").arg(address.text(), errorLine(db.lastError())),
                kResultsRegisterTitle};
        } else if (!db.transaction()) {
            result.failure = common::Notice{errorLine(db.lastError()), kResultsRegisterTitle};
        } else if (!migrate(db, address, result)) {
            // Undoes every statement of the failed run, including the advisory lock, which is
            // released with the transaction.
            db.rollback();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

}  // namespace korvel
