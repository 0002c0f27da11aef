#pragma once

// An accurate solution of the reactor models, written apart from the program:
// the rate laws from the mole balances of the mixture, a three-stage Radau IIA
// collocation (implicit, order 5, stiffly stable) with step-doubling error
// control for the plug flow, the maxima of T and Y located between steps by
// bisection on the sign of their slopes, and a fine scan with bisection for
// the stirred tanks.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "reactor/state.h"

namespace reactor_test::accurate {

using reactor::CalcMode;
using reactor::ReactionKind;
using reactor::State;
using reactor::ThermalRegime;

inline double constantAt(const State &s, double kRef, double energy, double T)
{
    if (energy == 0.0)
        return kRef;
    if (!(T > 0.0))
        return 0.0;  // Arrhenius: nothing reacts at absolute zero
    return kRef * std::exp(std::min(700.0, energy * 1000.0 / 8.31451 * (1.0 / s.refTemp - 1.0 / T)));
}

// Power with the rate laws' rules; nullopt where it has no real value.
inline std::optional<double> power(double base, double e)
{
    if (e == 0.0)
        return 1.0;
    if (base == 0.0)
        return e > 0.0 ? std::optional<double>(0.0) : std::nullopt;
    if (base < 0.0 && e != std::floor(e))
        return std::nullopt;
    return std::pow(base, e);
}

// A zero-order step stops when its reactant runs out; the stop is spread
// over the last 1e-7 of the reactant (a continuous, stiff stop: without it
// the integration chatters about the switch), far below the printed digits.
inline double zeroOrderShare(double order, double left)
{
    return order == 0.0 ? std::clamp(left / 1e-7, 0.0, 1.0) : 1.0;
}

// 1 - Q/Kp for A + nuB B <=> nuR R + nuS S from the moles per mole of feed:
// A cA (1 - X), B cB - nuB cA X, R nuR cA X, S nuS cA X, all 1 + dNu cA X.
inline std::optional<double> equilibriumDistance(const State &s, double X, double T)
{
    const double cA = s.conc0A, cB = s.conc0B;
    const double dNu = s.nuR + s.nuS - 1.0 - s.nuB;
    const double nA = cA * (1.0 - X), nB = cB - s.nuB * cA * X, total = 1.0 + dNu * cA * X;
    const auto pR = power(s.nuR * cA * X, s.nuR), pS = power(s.nuS * cA * X, s.nuS);
    const auto pB = power(nB, s.nuB), pTotal = power(total, -dNu);
    if (!pR || !pS || !pB || !pTotal || !(nA > 0.0) || !(*pB > 0.0))
        return std::nullopt;
    const double kp = constantAt(s, s.kpRef, -s.heatOfReaction, T);
    return 1.0 - *pR * *pS / (nA * *pB) * *pTotal / kp;
}

// Rate of the simple reaction; nullopt where the law has no value (B used
// up for the reversible reaction).
inline std::optional<double> simpleRate(const State &s, double X, double T)
{
    if (X >= 1.0 || (s.coefA > 0.0 && s.coefA * X >= 1.0))
        return 0.0;
    const auto a = power(1.0 - X, s.order1), b = power(1.0 - s.coefA * X, s.order2),
               c = power(1.0 + s.coefB * X, s.order3);
    if (!a || !b || !c || *c == 0.0)
        return std::nullopt;
    const double forward = constantAt(s, s.k1Ref, s.actEnergy1, T) * *a * *b / *c * zeroOrderShare(s.order1, 1 - X);
    if (s.reactionKind != ReactionKind::SREV)
        return forward;
    const auto f = equilibriumDistance(s, X, T);
    if (!f)
        return std::nullopt;
    return forward * *f;
}

struct Rates {
    double r1 = 0, r2 = 0, r3 = 0;
};

// Steps A -> R, A -> S and R -> S; a zero-order step 3 with no R left can go
// no faster than R forms.
inline Rates complexRates(const State &s, double X, double Y, double T)
{
    Rates r;
    if (X < 1.0) {
        r.r1 = constantAt(s, s.k1Ref, s.actEnergy1, T) * std::pow(1.0 - X, s.order1) * zeroOrderShare(s.order1, 1 - X);
        r.r2 = constantAt(s, s.k2Ref, s.actEnergy2, T) * std::pow(1.0 - X, s.order2) * zeroOrderShare(s.order2, 1 - X);
    }
    const double k3 = constantAt(s, s.k3Ref, s.actEnergy3, T);
    if (s.order3 == 0.0f) {
        const double starved = std::min(k3, r.r1);
        r.r3 = starved + (k3 - starved) * zeroOrderShare(0.0, Y);
    } else if (Y > 0.0) {
        r.r3 = k3 * std::pow(Y, double(s.order3));
    }
    return r;
}

// ---- Radau IIA (3 stages) for y' = f(y), y of at most 4 components --------

inline constexpr int maxSize = 4;
using Vec = std::array<double, maxSize>;
using Rhs = std::function<bool(const Vec &, Vec &)>;

struct Ode {
    int n = 1;
    Rhs f;
    Vec atol{};
    double rtol = 1e-9;
};

namespace detail {

inline bool solveLinear(std::vector<double> a, std::vector<double> &b, int n)
{
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[p * n + c]))
                p = r;
        if (a[p * n + c] == 0.0 || !std::isfinite(a[p * n + c]))
            return false;
        for (int k = 0; k < n; ++k)
            std::swap(a[c * n + k], a[p * n + k]);
        std::swap(b[c], b[p]);
        for (int r = c + 1; r < n; ++r) {
            const double m = a[r * n + c] / a[c * n + c];
            for (int k = c; k < n; ++k)
                a[r * n + k] -= m * a[c * n + k];
            b[r] -= m * b[c];
        }
    }
    for (int r = n - 1; r >= 0; --r) {
        for (int k = r + 1; k < n; ++k)
            b[r] -= a[r * n + k] * b[k];
        b[r] /= a[r * n + r];
    }
    return true;
}

