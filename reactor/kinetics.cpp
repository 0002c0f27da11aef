#include "reactor/kinetics.h"

#include "reactor/kinetics_guards.h"

#include <cmath>

namespace reactor {

namespace {

// 1/T, with a temperature at or below absolute zero taken as the limit T -> 0+
// (an endothermic adiabatic line can run below 0 K).
double reciprocal(double T)
{
    return T > 1e-300 ? 1.0 / T : 1e300;
}

}  // namespace

void K_react(const State &s, double &Ks, double Tc, double Tz, double Kz, double Ej)
{
    if (Ej == 0.0 || Tc == Tz) {
        Ks = bounded(Kz);
        return;
    }
    // 1000 turns kJ into J.
    double exponent = (1000.0 * Ej / s.gasConstant) * (reciprocal(Tz) - reciprocal(Tc));
    exponent = std::fmax(-1000.0, std::fmin(700.0, exponent));  // finite; far below: 0
    Ks = bounded(Kz * std::exp(exponent));
}

void Rirr(const State &s, double &Rs, double Ks, double Xs)
{
    // Ks (1 - X)^n1 (1 - aX)^n2 / (1 + bX)^n3; a power with no real value, or a
    // vanishing denominator, means no reaction at that point.
    const auto consumption = safePow(1.0 - Xs, s.order1);
    const auto inhibitionA = safePow(1.0 - s.coefA * Xs, s.order2);
    const auto inhibitionB = safePow(1.0 + s.coefB * Xs, s.order3);
    if (!consumption || !inhibitionA || !inhibitionB || *inhibitionB == 0.0) {
        Rs = 0.0;
        return;
    }
    Rs = bounded(Ks * *consumption * *inhibitionA / *inhibitionB);
}

void Rrev(const State &s, double &Rs, double Ks, double Kps, double Xs)
{
    // Reaction quotient in mole fractions at conversion X, over Kp: the
    // distance from equilibrium. Both roundings to single precision are part
    // of the model's arithmetic.
    const auto products = safePow(Xs, s.nuProducts);
    const auto reactantB = safePow(s.convLimitB - Xs, s.nuB);
    const auto expansion = safePow(1.0 + s.expansionCoef * Xs, s.deltaNu);
    if (!products || !reactantB || !expansion) {
        Rs = 0.0;
        return;
    }
    const double denominator = (1.0 - Xs) * *reactantB * *expansion;
    if (denominator == 0.0 || Kps == 0.0) {  // at X = 1, at beta or with Kp = 0
        Rs = 0.0;
        return;
    }
    const float quotient = toSingle(*products / denominator);
    const float distance = toSingle(1.0 - double(quotient) * double(s.eqFactor) / Kps);
    double forward = 0.0;
    Rirr(s, forward, Ks, Xs);
    Rs = bounded(forward * double(distance));
}

double equilibriumDistance(const State &s, double Kps, double Xs)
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

void Rcom(double &Rs, double Ks, double ns, double Zs)
{
    const auto power = safePow(Zs, ns);
    Rs = power ? bounded(Ks * *power) : 0.0;
}

}  // namespace reactor
