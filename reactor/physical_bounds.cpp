#include "reactor/physical_bounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "reactor/kinetics.h"

namespace reactor {

TemperatureRange temperatureRange(const Model &s)
{
    const double t0 = s.inletTemp;
    if (s.thermalRegime == ThermalRegime::IT)
        return {t0, t0};
    const double span = 1.0 - s.inletConv;  // conversion still to come
    double low = 0.0, high = 0.0;
    auto include = [&](std::initializer_list<double> heats) {
        for (double q : heats) {
            low = std::min(low, q);
            high = std::max(high, q);
        }
    };
    if (s.reactionKind == ReactionKind::COMP) {
        // Extents of A -> R, A -> S (together at most 1 - X0) and R -> S (at
        // most the R fed and formed): the heat is extreme at a corner.
        const double d1 = s.adiabRise1, d2 = s.adiabRise2, d3 = s.adiabRiseDiff(), y0 = s.inletYield;
        include({d3 * (y0 + span), d1 * span, d2 * span, d2 * span + d3 * y0});
    } else if (s.reactionKind == ReactionKind::SREV) {
        // The reverse reaction may take back what the feed had converted.
        const double back = s.thermalRegime == ThermalRegime::PT ? 1.0 : s.inletConv;
        include({s.adiabRise1 * span, -s.adiabRise1 * back});
    } else {
        include({s.adiabRise1 * span});
    }
    if (s.thermalRegime == ThermalRegime::PT) {
        const double tx = s.coolantTemp;
        return {std::min(t0, tx) + low, std::max(t0, tx) + high};
    }
    return {t0 + low, t0 + high};
}

bool pastEquilibrium(const Model &s, double X, double T, double slack)
{
    if (s.reactionKind != ReactionKind::SREV)
        return false;
    // Where B is used up the quotient has no meaning: every equilibrium lies short of it.
    if (X - slack >= s.convLimitB)
        return true;
    double kp = rateConstant(T, s.refTemp, s.kpRef, -s.heatOfReaction);
    return equilibriumDistance(s, kp, X - slack) < 0.0;
}

namespace {

// Point i of a reversible profile lies beyond equilibrium where the forward
// reaction took it. Cooling or heating moves the equilibrium, and the reverse
// reaction then follows it from beyond; X rises only while short of the
// equilibrium of the moment, so a point just past the maximum of X lies
// within the equilibria of the temperatures at the ends of its step (the
// equilibrium moves monotonically with T).
bool overshootsEquilibrium(const Model &s, const Profile &p, int i, double slack)
{
    const double x = p.conv[i];
    const double eqSlack = 1e-6 + slack;
    if (s.thermalRegime != ThermalRegime::PT)
        return pastEquilibrium(s, x, p.temp[i], eqSlack);
    const bool forward = i > 0 && x > p.conv[i - 1] + slack;
    return forward && pastEquilibrium(s, x, p.temp[i], eqSlack) && pastEquilibrium(s, x, p.temp[i - 1], eqSlack);
}

}  // namespace

bool physicallyPossible(const Model &s, const Profile &p, const std::array<float, plotPoints> &select, double slack)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool reversible = s.reactionKind == ReactionKind::SREV;
    const double lowest = reversible ? 0.0 : s.inletConv;
    const double highest = s.reactionKind == ReactionKind::SIRR && s.coefA > 1.0 ? 1.0 / s.coefA : 1.0;
    const TemperatureRange range = temperatureRange(s);
    const double tempSlack = 1e4 * slack;
    for (int i = 0; i < profilePoints; ++i) {
        const double x = p.conv[i], y = p.yield[i], t = p.temp[i];
        if (!(x >= lowest - slack && x <= highest + slack))
            return false;
        if (!(t >= range.low - tempSlack && t <= range.high + tempSlack && t > 0.0))
            return false;
        if (i > 0 && !(p.tau[i] >= p.tau[i - 1]))
            return false;
        if (reversible && (x >= s.convLimitB || overshootsEquilibrium(s, p, i, slack)))
            return false;
        // R fed may be used up faster than it forms (a negative selectivity);
        // with none fed, Y and the selectivity stay at or above 0.
        const bool noRFed = !(s.inletYield > 0.0);
        if (complex &&
            !(y >= -slack && y <= x + slack && (!noRFed || select[i] >= -1e-6f) && select[i] <= 1.0f + 1e-6f))
            return false;
    }
    return true;
}

}  // namespace reactor
