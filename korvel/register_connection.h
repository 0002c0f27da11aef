#pragma once

#include "korvel/register_address.h"

#include <QString>

class QSqlDatabase;
class QSqlError;

// One connection to the class register's server through Qt's QPSQL driver.
namespace korvel {

// Adds a connection of that name for the address; the password (empty: libpq
// finds it in ~/.pgpass or PGPASSFILE) stays in memory only.
QSqlDatabase addRegisterConnection(const QString &name, const RegisterAddress &address, const QString &password);

// The driver is missing: Qt's PostgreSQL plugin is a package of its own.
bool registerDriverMissing();
QString registerDriverMissingText();

// The server wants a password that was not given or was wrong.
bool asksForPassword(const QSqlError &error);
// The server refused the password it was given.
bool passwordRejected(const QSqlError &error);

// The error as one line for the user.
QString errorLine(const QSqlError &error);

}  // namespace korvel
