#pragma once

// A class register on a PostgreSQL server of the test suite's own: one
// cluster per suite, a fresh database with the register's schema per test,
// and three login users: "trainee1" (korvel_trainee), "teacher"
// (korvel_instructor), both with their passwords in the suite's pgpass file,
// and "guest" (korvel_trainee) whose password is nowhere.

#include "korvel/register_address.h"
#include "korvel/register_schema.h"
#include "refusal_checks.h"
#include "support/pg_cluster.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace korvel_test {

inline const QString kGuestPassword = QStringLiteral("гость-7");

// Mixed into a test fixture whose suite calls startCluster() and stopCluster().
class ClassRegisterServer {
public:
    static void startCluster()
    {
        cluster = std::make_unique<testing_support::PgCluster>();
        if (!cluster->running())
            return;
        qputenv("PGPASSFILE", cluster->passFile().toLocal8Bit());
        // The group roles come with the first register made.
        const QString first = QStringLiteral("first");
        suiteFault = cluster->createDatabase(first);
        if (suiteFault.isEmpty()) {
            const korvel::SchemaInit init = korvel::initRegisterSchema(
                *korvel::parseRegisterAddress(cluster->address("postgres", first)), QString());
            if (init.failure)
                suiteFault = init.failure->text;
        }
        for (const auto &[user, password, role, remembered] :
             {std::tuple{"trainee1", "ученик-1", "korvel_trainee", true},
              std::tuple{"teacher", "преподаватель-1", "korvel_instructor", true},
              std::tuple{"guest", "гость-7", "korvel_trainee", false}}) {
            if (suiteFault.isEmpty())
                suiteFault = cluster->createLogin(QString::fromUtf8(user), QString::fromUtf8(password),
                                                  QString::fromUtf8(role), remembered);
        }
    }
    static void stopCluster()
    {
        cluster.reset();
        qunsetenv("PGPASSFILE");
    }

    // A fresh register for each test.
    void makeRegister()
    {
        // No silent skip: a missing server is a failure that names its package.
        ASSERT_TRUE(cluster->running()) << cluster->fault().toStdString();
        ASSERT_EQ(suiteFault, QString()) << suiteFault.toStdString();
        database = QStringLiteral("register_%1").arg(++databases);
        ASSERT_EQ(cluster->createDatabase(database), QString());
        const korvel::SchemaInit init = korvel::initRegisterSchema(addressOf("postgres"), QString());
        ASSERT_EQ(init.failure, std::nullopt);
    }

    QString uri(const char *user) const { return cluster->address(QString::fromLatin1(user), database); }
    korvel::RegisterAddress addressOf(const char *user) const { return *korvel::parseRegisterAddress(uri(user)); }

    // Runs a statement as a user on the test's register; returns the SQLSTATE
    // of its failure, "" when it succeeded, "connection" when none was made.
    QString sqlState(const char *user, const QString &statement, const QVariantList &values = {}) const
    {
        const QString name = QUuid::createUuid().toString();
        QString state;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(cluster->socketFolder());
            db.setPort(5432);
            db.setUserName(QString::fromLatin1(user));
            db.setDatabaseName(database);
            if (!db.open()) {
                state = QStringLiteral("connection");
            } else {
                // Statements without values run as they are: DDL cannot be prepared.
                QSqlQuery query(db);
                bool done = false;
                if (values.isEmpty()) {
                    done = query.exec(statement);
                } else {
                    query.prepare(statement);
                    for (const QVariant &value : values)
                        query.addBindValue(value);
                    done = query.exec();
                }
                if (!done)
                    state = query.lastError().nativeErrorCode();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return state;
    }
    // One number the superuser reads from the test's register.
    qint64 count(const QString &query) const
    {
        const QString name = QUuid::createUuid().toString();
        qint64 value = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(cluster->socketFolder());
            db.setPort(5432);
            db.setUserName(QStringLiteral("postgres"));
            db.setDatabaseName(database);
            QSqlQuery q(db);
            if (db.open() && q.exec(query) && q.next())
                value = q.value(0).toLongLong();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return value;
    }

    static inline std::unique_ptr<testing_support::PgCluster> cluster;
    static inline QString suiteFault;
    static inline int databases = 0;
    QString database;
    QTemporaryDir queueFolder;
};

class ClassRegister : public testing::Test, public ClassRegisterServer {
protected:
    static void SetUpTestSuite() { startCluster(); }
    static void TearDownTestSuite() { stopCluster(); }
    void SetUp() override { makeRegister(); }
};

}  // namespace korvel_test
