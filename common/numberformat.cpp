#include "common/numberformat.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace common {

namespace {

// |value| rounded to `decimals` places on its 15 significant decimal digits
// (the digits a person reads), an exact half away from zero. Rounding the
// binary value instead would print 9,9995 with "0.000" as 9,999.
// Returns the integer and fraction digits.
std::pair<std::string, std::string> roundDecimal(double magnitude, int decimals)
{
    // to_chars, unlike printf, writes a point whatever the system locale.
    char buf[64] = {};
    std::to_chars(buf, buf + sizeof buf - 1, magnitude, std::chars_format::scientific, 14);  // d.dddddddddddddde±xx
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 14);
    int exponent = std::atoi(buf + 17);

    // Digits kept: those before the point (exponent + 1) and the decimals.
    const int keep = exponent + 1 + decimals;
    if (keep < 0)
        return {"0", std::string(decimals, '0')};
    if (keep < int(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(digits.begin(), '1');
                ++exponent;
            }
        }
    }
    // Place the point: pad on the left for small values, on the right for wide ones.
    const int pointAt = exponent + 1;
    if (pointAt <= 0)
        digits.insert(0, std::string(-pointAt, '0')), exponent = -1;
    const int intLength = std::max(exponent + 1, 0);
    if (int(digits.size()) < intLength + decimals)
        digits.append(intLength + decimals - digits.size(), '0');
    std::string whole = intLength > 0 ? digits.substr(0, intLength) : std::string("0");
    return {whole, digits.substr(intLength, decimals)};
}

}  // namespace

QString formatNumber(double value, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const int intDigits = int(point < 0 ? pattern.size() : point);
    const int decimals = int(point < 0 ? 0 : pattern.size() - point - 1);
    if (!std::isfinite(value))
        value = 0.0;  // never let NaN or infinity reach a table

    auto [whole, fraction] = roundDecimal(std::fabs(value), decimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    if (int(whole.size()) < intDigits)
        whole.insert(0, std::string(intDigits - whole.size(), '0'));

    const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    const QLocale locale;
    QString text = QString::fromLatin1(whole.data(), qsizetype(whole.size()));
    if (decimals > 0)
        text += locale.decimalPoint() + QString::fromLatin1(fraction.data(), qsizetype(fraction.size()));
    return value < 0 && !isZero ? locale.negativeSign() + text : text;
}

}  // namespace common
