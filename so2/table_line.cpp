/*
 * Builds one result line by appending, for each field in order, its run of blanks and then its
 * value formatted through its pattern.
 */
#include "so2/table_line.h"

#include "common/numberformat.h"

namespace so2 {

QString tableLine(std::initializer_list<LineField> fields)
{
    QString line;
    for (const LineField &field : fields) {
        line += QString(field.blanksBefore, u' ');
        line += common::formatNumber(field.value, field.pattern);
    }
    return line;
}

}  // namespace so2
