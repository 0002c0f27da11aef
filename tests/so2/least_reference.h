#pragma once

// An independent reference for the least-catalyst converter designs: every
// bed's contact time by Gauss-Legendre panels in x and, towards
// equilibrium, in ln(xe - x), and the least cost
// searched over the whole box of bed ends, inlet temperatures and the
// bypass share by scans of each coordinate over its full range with golden
// sections after them, from several starts (its own beds-to-equilibrium
// layouts and random points). Nothing of the programs' search or layout.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "so2/kinetics.h"
#include "so2/state.h"
#include "tests/so2/design_reference.h"

namespace so2_testing {

// The constraints the designs keep: no bed inlet below this, the second
// contact stage's bed 1 between 650 and 800 K.
inline constexpr double refCoolest = 600.0;
inline constexpr double refStageCoolest = 650.0;
inline constexpr double refStageHottest = 800.0;

struct RefProblem {
    int program;   // 6, 7, 8, 9
    bool mixed;    // program 6 with mixed beds
    so2::State s;  // catalyst and feed
    int beds;
    double x1Start, t1Start, adRise, xFinal, coldT;
};

// Contact time of one bed: the substituted Gauss-Legendre panels at a
// fixed, fine enough grading; infinity where a point does not react.
inline double refTau(so2::State &s, const Gas &gas, double x0, double x1, double t0, double rise)
{
    return substitutedTau(s, gas, x0, x1, t0, rise, 3);
}

// Variables: ends of beds 1..n-1, then the inlet variable of every bed with
// a free inlet (its temperature's place in its allowed range; program 7's
// bed 2: the share V of the feed through bed 1).
struct RefBox {
    std::vector<double> lower, upper;
};

inline int refFreeInlets(const RefProblem &p) { return p.program == 9 ? p.beds : p.beds - 1; }

inline RefBox refBox(const RefProblem &p)
{
    RefBox box;
    for (int i = 1; i < p.beds; ++i) {
        box.lower.push_back(p.x1Start);
        box.upper.push_back(p.xFinal);
    }
    if (p.mixed)
        return box;
    for (int k = 0; k < refFreeInlets(p); ++k) {
        // Program 7's bed 2: the share V; otherwise the inlet temperature as
        // a fraction of the way from the coolest allowed to the warmest.
        const bool share = p.program == 7 && k == 0;
        box.lower.push_back(share ? 0.01 : 0.0);
        box.upper.push_back(1.0);
    }
    return box;
}

constexpr double airO2 = 0.21;

// Total cost of the variables v; infinity where they lay out no design.
inline double refCost(RefProblem &p, const std::vector<double> &v)
{
    const double a0 = p.s.kinetics.feedSO2;
    const double b0 = p.s.kinetics.feedO2;
    const Gas feed{a0, b0};
    auto endOf = [&](int i) { return i < p.beds ? v[std::size_t(i - 1)] : p.xFinal; };
    auto inletVar = [&](int k) { return v[std::size_t(p.beds - 1 + k)]; };
    if (p.mixed) {
        double sum = 0.0;
        double from = p.x1Start;
        for (int i = 1; i <= p.beds; ++i) {
            const double to = endOf(i);
            if (to < from)
                return noDesign;
            // The largest rate at `to` over temperatures from refCoolest up.
            double bestW = 0.0;
            double w = 0.0;
            double bestT = refCoolest;
            for (double t = refCoolest; t < 1400.0; t += 10.0)
                if (reacts(p.s, feed, to, t, w) && w > bestW) {
                    bestW = w;
                    bestT = t;
                }
            double lo = std::max(refCoolest, bestT - 10.0);
            double hi = bestT + 10.0;
            for (int k = 0; k < 40; ++k) {
                const double m1 = lo + (hi - lo) / 3.0;
                const double m2 = hi - (hi - lo) / 3.0;
                double w1 = 0.0;
                double w2 = 0.0;
                if (!reacts(p.s, feed, to, m1, w1))
                    w1 = 0.0;
                if (!reacts(p.s, feed, to, m2, w2))
                    w2 = 0.0;
                (w1 < w2 ? lo : hi) = (w1 < w2 ? m1 : m2);
            }
            if (reacts(p.s, feed, to, (lo + hi) / 2.0, w))
                bestW = std::max(bestW, w);
            if (!(bestW > 0.0))
                return noDesign;
            sum += (to - from) / bestW;
            from = to;
        }
        return sum;
    }
    double sum = 0.0;
    double x = p.x1Start;
    double t = p.t1Start;
    double volume = 1.0;
    double xOut = x;
    double tOut = t;
    for (int i = 1; i <= p.beds; ++i) {
        Gas gas = feed;
        double rise = p.adRise;
        if (i == 1) {
            if (p.program == 9)
                t = refStageCoolest + inletVar(0) * (refStageHottest - refStageCoolest);
        } else if (p.program == 7 && i == 2) {
            const double share = inletVar(0);
            x = share * xOut + (1.0 - share) * p.x1Start;
            t = share * tOut + (1.0 - share) * p.coldT;
            if (t < refCoolest)
                return noDesign;
            sum -= (1.0 - share) * refTau(p.s, feed, p.x1Start, xOut, p.t1Start, p.adRise);
        } else {
            const double lowest = p.program == 8 ? std::max(refCoolest, p.coldT + 1.0) : refCoolest;
            if (tOut < lowest)
                return noDesign;
            const double inlet = lowest + inletVar(p.program == 9 ? i - 1 : i - 2) * (tOut - lowest);
            if (p.program == 8)
                volume *= (tOut - p.coldT) / (inlet - p.coldT);
            x = xOut;
            t = inlet;
        }
        if (p.program == 8) {
            gas = {a0 / volume, airO2 - (airO2 - b0) / volume};
            rise = p.adRise / volume;
        }
        const double end = endOf(i);
        if (end < x)
            return noDesign;
        const double tau = refTau(p.s, gas, x, end, t, rise);
        if (!std::isfinite(tau))
            return noDesign;
        sum += tau;
        xOut = end;
        tOut = t + rise * (end - x);
    }
    return sum;
}

// Where a bed entering at (x, t) meets equilibrium along its line.
inline double refEquilibriumEnd(so2::State &s, const Gas &gas, double x, double t, double rise)
{
    double w = 0.0;
    if (!reacts(s, gas, x, t, w))
        return x;
    double lo = x;
    double hi = 1.0;
    for (int k = 0; k < 60; ++k) {
        const double m = (lo + hi) / 2.0;
        (reacts(s, gas, m, t + rise * (m - x), w) ? lo : hi) = m;
    }
    return lo;
}

// A layout whose beds each run `share` of their way to equilibrium from
// inlets `warmth` of the way up their range (program 7: the bypass share
// `bypass`); the last outlet reached, and the variables in v.
inline double refProportional(RefProblem &p, double share, double warmth, double bypass, std::vector<double> &v)
{
    const RefBox box = refBox(p);
    v.assign(box.lower.size(), 0.0);
    const double a0 = p.s.kinetics.feedSO2;
    const double b0 = p.s.kinetics.feedO2;
    double x = p.x1Start;
    double t = p.t1Start;
    double volume = 1.0;
    double xOut = x;
    double tOut = t;
    for (int i = 1; i <= p.beds; ++i) {
        Gas gas{a0, b0};
        double rise = p.adRise;
        if (i == 1) {
            if (p.program == 9) {
                t = refStageCoolest + warmth * (refStageHottest - refStageCoolest);
                v[std::size_t(p.beds - 1)] = warmth;
            }
        } else if (p.program == 7 && i == 2) {
            const double least = std::clamp((refCoolest - p.coldT) / (tOut - p.coldT), 0.01, 1.0);
            const double shareV = least + bypass * (1.0 - least);
            v[std::size_t(p.beds - 1)] = shareV;
            x = shareV * xOut + (1.0 - shareV) * p.x1Start;
            t = shareV * tOut + (1.0 - shareV) * p.coldT;
        } else {
            const double lowest = p.program == 8 ? std::max(refCoolest, p.coldT + 1.0) : refCoolest;
            const double inlet = lowest + warmth * (tOut - lowest);
            v[std::size_t(p.beds - 1 + (p.program == 9 ? i - 1 : i - 2))] = warmth;
            if (p.program == 8)
                volume *= (tOut - p.coldT) / (inlet - p.coldT);
            x = xOut;
            t = inlet;
        }
        if (p.program == 8) {
            gas = {a0 / volume, airO2 - (airO2 - b0) / volume};
            rise = p.adRise / volume;
        }
        const double end = x + share * (refEquilibriumEnd(p.s, gas, x, t, rise) - x);
        if (i < p.beds)
            v[std::size_t(i - 1)] = std::min(end, p.xFinal);
        xOut = end;
        tOut = t + rise * (end - x);
    }
    return xOut;
}

// The largest conversion the beds approach: each to equilibrium from its
// coolest inlet (program 7: the best bypass share).
inline double refReachable(RefProblem p)
{
    std::vector<double> v;
    if (p.mixed) {
        double lo = p.x1Start;
        double hi = 1.0;
        double w = 0.0;
        for (int k = 0; k < 60; ++k) {
            const double m = (lo + hi) / 2.0;
            (reacts(p.s, {p.s.kinetics.feedSO2, p.s.kinetics.feedO2}, m, refCoolest, w) ? lo : hi) = m;
        }
        return lo;
    }
    double best = 0.0;
    for (int k = 0; k <= (p.program == 7 ? 40 : 0); ++k)
        best = std::max(best, refProportional(p, 1.0, 0.0, k / 40.0, v));
    return best;
}

// Hooke-Jeeves pattern search from v inside the box: exploratory moves of
// each coordinate by +-step, then a jump along the move just made; steps
// halved down to `finest`. Follows narrow curved valleys that coordinate
// searches crawl along.
inline double patternSearch(std::vector<double> &v, const RefBox &box,
                            const std::function<double(const std::vector<double> &)> &f, double step, double finest,
                            int maxEvaluations)
{
    double best = f(v);
    int evaluations = 1;
    auto explore = [&](std::vector<double> &x, double &fx) {
        for (std::size_t c = 0; c < x.size(); ++c)
            for (double sign : {1.0, -1.0}) {
                std::vector<double> t = x;
                t[c] = std::clamp(x[c] + sign * step * (box.upper[c] - box.lower[c]), box.lower[c], box.upper[c]);
                const double ft = f(t);
                ++evaluations;
                if (ft < fx) {
                    x = t;
                    fx = ft;
                    break;
                }
            }
    };
    while (step >= finest && evaluations < maxEvaluations) {
        std::vector<double> x = v;
        double fx = best;
        explore(x, fx);
        if (!(fx < best)) {
            step /= 2.0;
            continue;
        }
        // Pattern moves while they pay.
        while (fx < best && evaluations < maxEvaluations) {
            std::vector<double> jump(v.size());
            for (std::size_t c = 0; c < v.size(); ++c)
                jump[c] = std::clamp(2.0 * x[c] - v[c], box.lower[c], box.upper[c]);
            v = x;
            best = fx;
            double fj = f(jump);
            ++evaluations;
            explore(jump, fj);
            if (fj < best) {
                x = jump;
                fx = fj;
            }
        }
    }
    return best;
}

// The least cost the reference finds; noDesign when it finds none.
inline double referenceLeastCost(RefProblem p, unsigned seed)
{
    const RefBox box = refBox(p);
    auto cost = [&](const std::vector<double> &v) { return refCost(p, v); };
    std::vector<std::vector<double>> starts;
    std::vector<double> v;
    if (p.mixed) {
        // Equal steps of conversion.
        for (int i = 1; i < p.beds; ++i)
            v.push_back(p.x1Start + (p.xFinal - p.x1Start) * i / p.beds);
        starts.push_back(v);
    }
    for (double warmth : {0.0, 0.4})
        for (double bypass : {0.3, 0.8}) {
            if (p.mixed)
                break;
            if (!(refProportional(p, 1.0, warmth, bypass, v) > p.xFinal))
                continue;
            double lo = 0.0;
            double hi = 1.0;
            for (int k = 0; k < 50; ++k) {
                const double m = (lo + hi) / 2.0;
                (refProportional(p, m, warmth, bypass, v) < p.xFinal ? lo : hi) = m;
            }
            refProportional(p, hi, warmth, bypass, v);
            if (std::isfinite(cost(v)))
                starts.push_back(v);
            if (p.program != 7)
                break;
        }
    // Random points of the box, ends sorted.
    std::mt19937 random(seed);
    for (int k = 0; k < 30; ++k) {
        std::vector<double> r(box.lower.size());
        for (std::size_t c = 0; c < r.size(); ++c)
            r[c] = std::uniform_real_distribution<double>(box.lower[c], box.upper[c])(random);
        std::sort(r.begin(), r.begin() + std::ptrdiff_t(p.beds - 1));
        if (std::isfinite(cost(r)))
            starts.push_back(r);
    }
    std::sort(starts.begin(), starts.end(), [&](const auto &l, const auto &r) { return cost(l) < cost(r); });
    if (starts.size() > 3)
        starts.resize(3);
    double best = noDesign;
    for (std::vector<double> &start : starts) {
        coordinateSearch(start, box.lower, box.upper, cost, 4);
        best = std::min(best, patternSearch(start, box, cost, 0.05, 1e-7, 4000));
    }
    return best;
}

}  // namespace so2_testing
