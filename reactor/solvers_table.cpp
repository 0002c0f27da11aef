#include "reactor/solvers_table.h"

#include "common/numberformat.h"
#include "reactor/state.h"

#include <QLocale>
#include <span>
#include <vector>
#include <cmath>

namespace reactor {

namespace {

constexpr int timeWidth = 6;  // characters of "000,00"

QString padded(const QString &text)
{
    return text.size() < timeWidth ? QString(timeWidth - text.size(), u' ') + text : text;
}

// m,m e n with one decimal of the mantissa.
QString powerOfTen(double v)
{
    int exponent = int(std::floor(std::log10(v)));
    QString mantissa = common::formatNumber(v / std::pow(10.0, exponent), u"0.0");
    if (mantissa.startsWith(u"10")) {  // 9,96 rounds up to 10,0
        ++exponent;
        mantissa = common::formatNumber(v / std::pow(10.0, exponent), u"0.0");
    }
    return mantissa + u'e' + QString::number(exponent);
}

QString formatCell(const Cell &cell)
{
    return cell.pattern == QStringView(timePattern) ? formatTime(cell.value)
                                                    : common::formatNumber(cell.value, cell.pattern);
}

}  // namespace

QString formatTime(double tau)
{
    const double v = std::fabs(tau);
    if (v == 0.0 || !std::isfinite(v) || (v >= 0.01 && v < 999.995))
        return common::formatNumber(tau, timePattern);
    if (v < 0.01 && v >= 0.000995)
        return common::formatNumber(tau, u"0.0000");
    if (v >= 999.995 && v < 9999.95)
        return common::formatNumber(tau, u"0.0");
    if (v >= 9999.95 && v < 999999.5)
        return padded(common::formatNumber(tau, u"0"));
    return padded(powerOfTen(v));
}

double shownValue(double value, QStringView pattern)
{
    QString text = formatCell({value, pattern}).trimmed();
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    text.replace(QLocale().negativeSign(), QStringLiteral("-"));
    // Not strtod: it reads by the system's locale, where "0.5" is 0.
    return QLocale::c().toDouble(text);
}

void appendRow(QString &text, std::span<const Cell> cells, QStringView separator, QStringView mark)
{
    bool first = true;
    for (const Cell &cell : cells) {
        if (!first)
            text += separator;
        text += formatCell(cell);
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
    return {};
}

// The gap between the cells: wider where the row ends with a temperature.
QStringView gapOf(ProfileColumns columns)
{
    const bool withTemp = columns == ProfileColumns::TimeConvTemp || columns == ProfileColumns::TimeConvYieldSelectTemp;
    return withTemp ? QStringView(wideGap) : QStringView(narrowGap);
}

}  // namespace

QStringList rowCells(const TableRow &row, ProfileColumns columns)
{
    QStringList cells;
    for (const Cell &cell : cellsOf(row, columns))
        cells << formatCell(cell).trimmed();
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
    for (const TableRow &row : r.rows)
        appendRow(text, cellsOf(row, r.columns), gapOf(r.columns), markText(row.mark));
    return text;
}

}  // namespace reactor
