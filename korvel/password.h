#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The instructor password is kept only as a salted, slow hash item:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>"
// The item has no comma and no double quote, so it travels as one text item
// of the results file.
namespace korvel {

// Work factor of new items: the current OWASP figure for PBKDF2-HMAC-SHA256.
// A check takes a second or so; the window runs it off its own thread.
inline constexpr int kPasswordIterations = 600000;
// Items claiming more work than this are treated as damaged: checking them
// would freeze the window.
inline constexpr int kMaxPasswordIterations = 2000000;

// PBKDF2 with HMAC-SHA-256 (RFC 8018), keyLength bytes of derived key.
QByteArray pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations, int keyLength);

// The item of a register that never had a password: the first password is
// chosen without an alarm. An empty item is a password removed (or a register
// of an older version), which is said before a new one is chosen. Older
// versions read this item as a damaged hash and ask for a new password.
inline const QString kNoPasswordYetItem = QStringLiteral("pbkdf2-sha256$none");

enum class PasswordItemKind {
    None,     // empty: removed, or a register of an older version
    NotYet,   // kNoPasswordYetItem: no password chosen yet
    Hash,     // a well-formed hash item
    Plain,    // a clear password from a file of the older format
    Damaged,  // looks like a hash item but cannot be used
};
PasswordItemKind passwordItemKind(const QString &item);
// The work factor of a hash item, 0 for any other item.
int passwordItemIterations(const QString &item);

// A new hash item for `password` with a fresh random salt.
QString hashPasswordItem(const QString &password, int iterations = kPasswordIterations);
// The same with a given salt (for reproducible items).
QString hashPasswordItem(const QString &password, const QByteArray &salt, int iterations);

// True only when `item` is a well-formed hash item and `typed` hashes to it.
// A plain, empty or damaged item never matches: callers upgrade plain items first.
bool passwordMatches(const QString &item, const QString &typed);

// The item to keep in memory and in the file: a plain password becomes a hash
// item, every other item stays as it is.
QString upgradedPasswordItem(const QString &item, int iterations = kPasswordIterations);

}  // namespace korvel
