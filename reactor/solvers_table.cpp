#include "reactor/solvers_table.h"

#include "common/numberformat.h"
#include "reactor/state.h"

#include <QLocale>
#include <cmath>
#include <cstdlib>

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
    return std::strtod(text.toLatin1().constData(), nullptr);
}

void appendRow(QString &text, std::initializer_list<Cell> cells, QStringView separator, QStringView mark)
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

void appendPointRow(State &s, ProfileColumns columns, int i, QStringView mark)
{
    const Cell time{s.tauArr[i], timePattern};
    const Cell conv{s.convArr[i], fractionPattern};
    const Cell yield{s.yieldArr[i], fractionPattern};
    const Cell select{s.selectArr[i], fractionPattern};
    const Cell temp{s.tempArr[i], tempPattern};
    switch (columns) {
    case ProfileColumns::TimeConv: appendRow(s.reportText, {time, conv}, narrowGap, mark); break;
    case ProfileColumns::TimeConvTemp: appendRow(s.reportText, {time, conv, temp}, wideGap, mark); break;
    case ProfileColumns::TimeConvYieldSelect:
        appendRow(s.reportText, {time, conv, yield, select}, narrowGap, mark);
        break;
    case ProfileColumns::TimeConvYieldSelectTemp:
        appendRow(s.reportText, {time, conv, yield, select, temp}, wideGap, mark);
        break;
    }
}

}  // namespace reactor
