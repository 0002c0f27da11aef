#pragma once

// An independent reference for the converter designs: contact times by
// Gauss-Legendre quadrature with panel doubling, and the least total contact
// time found by a plain coordinate search over the bed boundaries and the
// bed inlet temperatures (nothing of the programs' passes or criteria).

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "so2/kinetics.h"
#include "so2/state.h"

namespace so2_testing {

inline constexpr double noDesign = std::numeric_limits<double>::infinity();

// The gas a bed runs on: SO2 and O2 fractions (diluted in the cold-air program).
struct Gas {
    double a, b;
};

// True below equilibrium, where the rate model has a meaning.
inline bool reacts(so2::State &s, const Gas &gas, double x, double t, double &rate)
{
    if (!(x < 1.0) || !(t > 0.0))
        return false;
    s.kinetics.gasSO2 = gas.a;
    s.kinetics.gasO2 = gas.b;
    const so2::RatePoint p = so2::evaluateRate(s.kinetics, x, t);
    rate = p.rate;
    return rate > 0.0 && p.pO2 > p.eqTerm && std::isfinite(rate);
}

// Where the line T = t0 + rise (x - x0) meets equilibrium beyond x1 (x1
// reacts): 1/W grows like 1 / (xe - x) towards it.
inline double equilibriumAlong(so2::State &s, const Gas &gas, double x0, double x1, double t0, double rise)
{
    double w = 0.0;
    double lo = x1;
    double hi = 1.0;
    for (int k = 0; k < 200 && hi - lo > 1e-16; ++k) {
        const double m = (lo + hi) / 2.0;
        (reacts(s, gas, m, t0 + rise * (m - x0), w) ? lo : hi) = m;
    }
    return hi;
}

// Integral of dx / W from x0 to x1 along T = t0 + rise (x - x0) by
// 5-point Gauss-Legendre panels: `scale` panels in x up to halfway to
// equilibrium xe, then, where the bed ends nearer to it, panels of u =
// ln((xe - x0) / (xe - x)), at most 0,7 / scale wide, where the integrand
// (xe - x) / W stays bounded however near xe the bed ends. Infinity when
// any point lies at or past equilibrium.
inline double substitutedTau(so2::State &s, const Gas &gas, double x0, double x1, double t0, double rise, int scale,
                             double xe = -1.0)
{
    if (x1 < x0)
        return noDesign;
    if (x1 == x0)
        return 0.0;
    double w = 0.0;
    if (!reacts(s, gas, x1, t0 + rise * (x1 - x0), w))
        return noDesign;
    static const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                    0.9061798459386640};
    static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                      0.2369268850561891};
    if (xe < x1)
        xe = equilibriumAlong(s, gas, x0, x1, t0, rise);
    const double span = xe - x0;
    const double xHalf = std::min(x1, x0 + span / 2.0);
    double sum = 0.0;
    const double h = (xHalf - x0) / scale;
    for (int p = 0; p < scale; ++p)
        for (int k = 0; k < 5; ++k) {
            const double x = x0 + (p + 0.5 + nodes[k] / 2.0) * h;
            if (!reacts(s, gas, x, t0 + rise * (x - x0), w))
                return noDesign;
            sum += weights[k] * h / 2.0 / w;
        }
    if (!(x1 > xHalf))
        return sum;
    const double u0 = std::log(2.0);
    const double u1 = std::log(span / (xe - x1));
    const int panels = std::max(1, int(std::ceil((u1 - u0) / 0.7 * scale)));
    const double hu = (u1 - u0) / panels;
    for (int p = 0; p < panels; ++p)
        for (int k = 0; k < 5; ++k) {
            const double gap = span * std::exp(-(u0 + (p + 0.5 + nodes[k] / 2.0) * hu));
            const double x = xe - gap;
            if (!reacts(s, gas, x, t0 + rise * (x - x0), w))
                return noDesign;
            sum += weights[k] * hu / 2.0 * gap / w;
        }
    return sum;
}

// The same integral with the panels doubled until two agree within
// `tolerance`.
inline double referenceTau(so2::State &s, const Gas &gas, double x0, double x1, double t0, double rise,
                           double tolerance = 1e-7)
{
    double w = 0.0;
    if (!(x1 > x0) || !reacts(s, gas, x1, t0 + rise * (x1 - x0), w))
        return substitutedTau(s, gas, x0, x1, t0, rise, 1);
    const double xe = equilibriumAlong(s, gas, x0, x1, t0, rise);
    double previous = substitutedTau(s, gas, x0, x1, t0, rise, 4, xe);
    for (int scale = 8; scale <= 4096; scale *= 2) {
        const double sum = substitutedTau(s, gas, x0, x1, t0, rise, scale, xe);
        if (std::fabs(sum - previous) <= tolerance * sum)
            return sum;
        previous = sum;
    }
    return previous;
}

// The least value of f over a box by cyclic golden-section searches along
// each coordinate, from `start`; f gives infinity where it has no design.
inline double coordinateSearch(std::vector<double> &v, const std::vector<double> &lower,
                               const std::vector<double> &upper,
                               const std::function<double(const std::vector<double> &)> &f, int maxSweeps = 10)
{
    double best = f(v);
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int sweep = 0; sweep < maxSweeps; ++sweep) {
        const double before = best;
        for (std::size_t c = 0; c < v.size(); ++c) {
            // Search the whole box on the first sweeps, then narrow round the best.
            const double width = (upper[c] - lower[c]) * (sweep < 2 ? 1.0 : std::pow(0.5, sweep - 1));
            double a = std::max(lower[c], v[c] - width);
            double b = std::min(upper[c], v[c] + width);
            auto at = [&](double value) {
                std::vector<double> trial = v;
                trial[c] = value;
                return f(trial);
            };
            // A coarse scan first: the function may be infinite over parts of the interval.
            constexpr int samples = 10;
            double bestValue = v[c];
            double bestF = best;
            for (int k = 0; k <= samples; ++k) {
                const double value = a + (b - a) * k / samples;
                const double fv = at(value);
                if (fv < bestF) {
                    bestF = fv;
                    bestValue = value;
                }
            }
            const double spacing = (b - a) / samples;
            a = std::max(a, bestValue - spacing);
            b = std::min(b, bestValue + spacing);
            double x1 = b - golden * (b - a);
            double x2 = a + golden * (b - a);
            double f1 = at(x1);
            double f2 = at(x2);
            for (int k = 0; k < 30; ++k) {
                if (f1 <= f2) {
                    b = x2;
                    x2 = x1;
                    f2 = f1;
                    x1 = b - golden * (b - a);
                    f1 = at(x1);
                } else {
                    a = x1;
                    x1 = x2;
                    f1 = f2;
                    x2 = a + golden * (b - a);
                    f2 = at(x2);
                }
            }
            if (f1 < bestF) {
                bestF = f1;
                bestValue = x1;
            }
            if (bestF < best) {
                best = bestF;
                v[c] = bestValue;
            }
        }
        if (sweep > 2 && !(before - best > 1e-6 * best))
            break;
    }
    return best;
}

}  // namespace so2_testing
