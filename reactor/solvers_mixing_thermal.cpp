#include "reactor/solvers_mixing_thermal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/physical_bounds.h"
#include "reactor/solvers_support.h"
#include "reactor/solvers_table.h"

namespace reactor {

namespace {

constexpr double scanStep = 1.0 / 200.0;

// From X0 = 0 the scan takes 200 points; a feed conversion far below 0 would
// take longer (and one below about -1e13 would not move X at all).
constexpr int maxScanPoints = 200000;

// Rate at a scan point; none once A or B is used up (a zero-order reaction
// would otherwise go on at X = 1 and hide the state of complete conversion),
// or the factor 1 - aX with it. Past the point where B runs out the
// reversible rate law has no meaning (its quotient changes sign there).
double scanRate(const Model &m, const SimpleConstants &c, double x)
{
    const bool noB = m.reactionKind == ReactionKind::SREV && x >= m.convLimitB;
    const bool exhausted = x >= 1.0 || noB || (m.coefA > 0.0 && m.coefA * x >= 1.0);
    return exhausted ? 0.0 : simpleRate(m, c, x);
}

int signOf(double v) { return (v > 0.0) - (v < 0.0); }

// A scan twenty times finer, over the same stretch, catches a pair of steady
// states that lie between two points of the coarse scan; its points are capped.
constexpr int fineFactor = 20;
constexpr int maxFinePoints = 20000;

// A crossing is halved down to this width (full double precision on X in
// [0, 1]); 60 halvings take any scan step there.
constexpr double rootWidth = 1e-14;
constexpr int maxRootHalvings = 60;

// Conversions where the residual changes sign between two scan points,
// bisected to full precision.
template <typename Residual>
std::vector<double> crossings(Residual f, double from, double to, double step)
{
    std::vector<double> roots;
    double x = from;
    double prev = f(x);
    while (x < to && roots.size() < std::size_t(plotPoints - 1)) {
        const double next = std::min(x + step, to);
        const double now = f(next);
        if (signOf(prev) != signOf(now)) {
            double lo = x, hi = next;
            const int loSign = signOf(prev);
            for (int pass = 0; pass < maxRootHalvings && hi - lo > rootWidth; ++pass) {
                const double mid = (lo + hi) / 2.0;
                (signOf(f(mid)) == loSign ? lo : hi) = mid;
            }
            roots.push_back(signOf(now) == 0 ? next : (lo + hi) / 2.0);
        }
        prev = now;
        if (next >= to)
            break;
        x = next;
    }
    return roots;
}

// Adiabatic rise, K, below which the line's temperatures span less than half
// the last printed digit.
constexpr double neutralRise = 0.05;

// Temperature of the tank at outlet conversion X. Adiabatic: the adiabatic
// line. Cooled: the operating line of the tank's heat balance,
// (1 + tau B) T = T0 + dTad (X - X0) + tau B Tx, so that the residual below
// vanishes exactly where the material balance X - X0 = tau r(X, T) holds.
struct OperatingLine {
    double t0, x0, rise, tauB, tx;
    bool cooled;

    double at(double x) const
    {
        const double adiabatic = t0 + rise * (x - x0);
        if (!cooled)
            return adiabatic;
        return bounded((adiabatic + tauB * tx) / (1.0 + tauB));
    }
};

// The heat balance of the tank along the line its scan follows.
struct TankBalance {
    const Model &m;
    double x0, t0, rise, tau, tauB, tx;
    bool cooled;
    OperatingLine line;

    // Heat-balance residual at (X, T) with the rate r there, in single
    // precision as the model keeps it.
    float residual(double r, double T) const
    {
        float f = toSingle(t0 + rise * tau * r - T);
        if (cooled)
            f = toSingle(double(f) - tauB * (T - tx));
        return f;
    }

    // With (next to) no heat of reaction the heat balance holds all along the
    // line, or differs along it by less than its single-precision rounding,
    // and tells no state from another; the material balance X - X0 = tau r
    // does. Below this rise the printed temperature is the same all along
    // the line.
    bool thermallyNeutral() const { return std::fabs(rise) < neutralRise; }

    // The same on the line at conversion x, with the rate there.
    float residualAt(double x, double &r) const
    {
        const double T = line.at(x);
        r = scanRate(m, simpleConstantsAt(m, T), x);
        if (thermallyNeutral())
            return toSingle(x0 + tau * r - x);
        return residual(r, T);
    }

    // The balance of the tank on its line in double precision: both balances
    // hold where X - X0 = tau r(X, T(X)) (on the line the heat-balance
    // residual is dTad times this), without the cancellation of the large
    // terms of the heat balance (T0 - T against tau B (T - Tx)) that hides a
    // state next to X0 in single precision.
    double materialResidualAt(double x) const
    {
        const double r = scanRate(m, simpleConstantsAt(m, line.at(x)), x);
        return bounded(x0 + tau * r - x);
    }

