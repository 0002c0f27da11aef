/*
 * Computes the residence time a plug-flow reactor needs to go from the inlet conversion to
 * finalConv, for a simple or complex reaction, isothermal or adiabatic. Each body records the feed
 * as point 0, takes the time increment from the inlet rate, then lets marchPoints call it once per
 * point: conversion moves by a fixed dX, the rate at the new point gives a new time increment, and
 * correct folds the old and new increments into tau (and into yield and temperature where they are
 * integrated). Any rate at or below zero refuses the run through timeIncrement, and runOn then
 * discards everything the run wrote.
 */
#include "reactor/solvers_plug_time.h"

#include <algorithm>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/plug_march.h"
#include "reactor/profile_guard.h"

namespace reactor {

namespace {

// X0 to Xk in 200 equal steps of conversion; the time dt = dX / rA is
// summed by the trapezoidal rule.

double conversionStep(const Model &m) { return (m.finalConv - m.inletConv) / double(marchSteps); }

// The feed as point 0 of the plot arrays.
MarchPoint startMarch(SolverRun &s)
{
    const MarchPoint at = inletPoint(s);
    record(s, 0, at);
    return at;
}

// Time needed for a conversion step dX at the rate of consumption rA; a rate
// that is not positive has no finite time and refuses the run.
Refusal timeIncrement(double dX, double rateA, double &dt)
{
    // The rate is tested before dividing, so dt is left untouched on a refusal; rateRefusal picks
    // its message by whether the rate is exactly zero or negative. A NaN rate fails this test and
    // is divided through.
    if (rateA <= 0.0)
        return rateRefusal(rateA);
    dt = bounded(dX / rateA);
    return std::nullopt;
}

// Rates on the march: steps 1 and 2 at the conversion reached, step 3 only
// while the predicted yield y is positive (at or below 0 no R is left).
ComplexRates marchRates(const Model &m, const ComplexConstants &c, double x, double y)
{
    // Called with the predicted yield, so step 3 drops out as soon as the prediction has no R
    // left, even if the corrected yield would still be positive.
    return {stepRate(c.k1, m.order1, 1.0 - x), stepRate(c.k2, m.order2, 1.0 - x),
            y > 0.0 ? stepRate(c.k3, m.order3, y) : 0.0};
}

Refusal simpleIsothermal(SolverRun &s)
{
    MarchPoint at = startMarch(s);
    // For X0 = 0.1, Xk = 0.9 and 200 steps, dX = 0.004; with Xk equal to X0, dX is 0 and every
    // point stays at the inlet conversion.
    const double dX = conversionStep(s);
    const SimpleConstants c = simpleConstantsAt(s, at.temp);
    double dt = 0.0;
    // The inlet rate seeds the first increment; a feed whose rate is zero, for instance one
    // already at equilibrium, refuses here, and point 0 written by startMarch is lost with the
    // run.
    if (Refusal refusal = timeIncrement(dX, simpleRate(s, c, at.conv), dt))
        return refusal;

    s.tableCaption = QStringLiteral("  t         X     ");
    // The refusal marchPoints returns from a step is passed up unchanged, so settleProfile is
    // reached only when every step found a positive rate.
    if (Refusal refusal = marchPoints([&](int i) -> Refusal {
            // Conversion is advanced first so that the new rate is taken at the end of the step.
            at.conv += dX;
            double dtNew = 0.0;
            if (Refusal stepRefusal = timeIncrement(dX, simpleRate(s, c, at.conv), dtNew))
                return stepRefusal;
            correct(at.tau, dt, dtNew);
            record(s, i, at);
            return std::nullopt;
        }))
        return refusal;
    return settleProfile(s, ProfileColumns::TimeConv, {});
}

Refusal complexIsothermal(SolverRun &s)
{
    MarchPoint at = startMarch(s);
    const double dX = conversionStep(s);
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    const ComplexConstants c = complexConstantsAt(s, at.temp);
    const ComplexRates r0 = complexRates(s, c, x0, y0);
    s.selectArr[0] = toSingle(ratioOrZero(r0.r1 - r0.r3, r0.r1 + r0.r2));
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(dX, r0.r1 + r0.r2, dt))
        return refusal;
    // dY/dX = (r1 - r3) / (r1 + r2), since dt = dX / (r1 + r2); the denominator is positive once
    // timeIncrement has passed. With r1 = 2, r2 = 1, r3 = 0.5 and dX = 0.004 this gives 0.004 ·
    // 1.5 / 3 = 0.002.
    double dYield = bounded(dX * (r0.r1 - r0.r3) / (r0.r1 + r0.r2));

