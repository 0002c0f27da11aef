#pragma once

#include "common/notice.h"
#include "korvel/state.h"

#include <QList>
#include <QString>
#include <optional>

// The results register's bookkeeping (ResultsRegister in state.h): row 0 of
// its table holds the count and the password item, rows 1..count the records,
// newest first. Unlike a fixed table the register grows: no record is ever
// dropped. The instructor's panel only shows the register and forwards the
// presses here; each change comes back as the records to store.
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

// «Пуск !» of a control run: the trainee (name and group trimmed) and the
// start go into the current record, and the register counts a row for it.
void beginRunRecord(ResultsRegister &reg, const QString &date, const QString &time, const QString &name,
                    const QString &group);
// The end of the run in the current record: its grade ("0" for a stopped
// run), attempts, elapsed time and note.
void finishRunRecord(ResultsRegister &reg, const QString &grade, int attempts, const QString &elapsed,
                     const QString &note);
// «Останов» of a control run before its end: a refusal. Stopped before the
// disturbance it has no attempt and no time yet.
void stopRunRecord(ResultsRegister &reg, bool regulating, int attempts, const QString &elapsed);
// Puts `record` in the row that holds `old`; false when no row holds it.
bool replaceRecord(ResultsRegister &reg, const RecordFields &old, const RecordFields &record);
// The fields of the current record that a stored record keeps (date to note).
RecordFields currentRunRecord(const ResultsRegister &reg);

// Inserts `record` as row 1. The count already holds it (it was raised when
// the run started); the rows below move down by one.
void insertRecord(ResultsRegister &reg, const RecordFields &record);
// The same for the current record.
void insertCurrentRecord(ResultsRegister &reg);

// Picks a 1-based row of the list (0: none).
void selectRecord(ResultsRegister &reg, int row);
// «Удалить» with no record picked.
common::Refusal deletionRefusal(const ResultsRegister &reg);
// The question naming the picked record.
QString deletionQuestion(const RecordFields &record);
// Removes the record at the picked row and hands it back; a row outside
// 1..count is left alone and nothing handed back.
std::optional<RecordFields> deleteSelectedRecord(ResultsRegister &reg);

// The record at a 1-based row, nullptr outside 1..count.
const RecordFields *recordAt(const ResultsRegister &reg, int row);

// The records stored, without a row reserved for a control run under way.
int recordsHeld(const ResultsRegister &reg, bool runActive);
// Label21: "Записей: 3", and the records waiting for the server.
QString recordCountText(int count, int waiting);

// Longest name and group a record keeps: what the register's columns show.
inline constexpr int kMaxNameLength = 40;
inline constexpr int kMaxGroupLength = 12;

// Empties the register; hands back the records removed, newest first.
QList<RecordFields> clearRegister(ResultsRegister &reg);
// «Очистить»: the question with the number of records.
QString clearingQuestion(int count);

// A double quote cannot be stored in the results file (items are quoted with
// nothing escaped), and a name or group longer than its column would run into
// the next one: refuse such a name or group before a run starts.
common::Refusal traineeDataRefusal(const QString &name, const QString &group);

}  // namespace korvel