// One collocation step of size h from y; false when Newton does not converge.
inline bool radauStep(const Ode &ode, const Vec &y, double h, Vec &out)
{
    const double r6 = std::sqrt(6.0);
    const double A[3][3] = {{(88 - 7 * r6) / 360, (296 - 169 * r6) / 1800, (-2 + 3 * r6) / 225},
                            {(296 + 169 * r6) / 1800, (88 + 7 * r6) / 360, (-2 - 3 * r6) / 225},
                            {(16 - r6) / 36, (16 + r6) / 36, 1.0 / 9}};
    const int n = ode.n, m = 3 * n;
    Vec f0{};
    if (!ode.f(y, f0))
        return false;
    // Jacobian at y by central differences.
    std::vector<double> J(std::size_t(n * n));
    for (int j = 0; j < n; ++j) {
        const double d = 1e-7 * std::max(std::fabs(y[j]), 1e-3);
        Vec yp = y, ym = y, fp{}, fm{};
        yp[j] += d;
        ym[j] -= d;
        if (!ode.f(yp, fp) || !ode.f(ym, fm))
            return false;
        for (int i = 0; i < n; ++i)
            J[std::size_t(i * n + j)] = (fp[i] - fm[i]) / (2 * d);
    }
    std::vector<double> M(std::size_t(m * m), 0.0);
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    M[std::size_t((a * n + i) * m + b * n + j)] = (a == b && i == j ? 1.0 : 0.0) -
                                                                  h * A[a][b] * J[std::size_t(i * n + j)];
    std::vector<double> Z(std::size_t(m), 0.0);
    for (int a = 0; a < 3; ++a)  // start from the explicit Euler guess
        for (int i = 0; i < n; ++i)
            Z[std::size_t(a * n + i)] = h * (A[a][0] + A[a][1] + A[a][2]) * f0[i];
    for (int iter = 0; iter < 30; ++iter) {
        Vec F[3];
        for (int a = 0; a < 3; ++a) {
            Vec ya = y;
            for (int i = 0; i < n; ++i)
                ya[i] += Z[std::size_t(a * n + i)];
            F[a] = Vec{};
            if (!ode.f(ya, F[a]))
                return false;
        }
        std::vector<double> r(static_cast<std::size_t>(m), 0.0);
        for (int a = 0; a < 3; ++a)
            for (int i = 0; i < n; ++i) {
                double s = 0;
                for (int b = 0; b < 3; ++b)
                    s += A[a][b] * F[b][i];
                r[std::size_t(a * n + i)] = -(Z[std::size_t(a * n + i)] - h * s);
            }
        if (!solveLinear(M, r, m))
            return false;
        double change = 0.0;
        for (int k = 0; k < m; ++k) {
            Z[std::size_t(k)] += r[std::size_t(k)];
            const int i = k % n;
            change = std::max(change, std::fabs(r[std::size_t(k)]) / (ode.atol[i] + ode.rtol * std::fabs(y[i])));
        }
        if (!std::isfinite(change))
            return false;
        if (change < 1e-3) {
            for (int i = 0; i < n; ++i)
                out[i] = y[i] + Z[std::size_t(2 * n + i)];
            return true;
        }
    }
    return false;
}

}  // namespace detail

