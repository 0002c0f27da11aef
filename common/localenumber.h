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

}  // namespace common
