/*
 * Sets up and fills two Qt item views: a flat register list whose columns come from the
 * kListColumns table, and an attempts table with an attempt column followed by ten regulator
 * columns. Each view has a prepare call that fixes its headings, widths and behaviour, and it must
 * run before that view's fill call, which rebuilds the rows. addStationColumn extends a prepared
 * register list by one column. fillRegisterList checks the column count to decide whether to add
 * each record's station, so the cells stay in step with the headings.
 */
#include "korvel/window_tables.h"

#include "korvel/register.h"
#include "korvel/scoring.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTreeWidget>

namespace korvel {

namespace {

// One register column: its heading, the index of the record field it shows, and how many
// characters wide it is sized.
struct ListColumn {
    const char16_t *heading;
    int field;       // RecordField
    int widthChars;  // characters the column shows in full
};

// Array order is the logical column order. fillRegisterList reads the fields in this same order,
// so headings and cells stay aligned.
const ListColumn kListColumns[] = {
    {u"Дата", RecordDate, 10},
    {u"Начало", RecordTime, 8},
    {u"Фамилия И.О.", RecordName, kMaxNameLength},
    {u"Группа", RecordGroup, kMaxGroupLength},
    {u"Балл", RecordGrade, 4},
    {u"Попытки", RecordAttempts, 7},
    {u"Время", RecordElapsed, 8},
    {u"Примечания", RecordNote, 15},
};

}  // namespace

void prepareRegisterList(QTreeWidget *list)
{
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setColumnCount(int(std::size(kListColumns)));
    QStringList headings;
    for (const ListColumn &column : kListColumns)
        headings << QString::fromUtf16(column.heading);
    list->setHeaderLabels(headings);
    const QFontMetrics metrics(list->font());
    const QFontMetrics headingMetrics(list->header()->font());
    for (int c = 0; c < int(std::size(kListColumns)); ++c) {
        // Width is the larger of widthChars wide letters and the heading's width, plus three
        // average characters of padding. For example, the date column fits ten wide letters unless
        // its heading is wider.
        const int text = metrics.horizontalAdvance(QString(kListColumns[c].widthChars, u'Ж'));
        const int heading = headingMetrics.horizontalAdvance(headings[c]);
        list->setColumnWidth(c, std::max(text, heading) + 3 * metrics.averageCharWidth());
    }
    list->header()->setStretchLastSection(true);
}

void fillRegisterList(QTreeWidget *list, const State &state)
{
    // Refilling keeps the picked row: no signal of the list's own clearing.
    const QSignalBlocker quiet(list);
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(std::max(0, state.records.count));
    // Records are fetched from row 1 until recordAt returns null. The reserve above clamps a
    // negative count to zero.
    for (int row = 1; const RecordFields *record = recordAt(state.records, row); ++row) {
        QStringList fields;
        for (const ListColumn &column : kListColumns)
            fields << (*record)[std::size_t(column.field)];
        // A column count above the table's size means addStationColumn has run, so the station
        // value goes last, matching that column's logical index.
        if (list->columnCount() > int(std::size(kListColumns)))
            fields << (*record)[RecordStation];
        items.append(new QTreeWidgetItem(fields));
    }
    list->addTopLevelItems(items);
}

void addStationColumn(QTreeWidget *list)
{
    const int column = int(std::size(kListColumns));
    // Returning when the column already exists lets the call repeat without adding a second
    // station column.
    if (list->columnCount() > column)
        return;
    QTreeWidgetItem *heading = list->headerItem();
    list->setColumnCount(column + 1);
    heading->setText(column, QStringLiteral("Станция"));
    const QFontMetrics metrics(list->font());
    // Only the header's visual order changes below. The logical index stays last, so
    // fillRegisterList can keep appending the station value at the end of each row.
    list->setColumnWidth(column, metrics.horizontalAdvance(QString(12, u'Ж')) + 3 * metrics.averageCharWidth());
    // Shown after the time of the run: when, where, who.
    list->header()->moveSection(column, 2);
    // The notes, now not last, keep the width of their longest text.
    list->setColumnWidth(column - 1, metrics.horizontalAdvance(QString(15, u'Ж')) + 3 * metrics.averageCharWidth());
}

void prepareAttemptsTable(QTableWidget *table)
{
    QStringList headings{QStringLiteral("Попытка")};
    for (int regulator = 1; regulator <= 10; ++regulator)
        headings << QString::number(regulator);
    table->setColumnCount(int(headings.size()));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A read-only table: Tab leaves it rather than walking its cells.
    table->setTabKeyNavigation(false);
    // An always-shown bar keeps the stretched columns from narrowing when the rows first overflow
    // the view.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void fillAttemptsTable(QTableWidget *table, const std::vector<RegulatorRow> &attemptTable)
{
    const QList<AttemptLine> attempts = recordedAttempts(attemptTable);
    table->clearContents();
    table->setRowCount(int(attempts.size()));
    for (int row = 0; row < int(attempts.size()); ++row) {
        QStringList cells{attempts[row].attempt};
        // A row's cells are the attempt label followed by its positions, laid out left to right
        // from column 0.
        cells += attempts[row].positions;
        for (int column = 0; column < int(cells.size()); ++column) {
            auto *item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, column, item);
        }
    }
}

}  // namespace korvel
