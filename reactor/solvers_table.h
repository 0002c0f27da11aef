#pragma once

#include <initializer_list>

#include <QString>
#include <QStringView>

namespace reactor {

struct State;

// One number of a table row and the pattern it is printed with.
struct Cell {
    double value;
    QStringView pattern;
};

// Appends one row of a result table: the cells joined by `separator`, then
// "  " and `mark` ("maxT", "maxY") when a mark is given, then CR LF.
void appendRow(QString &text, std::initializer_list<Cell> cells, QStringView separator, QStringView mark = {});

inline constexpr char16_t timePattern[] = u"000.00";

// A residence time for the time column, always as wide as "000.00": through
// the pattern where it shows the value, with more decimals where the pattern
// would round it away (below 0,01), fewer where it would not fit (from 1000
// on), and as a power of ten beyond that.
QString formatTime(double tau);

// The value a reader takes from the text of a cell: the number as printed.
double shownValue(double value, QStringView pattern);
inline constexpr char16_t fractionPattern[] = u"0.000";
inline constexpr char16_t tempPattern[] = u"000.0";
inline constexpr char16_t narrowGap[] = u"   ";
inline constexpr char16_t wideGap[] = u"    ";

// The columns of a profile table, each row read from plot point i.
enum class ProfileColumns {
    TimeConv,                 // t, X
    TimeConvTemp,             // t, X, T
    TimeConvYieldSelect,      // t, X, Y, S
    TimeConvYieldSelectTemp,  // t, X, Y, S, T
};

// Appends the row of plot point i to the report, with its mark if any.
void appendPointRow(State &s, ProfileColumns columns, int i, QStringView mark = {});

}  // namespace reactor
