#include "reactor/kinetics.h"

#include "reactor/kinetics_guards.h"

#include <cmath>

namespace reactor {

namespace {

// Molar gas constant, J/(mol K): the CODATA 1986 value 8.314510, as the
// single-precision number the model uses.
constexpr float gasConstant = 8.31451f;

// 1/T, with a temperature at or below absolute zero taken as the limit T -> 0+
// (an endothermic adiabatic line can run below 0 K).
double reciprocal(double T) { return T > 1e-300 ? 1.0 / T : 1e300; }

}  // namespace

double rateConstant(double t, double tRef, double kRef, double energy)
{
    if (energy == 0.0 || t == tRef)
        return bounded(kRef);
    // 1000 turns kJ into J.
    double exponent = (1000.0 * energy / gasConstant) * (reciprocal(tRef) - reciprocal(t));
    exponent = std::fmax(-1000.0, std::fmin(700.0, exponent));  // finite; far below: 0
    return bounded(kRef * std::exp(exponent));
}

double irreversibleRate(const Model &s, double k, double x)
{
    // k (1 - X)^n1 (1 - aX)^n2 / (1 + bX)^n3; a power with no real value, or a
    // vanishing denominator, means no reaction at that point.
    const auto consumption = safePow(1.0 - x, s.order1);
    const auto inhibitionA = safePow(1.0 - s.coefA * x, s.order2);
    const auto inhibitionB = safePow(1.0 + s.coefB * x, s.order3);
    if (!consumption || !inhibitionA || !inhibitionB || *inhibitionB == 0.0)
        return 0.0;
    return bounded(k * *consumption * *inhibitionA / *inhibitionB);
}

double reversibleRate(const Model &s, double k, double kp, double x)
{
    // Reaction quotient in mole fractions at conversion X, over Kp: the
    // distance from equilibrium. Both roundings to single precision are part
    // of the model's arithmetic.
    const auto products = safePow(x, s.nuProducts);
    const auto reactantB = safePow(s.convLimitB - x, s.nuB);
    const auto expansion = safePow(1.0 + s.expansionCoef * x, s.deltaNu);
    if (!products || !reactantB || !expansion)
        return 0.0;
    const double denominator = (1.0 - x) * *reactantB * *expansion;
    if (denominator == 0.0 || kp == 0.0)  // at X = 1, at beta or with Kp = 0
        return 0.0;
    const float quotient = toSingle(*products / denominator);
    const float distance = toSingle(1.0 - double(quotient) * double(s.eqFactor) / kp);
    return bounded(irreversibleRate(s, k, x) * double(distance));
}

double equilibriumDistance(const Model &s, double Kps, double Xs)
{
    const auto products = safePow(Xs, s.nuProducts);
    const auto reactantB = safePow(s.convLimitB - Xs, s.nuB);
    const auto expansion = safePow(1.0 + s.expansionCoef * Xs, s.deltaNu);
    if (!products || !reactantB || !expansion)
        return -hugeValue;
    const double denominator = (1.0 - Xs) * *reactantB * *expansion;
    if (denominator <= 0.0 || Kps <= 0.0)
        return -hugeValue;
    return bounded(1.0 - bounded(*products / denominator) * double(s.eqFactor) / Kps);
}

double stepRate(double k, double n, double z)
{
    const auto power = safePow(z, n);
    return power ? bounded(k * *power) : 0.0;
}

}  // namespace reactor
