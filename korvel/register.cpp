#include "korvel/register.h"

namespace korvel {

const QString kRegisterHeading = QStringLiteral(
                                     "Дата и время теста       Фамилия                                  Группа") +
                                 QStringLiteral("     Балл Попытки    Время      Примечания");

namespace {

constexpr int kListLineLength = 90;
// Rows the table always has: row 0 and the 100 record rows of the classic register.
constexpr std::size_t kMinimumRows = 101;

// Writes `text` over `line` from a 1-based position, never lengthening it.
void writeOver(QString &line, int position, const QString &text)
{
    const qsizetype start = position - 1;
    const qsizetype length = std::min<qsizetype>(text.size(), line.size() - start);
    if (length > 0)
        line.replace(start, length, text.left(length));
}

// Rows 0..registerCount plus at least one empty row after the last record.
void keepRowsFor(State &state)
{
    const std::size_t needed = std::max<std::size_t>(kMinimumRows, std::size_t(std::max(state.registerCount, 0)) + 2);
    if (state.registerTable.size() < needed)
        state.registerTable.resize(needed);
}

}  // namespace

QString registerListLine(const RecordFields &record)
{
    QString line(kListLineLength, u' ');
    writeOver(line, 1, record[RecordDate]);
    writeOver(line, 12, record[RecordTime].left(5));
    writeOver(line, 19, record[RecordName].left(20));
    writeOver(line, 40, record[RecordGroup]);
    writeOver(line, 48, record[RecordGrade]);
    writeOver(line, 53, record[RecordAttempts]);
    writeOver(line, 58, record[RecordElapsed]);
    writeOver(line, 67, record[RecordNote]);
    return line;
}

void FixRes(State &state)
{
    if (state.registerCount < 1)
        state.registerCount = 1;
    keepRowsFor(state);
    state.registerTable[0][0] = QString::number(state.registerCount);
    for (int i = state.registerCount; i >= 2; --i)
        state.registerTable[i] = state.registerTable[i - 1];
    state.registerTable[1] = RecordFields{};
    for (int c = RecordDate; c <= RecordNote; ++c)
        state.registerTable[1][c] = state.currentRecord[c];
}

bool DeleteSelectedRow(State &state)
{
    keepRowsFor(state);
    const int row = state.selectedRow;
    if (row < 1 || row > state.registerCount || std::size_t(row) >= state.registerTable.size())
        return false;
    // The rows below move up; the last record's row becomes empty.
    for (int i = row; i < state.registerCount; ++i)
        state.registerTable[i] = state.registerTable[i + 1];
    state.registerTable[state.registerCount] = RecordFields{};
    state.registerCount -= 1;
    state.registerTable[0][0] = QString::number(state.registerCount);
    return true;
}

const RecordFields *recordAt(const State &state, int row)
{
    if (row < 1 || row > state.registerCount || std::size_t(row) >= state.registerTable.size())
        return nullptr;
    return &state.registerTable[std::size_t(row)];
}

void ClearRegister(State &state)
{
    for (std::size_t i = 1; i < state.registerTable.size(); ++i)
        state.registerTable[i] = RecordFields{};
    state.registerTable[0][0] = QStringLiteral("0");
    state.registerCount = 0;
}

std::optional<common::Notice> traineeDataRefusal(const QString &name, const QString &group)
{
    const QString title = QStringLiteral("Внимание!");
    const struct {
        const QString &text;
        QString field;
        int maxLength;
    } fields[] = {{name, QStringLiteral("Фамилия И.О."), kMaxNameLength},
                  {group, QStringLiteral("Группа"), kMaxGroupLength}};
    for (const auto &f : fields) {
        if (f.text.contains(u'"'))
            return common::Notice{QStringLiteral("Символ \" (двойная кавычка) в поле «%1» не может быть сохранён "
                                                 "в файле результатов. Уберите его.")
                                      .arg(f.field),
                                  title};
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
