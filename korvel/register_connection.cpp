/*
 * Sets up and interprets one QPSQL connection to the class register's server.
 * addRegisterConnection fills a named connection from a parsed address and an optional password,
 * and the other functions turn a QSqlError into a yes-or-no answer about passwords or into one
 * readable line.
 */
#include "korvel/register_connection.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace korvel {

namespace {
const QString kDriver = QStringLiteral("QPSQL");
}

QSqlDatabase addRegisterConnection(const QString &name, const RegisterAddress &address, const QString &password)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(kDriver, name);
    db.setHostName(address.host);
    // A port of -1 leaves the driver's default in place.
    if (address.port > 0)
        db.setPort(address.port);
    db.setDatabaseName(address.database);
    db.setUserName(address.user);
    db.setPassword(password);
    db.setConnectOptions(address.connectOptions());
    return db;
}

bool registerDriverMissing() { return !QSqlDatabase::isDriverAvailable(kDriver); }

QString registerDriverMissingText() { return QStringLiteral("нет драйвера PostgreSQL для Qt (пакет libqt6sql6-psql)"); }

bool asksForPassword(const QSqlError &error)
{
    // libpq says so in the words of the user's language.
    const QString text = error.databaseText() + u' ' + error.driverText();
    // The database and driver texts are joined so that a match in either one counts.
    return text.contains(QStringLiteral("password"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("пароль"), Qt::CaseInsensitive);
}

bool passwordRejected(const QSqlError &error)
{
    // libpq's "password authentication failed", in English or Russian.
    const QString text = error.databaseText() + u' ' + error.driverText();
    return text.contains(QStringLiteral("authentication failed"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("проверку подлинности"), Qt::CaseInsensitive);
}

QString errorLine(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    // simplified turns line breaks and runs of spaces into single spaces, so a multi-line server
    // message fits on one line.
    return text.simplified();
}

}  // namespace korvel