// The largest value of one component over the integration and where.
struct Maximum {
    double at = 0;
    Vec y{};
    bool found = false;
};

// Integrates from s0 to each of `points` (increasing) and returns the
// solution there; watches the maxima of the components in `watched`. Nothing
// when the integration fails.
struct Integration {
    std::vector<Vec> values;
    std::array<Maximum, maxSize> maxima{};
    std::array<Maximum, maxSize> minima{};
};

inline std::optional<Integration> integrate(const Ode &ode, Vec y, double s0, const std::vector<double> &points,
                                            const std::vector<int> &watched, int budget = 6000)
{
    Integration result;
    auto consider = [&](double at, const Vec &v) {
        for (int c : watched) {
            Maximum &mx = result.maxima[std::size_t(c)];
            if (!mx.found || v[c] > mx.y[c])
                mx = {at, v, true};
            Maximum &mn = result.minima[std::size_t(c)];
            if (!mn.found || v[c] < mn.y[c])
                mn = {at, v, true};
        }
    };
    auto slope = [&](const Vec &v, int c) {
        Vec f{};
        ode.f(v, f);
        return f[c];
    };
    consider(s0, y);
    const double span = points.empty() ? 0.0 : points.back() - s0;
    double at = s0;
    double h = span > 0 ? span * 1e-4 : 0.0;
    int steps = 0;
    int kinks = 0;
    for (double target : points) {
        while (at < target) {
            if (++steps > budget)
                return std::nullopt;
            double step = std::min(h, target - at);
            const double smallest = 1e-12 * std::max(span, std::fabs(at));
            if (!(step > smallest)) {
                // A jump of the slope (a reactant used up, a zero-order step
                // stopping): a tiny explicit step over it.
                if (++kinks > 5000)
                    return std::nullopt;
                step = std::min(10 * smallest, target - at);
                Vec f{};
                if (!ode.f(y, f))
                    return std::nullopt;
                for (int i = 0; i < ode.n; ++i) {  // no component moves by more than its tolerance
                    const double tolerance = ode.atol[i] + ode.rtol * std::fabs(y[i]);
                    if (std::fabs(f[i]) * step > tolerance)
                        step = tolerance / std::fabs(f[i]);
                }
                for (int i = 0; i < ode.n; ++i)
                    y[i] += step * f[i];
                at += step;
                consider(at, y);
                h = 10 * step;
                continue;
            }
            Vec full{}, half{}, two{};
            const bool ok = detail::radauStep(ode, y, step, full) && detail::radauStep(ode, y, step / 2, half) &&
                            detail::radauStep(ode, half, step / 2, two);
            double err = 0.0;
            if (ok)
                for (int i = 0; i < ode.n; ++i)
                    err = std::max(err, std::fabs(two[i] - full[i]) / 31.0 /
                                            (ode.atol[i] + ode.rtol * std::max(std::fabs(y[i]), std::fabs(two[i]))));
            if (!ok || !(err <= 1.0)) {
                h = step * (ok && std::isfinite(err) ? std::max(0.1, 0.9 * std::pow(err, -1.0 / 6)) : 0.25);
                continue;
            }
            // A maximum (or minimum) inside the step: the slope changes sign.
            for (int c : watched) {
                const double s1 = slope(y, c), s2 = slope(two, c);
                if ((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) {
                    double lo = 0.0, hi = step;
                    Vec mid = y;
                    for (int k = 0; k < 60 && hi - lo > 1e-14 * std::max(1.0, std::fabs(at)); ++k) {
                        const double m = (lo + hi) / 2;
                        Vec v{};
                        if (!detail::radauStep(ode, y, m, v))
                            break;
                        mid = v;
                        ((slope(v, c) > 0) == (s1 > 0) ? lo : hi) = m;
                    }
                    consider(at + (lo + hi) / 2, mid);
                }
            }
            y = two;
            at += step;
            if (target - at < 1e-13 * std::max(1.0, std::fabs(target)))
                at = target;
            consider(at, y);
            h = step * std::min(4.0, std::max(0.2, err > 0 ? 0.9 * std::pow(err, -1.0 / 6) : 4.0));
        }
        result.values.push_back(y);
    }
    return result;
}

// ---- Plug flow --------------------------------------------------------------

// A point of a plug-flow profile.
struct Point {
    double tau = 0, X = 0, Y = 0, T = 0;
};

struct PlugSolution {
    std::vector<Point> points;               // at the requested abscissae
    std::optional<Point> hottest, highestY;  // over the whole reactor
    double coldest = 0;                      // K
};

inline double exchange(const State &s, double T)
{
    return s.thermalRegime == ThermalRegime::PT ? s.heatExchB * (T - s.coolantTemp) : 0.0;
}

inline double heatOf(const State &s, const Rates &r)
{
    return s.adiabRise1 * r.r1 + s.adiabRise2 * r.r2 + (s.adiabRise2 - s.adiabRise1) * r.r3;
}

// X(tau), Y(tau), T(tau) at the given times; components X, Y, T.
inline std::optional<PlugSolution> plugInTime(const State &s, const std::vector<double> &times)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool thermal = s.thermalRegime != ThermalRegime::IT;
    Ode ode;
    ode.n = 3;
    ode.atol = {1e-11, 1e-11, 1e-8, 0};
    ode.f = [&](const Vec &y, Vec &d) {
        if (complex) {
            const Rates r = complexRates(s, y[0], y[1], y[2]);
            d = {r.r1 + r.r2, r.r1 - r.r3, thermal ? heatOf(s, r) - exchange(s, y[2]) : 0.0, 0.0};
            return std::isfinite(d[0] + d[1] + d[2]);
        }
        const auto r = simpleRate(s, y[0], y[2]);
        if (!r)
            return false;
        d = {*r, 0.0, thermal ? s.adiabRise1 * *r - exchange(s, y[2]) : 0.0, 0.0};
        return std::isfinite(d[0] + d[2]);
    };
    const auto run = integrate(ode, {s.inletConv, s.inletYield, s.inletTemp, 0}, 0.0, times, {1, 2});
    if (!run)
        return std::nullopt;
    PlugSolution out;
    for (std::size_t i = 0; i < times.size(); ++i)
        out.points.push_back({times[i], run->values[i][0], run->values[i][1], run->values[i][2]});
    auto pointOf = [](const Maximum &m) { return Point{m.at, m.y[0], m.y[1], m.y[2]}; };
    out.hottest = pointOf(run->maxima[2]);
    out.highestY = pointOf(run->maxima[1]);
    out.coldest = run->minima[2].y[2];
    return out;
}

