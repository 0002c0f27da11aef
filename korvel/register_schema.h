#pragma once

#include "common/notice.h"
#include "korvel/register_address.h"

#include <QString>

// The class register's tables on the server and the two group roles:
//   korvel_trainee     adds records, reads the register and its password item;
//   korvel_instructor  a trainee that may also delete records and change the
//                      password item.
// Login users get a role with GRANT korvel_trainee TO <user>. The schema is
// versioned: each start of --init-register applies the migrations it lacks.
namespace korvel {

inline const QString kTraineeRole = QStringLiteral("korvel_trainee");
inline const QString kInstructorRole = QStringLiteral("korvel_instructor");

// The schema version this program reads and writes.
int registerSchemaVersion();

struct SchemaInit {
    common::Refusal failure;  // why the register was not made or brought up to date
    QString report;           // what was done, for the terminal
    bool needsPassword = false;
};

// Creates or migrates the register at `address` (run by its owner or a
// superuser); `password` may be empty (~/.pgpass, peer or trust).
SchemaInit initRegisterSchema(const RegisterAddress &address, const QString &password);

}  // namespace korvel