    // The residual at the feed, where the scan starts.
    double atInlet() const
    {
        const double r = simpleRate(m, simpleConstantsAt(m, line.at(x0)), x0);
        if (thermallyNeutral())
            return bounded(tau * r);
        if (line.cooled)
            return bounded(rise * tau * r);  // the residual on the line at X0
        double f = t0 + rise * tau * r - t0;
        if (cooled)
            f -= tauB * (t0 - tx);
        return bounded(f);
    }
};

TankBalance balanceOf(const Model &m)
{
    const double tau = m.finalTime;
    const double tauB = tau * m.heatExchB;
    const bool cooled = m.thermalRegime == ThermalRegime::PT;
    // With 1 + tau B = 0 the cooled line does not exist; the scan then keeps
    // to the adiabatic line and subtracts the heat removal there.
    const OperatingLine line{m.inletTemp, m.inletConv, m.adiabRise1, tauB, m.coolantTemp, cooled && 1.0 + tauB != 0.0};
    return {m, m.inletConv, m.inletTemp, m.adiabRise1, tau, tauB, m.coolantTemp, cooled, line};
}

// States (X, T) the scan reports: the first point past each change of sign of
// the residual. The scan ends at X = 1, where nothing reacts any more, or
// when the plot has no room for another state; `end` is its last conversion.
struct Scan {
    std::vector<std::pair<double, double>> states;
    double end = 0;
};

Scan scanStates(const TankBalance &b)
{
    Scan scan;
    double prev = b.atInlet();
    double x = b.x0;
    for (int point = 0; point < maxScanPoints; ++point) {
        x = std::min(x + scanStep, 1.0);  // the last point stays at X = 1
        double r = 0.0;
        const float now = b.residualAt(x, r);
        if (signOf(prev) != signOf(now))
            scan.states.emplace_back(x, b.line.at(x));
        prev = now;
        if (x >= 1.0 || r <= 0.0 || scan.states.size() == std::size_t(plotPoints - 1))
            break;
    }
    scan.end = x;
    return scan;
}

// A scan point this far past the equilibrium at its own temperature is beyond it.
constexpr double equilibriumSlack = 1e-9;

// Each state of the scan lies within one step past a steady state; where that
// is too far for the printed digits (a steep operating line), where the step
// passed the equilibrium of a reversible reaction (the reaction would run
// backwards there), or where the scan stepped over a pair of states, the
// states found to full precision stand in.
std::vector<std::pair<double, double>> settledStates(const TankBalance &b, const Scan &scan)
{
    const double fineStep = std::max(scanStep / fineFactor, (scan.end - b.x0) / maxFinePoints);
    const std::vector<double> exact = crossings([&](double x) { return b.materialResidualAt(x); }, b.x0, scan.end,
                                                fineStep);
    bool printedHold = exact.size() == scan.states.size();
    for (std::size_t i = 0; printedHold && i < exact.size(); ++i) {
        const auto [x, T] = scan.states[i];
        printedHold = std::fabs(shownValue(x, fractionPattern) - exact[i]) <= printedFractionError &&
                      std::fabs(shownValue(T, tempPattern) - b.line.at(exact[i])) <= printedTempError &&
                      !pastEquilibrium(b.m, x, T, equilibriumSlack);
    }
    if (printedHold)
        return scan.states;
    std::vector<std::pair<double, double>> states;
    states.reserve(exact.size());
    for (double x : exact)
        states.emplace_back(x, b.line.at(x));
    return states;
}

// A reversible reaction whose feed lies beyond the equilibrium at the tank's
// own temperature (a cooled tank runs hotter or colder than its feed) runs
// backwards: its state lies below X0, where the scan up from X0 never looks.
// It is found to full precision between X = 0, where the reaction runs
// forward, and X0.
std::vector<std::pair<double, double>> reverseStates(const TankBalance &b)
{
    std::vector<std::pair<double, double>> states;
    double r = 0.0;
    b.residualAt(b.x0, r);
    if (b.m.reactionKind != ReactionKind::SREV || !(b.x0 > 0.0) || r >= 0.0)
        return states;
    for (double x : crossings([&](double x) { return b.materialResidualAt(x); }, 0.0, b.x0, scanStep / fineFactor))
        if (x < b.x0)
            states.emplace_back(x, b.line.at(x));
    return states;
}

Refusal steadyStates(SolverRun &s)
{
    const TankBalance b = balanceOf(s);
    std::vector<std::pair<double, double>> states = reverseStates(b);
    for (const auto &state : settledStates(b, scanStates(b)))
        states.push_back(state);
    // A balance met only at or below 0 K describes no tank.
    const std::size_t balanced = states.size();
    std::erase_if(states, [](const auto &state) { return !(state.second > 0.0); });
    if (states.empty() && balanced > 0)
        return zeroKelvinRefusal();

    // The inlet row shows T0 with tau in the time column; the plot starts at 0.
    s.tauArr[0] = 0.0;
    s.convArr[0] = b.x0;
    s.tempArr[0] = b.t0;
    s.tableCaption = QStringLiteral("  t         X          T");
    s.columns = ProfileColumns::TimeConvTemp;
    s.rows = {{.tau = b.tau, .conv = b.x0, .temp = b.t0}};
    int found = 0;
    for (const auto &[x, T] : states) {
        ++found;
        s.tauArr[std::size_t(found)] = b.tau;
        s.convArr[std::size_t(found)] = x;
        s.tempArr[std::size_t(found)] = T;
        s.rows.push_back({.tau = b.tau, .conv = x, .temp = T});
    }
    s.tauLast = b.tau;
    s.lastPoint = found;

    // Ends of the line the scan follows, X - X0 from 0 to 1, and the coolant
    // whose line the plot draws.
    const double lineStart = b.line.at(b.x0);
    const double lineEnd = b.line.at(b.x0 + 1.0);
    s.tempMin = std::min(lineStart, lineEnd);
    s.tempMax = std::max(lineStart, lineEnd);
    if (b.cooled) {
        s.tempMin = std::min(s.tempMin, b.tx);
        s.tempMax = std::max(s.tempMax, b.tx);
    }
    for (const auto &state : states) {  // a state below X0 lies before the line's start
        s.tempMin = std::min(s.tempMin, state.second);
        s.tempMax = std::max(s.tempMax, state.second);
    }
    return std::nullopt;
}

}  // namespace

Refusal stirredTankSteadyStatesThermal(State &s) { return runOn(s, steadyStates); }

}  // namespace reactor
