#include "reactor/solvers_mixing_isothermal.h"

#include <cmath>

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

void inletPoint(SolverRun &s, bool complex)
{
    s.temp = s.inletTemp;
    s.tauArr[0] = 0.0;
    s.convArr[0] = s.inletConv;
    if (complex) {
        s.yieldArr[0] = s.inletYield;
        // Overall selectivity Y/X of the feed.
        s.selectArr[0] = s.inletYield > 0.0 ? toSingle(ratioOrZero(s.inletYield, s.inletConv)) : 0.0f;
    }
}

void outletPoint(SolverRun &s, bool complex)
{
    s.tauArr[1] = s.tau;
    s.convArr[1] = s.conv;
    if (complex) {
        s.yieldArr[1] = s.yieldR;
        s.selectArr[1] = toSingle(ratioOrZero(s.yieldR, s.conv));
    }
    s.tauLast = s.tau;
    s.lastPoint = 1;
}

// The table of the inlet and the outlet point.
void twoPointTable(SolverRun &s, ProfileColumns columns, const QString &caption)
{
    s.tableCaption = caption;
    s.columns = columns;
    s.rows = {pointRow(s, 0), pointRow(s, 1)};
}

// Outlet yield from Y - Y0 = tau (r1 - r3(Y)) with r1 fixed by the outlet
// conversion. The bracket starts at 0, not at Y0: when R is used up faster
// than it forms the outlet yield lies below the feed's.
double outletYield(SolverRun &s, double upper, double width = tolerance)
{
    const double y0 = s.inletYield;
    return bisect(
        0.0, float(upper),
        [&](double m) {
            s.rate3 = stepRate(s.k3T, s.order3, m);
            s.rateNetR = s.rate1 - s.rate3;
            return y0 + s.tau * s.rateNetR - m;
        },
        width);
}

// A printed fraction within half a unit of its last digit of the exact one.
bool near(double value, double exact)
{
    return std::fabs(shownValue(value, fractionPattern) - exact) <= printedFractionError;
}

// Outlet yield and selectivity of the complex reaction at the outlet
// conversion x; the exact roots stand in where the printed ones could mislead.
void settleYield(SolverRun &s, double x, double xExact)
{
    s.rate1 = stepRate(s.k1T, s.order1, 1.0 - xExact);
    const double yExact = outletYield(s, xExact, tightTolerance);
    s.rate1 = stepRate(s.k1T, s.order1, 1.0 - x);
    const double y = outletYield(s, x);
    const bool printedHold = near(x, xExact) && near(y, yExact) && near(ratioOrZero(y, x), ratioOrZero(yExact, xExact));
    s.conv = printedHold ? x : xExact;
    s.yieldR = printedHold ? y : yExact;
    if (!printedHold)
        s.rate1 = stepRate(s.k1T, s.order1, 1.0 - s.conv);
}

// What the four runs share: the inlet point and the rate constants at the
// feed temperature, the outlet that `solveOutlet` puts into tau, conv (and
// yieldR), and the table of the two points under `caption`.
template <typename SolveOutlet>
Refusal twoPointRun(SolverRun &s, bool complex, const QString &caption, SolveOutlet solveOutlet)
{
    inletPoint(s, complex);
    if (complex)
        complexConstantsAt(s, s.temp);
    else
        simpleConstantsAt(s, s.temp);
    if (Refusal refusal = solveOutlet())
        return refusal;
    outletPoint(s, complex);
    twoPointTable(s, complex ? ProfileColumns::TimeConvYieldSelect : ProfileColumns::TimeConv, caption);
    return std::nullopt;
}

// Consumption of A by steps 1 and 2 at conversion x, into rate1, rate2, rateConsA.
double consumptionOfA(SolverRun &s, double x)
{
    s.rate1 = stepRate(s.k1T, s.order1, 1.0 - x);
    s.rate2 = stepRate(s.k2T, s.order2, 1.0 - x);
    s.rateConsA = s.rate1 + s.rate2;
    return s.rateConsA;
}

// tau = (Xk - X0)/r(Xk) of the material balance; no tau for a rate that is not positive.
Refusal timeForConversion(SolverRun &s, double rate)
{
    if (rate <= 0.0)
        return rateRefusal(rate);
    s.tau = bounded((s.conv - s.inletConv) / rate);
    return std::nullopt;
}

Refusal simpleTimeForConversion(SolverRun &s)
{
    return twoPointRun(s, false, QStringLiteral("  t         X    "), [&] {
        s.conv = s.finalConv;
        s.rate0 = simpleRate(s, s.conv);
        return timeForConversion(s, s.rate0);
    });
}

Refusal simpleConversionAtTime(SolverRun &s)
{
    return twoPointRun(s, false, QStringLiteral("  t         X   "), [&]() -> Refusal {
        s.tau = s.finalTime;
        const double x0 = s.inletConv;
        const bool irreversible = s.reactionKind == ReactionKind::SIRR;
        auto residual = [&](double m) {
            const bool runs = irreversible ? s.coefA * m < 1.0 : m < s.convLimitB;
            s.rate0 = runs ? simpleRate(s, m) : noRate;
            return x0 + s.tau * s.rate0 - m;
        };
        const double exact = bisect(x0, 1.0f, residual, tightTolerance);
        s.conv = bisect(x0, 1.0f, residual);
        // The last midpoint may lie on the far side of the equilibrium.
        if (!near(s.conv, exact) || pastEquilibrium(s, s.conv, s.temp, equilibriumSlack))
            s.conv = exact;
        return std::nullopt;
    });
}

Refusal complexAtTime(SolverRun &s)
{
    return twoPointRun(s, true, QStringLiteral("  t         X       Y       S "), [&]() -> Refusal {
        s.tau = s.finalTime;
        const double x0 = s.inletConv;
        auto residual = [&](double m) { return x0 + s.tau * consumptionOfA(s, m) - m; };
        const double exact = bisect(x0, 1.0, residual, tightTolerance);
        settleYield(s, bisect(x0, 1.0, residual), exact);
        return std::nullopt;
    });
}

Refusal complexTimeForConversion(SolverRun &s)
{
    return twoPointRun(s, true, QStringLiteral("  t         X       Y       S  "), [&]() -> Refusal {
        s.conv = s.finalConv;
        if (Refusal refusal = timeForConversion(s, consumptionOfA(s, s.conv)))
            return refusal;
        settleYield(s, s.conv, s.conv);
        return std::nullopt;
    });
}

}  // namespace

Refusal stirredTankTimeIsothermalSimple(State &s) { return runOn(s, simpleTimeForConversion); }

Refusal stirredTankOutletIsothermalSimple(State &s) { return runOn(s, simpleConversionAtTime); }

Refusal stirredTankOutletIsothermalComplex(State &s) { return runOn(s, complexAtTime); }

Refusal stirredTankTimeIsothermalComplex(State &s) { return runOn(s, complexTimeForConversion); }

}  // namespace reactor
