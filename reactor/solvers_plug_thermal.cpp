#include "reactor/solvers_plug_thermal.h"

#include <algorithm>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/plug_march.h"
#include "reactor/profile_guard.h"

namespace reactor {

namespace {

// What one step of the simple thermal solver needs besides the state.
struct SimpleThermalStep {
    bool cooled;
    bool reversible;
    double h;       // time step, s
    double riseAd;  // K per unit conversion
    double b;       // heat exchange, 1/s
    double tx;      // coolant, K
};

// Increments of X and T at the predicted point pred of a step that starts at
// temperature startTemp; none past X = 1 or past equilibrium.
Increments predictedIncrements(const Model &m, const SimpleThermalStep &step, const MarchPoint &pred, double startTemp)
{
    Increments d;
    if (!(pred.conv < 1.0))
        return d;
    const SimpleConstants c = simpleConstantsAt(m, pred.temp);
    // Past the point where B is used up the reversible rate is taken as 0.
    const double r = step.reversible && pred.conv >= m.convLimitB ? 0.0 : simpleRate(m, c, pred.conv);
    if (step.reversible && r <= 0.0)
        return d;
    d.conv = bounded(step.h * r);
    d.temp = bounded(step.h * step.riseAd * r);
    if (step.cooled)
        d.temp = bounded(d.temp - step.h * step.b * (startTemp - step.tx));  // exchange at the start of the step
    return d;
}

Refusal simplePlugThermal(SolverRun &s)
{
    const bool cooled = s.thermalRegime == ThermalRegime::PT;
    const bool reversible = s.reactionKind != ReactionKind::SIRR;
    const double t0 = s.inletTemp;
    const double riseAd = s.adiabRise1;  // K per unit conversion
    const double b = s.heatExchB;
    const double tx = s.coolantTemp;
    const double h = profileTimeStep(s);
    MarchPoint at = inletPoint(s);

    const double r0 = simpleRate(s, simpleConstantsAt(s, t0), at.conv);
    Increments d{.conv = bounded(h * r0), .temp = bounded(h * riseAd * r0)};
    if (cooled)
        d.temp = bounded(d.temp - h * b * (t0 - tx));
    if (d.conv > maxFirstIncrement)
        return gradientRefusal();

    record(s, 0, at);
    s.tableCaption = QStringLiteral("  t         X          T");

    const SimpleThermalStep step{cooled, reversible, h, riseAd, b, tx};
    marchPoints([&](int i) {
        const MarchPoint pred{at.tau, at.conv + d.conv, at.yield, at.temp + d.temp};
        advance(at, d, predictedIncrements(s, step, pred, at.temp), h);
        record(s, i, at);
    });
    return settleProfile(s, ProfileColumns::TimeConvTemp, {.hotSpot = true, .temperatureRange = true});
}

Refusal complexPlugThermal(SolverRun &s)
{
    const bool cooled = s.thermalRegime == ThermalRegime::PT;
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    const double t0 = s.inletTemp;
    const double rise1 = s.adiabRise1, rise2 = s.adiabRise2, rise3 = s.adiabRiseDiff();
    const double b = s.heatExchB;
    const double tx = s.coolantTemp;
    const double h = profileTimeStep(s);
    MarchPoint at = inletPoint(s);

    // Heat released per unit time by the three steps, K.
    auto heat = [&](const ComplexRates &r) { return rise1 * r.r1 + rise2 * r.r2 + rise3 * r.r3; };
    // Increments of X, Y, T over a step at the rates r and temperature T.
    auto increments = [&](const ComplexRates &r, double T) {
        Increments d{bounded(h * (r.r1 + r.r2)), bounded(h * (r.r1 - r.r3)), bounded(h * heat(r))};
        if (cooled)
            d.temp = bounded(d.temp - h * b * (T - tx));
        return d;
    };

    const ComplexRates r0 = complexRates(s, complexConstantsAt(s, t0), x0, y0);
    const float inletSelect = toSingle(ratioOrZero(r0.r1 - r0.r3, r0.r1 + r0.r2));
    Increments d = increments(r0, t0);
    if (d.conv > maxFirstIncrement)
        return gradientRefusal();

    record(s, 0, at);
    s.selectArr[0] = inletSelect;
    s.tableCaption = QStringLiteral("  t          X         Y        S        T");

    marchPoints([&](int i) {
        const MarchPoint pred = predicted(at, d);
        const ComplexRates r = guardedComplexRates(s, complexConstantsAt(s, pred.temp), pred.conv, pred.yield);
        advance(at, d, increments(r, pred.temp), h);  // exchange at the predicted point
        record(s, i, at);
        s.selectArr[i] = toSingle(ratioOrZero(at.yield - y0, at.conv - x0));
    });
    return settleProfile(s, ProfileColumns::TimeConvYieldSelectTemp,
                         {.hotSpot = true, .yieldPeak = true, .temperatureRange = true});
}

}  // namespace

Refusal plugFlowProfileThermalSimple(State &s) { return runOn(s, simplePlugThermal); }

Refusal plugFlowProfileThermalComplex(State &s) { return runOn(s, complexPlugThermal); }

}  // namespace reactor
