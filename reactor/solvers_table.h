#pragma once

#include <span>
#include <vector>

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
// A time label, where given, stands for the first cell (a time).
void appendRow(QString &text, std::span<const Cell> cells, QStringView separator, QStringView mark = {},
               const QString &timeLabel = {});

inline constexpr char16_t timePattern[] = u"000.00";

// Significant digits a time label shows at least.
inline constexpr int timeDigits = 3;

// A residence time for the time column, at least as wide as "000.00": through
// the pattern where it shows the time to `digits` significant digits, else
// with the decimals those digits need (fewer than the pattern's from 1000
// on), and as a power of ten below 0,001 and from 10^6 on.
QString formatTime(double tau, int digits = timeDigits);

// The labels of a table's time column: each time to three significant digits
// at least, and more where two different times would otherwise read the same.
std::vector<QString> timeLabels(const std::vector<double> &taus);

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

// The time labels of the rows of r (timeLabels).
std::vector<QString> timeLabels(const Results &r);

// The cells of one row as the table of `columns` prints them: each number
// through its pattern (the time as `timeLabel` where one is given), the mark
// ("maxT", "maxY") last where there is one.
QStringList rowCells(const TableRow &row, ProfileColumns columns, const QString &timeLabel = {});

// The table as the results page shows it (Text28): one line per row, the
// cells joined by the gap of the columns. Before any run the layout of a
// table, after a refused run nothing.
QString reportText(const Results &r);

}  // namespace reactor
