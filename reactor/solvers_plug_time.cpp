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

void startMarch(SolverRun &s)
{
    s.tau = 0.0;
    s.conv = s.inletConv;
    s.yieldR = s.inletYield;
    s.temp = s.inletTemp;
    s.convStep = (s.finalConv - s.inletConv) / double(marchSteps);
    s.tauArr[0] = 0.0;
    s.convArr[0] = s.inletConv;
}

// Time needed for one conversion step at the rate of consumption rA; a rate
// that is not positive has no finite time and refuses the run.
Refusal timeIncrement(const SolverRun &s, double rateA, double &dt)
{
    if (rateA <= 0.0)
        return rateRefusal(rateA);
    dt = bounded(s.convStep / rateA);
    return std::nullopt;
}

// Runs the 200 steps; `step(i)` advances the state to point i and may refuse.
template <typename Step>
Refusal march(SolverRun &s, Step step)
{
    if (Refusal refusal = marchPoints(s, step))
        return refusal;
    s.tauLast = s.tau;
    return std::nullopt;
}

Refusal simpleIsothermal(SolverRun &s)
{
    startMarch(s);
    simpleConstantsAt(s, s.temp);
    s.rate0 = simpleRate(s, s.conv);
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(s, s.rate0, dt))
        return refusal;

    s.tableCaption = QStringLiteral("  t         X     ");
    if (Refusal refusal = march(s, [&](int i) -> Refusal {
            s.conv += s.convStep;
            s.rate1 = simpleRate(s, s.conv);
            double dtNew = 0.0;
            if (Refusal stepRefusal = timeIncrement(s, s.rate1, dtNew))
                return stepRefusal;
            s.tau = bounded(s.tau + (dt + dtNew) / 2.0);
            dt = dtNew;
            s.tauArr[i] = s.tau;
            s.convArr[i] = s.conv;
            return std::nullopt;
        }))
        return refusal;
    return settleProfile(s, ProfileColumns::TimeConv, {});
}

Refusal complexIsothermal(SolverRun &s)
{
    startMarch(s);
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    complexConstantsAt(s, s.temp);
    complexRates(s, x0, y0);
    s.yieldArr[0] = y0;
    s.selectArr[0] = toSingle(ratioOrZero(s.rate1 - s.rate3, s.rate1 + s.rate2));
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(s, s.rate1 + s.rate2, dt))
        return refusal;
    s.dYield = bounded(s.convStep * (s.rate1 - s.rate3) / (s.rate1 + s.rate2));

    // Headings over the columns of "000,00   0,000   0,000   0,000".
    s.tableCaption = QStringLiteral("  t         X       Y       S ");
    if (Refusal refusal = march(s, [&](int i) -> Refusal {
            s.conv += s.convStep;
            s.yieldPred = s.yieldR + s.dYield;
            s.rate1 = stepRate(s.k1T, s.order1, 1.0 - s.conv);
            s.rate2 = stepRate(s.k2T, s.order2, 1.0 - s.conv);
            // A predicted yield at or below 0 has no R left to convert.
            if (s.yieldPred > 0.0)
                s.rate3 = stepRate(s.k3T, s.order3, s.yieldPred);
            else
                s.rate3 = 0.0;
            double dtNew = 0.0;
            if (Refusal stepRefusal = timeIncrement(s, s.rate1 + s.rate2, dtNew))
                return stepRefusal;
            s.dYieldPred = bounded(s.convStep * (s.rate1 - s.rate3) / (s.rate1 + s.rate2));
            s.tau = bounded(s.tau + (dt + dtNew) / 2.0);
            dt = dtNew;
            s.yieldR = bounded(s.yieldR + (s.dYield + s.dYieldPred) / 2.0);
            s.dYield = s.dYieldPred;
            s.tauArr[i] = s.tau;
            s.convArr[i] = s.conv;
            s.yieldArr[i] = s.yieldR;
            s.selectArr[i] = toSingle(ratioOrZero(s.yieldR - y0, s.conv - x0));
            return std::nullopt;
        }))
        return refusal;
    return settleProfile(s, ProfileColumns::TimeConvYieldSelect, {});
}

