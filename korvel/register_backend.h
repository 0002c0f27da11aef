#pragma once

#include "common/notice.h"
#include "korvel/register_format.h"

#include <QString>
#include <QStringList>
#include <optional>

// Where the results register is kept, behind one small interface: a file
// beside the program, or a class register on a database server. Every copy of the program
// writes only its own changes, merged into what is stored at that moment, so
// that two copies never undo each other's records or password.
namespace korvel {

// Titles of the register's messages: a save that did not go through, a
// change the server refused (the instructor's panel), a register that cannot
// be used where it was named.
inline const QString kResultsFileTitle = QStringLiteral("Файл результатов");
inline const QString kResultsPanelTitle = QStringLiteral("ИТОГИ");
inline const QString kResultsRegisterTitle = QStringLiteral("Журнал итогов");

// What one copy did to the register since its last successful save.
struct RegisterChanges {
    QList<RecordFields> added;            // newest first, as they go on top
    QList<RecordFields> removed;          // deleted or cleared records, as this copy saw them
    std::optional<QString> passwordItem;  // a new password's hash item
    // Records that an added record with the same id takes the place of: the
    // «Отказ» a control run leaves from its disturbance on, replaced by its end.
    QList<RecordFields> replaced;

    bool isEmpty() const { return added.isEmpty() && removed.isEmpty() && !passwordItem && replaced.isEmpty(); }
    // Takes in a later change: its records go on top, its password wins; a
    // record replaced before it was stored is simply not stored.
    void add(const RegisterChanges &later)
    {
        for (const RecordFields &old : later.replaced) {
            if (const qsizetype at = added.indexOf(old); at >= 0)
                added.removeAt(at);
            else
                replaced.append(old);
        }
        added = later.added + added;
        removed += later.removed;
        if (later.passwordItem)
            passwordItem = later.passwordItem;
    }
};

// `stored` with the changes applied: each removed record takes away one equal
// stored record (one another copy already removed is simply gone), the added
// ones go on top, a new password replaces the stored one.
RegisterData mergeChanges(RegisterData stored, const RegisterChanges &changes);

struct RegisterLoad {
    RegisterData data;              // the password item is already upgraded to a hash item
    QStringList problems;           // what was wrong with the stored register; empty for a sound or missing one
    bool found = false;             // a stored register was there
    bool passwordUpgraded = false;  // a clear password was read and hashed
    QString readOnlyReason;         // why this register cannot be changed, empty when it can
    common::Refusal unavailable;    // a server that could not be reached or used: why, for the user
    bool needsPassword = false;     // the server asked for a password that ~/.pgpass does not hold
};

struct RegisterSave {
    common::Refusal failure;  // the cause and the place, for the user
    RegisterData stored;      // on success: the register as now stored, other copies' changes included
    // The server refused the removals or the password (the connection's role
    // may not make them): retrying cannot help. `stored` holds the register
    // as it stands; new records were stored or queued all the same.
    bool refused = false;
};

class RegisterBackend {
public:
    virtual ~RegisterBackend() = default;

    virtual RegisterLoad load() = 0;
    // Applies `changes` to the stored register under a lock and stores the result.
    virtual RegisterSave saveMerged(const RegisterChanges &changes) = 0;
    // Where the records are, in words a user can follow.
    virtual QString location() const = 0;
    // Where the records stored so far really are, in words; empty when no
    // record was stored anywhere yet.
    virtual QString storedRecordsPlace() const { return location(); }
    // Lines for the register panel: where the records are when that is not
    // the usual place, what waits to be delivered.
    virtual QStringList notes() const { return {}; }
    // A class register: records carry their station's name.
    virtual bool keepsStations() const { return false; }
    // Records made here that wait to be delivered.
    virtual int waitingCount() const { return 0; }
    // False while the stored password item could not be read (a server away).
    virtual bool passwordKnown() const { return true; }
    // The server's password typed by the user, kept in memory only.
    virtual void setServerPassword(const QString &) {}
};

}  // namespace korvel
