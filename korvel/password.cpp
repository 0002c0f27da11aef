/*
 * Implements the instructor password item: PBKDF2-HMAC-SHA256 over the UTF-8 password, stored as
 * prefix, iteration count, base64 salt and base64 key joined by dollar signs. parseHashItem is the
 * single way items are read: kind, iteration count and matching all go through it, so an item it
 * rejects is never checked. New items get 16 random salt bytes and a 32-byte key. A match
 * recomputes the key with the stored salt and count and compares it without an early exit.
 */
#include "korvel/password.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>
#include <QtEndian>
#include <optional>

namespace korvel {

namespace {

const QString kHashPrefix = QStringLiteral("pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

struct HashItem {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<HashItem> parseHashItem(const QString &item)
{
    if (!item.startsWith(kHashPrefix))
        return std::nullopt;
    const QStringList parts = item.mid(kHashPrefix.size()).split(u'$');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok = false;
    HashItem hash;
    hash.iterations = parts[0].toInt(&ok);
    // Text that is not a number, or a count outside 1..kMaxPasswordIterations, rejects the item.
    if (!ok || hash.iterations < 1 || hash.iterations > kMaxPasswordIterations)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts[1].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto key = QByteArray::fromBase64Encoding(parts[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Any base64 error, an empty salt or a key other than 32 bytes rejects the item; the salt may
    // have any non-zero length.
    if (!salt || !key || salt.decoded.isEmpty() || key.decoded.size() != kKeyBytes)
        return std::nullopt;
    hash.salt = salt.decoded;
    hash.key = key.decoded;
    return hash;
}

// Compares without an early exit, so the time taken says nothing about where
// two keys differ.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

}  // namespace

QByteArray pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations, int keyLength)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toByteArray());
    QByteArray derived;
    // Each 32-byte HMAC output is one block, so a 32-byte key needs one block; e.g. 40 bytes need
    // two, and the second is cut to 8 bytes.
    for (quint32 block = 1; derived.size() < keyLength; ++block) {
        char counter[4];
        // The block index, starting at 1, is appended to the salt as four big-endian bytes.
        qToBigEndian(block, counter);
        mac.reset();
        mac.addData(salt.data(), salt.size());
        mac.addData(counter, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Each further round hashes the previous round's output and XORs it into the block, so one
        // block costs iterations HMAC computations.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived += t;
    }
    derived.truncate(keyLength);
    return derived;
}

PasswordItemKind passwordItemKind(const QString &item)
{
    if (item.isEmpty())
        return PasswordItemKind::None;
    // The not-yet item is tested before the prefix because it begins with the same prefix and
    // would otherwise be parsed as damaged.
    if (item == kNoPasswordYetItem)
        return PasswordItemKind::NotYet;
    // Any other text without the prefix counts as a clear password.
    if (!item.startsWith(kHashPrefix))
        return PasswordItemKind::Plain;
    return parseHashItem(item) ? PasswordItemKind::Hash : PasswordItemKind::Damaged;
}

int passwordItemIterations(const QString &item)
{
    const auto hash = parseHashItem(item);
    return hash ? hash->iterations : 0;
}

QString hashPasswordItem(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray key = pbkdf2Sha256(password.toUtf8(), salt, iterations, kKeyBytes);
    return kHashPrefix + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(key.toBase64());
}

QString hashPasswordItem(const QString &password, int iterations)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Each salt byte is drawn from the system generator in 0..255.
    for (char &byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    return hashPasswordItem(password, salt, iterations);
}

bool passwordMatches(const QString &item, const QString &typed)
{
    const auto hash = parseHashItem(item);
    if (!hash)
        return false;
    return sameBytes(pbkdf2Sha256(typed.toUtf8(), hash->salt, hash->iterations, kKeyBytes), hash->key);
}

QString upgradedPasswordItem(const QString &item, int iterations)
{
    // Only Plain items are hashed; Hash, NotYet, None and Damaged items come back unchanged.
    return passwordItemKind(item) == PasswordItemKind::Plain ? hashPasswordItem(item, iterations) : item;
}

}  // namespace korvel
