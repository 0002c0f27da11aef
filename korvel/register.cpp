/*
 * Keeps the results register's table in a ResultsRegister: row 0 carries the record count in its
 * first field, and rows 1..count hold the records with the newest in row 1. A control run goes
 * through beginRunRecord, which raises the count at once, then finishRunRecord or stopRunRecord to
 * fill the current record, then insertCurrentRecord, which puts that record in row 1 and moves the
 * older rows down. Deleting and clearing move rows up or empty them and hand back what they
 * removed, and recordAt is the bounds check that deletionRefusal and clearRegister share.
 * registerListLine and traineeDataRefusal format a row for the list and vet a trainee's name and
 * group before a run.
 */
#include "korvel/register.h"

namespace korvel {

const QString kRegisterHeading = QStringLiteral(
                                     "Дата и время теста       Фамилия                                  Группа") +
                                 QStringLiteral("     Балл Попытки    Время      Примечания");

namespace {

// Length of every list line: the last field, the note at column 67, gets at most 24 characters.
constexpr int kListLineLength = 90;
// Rows the table always has: row 0 and the 100 record rows of the classic register.
constexpr std::size_t kMinimumRows = 101;

// Writes `text` over `line` from a 1-based position, never lengthening it.
void writeOver(QString &line, int position, const QString &text)
{
    // Example: on a 90-character line, position 67 gives start 66 and copies at most 24
    // characters, so a longer note is cut rather than growing the line; a position past the end
    // gives a length of zero or less and writes nothing.
    const qsizetype start = position - 1;
    const qsizetype length = std::min<qsizetype>(text.size(), line.size() - start);
    if (length > 0)
        line.replace(start, length, text.left(length));
}

// Rows 0..count plus at least one empty row after the last record.
void keepRowsFor(ResultsRegister &reg)
{
    // Example: count 150 needs 152 rows, which are row 0, the records 1..150 and one empty row
    // after them; a count of 5 still gets 101 rows, and a negative count is taken as 0.
    const std::size_t needed = std::max<std::size_t>(kMinimumRows, std::size_t(std::max(reg.count, 0)) + 2);
    if (reg.table.size() < needed)
        reg.table.resize(needed);
}

}  // namespace

QString registerListLine(const RecordFields &record)
{
    QString line(kListLineLength, u' ');
    // Fields are written in column order, so a field longer than its room is covered by the next
    // one: a group longer than eight characters reaches column 48, where the grade is written over
    // it.
    writeOver(line, 1, record[RecordDate]);
    // Only the first five characters of the time are shown, ending before the name at column 19.
    writeOver(line, 12, record[RecordTime].left(5));
    writeOver(line, 19, record[RecordName].left(20));
    writeOver(line, 40, record[RecordGroup]);
    writeOver(line, 48, record[RecordGrade]);
    writeOver(line, 53, record[RecordAttempts]);
    writeOver(line, 58, record[RecordElapsed]);
    writeOver(line, 67, record[RecordNote]);
    return line;
}

void beginRunRecord(ResultsRegister &reg, const QString &date, const QString &time, const QString &name,
                    const QString &group)
{
    reg.currentRecord[RecordDate] = date;
    reg.currentRecord[RecordTime] = time;
    // Stored as checked: the length limits hold for the trimmed text.
    reg.currentRecord[RecordName] = name.trimmed();
    reg.currentRecord[RecordGroup] = group.trimmed();
    // The count is raised now, before the record is stored, so that row 1 is reserved for the run;
    // insertRecord relies on this, and recordsHeld takes the row back out while the run is active.
    reg.count += 1;
}

void finishRunRecord(ResultsRegister &reg, const QString &grade, int attempts, const QString &elapsed,
                     const QString &note)
{
    reg.currentRecord[RecordGrade] = grade;
    reg.currentRecord[RecordAttempts] = QString::number(attempts);
    reg.currentRecord[RecordElapsed] = elapsed;
    reg.currentRecord[RecordNote] = note;
}

void stopRunRecord(ResultsRegister &reg, bool regulating, int attempts, const QString &elapsed)
{
    // The grade is always "0" and the note a refusal; when regulating is false the record gets 0
    // attempts and the zero time instead of the values passed in.
    finishRunRecord(reg, QStringLiteral("0"), regulating ? attempts : 0,
                    regulating ? elapsed : QStringLiteral("0.00.00"), QStringLiteral("Отказ"));
}

RecordFields currentRunRecord(const ResultsRegister &reg)
{
    // Only date through note are copied, so the id, station and raw-line fields of the result stay
    // empty.
    RecordFields record;
    for (int c = RecordDate; c <= RecordNote; ++c)
        record[std::size_t(c)] = reg.currentRecord[std::size_t(c)];
    return record;
}

void insertRecord(ResultsRegister &reg, const RecordFields &record)
{
    // A count below 1 would leave no row for the record, so it is raised to one.
    if (reg.count < 1)
        reg.count = 1;
    keepRowsFor(reg);
    reg.table[0][0] = QString::number(reg.count);
    // Example: with count 3, row 2 is copied to row 3 and then row 1 to row 2, leaving row 1 free;
    // walking up from the bottom copies each row before it is overwritten.
    for (int i = reg.count; i >= 2; --i)
        reg.table[i] = reg.table[i - 1];
    reg.table[1] = record;
}

bool replaceRecord(ResultsRegister &reg, const RecordFields &old, const RecordFields &record)
{
    // Rows are matched on every field, and only the first equal row is replaced.
    for (int row = 1; row <= reg.count && std::size_t(row) < reg.table.size(); ++row) {
        if (reg.table[std::size_t(row)] == old) {
            reg.table[std::size_t(row)] = record;
            return true;
        }
    }
    return false;
}

void insertCurrentRecord(ResultsRegister &reg) { insertRecord(reg, currentRunRecord(reg)); }

void selectRecord(ResultsRegister &reg, int row) { reg.selectedRow = qint16(row); }

common::Refusal deletionRefusal(const ResultsRegister &reg)
{
    // A picked row counts only while it lies within 1..count, so a selection left over after the
    // rows changed is refused the same way as no selection.
    if (recordAt(reg, reg.selectedRow))
        return std::nullopt;
    return common::Notice{QStringLiteral("Выберите запись в списке, затем нажмите «Удалить»."),
                          QStringLiteral("ИТОГИ")};
}

QString deletionQuestion(const RecordFields &record)
{
    return QStringLiteral("Удалить запись: %1, %2?").arg(record[RecordName], record[RecordGroup]);
}

std::optional<RecordFields> deleteSelectedRecord(ResultsRegister &reg)
{
    keepRowsFor(reg);
    const int row = reg.selectedRow;
    if (row < 1 || row > reg.count || std::size_t(row) >= reg.table.size())
        return std::nullopt;
    // Example: with count 3 and row 2, row 3 moves to row 2, row 3 is emptied and the count drops
    // to 2, which row 0 then shows.
    RecordFields removed = reg.table[std::size_t(row)];
    // The rows below move up; the last record's row becomes empty.
    for (int i = row; i < reg.count; ++i)
        reg.table[i] = reg.table[i + 1];
    reg.table[reg.count] = RecordFields{};
    reg.count -= 1;
    reg.table[0][0] = QString::number(reg.count);
    return removed;
}

const RecordFields *recordAt(const ResultsRegister &reg, int row)
{
    if (row < 1 || row > reg.count || std::size_t(row) >= reg.table.size())
        return nullptr;
    return &reg.table[std::size_t(row)];
}

// While a control run is under way, beginRunRecord has already counted its row, so one is taken
// off.
int recordsHeld(const ResultsRegister &reg, bool runActive) { return runActive ? reg.count - 1 : reg.count; }

QString recordCountText(int count, int waiting)
{
    // A negative count shows as 0, and the queue part appears only when records are waiting.
    QString text = QStringLiteral("Записей: %1").arg(std::max(0, count));
    if (waiting > 0)
        text += QStringLiteral("; в очереди: %1").arg(waiting);
    return text;
}

QList<RecordFields> clearRegister(ResultsRegister &reg)
{
    QList<RecordFields> removed;
    // recordAt stops the walk at the first row outside 1..count, so the list is rows 1..count in
    // order, newest first.
    for (int row = 1; const RecordFields *record = recordAt(reg, row); ++row)
        removed.append(*record);
    // Every row past 0 is emptied, not only rows 1..count, so no stale row is left beyond the
    // count.
    for (std::size_t i = 1; i < reg.table.size(); ++i)
        reg.table[i] = RecordFields{};
    reg.table[0][0] = QStringLiteral("0");
    reg.count = 0;
    reg.selectedRow = 0;
    return removed;
}

QString clearingQuestion(int count) { return QStringLiteral("Удалить все %1 записей?").arg(count); }

common::Refusal traineeDataRefusal(const QString &name, const QString &group)
{
    const QString title = QStringLiteral("Внимание!");
    const struct {
        const QString &text;
        QString field;
        int maxLength;
    } fields[] = {{name, QStringLiteral("Фамилия И.О."), kMaxNameLength},
                  {group, QStringLiteral("Группа"), kMaxGroupLength}};
    for (const auto &f : fields) {
        // The name is checked before the group and the quote before the length, so only the first
        // problem found is reported.
        if (f.text.contains(u'"'))
            return common::Notice{QStringLiteral("Символ \" (двойная кавычка) в поле «%1» не может быть сохранён "
                                                 "в файле результатов. Уберите его.")
                                      .arg(f.field),
                                  title};
        // The length is measured after trimming, which is the text beginRunRecord stores.
        if (f.text.trimmed().size() > f.maxLength)
            return common::Notice{QStringLiteral("Поле «%1» длиннее %2 знаков (в нём %3): "
                                                 "сократите его, иначе оно не поместится в журнал.")
                                      .arg(f.field)
                                      .arg(f.maxLength)
                                      .arg(f.text.trimmed().size()),
                                  title};
    }
    return std::nullopt;
}

}  // namespace korvel