// tau, Y, T at the given conversions; components X (the abscissa), tau, Y, T.
inline std::optional<PlugSolution> plugInConversion(const State &s, const std::vector<double> &conversions)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool adiabatic = s.thermalRegime == ThermalRegime::AD;
    Ode ode;
    ode.n = 4;
    ode.atol = {1e-11, 1e-11, 1e-11, 1e-8};
    ode.f = [&](const Vec &y, Vec &d) {
        d[0] = 1.0;
        if (complex) {
            const Rates r = complexRates(s, y[0], y[2], y[3]);
            const double rA = r.r1 + r.r2;
            if (!(rA > 0))
                return false;
            d[1] = 1.0 / rA;
            d[2] = (r.r1 - r.r3) / rA;
            d[3] = adiabatic ? heatOf(s, r) / rA : 0.0;
            return std::isfinite(d[1] + d[2] + d[3]);
        }
        const double T = adiabatic ? s.inletTemp + s.adiabRise1 * (y[0] - s.inletConv) : s.inletTemp;
        const auto r = simpleRate(s, y[0], T);
        if (!r || !(*r > 0))
            return false;
        d[1] = 1.0 / *r;
        d[2] = 0.0;
        d[3] = adiabatic ? s.adiabRise1 : 0.0;
        return std::isfinite(d[1]);
    };
    std::vector<double> points;
    for (double x : conversions)
        points.push_back(x);
    const auto run = integrate(ode, {s.inletConv, 0.0, s.inletYield, s.inletTemp}, s.inletConv, points, {2, 3});
    if (!run)
        return std::nullopt;
    PlugSolution out;
    for (std::size_t i = 0; i < conversions.size(); ++i)
        out.points.push_back({run->values[i][1], conversions[i], run->values[i][2], run->values[i][3]});
    auto pointOf = [](const Maximum &m) { return Point{m.y[1], m.y[0], m.y[2], m.y[3]}; };
    out.hottest = pointOf(run->maxima[3]);
    out.highestY = pointOf(run->maxima[2]);
    out.coldest = run->minima[3].y[3];
    return out;
}

// ---- Stirred tanks ----------------------------------------------------------

