#include "reactor/solvers_mixing_isothermal.h"

#include <cmath>
#include <optional>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/physical_bounds.h"
#include "reactor/solvers_support.h"
#include "reactor/solvers_table.h"

namespace reactor {

namespace {

// Stand-in rate beyond the point where the reaction cannot run (B used up,
// or 1 - aX no longer positive): it makes the balance residual negative, so
// the bisection shrinks away from there.
constexpr double noRate = -1000.0;

// Halving ends when the bracket is narrower than this.
constexpr double tolerance = 0.001;

// The same roots to full precision: 0,001 is close enough for X and Y, but not
// for Y/X where X is small, nor for the side of equilibrium a root lies on.
constexpr double tightTolerance = 1e-13;

// A conversion this far past equilibrium counts as beyond it.
constexpr double equilibriumSlack = 1e-9;

// From a bracket of width 1 ten halvings suffice; a wider or degenerate
// bracket still stops here.
constexpr int maxHalvings = 200;

// Bisection of a balance residual g: the first end moves to the midpoint while
// g > 0, the second otherwise. SecondEnd is float where the second end is held
// in single precision. Returns the last midpoint.
template <typename SecondEnd, typename Residual>
double bisect(double first, SecondEnd second, Residual g, double width = tolerance)
{
    double mid = first;
    for (int pass = 0; pass < maxHalvings; ++pass) {
        mid = (first + double(second)) / 2.0;
        if (g(mid) > 0.0)
            first = mid;
        else
            second = static_cast<SecondEnd>(mid);
        if (std::fabs(double(second) - first) < width)
            break;
    }
    return mid;
}

// The outlet of the tank: residence time, X and (complex reaction) Y.
struct TankOutlet {
    double tau = 0;
    double conv = 0;
    double yield = 0;
};

void inletPoint(Results &r, const Model &m, bool complex)
{
    r.tauArr[0] = 0.0;
    r.convArr[0] = m.inletConv;
    if (complex) {
        r.yieldArr[0] = m.inletYield;
        // Overall selectivity Y/X of the feed.
        r.selectArr[0] = m.inletYield > 0.0 ? toSingle(ratioOrZero(m.inletYield, m.inletConv)) : 0.0f;
    }
}

void outletPoint(Results &r, const TankOutlet &out, bool complex)
{
    r.tauArr[1] = out.tau;
    r.convArr[1] = out.conv;
    if (complex) {
        r.yieldArr[1] = out.yield;
        r.selectArr[1] = toSingle(ratioOrZero(out.yield, out.conv));
    }
    r.tauLast = out.tau;
    r.lastPoint = 1;
}

// The table of the inlet and the outlet point.
void twoPointTable(Results &r, ProfileColumns columns, const QString &caption)
{
    r.tableCaption = caption;
    r.columns = columns;
    r.rows = {pointRow(r, 0), pointRow(r, 1)};
}

// Zero-order steps go on at full speed until A runs out; in a tank that
// converts all of A the feed limits them: together they consume (1 - X0)/tau,
// shared in the ratio of their constants (a step of positive order has
// stopped at X = 1). Nothing when no step is of zero order or the feed is not
// the limit.
std::optional<double> feedLimitedStepOne(const Model &m, const ComplexConstants &c, double tau)
{
    const double zero1 = m.order1 == 0.0 ? c.k1 : 0.0;
    const double zero2 = m.order2 == 0.0 ? c.k2 : 0.0;
    const double zeroOrder = zero1 + zero2;
    if (!(zeroOrder > 0.0) || !(m.inletConv + tau * zeroOrder >= 1.0))
        return std::nullopt;
    return bounded(zero1 / zeroOrder * (1.0 - m.inletConv) / tau);
}

// Rate of A -> R at the outlet conversion x.
double stepOneRate(const Model &m, const ComplexConstants &c, double tau, double x)
{
    if (x >= 1.0) {
        if (const auto limited = feedLimitedStepOne(m, c, tau))
            return *limited;
    }
    return stepRate(c.k1, m.order1, 1.0 - x);
}

// Outlet yield from Y - Y0 = tau (r1(x) - r3(Y)) with r1 fixed by the outlet
// conversion x. The bracket starts at 0, not at Y0: when R is used up faster
// than it forms the outlet yield lies below the feed's.
double outletYield(const Model &m, const ComplexConstants &c, double tau, double x, double width = tolerance)
{
    const double y0 = m.inletYield;
    const double r1 = stepOneRate(m, c, tau, x);
    return bisect(
        0.0, float(x), [&](double y) { return y0 + tau * (r1 - stepRate(c.k3, m.order3, y)) - y; }, width);
}

// A printed fraction within half a unit of its last digit of the exact one.
bool near(double value, double exact)
{
    return std::fabs(shownValue(value, fractionPattern) - exact) <= printedFractionError;
}

// Outlet conversion and yield of the complex reaction from the outlet
// conversion x and its exact root xExact; the exact roots stand in where the
// printed ones could mislead.
void settleYield(const Model &m, const ComplexConstants &c, TankOutlet &out, double x, double xExact)
{
    const double yExact = outletYield(m, c, out.tau, xExact, tightTolerance);
    const double y = outletYield(m, c, out.tau, x);
    const bool printedHold = near(x, xExact) && near(y, yExact) && near(ratioOrZero(y, x), ratioOrZero(yExact, xExact));
    out.conv = printedHold ? x : xExact;
    out.yield = printedHold ? y : yExact;
}

// What the four runs share: the inlet point, the outlet that `solveOutlet`
// finds, and the table of the two points under `caption`.
template <typename SolveOutlet>
Refusal twoPointRun(SolverRun &s, bool complex, const QString &caption, SolveOutlet solveOutlet)
{
    inletPoint(s, s, complex);
    TankOutlet out;
    if (Refusal refusal = solveOutlet(out))
        return refusal;
    outletPoint(s, out, complex);
    twoPointTable(s, complex ? ProfileColumns::TimeConvYieldSelect : ProfileColumns::TimeConv, caption);
    return std::nullopt;
}

// Consumption of A by steps 1 and 2 at conversion x.
double consumptionOfA(const Model &m, const ComplexConstants &c, double x)
{
    return stepRate(c.k1, m.order1, 1.0 - x) + stepRate(c.k2, m.order2, 1.0 - x);
}

// tau = (Xk - X0)/r(Xk) of the material balance; no tau for a rate that is not positive.
Refusal timeForConversion(const Model &m, TankOutlet &out, double rate)
{
    if (rate <= 0.0)
        return rateRefusal(rate);
    out.tau = bounded((out.conv - m.inletConv) / rate);
    return std::nullopt;
}

Refusal simpleTimeForConversion(SolverRun &s)
{
    const SimpleConstants c = simpleConstantsAt(s, s.inletTemp);
    return twoPointRun(s, false, QStringLiteral("  t         X    "), [&](TankOutlet &out) {
        out.conv = s.finalConv;
        return timeForConversion(s, out, simpleRate(s, c, out.conv));
    });
}

Refusal simpleConversionAtTime(SolverRun &s)
{
    const SimpleConstants c = simpleConstantsAt(s, s.inletTemp);
    return twoPointRun(s, false, QStringLiteral("  t         X   "), [&](TankOutlet &out) -> Refusal {
        out.tau = s.finalTime;
        const double x0 = s.inletConv;
        const bool irreversible = s.reactionKind == ReactionKind::SIRR;
        // The rate law holds while 1 - aX is positive and, for the reversible
        // reaction, B is left (beyond, its quotient changes sign).
        auto runs = [&](double m) { return s.coefA * m < 1.0 && (irreversible || m < s.convLimitB); };
        auto residual = [&](double m) { return x0 + out.tau * (runs(m) ? simpleRate(s, c, m) : noRate) - m; };
        const double exact = bisect(x0, 1.0f, residual, tightTolerance);
        out.conv = bisect(x0, 1.0f, residual);
        // The last midpoint may lie on the far side of the equilibrium, or
        // beyond the point where the reaction stops.
        if (!near(out.conv, exact) || !runs(out.conv) || pastEquilibrium(s, out.conv, s.inletTemp, equilibriumSlack))
            out.conv = exact;
        return std::nullopt;
    });
}

Refusal complexAtTime(SolverRun &s)
{
    const ComplexConstants c = complexConstantsAt(s, s.inletTemp);
    return twoPointRun(s, true, QStringLiteral("  t         X       Y       S "), [&](TankOutlet &out) -> Refusal {
        out.tau = s.finalTime;
        const double x0 = s.inletConv;
        if (feedLimitedStepOne(s, c, out.tau)) {
            // Zero-order steps use up all of A.
            settleYield(s, c, out, 1.0, 1.0);
            return std::nullopt;
        }
        auto residual = [&](double m) { return x0 + out.tau * consumptionOfA(s, c, m) - m; };
        const double exact = bisect(x0, 1.0, residual, tightTolerance);
        settleYield(s, c, out, bisect(x0, 1.0, residual), exact);
        return std::nullopt;
    });
}

Refusal complexTimeForConversion(SolverRun &s)
{
    const ComplexConstants c = complexConstantsAt(s, s.inletTemp);
    return twoPointRun(s, true, QStringLiteral("  t         X       Y       S  "), [&](TankOutlet &out) -> Refusal {
        out.conv = s.finalConv;
        if (Refusal refusal = timeForConversion(s, out, consumptionOfA(s, c, out.conv)))
            return refusal;
        settleYield(s, c, out, out.conv, out.conv);
        return std::nullopt;
    });
}

}  // namespace

Refusal stirredTankTimeIsothermalSimple(State &s) { return runOn(s, simpleTimeForConversion); }

Refusal stirredTankOutletIsothermalSimple(State &s) { return runOn(s, simpleConversionAtTime); }

Refusal stirredTankOutletIsothermalComplex(State &s) { return runOn(s, complexAtTime); }

Refusal stirredTankTimeIsothermalComplex(State &s) { return runOn(s, complexTimeForConversion); }

}  // namespace reactor
