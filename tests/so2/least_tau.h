#pragma once

// The least total contact time that n beds of a program can reach for a
// final conversion, by the reference search of design_reference.h.

#include <map>
#include <utility>

#include "tests/so2/design_reference.h"
#include "tests/so2/reactor_designs.h"

namespace so2_testing {

// Best inlet temperature of one plug-flow bed from x0 to x1: the least
// contact time over every inlet temperature whose outlet still reacts.
class BestBed {
public:
    BestBed(so2::State &s, Gas gas, double rise) : m_s(s), m_gas(gas), m_rise(rise) {}

    double tau(double x0, double x1)
    {
        if (x1 < x0)
            return noDesign;
        if (x1 == x0)
            return 0.0;
        const auto key = std::pair{x0, x1};
        if (auto it = m_cache.find(key); it != m_cache.end())
            return it->second;
        // The hottest inlet whose outlet still lies below equilibrium.
        double w = 0.0;
        double cold = 450.0;
        double hot = 1100.0;
        if (!reacts(m_s, m_gas, x1, cold + m_rise * (x1 - x0), w))
            return m_cache[key] = noDesign;
        for (int k = 0; k < 50; ++k) {
            const double t = (cold + hot) / 2.0;
            (reacts(m_s, m_gas, x1, t + m_rise * (x1 - x0), w) ? cold : hot) = t;
        }
        std::vector<double> v{(450.0 + cold) / 2.0};
        const double best = coordinateSearch(
            v, {450.0}, {cold},
            [&](const std::vector<double> &t) { return referenceTau(m_s, m_gas, x0, x1, t[0], m_rise, 1e-5); }, 1);
        return m_cache[key] = best;
    }

private:
    so2::State &m_s;
    Gas m_gas;
    double m_rise;
    std::map<std::pair<double, double>, double> m_cache;
};

// Boundaries x1 < ... < x(n-1) between `first` and `last`, from a design.
inline std::vector<double> innerBoundaries(const std::vector<PrintedBed> &beds)
{
    std::vector<double> b;
    for (std::size_t i = 0; i + 1 < beds.size(); ++i)
        b.push_back(beds[i].xOut);
    return b;
}

inline bool increasing(double first, const std::vector<double> &b, double last)
{
    double previous = first;
    for (double x : b) {
        if (x < previous)
            return false;
        previous = x;
    }
    return last >= previous;
}

// Programs 6 (plug flow) and 9: every bed after bed 1 (program 6) or every
// bed (program 9) takes its best inlet temperature; the boundaries are searched.
inline double leastTauExchangers(so2::State s, int program, const std::vector<PrintedBed> &design, double xOut)
{
    const so2::ProgramInputs &in = s.programInputs[program];
    const Gas gas{s.kinetics.feedSO2, s.kinetics.feedO2};
    const double rise = in.adRise;
    const double x0 = in.x1Start;
    BestBed best(s, gas, rise);
    auto total = [&](const std::vector<double> &b) {
        if (!increasing(x0, b, xOut))
            return noDesign;
        double sum = 0.0;
        double from = x0;
        for (std::size_t i = 0; i <= b.size(); ++i) {
            const double to = i < b.size() ? b[i] : xOut;
            sum += (i == 0 && program == 6) ? referenceTau(s, gas, from, to, in.t1Start, rise, 1e-5)
                                            : best.tau(from, to);
            from = to;
        }
        return sum;
    };
    const std::size_t n = design.size();
    std::vector<double> lower(n - 1, x0), upper(n - 1, xOut);
    std::vector<double> fromDesign = innerBoundaries(design);
    // The first sweeps scan each boundary over its whole range.
    return coordinateSearch(fromDesign, lower, upper, total);
}

// Program 6 in ideal mixing: each mixed bed at the temperature of its
// largest rate; the boundaries are searched.
inline double leastTauMixed(so2::State s, const std::vector<PrintedBed> &design, double xOut)
{
    const so2::ProgramInputs &in = s.programInputs[6];
    const Gas gas{s.kinetics.feedSO2, s.kinetics.feedO2};
    std::map<double, double> cache;
    auto largestRate = [&](double x) {
        if (auto it = cache.find(x); it != cache.end())
            return it->second;
        std::vector<double> t{700.0};
        const double least = coordinateSearch(
            t, {500.0}, {1100.0},
            [&](const std::vector<double> &v) {
                double w = 0.0;
                return reacts(s, gas, x, v[0], w) ? -w : 0.0;
            },
            1);
        return cache[x] = -least;
    };
    auto total = [&](const std::vector<double> &b) {
        if (!increasing(in.x1Start, b, xOut))
            return noDesign;
        double sum = 0.0;
        double from = in.x1Start;
        for (std::size_t i = 0; i <= b.size(); ++i) {
            const double to = i < b.size() ? b[i] : xOut;
            const double w = largestRate(to);
            if (!(w > 0.0))
                return noDesign;
            sum += (to - from) / w;
            from = to;
        }
        return sum;
    };
    const std::size_t n = design.size();
    std::vector<double> lower(n - 1, in.x1Start), upper(n - 1, xOut);
    std::vector<double> fromDesign = innerBoundaries(design);
    return coordinateSearch(fromDesign, lower, upper, total);
}

// Program 7: the share V of the feed through bed 1, the end of bed 1, the
// boundaries after bed 2 and the inlet temperatures of beds 3..n. The
// bypassed feed keeps Х1н and mixes in at Тхг.
inline double leastTauColdGas(so2::State s, const std::vector<PrintedBed> &design, double xOut)
{
    const so2::ProgramInputs &in = s.programInputs[7];
    const Gas gas{s.kinetics.feedSO2, s.kinetics.feedO2};
    const double rise = in.adRise;
    const std::size_t n = design.size();
    BestBed best(s, gas, rise);
    // v = {V, X1к, X2к, ..., X(n-1)к}
    auto total = [&](const std::vector<double> &v) {
        const double share = v[0];
        const double x1 = v[1];
        if (!(share > 0.0 && share <= 1.0) || !(x1 >= in.x1Start))
            return noDesign;
        const double tau1 = referenceTau(s, gas, in.x1Start, x1, in.t1Start, rise, 1e-5);
        const double t1 = in.t1Start + rise * (x1 - in.x1Start);
        const double x2In = share * x1 + (1.0 - share) * in.x1Start;
        const double t2In = share * t1 + (1.0 - share) * in.coldT;
        std::vector<double> b(v.begin() + 2, v.end());
        if (!increasing(x2In, b, xOut))
            return noDesign;
        const double x2Out = b.empty() ? xOut : b[0];
        double sum = share * tau1 + referenceTau(s, gas, x2In, x2Out, t2In, rise, 1e-5);
        double from = x2Out;
        for (std::size_t i = 1; i <= b.size(); ++i) {
            const double to = i < b.size() ? b[i] : xOut;
            sum += best.tau(from, to);
            from = to;
        }
        return sum;
    };
    std::vector<double> v{design[0].share, design[0].xOut};
    for (std::size_t i = 1; i + 1 < n; ++i)
        v.push_back(design[i].xOut);
    std::vector<double> lower(v.size(), in.x1Start), upper(v.size(), xOut);
    lower[0] = 0.01;
    upper[0] = 1.0;
    upper[1] = 1.0;
    return coordinateSearch(v, lower, upper, total);
}

// Program 8: the boundaries and the inlet temperature of every bed after
// the first; air at Тхв cools and dilutes the gas (heat balance of mixing).
inline double leastTauColdAir(so2::State s, const std::vector<PrintedBed> &design, double xOut)
{
    const so2::ProgramInputs &in = s.programInputs[8];
    const double a0 = s.kinetics.feedSO2;
    const double b0 = s.kinetics.feedO2;
    const std::size_t n = design.size();
    // v = {X1к, ..., X(n-1)к, T2н, ..., Tnн}
    auto total = [&](const std::vector<double> &v) {
        double volume = 1.0;
        double x = in.x1Start;
        double t = in.t1Start;
        double sum = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double to = i + 1 < n ? v[i] : xOut;
            if (i > 0) {
                const double inletT = v[n - 1 + i - 1];
                if (!(inletT > in.coldT && inletT <= t))
                    return noDesign;
                volume *= (t - in.coldT) / (inletT - in.coldT);
                t = inletT;
            }
            const Gas gas{a0 / volume, 0.21 - (0.21 - b0) / volume};
            const double rise = in.adRise / volume;
            const double tau = referenceTau(s, gas, x, to, t, rise, 1e-5);
            if (!std::isfinite(tau))
                return noDesign;
            sum += tau;
            t += rise * (to - x);
            x = to;
        }
        return sum;
    };
    std::vector<double> v;
    for (std::size_t i = 0; i + 1 < n; ++i)
        v.push_back(design[i].xOut);
    for (std::size_t i = 1; i < n; ++i)
        v.push_back(design[i].tIn);
    std::vector<double> lower(v.size(), in.x1Start), upper(v.size(), xOut);
    for (std::size_t i = n - 1; i < v.size(); ++i) {
        lower[i] = in.coldT + 1.0;
        upper[i] = 1000.0;
    }
    return coordinateSearch(v, lower, upper, total);
}

inline double leastTotalTau(const so2::State &s, int program, const std::vector<PrintedBed> &design, double xOut)
{
    switch (program) {
    case 6:
        return s.programInputs[6].flowMode == so2::FlowMode::IdealMixing ? leastTauMixed(s, design, xOut)
                                                                         : leastTauExchangers(s, 6, design, xOut);
    case 7: return leastTauColdGas(s, design, xOut);
    case 8: return leastTauColdAir(s, design, xOut);
    default: return leastTauExchangers(s, 9, design, xOut);
    }
}

}  // namespace so2_testing
