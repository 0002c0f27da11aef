#include "reactor/solvers_mixing_thermal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/solvers_support.h"
#include "reactor/solvers_table.h"

namespace reactor {

namespace {

constexpr double scanStep = 1.0 / 200.0;

// From X0 = 0 the scan takes 200 points; a feed conversion far below 0 would
// take longer (and one below about -1e13 would not move X at all).
constexpr int maxScanPoints = 200000;

// Rate at a scan point; none once A or B is used up (a zero-order reaction
// would otherwise go on at X = 1 and hide the state of complete conversion).
double scanRate(const Model &m, const SimpleConstants &c, double x)
{
    const bool exhausted = x >= 1.0 || (m.coefA > 0.0 && m.coefA * x >= 1.0);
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
    float prev = f(x);
    while (x < to && roots.size() < std::size_t(plotPoints - 1)) {
        const double next = std::min(x + step, to);
        const float now = f(next);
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

Refusal steadyStates(SolverRun &s)
{
    const double x0 = s.inletConv;
    const double t0 = s.inletTemp;
    const double rise = s.adiabRise1;
    const double tau = s.finalTime;
    const double tauB = tau * s.heatExchB;
    const double tx = s.coolantTemp;
    const bool cooled = s.thermalRegime == ThermalRegime::PT;
    // With 1 + tau B = 0 the cooled line does not exist; the scan then keeps
    // to the adiabatic line and subtracts the heat removal there.
    const OperatingLine line{t0, x0, rise, tauB, tx, cooled && 1.0 + tauB != 0.0};

    // Heat-balance residual at (X, T), in single precision as the model keeps it.
    auto residual = [&](double r, double T) {
        float f = toSingle(t0 + rise * tau * r - T);
        if (cooled)
            f = toSingle(double(f) - tauB * (T - tx));
        return f;
    };

    s.tauArr[0] = 0.0;
    s.convArr[0] = x0;
    s.tempArr[0] = t0;

    const double inletRate = simpleRate(s, simpleConstantsAt(s, line.at(x0)), x0);
    double balancePrev = 0.0;  // the residual at the last scan point
    if (line.cooled) {
        balancePrev = bounded(rise * tau * inletRate);  // the residual on the line at X0
    } else {
        balancePrev = t0 + rise * tau * inletRate - t0;
        if (cooled)
            balancePrev -= tauB * (t0 - tx);
        balancePrev = bounded(balancePrev);
    }

    s.tableCaption = QStringLiteral("  t         X          T");
    s.columns = ProfileColumns::TimeConvTemp;
    s.rows.clear();
    auto row = [&](double x, double T) { s.rows.push_back({.tau = tau, .conv = x, .temp = T}); };
    row(x0, t0);  // the inlet: T0, with tau in the time column

    int found = 0;
    double x = x0;
    std::vector<std::pair<double, double>> reported;  // X, T of each row
    for (int point = 0; point < maxScanPoints; ++point) {
        x = std::min(x + scanStep, 1.0);  // the last point stays at X = 1
        const double T = line.at(x);
        const double r = scanRate(s, simpleConstantsAt(s, T), x);
        const float balanceNow = residual(r, T);
        if (signOf(balancePrev) != signOf(balanceNow)) {
            ++found;
            s.tauArr[found] = tau;
            s.tempArr[found] = T;
            s.convArr[found] = x;
            reported.emplace_back(x, T);
        }
        balancePrev = balanceNow;
        if (x >= 1.0 || r <= 0.0 || found == plotPoints - 1)
            break;
    }

    // Each row of the scan lies within one step past a steady state; where
    // that is too far for the printed digits (a steep operating line), or the
    // scan stepped over a pair of states, the states found to full precision
    // are printed instead.
    auto residualAt = [&](double xs) {
        const double T = line.at(xs);
        return residual(scanRate(s, simpleConstantsAt(s, T), xs), T);
    };
    const double scanEnd = x;
    const double fineStep = std::max(scanStep / fineFactor, (scanEnd - x0) / maxFinePoints);
    const std::vector<double> exact = crossings(residualAt, x0, scanEnd, fineStep);
    bool printedHold = exact.size() == reported.size();
    for (std::size_t i = 0; printedHold && i < exact.size(); ++i)
        printedHold = std::fabs(shownValue(reported[i].first, fractionPattern) - exact[i]) <= printedFractionError &&
                      std::fabs(shownValue(reported[i].second, tempPattern) - line.at(exact[i])) <= printedTempError;
    if (!printedHold) {
        found = 0;
        for (double xs : exact) {
            ++found;
            s.tauArr[found] = tau;
            s.convArr[found] = xs;
            s.tempArr[found] = line.at(xs);
        }
    }
    for (int i = 1; i <= found; ++i)
        row(s.convArr[i], s.tempArr[i]);

    s.tauLast = tau;
    s.lastPoint = found;
    // Ends of the line the scan follows, X - X0 from 0 to 1, and the coolant
    // whose line the plot draws.
    const double lineStart = line.at(x0);
    const double lineEnd = line.at(x0 + 1.0);
    s.tempMin = std::min(lineStart, lineEnd);
    s.tempMax = std::max(lineStart, lineEnd);
    if (cooled) {
        s.tempMin = std::min(s.tempMin, tx);
        s.tempMax = std::max(s.tempMax, tx);
    }
    return std::nullopt;
}

}  // namespace

Refusal stirredTankSteadyStatesThermal(State &s) { return runOn(s, steadyStates); }

}  // namespace reactor
