#pragma once

#include "korvel/state.h"

#include <QString>

// Ids a station gives its records for the class register: UUIDs of version 7,
// whose first 48 bits are the Unix time in milliseconds, so that ordering by
// id orders by the time the record was made; the other 74 bits are random.
namespace korvel {

QString newRecordId();
QString newRecordId(qint64 unixMs);
bool isRecordId(const QString &text);

// Gives a record its id and station once; a record that has an id keeps it,
// so a record handed over twice is the same record.
void stampRecord(RecordFields &record, const QString &station);

// The station's name: the setting register/station, or the computer's name.
QString stationName();

}  // namespace korvel
