#pragma once

#include <QString>
#include <QStringView>

namespace common {

// Formats a number through a fixed pattern such as "0.000", "000.0" or "0000":
// every '0' before the point is a digit always shown (zero padding), the digits
// after it are the decimals, '.' becomes the locale's decimal separator.
// The value is rounded to the decimals shown on its 15 significant digits, a
// decimal half away from zero (9,9995 -> "10,000"; 58,5 with "00" -> "59");
// a value that rounds to zero is written without a minus sign.
// Uses QLocale() (the default locale), never group separators.
QString formatNumber(double value, QStringView pattern);

}  // namespace common
