#include "reactor/solvers_table.h"

#include "common/numberformat.h"
#include "reactor/state.h"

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

void appendPointRow(State &s, ProfileColumns columns, int i, QStringView mark)
{
    const Cell time{s.tauArr[i], timePattern};
    const Cell conv{s.convArr[i], fractionPattern};
    const Cell yield{s.yieldArr[i], fractionPattern};
    const Cell select{s.selectArr[i], fractionPattern};
    const Cell temp{s.tempArr[i], tempPattern};
    switch (columns) {
    case ProfileColumns::TimeConv:
        appendRow(s.reportText, {time, conv}, narrowGap, mark);
        break;
    case ProfileColumns::TimeConvTemp:
        appendRow(s.reportText, {time, conv, temp}, wideGap, mark);
        break;
    case ProfileColumns::TimeConvYieldSelect:
        appendRow(s.reportText, {time, conv, yield, select}, narrowGap, mark);
        break;
    case ProfileColumns::TimeConvYieldSelectTemp:
        appendRow(s.reportText, {time, conv, yield, select, temp}, wideGap, mark);
        break;
    }
}

}  // namespace reactor
