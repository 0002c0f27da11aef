#pragma once

#include "so2/state.h"

#include <QString>
#include <QStringList>

namespace so2 {

// The lines of program k's result list (1..9), written from the rows of its
// last run: each value through the fixed pattern of its column, columns
// joined by runs of blanks. Empty for any other k.
QStringList listLines(const State &s, int k);

// The same rows as table cells: each value through its column's pattern,
// without the blanks.
QList<QStringList> listCells(const State &s, int k);

}  // namespace so2
