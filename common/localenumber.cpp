#include "common/localenumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace common {

std::optional<double> parseLocaleDouble(const QString &text)
{
    static const QRegularExpression syntax(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!syntax.match(t).hasMatch())
        return std::nullopt;

    // Convert through the C locale so that only the syntax above decides.
    QString plain = t;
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
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

bool isLocaleNumber(const QString &text) { return parseLocaleFloat(text).has_value(); }

}  // namespace common
