#pragma once

#include "korvel/password.h"
#include "korvel/register_format.h"
#include "korvel/state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Where the results file lives and how it is read and written.
namespace korvel {

inline const QString kResultsFileName = QStringLiteral("ITOG");

struct RegisterLoad {
    RegisterData data;      // the password item is already upgraded to a hash item
    QStringList problems;   // what was wrong with the file; empty for a sound or missing file
    bool fileFound = false;
    QString readPath;       // the file read, empty when there was none
};

// Keeps the results file in the program's folder, or in the user's
// application-data folder when the program's folder cannot be written.
class RegisterStore {
public:
    // `fallbackFolder` empty: the user's application-data folder.
    explicit RegisterStore(const QString &programFolder, const QString &fallbackFolder = QString());

    // The file that save() writes.
    QString filePath() const;
    bool usesFallbackFolder() const { return m_usesFallback; }

    // Reads the register; a clear password of an older file is turned into a
    // hash item of `upgradeIterations`. In the fallback folder a file not written there yet
    // is read from the program's folder, so the instructor's register and
    // password carry over.
    RegisterLoad load(int upgradeIterations = kPasswordIterations);

    // Replaces the file atomically (a temporary file renamed over the old one).
    // The first write after a damaged file was read first keeps a copy of that
    // file beside the new one. Returns an empty text on success, otherwise a
    // message naming the path and the reason.
    QString save(const RegisterData &data);

    // Where the copy of the damaged file went, empty when none was made.
    QString damagedCopyPath() const { return m_damagedCopyPath; }
    // The encoding of the file read; a new file is UTF-8.
    FileEncoding encoding() const { return m_encoding; }

private:
    QString keepDamagedCopy();

    QString m_programFolder;
    QString m_folder;
    bool m_usesFallback = false;
    bool m_copyPending = false;
    QByteArray m_damagedBytes;   // the damaged file as read
    QString m_unreadablePath;    // a file that exists but could not be read
    QString m_damagedCopyPath;
    FileEncoding m_encoding = FileEncoding::Utf8;
};

// Reads the results file into the register of the window state: the records,
// registerCount and the password item. Returns what load() found.
RegisterLoad PickUpSave(State &state, RegisterStore &store, int upgradeIterations = kPasswordIterations);

// Writes records 1..registerCount and the password item, in the encoding the
// file was read in. Empty text on success, otherwise the message to show.
QString GoSave(const State &state, RegisterStore &store);

}  // namespace korvel