// Roots of g on [a, b]: a scan of `n` intervals and bisection of each change
// of sign (a root on a scan point counts once).
template <typename G>
std::vector<double> roots(G g, double a, double b, int n)
{
    std::vector<double> out;
    double x0 = a, g0 = g(a);
    if (g0 == 0.0)
        out.push_back(a);
    for (int i = 1; i <= n; ++i) {
        const double x1 = a + (b - a) * i / n;
        const double g1 = g(x1);
        if (g1 == 0.0) {
            out.push_back(x1);
        } else if (g0 != 0.0 && (g0 < 0) != (g1 < 0)) {
            double lo = x0, hi = x1;
            for (int k = 0; k < 80; ++k) {
                const double m = (lo + hi) / 2;
                ((g(m) < 0) == (g0 < 0) ? lo : hi) = m;
            }
            out.push_back((lo + hi) / 2);
        }
        x0 = x1;
        g0 = g1;
    }
    return out;
}

// Temperature of the tank at conversion X from its heat balance
// T - T0 = dTad (X - X0) - tau B (T - Tx).
inline double tankTemperature(const State &s, double X)
{
    const double tau = s.finalTime;
    const double tauB = s.thermalRegime == ThermalRegime::PT ? tau * s.heatExchB : 0.0;
    const double rise = s.thermalRegime == ThermalRegime::IT ? 0.0 : s.adiabRise1;
    return (s.inletTemp + rise * (X - s.inletConv) + tauB * s.coolantTemp) / (1.0 + tauB);
}

// Every steady state (X, T) of the simple reaction in a tank of residence
// time finalTime: the roots of X - X0 - tau r(X, T(X)) = 0 in [0, 1], a
// reversible reaction only where its law holds.
inline std::vector<std::pair<double, double>> tankStates(const State &s)
{
    const double tau = s.finalTime;
    const bool reversible = s.reactionKind == ReactionKind::SREV;
    const double beta = reversible ? s.conc0B / (s.nuB * s.conc0A) : 2.0;
    auto g = [&](double X) {
        const auto r = simpleRate(s, X, tankTemperature(s, X));
        return X - s.inletConv - tau * (r ? *r : -1e3);
    };
    const double lowest = reversible ? 0.0 : s.inletConv;
    const double highest = std::min(1.0, beta);
    std::vector<std::pair<double, double>> out;
    // Finer near the ends, where states of complete or no conversion lie.
    std::vector<double> grid;
    for (int i = 0; i <= 40000; ++i)
        grid.push_back(lowest + (highest - lowest) * i / 40000.0);
    for (int k = 1; k <= 12; ++k) {
        grid.push_back(lowest + (highest - lowest) * std::pow(10.0, -k - 4));
        grid.push_back(highest - (highest - lowest) * std::pow(10.0, -k - 4));
    }
    grid.push_back(highest);  // the sum above may stop a hair short of it
    std::sort(grid.begin(), grid.end());
    for (std::size_t i = 0; i + 1 < grid.size(); ++i) {
        const auto found = roots(g, grid[i], grid[i + 1], 1);
        for (double x : found)
            if (out.empty() || std::fabs(x - out.back().first) > 1e-12)
                if (!reversible || x < beta)
                    out.emplace_back(x, tankTemperature(s, x));
    }
    return out;
}

// Outlet of the isothermal tank with the complex reaction at time tau: X from
// the balance of A, Y from that of R. Zero-order steps that would consume more
// A than is fed are held to the feed.
inline std::pair<double, double> complexTank(const State &s, double tau)
{
    const double T = s.inletTemp, x0 = s.inletConv, y0 = s.inletYield;
    const double k1 = constantAt(s, s.k1Ref, s.actEnergy1, T), k2 = constantAt(s, s.k2Ref, s.actEnergy2, T),
                 k3 = constantAt(s, s.k3Ref, s.actEnergy3, T);
    auto consumption = [&](double X) { return k1 * std::pow(1 - X, s.order1) + k2 * std::pow(1 - X, s.order2); };
    double X = 1.0, r1 = 0.0;
    const auto found = roots([&](double x) { return x - x0 - tau * consumption(x); }, x0, 1.0 - 1e-15, 2000);
    if (!found.empty()) {
        X = found.front();
        r1 = k1 * std::pow(1 - X, s.order1);
    } else {
        const double z1 = s.order1 == 0 ? k1 : 0.0, z2 = s.order2 == 0 ? k2 : 0.0;
        r1 = z1 / (z1 + z2) * (1 - x0) / tau;
    }
    auto gY = [&](double Y) {
        const double r3 = Y > 0 ? k3 * std::pow(Y, double(s.order3))
                                : (s.order3 == 0.0f ? std::min(k3, r1 + y0 / tau) : 0);
        return y0 + tau * (r1 - r3) - Y;
    };
    const auto ys = roots(gY, 0.0, 1.0, 2000);
    return {X, ys.empty() ? 0.0 : ys.front()};
}

}  // namespace reactor_test::accurate
