#include "so2/reactors_procedures.h"

#include <cmath>
#include <limits>

#include "so2/kinetics.h"

namespace so2 {

namespace {

int sign(double v) { return (v > 0.0) - (v < 0.0); }

// Steps of an equal-rate search at most: a cooling run from 1000 K in 20 K
// steps and eleven halvings take well under a hundred.
constexpr int maxSearchSteps = 2000;

// P3 moves in hundredths of (1 - Xн), so x reaches 1 after 100 steps; the
// equilibrium stop comes earlier. Twice that is a safe bound.
constexpr int maxBedSteps = 200;

struct CriterionPoint {
    double rate;
    double invRate;
    double slope;  // integrand of the bed-end criterion
};

CriterionPoint evaluate(State &s, double x, double t, BedCriterion criterion)
{
    s.conv = x;
    s.temp = t;
    if (criterion == BedCriterion::ColdAir) {
        Reaction_T_V(s);
        return {s.rate, s.invRate, s.airCriterion};
    }
    Reaction_T(s);
    return {s.rate, s.invRate, s.dInvRateDT};
}

}  // namespace

common::Notice optimisationFailed()
{
    return {QStringLiteral("Решение не найдено: измените исходные данные"), QStringLiteral("Оптимизация")};
}

double contactTime(State &s, const AdiabaticLine &line, double from, double to, int steps,
                   const StepObserver &onStep)
{
    s.stepX = (to - from) / steps;
    const double h = s.stepX;
    double x = from;
    double w = rateAt(s, x, line.at(x));
    double tau = 0.0;
    for (int step = 1; step <= steps; ++step) {
        double sum = 1.0 / w;
        x += h / 2.0;
        w = rateAt(s, x, line.at(x));
        sum += 4.0 / w;
        x += h / 2.0;
        w = rateAt(s, x, line.at(x));
        tau += (sum + 1.0 / w) * h / 6.0;
        if (onStep)
            onStep(step, tau, x, line.at(x));
    }
    s.tau = tau;
    return tau;
}

double P1(State &s, const AdiabaticLine &line)
{
    const double oxygenLimit = 2.0 * s.gasO2 / s.gasSO2;
    s.lowerX = 0.0;
    s.upperX = oxygenLimit < 1.0 ? oxygenLimit : 1.0;
    s.rateAtUpper = -1.0;
    s.rateAtLower = 1.0;
    while (std::fabs(s.upperX - s.lowerX) >= 0.00005) {
        const double x = (s.lowerX + s.upperX) / 2.0;
        const double w = rateAt(s, x, line.at(x));
        if (w < 0.0) {
            s.upperX = x;
            s.rateAtUpper = w;
        } else {
            s.lowerX = x;
            s.rateAtLower = w;
        }
    }
    // The final correction as the designers wrote it: it moves x by less
    // than the last bracket, towards the inlet.
    return s.lowerX + (s.upperX - s.lowerX) * s.rateAtUpper / (s.rateAtLower - s.rateAtUpper);
}

std::optional<double> equalRateTemperature(double outletT, double targetRate,
                                           const std::function<double(double)> &rateAtT)
{
    double dT = -20.0;
    double t = outletT - 0.001;
    int steps = 0;
    while (std::fabs(dT) >= 0.01) {
        if (++steps > maxSearchSteps)
            return std::nullopt;
        t += dT;
        if (t > outletT) {
            // Heated back past the outlet without regaining the rate: the
            // outlet itself lies at or below the optimum (a bed often ends at
            // the rate maximum of a regime boundary), so it is its own
            // low-side equal-rate point and the gas is not cooled.
            rateAtT(outletT);
            return outletT;
        }
        if (!(t > 0.0))
            return std::nullopt;
        const double w = rateAtT(t);
        if (!std::isfinite(w))
            return std::nullopt;
        if (sign(w - targetRate) * sign(dT) > 0)
            dT = -dT / 2.0;
    }
    return t;
}

std::optional<double> P2(State &s, double x, double outletT)
{
    s.prevOutletT = outletT;
    s.prevOutletRate = rateAt(s, x, outletT);
    if (!(s.prevOutletRate > 0.0))
        return std::nullopt;
    return equalRateTemperature(outletT, s.prevOutletRate, [&](double t) { return rateAt(s, x, t); });
}

std::optional<BedEnd> P3(State &s, const AdiabaticLine &line, double offset, BedCriterion criterion)
{
    const double h = (1.0 - line.inletX) / 100.0;
    s.stepX = h;
    s.bedInletX = line.inletX;
    s.bedInletT = line.inletT;
    double tau = 0.0;
    double integral = 0.0;
    double x = line.inletX;
    CriterionPoint start = evaluate(s, x, line.inletT, criterion);

    auto endAt = [&](double endX, double endTau) -> std::optional<BedEnd> {
        const double endT = line.at(endX);
        rateAt(s, endX, endT);
        s.tau = endTau;
        if (!std::isfinite(endX) || !std::isfinite(endT) || !std::isfinite(endTau))
            return std::nullopt;
        return BedEnd{endX, endT, endTau};
    };

    // Inlet at or past equilibrium, or the criterion already met: no bed.
    if (!(start.rate > 0.0) || integral - offset > 0.0)
        return endAt(line.inletX, 0.0);

    double integralPrev = 0.0;
    int steps = 0;
    while (integral - offset <= 0.0) {
        if (++steps > maxBedSteps)
            return std::nullopt;
        const double stepStartX = x;
        const double stepStartTau = tau;
        s.tauPrev = float(tau);
        integralPrev = integral - offset;

        tau += h / 6.0 * start.invRate;
        integral += h / 6.0 * start.slope;
        x += h / 2.0;
        const CriterionPoint middle = evaluate(s, x, line.at(x), criterion);
        if (!(middle.rate > 0.0) || !std::isfinite(middle.slope))
            return endAt(stepStartX, stepStartTau);  // the step would cross equilibrium
        tau += 4.0 * h / 6.0 * middle.invRate;
        integral += 4.0 * h / 6.0 * middle.slope;
        x += h / 2.0;
        const CriterionPoint end = evaluate(s, x, line.at(x), criterion);
        if (!(end.rate > 0.0) || !std::isfinite(end.slope))
            return endAt(stepStartX, stepStartTau);
        tau += h / 6.0 * end.invRate;
        integral += h / 6.0 * end.slope;
        start = end;
    }
    s.critIntegral = integral;
    s.critIntegralPrev = integralPrev;
    // The criterion crossed zero inside the last step: go back linearly.
    s.overshootFrac = float((integral - offset) / ((integral - offset) - integralPrev));
    const double f = double(s.overshootFrac);
    return endAt(x - f * h, tau - f * (tau - double(s.tauPrev)));
}

bool optimiseFirstBed(State &s, const AdiabaticLine &bed1, double xFinal,
                      const std::function<PassOutcome(double x1End, double &lastX)> &runPass)
{
    s.gasSO2 = double(s.feedSO2);
    s.gasO2 = double(s.feedO2);
    double x1End = P1(s, bed1);
    if (!std::isfinite(x1End))
        return false;
    double step = -0.02;
    for (s.loopIndex = 1; s.loopIndex <= maxPasses; ++s.loopIndex) {
        s.gasSO2 = double(s.feedSO2);
        s.gasO2 = double(s.feedO2);
        // Move the end of bed 1. A move into a region where bed 1 could not
        // end (below the optimum, past equilibrium, before its inlet) is
        // taken back before the step is halved, so retries close in on the
        // last good end instead of running away from it.
        const double accepted = x1End;
        bool stuck = false;
        for (;;) {
            const double candidate = accepted + step;
            s.conv = candidate;
            s.temp = bed1.at(candidate);
            Reaction_T(s);
            if (candidate > bed1.inletX && s.rate > 0.0 && s.dInvRateDT > 0.0 && std::isfinite(s.dInvRateDT)) {
                x1End = candidate;
                break;
            }
            step /= 2.0;
            if (std::fabs(step) <= 0.0001) {
                // No acceptable move within the pass tolerance: bed 1 keeps
                // its last end (its optimum line stops it going lower), and
                // the step is now small enough to end the passes.
                if (!(accepted > bed1.inletX) || !(rateAt(s, accepted, bed1.at(accepted)) > 0.0))
                    return false;
                x1End = accepted;
                stuck = true;
                break;
            }
        }
        s.firstBedEnd = x1End;
        s.firstBedStep = step;

        double lastX = 0.0;
        switch (runPass(x1End, lastX)) {
        case PassOutcome::Failed:
            return false;
        case PassOutcome::PassedTarget:
            // An earlier bed already passed Хк: bed 1 must end earlier. When
            // it cannot, there are more beds than Хк needs.
            if (stuck)
                return false;
            if (step > 0.0)
                step = -step / 2.0;
            continue;
        case PassOutcome::Complete:
            if (!std::isfinite(lastX))
                return false;
            if (sign(lastX - xFinal) * sign(step) > 0)
                step = -step / 2.0;
            if (!(std::fabs(lastX - xFinal) > 0.0001 && std::fabs(step) > 0.0001))
                return true;
            break;
        }
    }
    return false;
}

}  // namespace so2
