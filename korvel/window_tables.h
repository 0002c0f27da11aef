#pragma once

#include "korvel/state.h"

class QTableWidget;
class QTreeWidget;

// The two tables the trainee and the instructor read: real item views whose
// headings move with their columns at every scale and font.
namespace korvel {

// The register list: one row per record, newest first, under a heading row.
void prepareRegisterList(QTreeWidget *list);
void fillRegisterList(QTreeWidget *list, const State &state);
// A class register's list also names each record's station, in a last column.
void addStationColumn(QTreeWidget *list);

// The attempts of a run: the attempt number and the ten regulator positions.
void prepareAttemptsTable(QTableWidget *table);
void fillAttemptsTable(QTableWidget *table, const std::vector<RegulatorRow> &attemptTable);

}  // namespace korvel
