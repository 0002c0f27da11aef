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

// Increments of X and T at the predicted point; none past X = 1 or past
// equilibrium.
void predictedIncrements(SolverRun &s, const SimpleThermalStep &step)
{
    s.dConvPred = s.dTempPred = 0.0;
    if (!(s.convPred < 1.0))
        return;
    simpleConstantsAt(s, s.tempPred);
    // Past the point where B is used up the reversible rate is taken as 0.
    s.rate1 = step.reversible && s.convPred >= s.convLimitB ? 0.0 : simpleRate(s, s.convPred);
    if (step.reversible && s.rate1 <= 0.0)
        return;
    s.dConvPred = bounded(step.h * s.rate1);
    s.dTempPred = bounded(step.h * step.riseAd * s.rate1);
    if (step.cooled)
        s.dTempPred = bounded(s.dTempPred - step.h * step.b * (s.temp - step.tx));  // exchange at the start of the step
}

Refusal simplePlugThermal(SolverRun &s)
{
    const bool cooled = s.thermalRegime == ThermalRegime::PT;
    const bool reversible = s.reactionKind != ReactionKind::SIRR;
    const double t0 = s.inletTemp;
    const double riseAd = s.adiabRise1;  // K per unit conversion
    const double b = s.heatExchB;
    const double tx = s.coolantTemp;
    const double h = startProfile(s);
    s.tempMin = s.tempMax = t0;

    simpleConstantsAt(s, t0);
    s.rate0 = simpleRate(s, s.conv);
    s.dConv = bounded(h * s.rate0);
    s.dTemp = bounded(h * riseAd * s.rate0);
    if (cooled)
        s.dTemp = bounded(s.dTemp - h * b * (t0 - tx));
    if (s.dConv > maxFirstIncrement)
        return gradientRefusal();

    s.tauArr[0] = 0.0;
    s.convArr[0] = s.conv;
    s.tempArr[0] = t0;
    s.tableCaption = QStringLiteral("  t         X          T");

    marchPoints(s, [&](int i) {
        s.convPred = s.conv + s.dConv;
        s.tempPred = s.temp + s.dTemp;
        predictedIncrements(s, {cooled, reversible, h, riseAd, b, tx});
        correct(s.conv, s.dConv, s.dConvPred);
        correct(s.temp, s.dTemp, s.dTempPred);
        s.tau += h;
        s.tauArr[i] = s.tau;
        s.convArr[i] = s.conv;
        s.tempArr[i] = s.temp;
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
    s.yieldR = y0;
    const double h = startProfile(s);
    s.tempMin = s.tempMax = t0;

    // Heat released per unit time by the three steps, K.
    auto heat = [&] { return rise1 * s.rate1 + rise2 * s.rate2 + rise3 * s.rate3; };

    complexConstantsAt(s, t0);
    complexRates(s, x0, y0);
    const float inletSelect = toSingle(ratioOrZero(s.rate1 - s.rate3, s.rate1 + s.rate2));
    s.dConv = bounded(h * (s.rate1 + s.rate2));
    s.dYield = bounded(h * (s.rate1 - s.rate3));
    s.dTemp = bounded(h * heat());
    if (cooled)
        s.dTemp = bounded(s.dTemp - h * b * (t0 - tx));
    if (s.dConv > maxFirstIncrement)
        return gradientRefusal();

    s.tauArr[0] = 0.0;
    s.convArr[0] = x0;
    s.yieldArr[0] = y0;
    s.tempArr[0] = t0;
    s.selectArr[0] = inletSelect;
    s.tableCaption = QStringLiteral("  t          X         Y        S        T");

    marchPoints(s, [&](int i) {
        s.convPred = s.conv + s.dConv;
        s.yieldPred = s.yieldR + s.dYield;
        s.tempPred = s.temp + s.dTemp;
        if (s.convPred < 1.0) {
            s.k1T = rateConstant(s.tempPred, s.refTemp, s.k1Ref, s.actEnergy1);
            s.rate1 = stepRate(s.k1T, s.order1, 1.0 - s.convPred);
            s.k2T = rateConstant(s.tempPred, s.refTemp, s.k2Ref, s.actEnergy2);
            s.rate2 = stepRate(s.k2T, s.order2, 1.0 - s.convPred);
        } else {
            s.rate1 = s.rate2 = 0.0;  // k1, k2 keep their last values
        }
        if (s.yieldPred > 0.0) {
            s.k3T = toSingle(rateConstant(s.tempPred, s.refTemp, s.k3Ref, s.actEnergy3));
            s.rate3 = stepRate(s.k3T, s.order3, s.yieldPred);
        } else {
            s.rate3 = 0.0;
        }
        s.dConvPred = bounded(h * (s.rate1 + s.rate2));
        s.dYieldPred = bounded(h * (s.rate1 - s.rate3));
        s.dTempPred = bounded(h * heat());
        if (cooled)
            s.dTempPred = bounded(s.dTempPred - h * b * (s.tempPred - tx));  // exchange at the predicted point

        correct(s.conv, s.dConv, s.dConvPred);
        s.convArr[i] = s.conv;
        correct(s.yieldR, s.dYield, s.dYieldPred);
        s.yieldArr[i] = s.yieldR;
        correct(s.temp, s.dTemp, s.dTempPred);
        s.tempArr[i] = s.temp;
        s.selectArr[i] = toSingle(ratioOrZero(s.yieldR - y0, s.conv - x0));
        s.tau += h;
        s.tauArr[i] = s.tau;
    });
    return settleProfile(s, ProfileColumns::TimeConvYieldSelectTemp,
                         {.hotSpot = true, .yieldPeak = true, .temperatureRange = true});
}

}  // namespace

Refusal plugFlowProfileThermalSimple(State &s) { return runOn(s, simplePlugThermal); }

Refusal plugFlowProfileThermalComplex(State &s) { return runOn(s, complexPlugThermal); }

}  // namespace reactor
