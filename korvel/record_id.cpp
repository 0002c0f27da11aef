/*
 * Makes, checks and assigns record ids, and gives the station name. newRecordId takes a random
 * UUID, overwrites its first six bytes with the time in big-endian order, and then sets the
 * version and variant bits. stampRecord fills in only an id that is malformed or a station that is
 * empty.
 */
#include "korvel/record_id.h"

#include "common/settings.h"
#include "korvel/register.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

namespace korvel {

QString newRecordId(qint64 unixMs)
{
    QByteArray bytes = QUuid::createUuid().toRfc4122();  // 122 random bits
    // Byte 0 gets the highest of the 48 time bits: the shift is 40 for i = 0 and 0 for i = 5.
    for (int i = 0; i < 6; ++i)
        bytes[i] = char((unixMs >> (8 * (5 - i))) & 0xff);
    bytes[6] = char((bytes[6] & 0x0f) | 0x70);  // version 7
    bytes[8] = char((bytes[8] & 0x3f) | 0x80);  // RFC 4122 variant
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces);
}

QString newRecordId() { return newRecordId(QDateTime::currentMSecsSinceEpoch()); }

bool isRecordId(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    // Only lowercase hex in the 8-4-4-4-12 form passes; uppercase or braced text fails, so such an
    // id is replaced by stampRecord.
    return form.match(text).hasMatch();
}

void stampRecord(RecordFields &record, const QString &station)
{
    if (!isRecordId(record[RecordId]))
        record[RecordId] = newRecordId();
    if (record[RecordStation].isEmpty())
        record[RecordStation] = station;
}

QString stationName()
{
    const QString chosen = common::appSettings()->value(QStringLiteral("register/station")).toString().trimmed();
    // Both names are trimmed and then cut to 64 characters.
    if (!chosen.isEmpty())
        return chosen.left(64);
    const QString host = QSysInfo::machineHostName().trimmed();
    return host.isEmpty() ? QStringLiteral("станция") : host.left(64);
}

}  // namespace korvel
