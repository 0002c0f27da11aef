#pragma once

#include "common/notice.h"
#include "korvel/state.h"

#include <QString>
#include <optional>

// The results register in the window state: row 0 of registerTable holds the
// count and the password item, rows 1..registerCount the records, newest first.
// Unlike a fixed table the register grows: no record is ever dropped.
namespace korvel {

// Columns of a record (RecordFields indices).
enum RecordField : int {
    RecordId = 0,     // a class register's record id, made by the station (time-ordered UUID)
    RecordDate = 1,   // start date, system short date format
    RecordTime = 2,   // start time of day, system time format
    RecordName = 3,   // surname and initials as typed
    RecordGroup = 4,  // study group as typed
    RecordGrade = 5,  // "1".."5", "0" for a stopped run
    RecordAttempts = 6,
    RecordElapsed = 7,  // as shown in the elapsed-time box
    RecordNote = 8,  // "-", "Взрыв!", "Много попыток", "Превышено время", "Отказ"
    RecordStation = 9,  // the station of a class register's record
    // The file's line as read (bytes held one per character) when it could not
    // be decoded cleanly: written back byte for byte, never re-encoded.
    RecordRawLine = 10,
};
inline constexpr int kRecordFieldCount = 8;

// Heading of the register list, aligned with registerListLine().
extern const QString kRegisterHeading;

// One line of the register list: the fields written over 90 spaces at their
// columns; a later field covers an earlier one, nothing runs past the end.
QString registerListLine(const RecordFields &record);

// Inserts currentRecord as row 1. registerCount already counts it (it was
// raised when the run started); the rows below move down by one.
void FixRes(State &state);

// Removes the record at selectedRow; a row outside 1..registerCount is left
// alone and false returned.
bool DeleteSelectedRow(State &state);

// The record at a 1-based row, nullptr outside 1..registerCount.
const RecordFields *recordAt(const State &state, int row);

// Longest name and group a record keeps: what the register's columns show.
inline constexpr int kMaxNameLength = 40;
inline constexpr int kMaxGroupLength = 12;

// Empties the register.
void ClearRegister(State &state);

// A double quote cannot be stored in the results file (items are quoted with
// nothing escaped), and a name or group longer than its column would run into
// the next one: refuse such a name or group before a run starts.
std::optional<common::Notice> traineeDataRefusal(const QString &name, const QString &group);

}  // namespace korvel
