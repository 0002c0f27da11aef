#pragma once

#include <initializer_list>

#include <QString>
#include <QStringView>

namespace so2 {

// One column of a result line: the blanks that precede it, the value and the
// fixed pattern it is written through ("0.000", "000.0", ...).
struct LineField {
    int blanksBefore;
    double value;
    QStringView pattern;
};

// Joins formatted numbers into one table line.
QString tableLine(std::initializer_list<LineField> fields);

}  // namespace so2
