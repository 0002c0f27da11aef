#include "reactor/solvers_plug_isothermal.h"

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/plug_march.h"
#include "reactor/profile_guard.h"

namespace reactor {

namespace {

Refusal simplePlugIsothermal(SolverRun &s)
{
    const double h = startProfile(s);

    simpleConstantsAt(s, s.temp);  // constant temperature: k and Kp once
    s.rate0 = simpleRate(s, s.conv);
    s.dConv = bounded(h * s.rate0);
    if (s.dConv > maxFirstIncrement)
        return gradientRefusal();

    s.tauArr[0] = s.tau;
    s.convArr[0] = s.conv;
    s.tableCaption = QStringLiteral("  t         X  ");

    const bool irreversible = s.reactionKind == ReactionKind::SIRR;
    marchPoints(s, [&](int i) {
        s.convPred = s.conv + s.dConv;
        if (s.convPred >= 1.0) {
            s.dConvPred = 0.0;  // stepped over complete conversion
        } else if (!irreversible) {
            if (s.convPred >= s.convLimitB) {
                s.dConvPred = 0.0;  // B used up
            } else {
                s.rate1 = simpleRate(s, s.convPred);
                s.dConvPred = s.rate1 <= 0.0 ? 0.0 : bounded(h * s.rate1);  // equilibrium passed
            }
        } else {
            s.rate1 = simpleRate(s, s.convPred);
            s.dConvPred = bounded(h * s.rate1);
        }
        correct(s.conv, s.dConv, s.dConvPred);
        s.tau += h;
        s.tauArr[i] = s.tau;
        s.convArr[i] = s.conv;
    });
    return settleProfile(s, ProfileColumns::TimeConv, {});
}

Refusal complexPlugIsothermal(SolverRun &s)
{
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    s.yieldR = y0;
    const double h = startProfile(s);

    complexConstantsAt(s, s.temp);
    complexRates(s, x0, y0);
    // Differential selectivity of R at the inlet.
    const float inletSelect = toSingle(ratioOrZero(s.rate1 - s.rate3, s.rate1 + s.rate2));
    s.dConv = bounded(h * (s.rate1 + s.rate2));
    s.dYield = bounded(h * (s.rate1 - s.rate3));
    if (s.dConv > maxFirstIncrement)
        return gradientRefusal();

    s.tauArr[0] = 0.0;
    s.convArr[0] = x0;
    s.yieldArr[0] = y0;
    s.selectArr[0] = inletSelect;
    // Headings over the columns of "000,00   0,000   0,000   0,000".
    s.tableCaption = QStringLiteral("  t         X       Y       S ");

    marchPoints(s, [&](int i) {
        s.convPred = s.conv + s.dConv;
        s.yieldPred = s.yieldR + s.dYield;
        // The guards keep the power laws off negative arguments.
        if (s.convPred < 1.0) {
            s.rate1 = stepRate(s.k1T, s.order1, 1.0 - s.convPred);
            s.rate2 = stepRate(s.k2T, s.order2, 1.0 - s.convPred);
        } else {
            s.rate1 = s.rate2 = 0.0;
        }
        if (s.yieldPred > 0.0)
            s.rate3 = stepRate(s.k3T, s.order3, s.yieldPred);
        else
            s.rate3 = 0.0;
        s.dConvPred = bounded(h * (s.rate1 + s.rate2));
        s.dYieldPred = bounded(h * (s.rate1 - s.rate3));
        correct(s.conv, s.dConv, s.dConvPred);
        correct(s.yieldR, s.dYield, s.dYieldPred);
        if (s.conv >= 1.0)
            s.conv = 1.0;
        if (s.yieldR >= 1.0)
            s.yieldR = 1.0;
        if (s.yieldR <= 0.0)
            s.yieldR = 0.0;
        s.tau += h;
        s.tauArr[i] = s.tau;
        s.convArr[i] = s.conv;
        s.yieldArr[i] = s.yieldR;
        // Integral selectivity; 0 while X has not moved.
        s.selectArr[i] = toSingle(ratioOrZero(s.yieldR - y0, s.conv - x0));
    });
    return settleProfile(s, ProfileColumns::TimeConvYieldSelect, {.yieldPeak = true});
}

}  // namespace

Refusal plugFlowProfileIsothermalSimple(State &s) { return runOn(s, simplePlugIsothermal); }

Refusal plugFlowProfileIsothermalComplex(State &s) { return runOn(s, complexPlugIsothermal); }

}  // namespace reactor
