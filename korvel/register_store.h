#pragma once

#include "korvel/password.h"
#include "korvel/register_backend.h"
#include "korvel/state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QFileInfo;

// The register kept in the results file ITOG.
namespace korvel {

inline const QString kResultsFileName = QStringLiteral("ITOG");

// A results file of 10^6 records is about 100 MB; past this it is opened read-only.
inline constexpr qint64 kDefaultReadLimitBytes = 256LL * 1024 * 1024;

// Keeps the results file in the program's folder, or in the user's
// application-data folder when the program's folder or the file there cannot
// be written. Every save locks the file (ITOG.lock beside it), re-reads it,
// applies this copy's changes and replaces it atomically.
class RegisterStore : public RegisterBackend {
public:
    // `fallbackFolder` empty: the user's application-data folder. A clear
    // password of an older file becomes a hash item of `upgradeIterations`.
    explicit RegisterStore(const QString &programFolder, const QString &fallbackFolder = QString(),
                           int upgradeIterations = kPasswordIterations);

    // The file that saves write.
    QString filePath() const;
    bool usesFallbackFolder() const { return m_usesFallback; }
    QString location() const override;
    QString storedRecordsPlace() const override;
    QStringList notes() const override;

    // Whether a results file that is there may be written: the system's
    // answer. Tests stand in for a read-only file, which root writes all the
    // same unless it is immutable.
    static std::function<bool(const QFileInfo &file)> fileWritable;

    // A file larger than this is read only up to it and never written.
    void setReadLimit(qint64 bytes) { m_readLimit = bytes; }

    // Reads the register. In the fallback folder a file not written there yet
    // is read from the program's folder, so the instructor's register and
    // password carry over.
    RegisterLoad load() override;

    // The first save after a damaged file was read keeps a copy of that file
    // beside the new one (with its password hashed, readable by the owner only).
    RegisterSave saveMerged(const RegisterChanges &changes) override;

    // Where the copy of the damaged file went, empty when none was made.
    QString damagedCopyPath() const { return m_damagedCopyPath; }
    // The encoding of the file read; a new file is UTF-8.
    FileEncoding encoding() const { return m_encoding; }

private:
    struct Stored {
        RegisterData data;
        common::Refusal failure;
    };
    Stored readForMerge();
    common::Refusal keepDamagedCopy(const QByteArray &bytes, const QString &passwordItem);
    common::Refusal moveAside(const QString &path);
    QString upgradedPassword(const QString &item);
    common::Refusal writeFile(const QByteArray &bytes);
    RegisterSave saveHere(const RegisterChanges &changes);
    void moveToFallback(const QString &why);

    QString m_programFolder;
    QString m_fallbackFolder;  // empty: the user's application-data folder
    QString m_folder;
    QString m_movedBecause;  // why a failed write moved the register to the fallback folder
    bool m_usesFallback = false;
    int m_upgradeIterations;
    qint64 m_readLimit = kDefaultReadLimitBytes;
    QString m_readOnlyReason;
    bool m_moveAsidePending = false;  // a file that is there but cannot be read
    QByteArray m_pendingCopy;         // a damaged file read, not yet copied aside
    QString m_damagedCopyPath;
    FileEncoding m_encoding = FileEncoding::Utf8;
    QByteArray m_lastBytes;                // the file as this copy last read or wrote it
    RegisterData m_lastData;               // and what it holds
    QString m_lastPlain, m_lastPlainHash;  // a clear password already hashed once
};

// Reads the register into the window state: the records, registerCount and
// the password item. Returns what load() found.
RegisterLoad PickUpSave(State &state, RegisterBackend &backend);

// Puts a stored register into the window state; a control run under way keeps
// the row counted for its record.
void takeRegister(State &state, const RegisterData &data);

}  // namespace korvel