    // Headings over the columns of "000,00   0,000   0,000   0,000".
    s.tableCaption = QStringLiteral("  t         X       Y       S ");
    if (Refusal refusal = marchPoints([&](int i) -> Refusal {
            at.conv += dX;
            // The constants stay at the inlet temperature; only the yield has to be predicted,
            // from the last slope.
            const ComplexRates r = marchRates(s, c, at.conv, at.yield + dYield);
            double dtNew = 0.0;
            if (Refusal stepRefusal = timeIncrement(dX, r.r1 + r.r2, dtNew))
                return stepRefusal;
            const double dYieldPred = bounded(dX * (r.r1 - r.r3) / (r.r1 + r.r2));
            correct(at.tau, dt, dtNew);
            // Yield is corrected from the old and the new slope in the same way as tau.
            correct(at.yield, dYield, dYieldPred);
            record(s, i, at);
            // (Y - Y0) / (X - X0) over the march so far; X has moved by i · dX, and ratioOrZero
            // covers dX = 0.
            s.selectArr[i] = toSingle(ratioOrZero(at.yield - y0, at.conv - x0));
            return std::nullopt;
        }))
        return refusal;
    return settleProfile(s, ProfileColumns::TimeConvYieldSelect, {});
}

Refusal simpleAdiabatic(SolverRun &s)
{
    MarchPoint at = startMarch(s);
    const double dX = conversionStep(s);
    const double x0 = s.inletConv;
    const double t0 = s.inletTemp;
    // Temperature is t0 + rise · (X - X0): with t0 = 600, rise = -800, X0 = 0 and Xk = 0.9 the end
    // would be 600 - 720 = -120 K, which the check below refuses; the negated comparison refuses a
    // NaN end temperature too.
    const double rise = s.adiabRise1;
    // The adiabatic line reaches 0 K short of Xk: no time takes the gas there.
    if (!(t0 + rise * (s.finalConv - x0) > 0.0))
        return zeroKelvinRefusal();
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(dX, simpleRate(s, simpleConstantsAt(s, t0), x0), dt))
        return refusal;

    s.tableCaption = QStringLiteral("  t         X          T");
    Refusal refusal = marchPoints([&](int i) -> Refusal {
        at.conv += dX;
        // Temperature comes from the line, not from integration, so the constants are recomputed
        // at each point with no temperature prediction.
        at.temp = bounded(t0 + rise * (at.conv - x0));  // the adiabatic line
        double dtNew = 0.0;
        if (Refusal stepRefusal = timeIncrement(dX, simpleRate(s, simpleConstantsAt(s, at.temp), at.conv), dtNew))
            return stepRefusal;
        correct(at.tau, dt, dtNew);
        record(s, i, at);
        return std::nullopt;
    });
    // The temperature range is written whether or not the march was refused; on a refusal runOn
    // discards the run, so it counts only on success. Being written after settleProfile, it spans
    // the full line: t0 = 600 with rise = 150 gives 600 to 750 even where Xk = 0.5 reaches only
    // 675.
    if (!refusal)
        refusal = settleProfile(s, ProfileColumns::TimeConvTemp, {});
    // The whole adiabatic line, whatever Xk.
    s.tempMin = std::min(t0, t0 + rise);
    s.tempMax = std::max(t0, t0 + rise);
    return refusal;
}

Refusal complexAdiabatic(SolverRun &s)
{
    MarchPoint at = startMarch(s);
    const double dX = conversionStep(s);
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    const double t0 = s.inletTemp;
    const double rise1 = s.adiabRise1, rise2 = s.adiabRise2, rise3 = s.adiabRiseDiff();
    auto heat = [&](const ComplexRates &r) { return rise1 * r.r1 + rise2 * r.r2 + rise3 * r.r3; };

    const ComplexRates r0 = complexRates(s, complexConstantsAt(s, t0), x0, y0);
    s.selectArr[0] = toSingle(ratioOrZero(r0.r1 - r0.r3, r0.r1 + r0.r2));
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(dX, r0.r1 + r0.r2, dt))
        return refusal;
    // The yield and temperature increments are rates times the inlet dt, so they are integrated in
    // time while conversion is stepped directly.
    Increments d{.yield = bounded((r0.r1 - r0.r3) * dt), .temp = bounded(heat(r0) * dt)};

    s.tableCaption = QStringLiteral("  t          X         Y        S        T");
    if (Refusal refusal = marchPoints([&](int i) -> Refusal {
            at.conv += dX;
            const double yieldPred = at.yield + d.yield;
            const double tempPred = at.temp + d.temp;
            // The constants are recomputed at the predicted temperature at every step, since the
            // three heats differ and T no longer follows a straight line in X.
            const ComplexRates r = marchRates(s, complexConstantsAt(s, tempPred), at.conv, yieldPred);
            double dtNew = 0.0;
            if (Refusal stepRefusal = timeIncrement(dX, r.r1 + r.r2, dtNew))
                return stepRefusal;
            correct(at.tau, dt, dtNew);
            correct(at.yield, d.yield, bounded((r.r1 - r.r3) * dtNew));
            // Temperature is corrected with the heat released at the new rates over dtNew, just as
            // yield is.
            correct(at.temp, d.temp, bounded(heat(r) * dtNew));
            record(s, i, at);
            s.selectArr[i] = toSingle(ratioOrZero(at.yield - y0, at.conv - x0));
            return std::nullopt;
        }))
        return refusal;
    return settleProfile(s, ProfileColumns::TimeConvYieldSelectTemp,
                         {.hotSpot = true, .yieldPeak = true, .temperatureRange = true});
}

}  // namespace

// Each entry point hands its body to runOn, which commits the results to s only when the body
// returns no refusal.
Refusal plugFlowTimeIsothermalSimple(State &s) { return runOn(s, simpleIsothermal); }

Refusal plugFlowTimeIsothermalComplex(State &s) { return runOn(s, complexIsothermal); }

Refusal plugFlowTimeAdiabaticSimple(State &s) { return runOn(s, simpleAdiabatic); }

Refusal plugFlowTimeAdiabaticComplex(State &s) { return runOn(s, complexAdiabatic); }

}  // namespace reactor