Refusal simpleAdiabatic(SolverRun &s)
{
    startMarch(s);
    const double x0 = s.inletConv;
    const double t0 = s.inletTemp;
    const double rise = s.adiabRise1;
    s.tempArr[0] = t0;
    simpleConstantsAt(s, t0);
    s.rate0 = simpleRate(s, x0);
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(s, s.rate0, dt))
        return refusal;

    s.tableCaption = QStringLiteral("  t         X          T");
    Refusal refusal = march(s, [&](int i) -> Refusal {
        s.conv += s.convStep;
        s.temp = bounded(t0 + rise * (s.conv - x0));  // the adiabatic line
        simpleConstantsAt(s, s.temp);
        s.rate1 = simpleRate(s, s.conv);
        double dtNew = 0.0;
        if (Refusal stepRefusal = timeIncrement(s, s.rate1, dtNew))
            return stepRefusal;
        s.tau = bounded(s.tau + (dt + dtNew) / 2.0);
        dt = dtNew;
        s.tauArr[i] = s.tau;
        s.convArr[i] = s.conv;
        s.tempArr[i] = s.temp;
        return std::nullopt;
    });
    if (!refusal)
        refusal = settleProfile(s, ProfileColumns::TimeConvTemp, {});
    // The whole adiabatic line, whatever Xk.
    s.tempMin = std::min(t0, t0 + rise);
    s.tempMax = std::max(t0, t0 + rise);
    return refusal;
}

Refusal complexAdiabatic(SolverRun &s)
{
    startMarch(s);
    const double x0 = s.inletConv;
    const double y0 = s.inletYield;
    const double t0 = s.inletTemp;
    const double rise1 = s.adiabRise1, rise2 = s.adiabRise2, rise3 = s.adiabRiseDiff();
    s.tempMin = s.tempMax = t0;
    auto heat = [&] { return rise1 * s.rate1 + rise2 * s.rate2 + rise3 * s.rate3; };

    complexConstantsAt(s, t0);
    complexRates(s, x0, y0);
    s.yieldArr[0] = y0;
    s.tempArr[0] = t0;
    s.selectArr[0] = toSingle(ratioOrZero(s.rate1 - s.rate3, s.rate1 + s.rate2));
    double dt = 0.0;
    if (Refusal refusal = timeIncrement(s, s.rate1 + s.rate2, dt))
        return refusal;
    s.dYield = bounded((s.rate1 - s.rate3) * dt);
    s.dTemp = bounded(heat() * dt);

    s.tableCaption = QStringLiteral("  t          X         Y        S        T");
    if (Refusal refusal = march(s, [&](int i) -> Refusal {
            s.conv += s.convStep;
            s.yieldPred = s.yieldR + s.dYield;
            s.tempPred = s.temp + s.dTemp;
            s.k1T = rateConstant(s.tempPred, s.refTemp, s.k1Ref, s.actEnergy1);
            s.rate1 = stepRate(s.k1T, s.order1, 1.0 - s.conv);
            s.k2T = rateConstant(s.tempPred, s.refTemp, s.k2Ref, s.actEnergy2);
            s.rate2 = stepRate(s.k2T, s.order2, 1.0 - s.conv);
            if (s.yieldPred > 0.0) {
                double k3 = rateConstant(s.tempPred, s.refTemp, s.k3Ref, s.actEnergy3);
                s.k3T = toSingle(k3);
                s.rate3 = stepRate(s.k3T, s.order3, s.yieldPred);
            } else {
                s.rate3 = 0.0;
            }
            double dtNew = 0.0;
            if (Refusal stepRefusal = timeIncrement(s, s.rate1 + s.rate2, dtNew))
                return stepRefusal;
            s.dYieldPred = bounded((s.rate1 - s.rate3) * dtNew);
            s.dTempPred = bounded(heat() * dtNew);

            s.convArr[i] = s.conv;
            s.tau = bounded(s.tau + (dt + dtNew) / 2.0);
            dt = dtNew;
            s.tauArr[i] = s.tau;
            s.yieldR = bounded(s.yieldR + (s.dYield + s.dYieldPred) / 2.0);
            s.dYield = s.dYieldPred;
            s.yieldArr[i] = s.yieldR;
            s.temp = bounded(s.temp + (s.dTemp + s.dTempPred) / 2.0);
            s.dTemp = s.dTempPred;
            s.tempArr[i] = s.temp;
            s.selectArr[i] = toSingle(ratioOrZero(s.yieldR - y0, s.conv - x0));
            return std::nullopt;
        }))
        return refusal;
    return settleProfile(s, ProfileColumns::TimeConvYieldSelectTemp,
                         {.hotSpot = true, .yieldPeak = true, .temperatureRange = true});
}

}  // namespace

Refusal plugFlowTimeIsothermalSimple(State &s) { return runOn(s, simpleIsothermal); }

Refusal plugFlowTimeIsothermalComplex(State &s) { return runOn(s, complexIsothermal); }

Refusal plugFlowTimeAdiabaticSimple(State &s) { return runOn(s, simpleAdiabatic); }

Refusal plugFlowTimeAdiabaticComplex(State &s) { return runOn(s, complexAdiabatic); }

}  // namespace reactor
