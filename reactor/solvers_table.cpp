/*
 * Turns results into text for the results table. Times are labelled with at least three
 * significant digits, using more where two different times would read alike, and switch from the
 * fixed pattern to free decimals or a power of ten as their size requires. Other cells go through
 * fixed patterns. Rows are joined by a gap that depends on the column layout, with a hot-spot or
 * maximum-yield mark at the end, and reportText assembles the whole table or returns a placeholder
 * layout.
 */
#include "reactor/solvers_table.h"

#include "common/numberformat.h"
#include "reactor/state.h"

#include <QLocale>
#include <span>
#include <vector>
#include <algorithm>
#include <cmath>

namespace reactor {

namespace {

constexpr int timeWidth = 6;  // characters of "000,00"

QString padded(const QString &text)
{
    // Left-pads a label to the width of "000,00" so the time column keeps its width whichever form
    // a label takes.
    return text.size() < timeWidth ? QString(timeWidth - text.size(), u' ') + text : text;
}

// m,mm e n: `digits` significant digits of the mantissa.
QString powerOfTen(double v, int digits)
{
    // v is positive here, since formatTime passes |tau| and rules out zero. For v = 0.000123 and 3
    // digits the exponent is -4 and the mantissa is 1.23.
    int exponent = int(std::floor(std::log10(v)));
    const QString pattern = QStringLiteral("0.") + QString(digits - 1, u'0');
    QString mantissa = common::formatNumber(v / std::pow(10.0, exponent), pattern);
    if (mantissa.startsWith(u"10")) {  // 9,996 rounds up to 10,00
        ++exponent;
        mantissa = common::formatNumber(v / std::pow(10.0, exponent), pattern);
    }
    return mantissa + u'e' + QString::number(exponent);
}

// The pattern "000.00" shows v to `digits` significant digits: its rounding
// lies within half a unit of the last of them.
bool patternHolds(double v, int digits, int exponent)
{
    // The time pattern rounds to two decimals. For v = 12.345, 3 digits and exponent 1, the error
    // of at most 0.005 is within 0.05, so the pattern is used; for v = 0.01234, 0.00234 exceeds
    // 0.00005, so it is not. From 999.995 up the pattern is never used.
    const double rounded = std::round(v * 100.0) / 100.0;
    return v < 999.995 && std::fabs(rounded - v) <= 0.5 * std::pow(10.0, exponent - digits + 1) * (1.0 + 1e-9);
}

QString formatCell(const Cell &cell)
{
    return cell.pattern == QStringView(timePattern) ? formatTime(cell.value)
                                                    : common::formatNumber(cell.value, cell.pattern);
}

// Largest number of significant digits a time label takes to tell two times apart.
constexpr int maxTimeDigits = 15;

}  // namespace

QString formatTime(double tau, int digits)
{
    const double v = std::fabs(tau);
    // A zero or non-finite time has no usable log10 and is printed through the pattern as it is.
    if (v == 0.0 || !std::isfinite(v))
        return common::formatNumber(tau, timePattern);
    const int exponent = int(std::floor(std::log10(v)));
    if (patternHolds(v, digits, exponent))
        return common::formatNumber(tau, timePattern);
    // For v = 0.0123 and 3 digits, decimals = max(4, 1) = 4, giving 0.0123; for 12345, max(-2, 0)
    // = 0, giving 12345; for 5000.4, max(-1, 1) = 1, giving 5000.4.
    if (v >= 0.000995 && v < 999999.5) {
        // Decimals for the digits asked; at least one below 10 000 (as the
        // pattern would have been but for its width).
        const int decimals = std::max(digits - 1 - exponent, v < 9999.95 ? 1 : 0);
        const QString pattern = decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
        return padded(common::formatNumber(tau, pattern));
    }
    // powerOfTen works on the magnitude, so the sign is added in front.
    return padded((tau < 0 ? QStringLiteral("-") : QString()) + powerOfTen(v, digits));
}

std::vector<QString> timeLabels(const std::vector<double> &taus)
{
    // Each time starts at three digits; a time's digits only grow, and only when its label clashes
    // with a different time's.
    std::vector<int> digits(taus.size(), timeDigits);
    std::vector<QString> labels(taus.size());
    // For 1.2341 and 1.2344 both read 001.23 at 3 digits and 1.234 at 4; at 5 they read 1.2341 and
    // 1.2344. After 15 digits the last labels are returned even if two still clash.
    for (int round = timeDigits; round <= maxTimeDigits; ++round) {
        for (std::size_t i = 0; i < taus.size(); ++i)
            labels[i] = formatTime(taus[i], digits[i]);
        bool clash = false;
        for (std::size_t i = 0; i < taus.size(); ++i)
            for (std::size_t j = i + 1; j < taus.size(); ++j)
                if (taus[i] != taus[j] && labels[i] == labels[j]) {
                    digits[i] = std::max(digits[i], round + 1);
                    digits[j] = std::max(digits[j], round + 1);
                    clash = true;
                }
        if (!clash)
            break;
    }
    return labels;
}

double shownValue(double value, QStringView pattern)
{
    // Reads the printed text back: padding trimmed, and the locale's decimal point and minus sign
    // replaced by the C ones before parsing.
    QString text = formatCell({value, pattern}).trimmed();
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    text.replace(QLocale().negativeSign(), QStringLiteral("-"));
    // Not strtod: it reads by the system's locale, where "0.5" is 0.
    return QLocale::c().toDouble(text);
}

void appendRow(QString &text, std::span<const Cell> cells, QStringView separator, QStringView mark,
               const QString &timeLabel)
{
    bool first = true;
    for (const Cell &cell : cells) {
        if (!first)
            text += separator;
        // Only the first cell, and only when it is a time cell, is replaced by the label; every
        // other cell is printed through its pattern.
        const bool labelled = first && !timeLabel.isEmpty() && cell.pattern == QStringView(timePattern);
        text += labelled ? timeLabel : formatCell(cell);
        first = false;
    }
    if (!mark.isEmpty()) {
        text += u"  ";
        text += mark;
    }
    text += u"\r\n";
}

TableRow pointRow(const Results &r, int i)
{
    const auto k = std::size_t(i);
    // Selectivity is stored in single precision and widened here.
    return {r.tauArr[k], r.convArr[k], r.yieldArr[k], double(r.selectArr[k]), r.tempArr[k]};
}

namespace {

QStringView markText(RowMark mark)
{
    switch (mark) {
    case RowMark::None: break;
    case RowMark::HotSpot: return u"maxT";
    case RowMark::MaxYield: return u"maxY";
    }
    return {};
}

std::vector<Cell> cellsOf(const TableRow &row, ProfileColumns columns)
{
    const Cell time{row.tau, timePattern};
    const Cell conv{row.conv, fractionPattern};
    const Cell yield{row.yield, fractionPattern};
    const Cell select{row.select, fractionPattern};
    const Cell temp{row.temp, tempPattern};
    switch (columns) {
    case ProfileColumns::TimeConv: return {time, conv};
    case ProfileColumns::TimeConvTemp: return {time, conv, temp};
    case ProfileColumns::TimeConvYieldSelect: return {time, conv, yield, select};
    case ProfileColumns::TimeConvYieldSelectTemp: return {time, conv, yield, select, temp};
    }
    // Reached only for a value outside the four layouts, which yields a row with no cells.
    return {};
}

// The gap between the cells: wider where the row ends with a temperature.
QStringView gapOf(ProfileColumns columns)
{
    const bool withTemp = columns == ProfileColumns::TimeConvTemp || columns == ProfileColumns::TimeConvYieldSelectTemp;
    return withTemp ? QStringView(wideGap) : QStringView(narrowGap);
}

}  // namespace

std::vector<QString> timeLabels(const Results &r)
{
    std::vector<double> taus;
    taus.reserve(r.rows.size());
    for (const TableRow &row : r.rows)
        taus.push_back(row.tau);
    return timeLabels(taus);
}

QStringList rowCells(const TableRow &row, ProfileColumns columns, const QString &timeLabel)
{
    QStringList cells;
    bool first = true;
    for (const Cell &cell : cellsOf(row, columns)) {
        // Cells are trimmed here, unlike appendRow, which keeps the padding that aligns the text
        // table.
        cells << (first && !timeLabel.isEmpty() ? timeLabel : formatCell(cell)).trimmed();
        first = false;
    }
    if (row.mark != RowMark::None)
        cells << markText(row.mark).toString();
    return cells;
}

QString reportText(const Results &r)
{
    if (r.dropped)
        return {};
    if (r.rows.empty())  // no run yet
        return QStringLiteral("0,000   0,0000   0,0000   0,000   0000,00 max");
    QString text;
    // The labels are computed over all rows together, so different times stay distinct across the
    // whole table.
    const std::vector<QString> labels = timeLabels(r);
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const TableRow &row = r.rows[i];
        appendRow(text, cellsOf(row, r.columns), gapOf(r.columns), markText(row.mark), labels[i]);
    }
    return text;
}

}  // namespace reactor
