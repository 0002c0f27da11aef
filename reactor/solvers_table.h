#pragma once

#include <span>

#include <QString>
#include <QStringList>
#include <QStringView>

namespace reactor {

struct Results;
struct TableRow;
enum class ProfileColumns;

// One number of a table row and the pattern it is printed with.
struct Cell {
    double value;
    QStringView pattern;
};

// Appends one row of a result table: the cells joined by `separator`, then
// "  " and `mark` ("maxT", "maxY") when a mark is given, then CR LF.
void appendRow(QString &text, std::span<const Cell> cells, QStringView separator, QStringView mark = {});

inline constexpr char16_t timePattern[] = u"000.00";

// A residence time for the time column, always as wide as "000.00": through
// the pattern where it shows the value, with more decimals where the pattern
// would round it away (below 0,01), fewer where it would not fit (from 1000
// on), and as a power of ten beyond that.
QString formatTime(double tau);

// The value a reader takes from the text of a cell: the number as printed.
double shownValue(double value, QStringView pattern);
inline constexpr char16_t fractionPattern[] = u"0.000";
// Largest error a printed fraction or temperature may carry: half a unit of
// the last digit printed (a temperature to 1,5 K), less a little for rounding.
inline constexpr double printedFractionError = 0.005 * 0.999;
inline constexpr double printedTempError = 1.5 * 0.999;
inline constexpr char16_t tempPattern[] = u"000.0";
inline constexpr char16_t narrowGap[] = u"   ";
inline constexpr char16_t wideGap[] = u"    ";

// The row of plot point i of a profile.
TableRow pointRow(const Results &r, int i);

// The cells of one row as the table of `columns` prints them: each number
// through its pattern, the mark ("maxT", "maxY") last where there is one.
QStringList rowCells(const TableRow &row, ProfileColumns columns);

// The table as the results page shows it (Text28): one line per row, the
// cells joined by the gap of the columns. Before any run the layout of a
// table, after a refused run nothing.
QString reportText(const Results &r);

}  // namespace reactor
