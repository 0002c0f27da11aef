#pragma once

#include <cmath>
#include <optional>

namespace reactor {

// Largest magnitude a rate, a constant or a state quantity may take. Nothing a
// student can mean comes near it; it keeps every later product of a handful of
// such numbers inside the double range, so no infinity can appear downstream.
inline constexpr double hugeValue = 1e30;

// NaN becomes 0, anything beyond +-hugeValue is held there.
inline double bounded(double x)
{
    if (std::isnan(x))
        return 0.0;
    return x > hugeValue ? hugeValue : (x < -hugeValue ? -hugeValue : x);
}

// Rounds to single precision without leaving the float range.
inline float toSingle(double x)
{
    return static_cast<float>(bounded(x));  // hugeValue lies inside the float range
}

// num/den, or 0 when den is 0 (a ratio that has not been formed yet).
inline double ratioOrZero(double num, double den) { return den == 0.0 ? 0.0 : bounded(num / den); }

// base^exponent with the rules of the rate laws: 0^0 = 1, a negative base
// with a whole exponent by multiplication (pow is exact in sign there), and
// no value for a negative base with a fractional exponent or 0 to a negative
// power. A power beyond the double range is held at +-hugeValue.
inline std::optional<double> safePow(double base, double exponent)
{
    if (exponent == 0.0)
        return 1.0;
    if (base == 0.0)
        return exponent > 0.0 ? std::optional<double>(0.0) : std::nullopt;
    const bool whole = exponent == std::trunc(exponent);
    if (base < 0.0 && !whole)
        return std::nullopt;
    if (exponent == 0.5)
        return std::sqrt(base);  // the common half order, several times cheaper than pow
    if (whole && std::fabs(exponent) <= 16.0) {
        // Orders are mostly small whole numbers: multiply (square and multiply).
        unsigned n = static_cast<unsigned>(std::fabs(exponent));
        double r = 1.0, factor = base;
        for (; n != 0; n >>= 1, factor *= factor)
            if (n & 1u)
                r *= factor;
        return bounded(exponent > 0.0 ? r : 1.0 / r);
    }
    const double r = std::pow(base, exponent);
    if (std::isnan(r))
        return std::nullopt;
    return bounded(r);
}

}  // namespace reactor
