#include "reactor/solvers_plug_isothermal.h"

#include <algorithm>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/plug_march.h"
#include "reactor/profile_guard.h"

namespace reactor {

namespace {

// Increment of X at the predicted conversion x of a simple reaction: none past
// complete conversion and, for the reversible reaction, none once B is used up
// or equilibrium is passed.
double predictedIncrement(const Model &m, const SimpleConstants &c, double h, double x)
{
    if (x >= 1.0)
        return 0.0;
    if (m.reactionKind == ReactionKind::SIRR)
        return bounded(h * simpleRate(m, c, x));
    if (x >= m.convLimitB)
        return 0.0;
    const double r = simpleRate(m, c, x);
    return r <= 0.0 ? 0.0 : bounded(h * r);
}

Refusal simplePlugIsothermal(SolverRun &s)
{
    const double h = profileTimeStep(s);
    MarchPoint at = inletPoint(s);
    const SimpleConstants c = simpleConstantsAt(s, at.temp);  // constant temperature: k and Kp once
    Increments d{.conv = bounded(h * simpleRate(s, c, at.conv))};
    if (d.conv > maxFirstIncrement)
        return gradientRefusal();

    record(s, 0, at);
    s.tableCaption = QStringLiteral("  t         X  ");

    marchPoints([&](int i) {
        advance(at, d, {.conv = predictedIncrement(s, c, h, at.conv + d.conv)}, h);
        record(s, i, at);
    });
    return settleProfile(s, ProfileColumns::TimeConv, {});
}

Refusal complexPlugIsothermal(SolverRun &s)
{
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    const double h = profileTimeStep(s);
    MarchPoint at = inletPoint(s);

    const ComplexConstants c = complexConstantsAt(s, at.temp);
    const ComplexRates r0 = complexRates(s, c, x0, y0);
    // Differential selectivity of R at the inlet.
    const float inletSelect = toSingle(ratioOrZero(r0.r1 - r0.r3, r0.r1 + r0.r2));
    Increments d{.conv = bounded(h * (r0.r1 + r0.r2)), .yield = bounded(h * (r0.r1 - r0.r3))};
    if (d.conv > maxFirstIncrement)
        return gradientRefusal();

    record(s, 0, at);
    s.selectArr[0] = inletSelect;
    // Headings over the columns of "000,00   0,000   0,000   0,000".
    s.tableCaption = QStringLiteral("  t         X       Y       S ");

    marchPoints([&](int i) {
        const MarchPoint pred = predicted(at, d);
        const ComplexRates r = guardedComplexRates(s, c, pred.conv, pred.yield);
        advance(at, d, {.conv = bounded(h * (r.r1 + r.r2)), .yield = bounded(h * (r.r1 - r.r3))}, h);
        at.conv = std::min(at.conv, 1.0);
        if (at.yield >= 1.0)
            at.yield = 1.0;
        if (at.yield <= 0.0)
            at.yield = 0.0;  // also -0
        record(s, i, at);
        // Integral selectivity; 0 while X has not moved.
        s.selectArr[i] = toSingle(ratioOrZero(at.yield - y0, at.conv - x0));
    });
    return settleProfile(s, ProfileColumns::TimeConvYieldSelect, {.yieldPeak = true});
}

}  // namespace

Refusal plugFlowProfileIsothermalSimple(State &s) { return runOn(s, simplePlugIsothermal); }

Refusal plugFlowProfileIsothermalComplex(State &s) { return runOn(s, complexPlugIsothermal); }

}  // namespace reactor
