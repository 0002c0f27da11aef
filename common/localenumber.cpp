/*
 * Reads numbers as a student types them, with a comma or a point as separator whatever the locale,
 * and writes floats back so they read again. parseLocaleDouble checks the syntax, then converts;
 * parseLocaleFloat narrows that to single precision; isLocaleNumber only asks whether
 * parseLocaleFloat succeeds.
 */
#include "common/localenumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace common {

std::optional<double> parseLocaleDouble(const QString &text)
{
    // Accepts "5.", ".5" and ",5"; refuses a lone sign or separator.
    static const QRegularExpression syntax(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!syntax.match(t).hasMatch())
        return std::nullopt;

    // Convert through the C locale so that only the syntax above decides.
    QString plain = t;
    // The syntax admits at most one separator, so "1,5" becomes "1.5".
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> parseLocaleFloat(const QString &text)
{
    const auto value = parseLocaleDouble(text);
    // A 40-digit integer fits a double but not a float, so it is refused here rather than cast to
    // infinity.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

bool isLocaleNumber(const QString &text) { return parseLocaleFloat(text).has_value(); }

QString typedNumberText(float value)
{
    if (!std::isfinite(value))
        value = 0.0f;
    // The widest float written in full: 39 integer digits, or 45 decimals.
    std::array<char, 64> digits{};
    // Fixed format without a precision gives the shortest digits that read back as the same float.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ptr;
    QString text = QString::fromLatin1(digits.data(), end - digits.data());
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    text.replace(u'.', QLocale().decimalPoint());
    return text;
}

}  // namespace common
