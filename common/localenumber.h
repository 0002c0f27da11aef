#pragma once

#include <QString>
#include <optional>

namespace common {

// A typed number: optional sign, digits, at most one decimal separator, which
// is a comma or a point in every locale (a student types either, whatever the
// system is set to); surrounding spaces are ignored.
// Not numbers: an empty text, a lone sign or separator, two separators,
// group separators, exponents, and values beyond single precision.
bool isLocaleNumber(const QString &text);

// The typed number converted to single precision, or nothing.
std::optional<float> parseLocaleFloat(const QString &text);

// The typed number in double precision, or nothing (same syntax).
std::optional<double> parseLocaleDouble(const QString &text);

// The value as a user would type it into a field: the fewest digits that read
// back as the same single-precision value, the locale's decimal separator, no
// group separators and no exponent, so parseLocaleFloat gives `value` back.
QString typedNumberText(float value);

}  // namespace common
