#include "reactor/solvers_table.h"

#include "common/numberformat.h"

namespace reactor {

void appendRow(QString &text, std::initializer_list<Cell> cells, QStringView separator,
               QStringView mark)
{
    bool first = true;
    for (const Cell &cell : cells) {
        if (!first)
            text += separator;
        text += common::formatNumber(cell.value, cell.pattern);
        first = false;
    }
    if (!mark.isEmpty()) {
        text += u"  ";
        text += mark;
    }
    text += u"\r\n";
}

}  // namespace reactor
