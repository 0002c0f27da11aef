#include "reactor/plug_models.h"

#include <algorithm>
#include <cmath>

#include "reactor/dense_extremes.h"
#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/stiff_ode.h"

namespace reactor {

namespace {

// Far below the tolerances of the table (0,005 and 1,5 K), so that the
// refined values may stand in for the exact solution.
constexpr double relTol = 1e-7;
constexpr double fractionTol = 1e-12;
constexpr double tempTol = 1e-8;  // K

double arrhenius(const Model &s, double T, double kRef, double energy)
{
    return rateConstant(T, s.refTemp, kRef, energy);
}

double power(double base, double exponent) { return safePow(base, exponent).value_or(0.0); }

bool cooled(const Model &s) { return s.thermalRegime == ThermalRegime::PT; }

// Heat exchange with the coolant, K per unit time; it goes on after the reaction stops.
double exchange(const Model &s, double T) { return cooled(s) ? s.heatExchB * (T - double(s.coolantTemp)) : 0.0; }

bool isothermal(const Model &s) { return s.thermalRegime == ThermalRegime::IT; }

// No step of zero order: every reactant runs out smoothly (or over a ramp
// whose slope is finite), so the stiff error filter is safe.
bool smoothStops(const Model &s, bool complex)
{
    return s.order1 > 0.0 && (!complex || (s.order2 > 0.0 && s.order3 > 0.0f));
}

// The interpolant's point of a maximum and the one integrated anew agree
// within this (a fraction; in K times the scale).
constexpr double agreement = 1e-6;
constexpr double tempAgreementScale = 1e3;

// The extremes of one integration, followed through its dense output: the
// components holding Y and T (-1 where the model carries none) and how a
// solution vector at an abscissa reads as a point of the profile.
class ExtremeWatch {
public:
    template <typename PointOf>
    ExtremeWatch(OdeSystem &system, int yieldIndex, int tempIndex, PointOf pointOf)
        : yieldIndex_(yieldIndex), tempIndex_(tempIndex), hottest_(std::max(tempIndex, 0), system.size),
          coldest_(std::max(tempIndex, 0), system.size, true), highestYield_(std::max(yieldIndex, 0), system.size),
          pointOf_(pointOf)
    {
        system.onStep = [this](const OdeStep &st) {
            hottest_.step(st);
            coldest_.step(st);
            highestYield_.step(st);
        };
        hottest_.start(0.0, OdeVector{});
        coldest_.start(0.0, OdeVector{});
        highestYield_.start(0.0, OdeVector{});
    }

    ExtremeWatch(const ExtremeWatch &) = delete;
    ExtremeWatch &operator=(const ExtremeWatch &) = delete;

    // The extremes after the integration of `system` from 0 on; where the
    // model carries no T, the grid's. A maximum's place comes from the dense
    // output; the solution there from integrating up to it from the accepted
    // point before it, since the selectivity at a maximum close to the feed
    // divides two small differences that the interpolant does not hold to
    // enough digits. (From that point, not from the inlet: the cost of the
    // whole run once more is not needed for the last step.)
    ProfileExtremes extremes(const Profile &grid, OdeSystem system) const
    {
        system.onStep = nullptr;
        auto exactly = [&](const DenseExtreme &e) {
            const MarchPoint dense = pointOf_(e);
            if (!(e.at > e.from))
                return dense;  // an accepted point of the integration itself
            const double ends[2] = {e.from, e.at};
            std::array<OdeVector, 2> out;
            if (!integrateOnGrid(system, e.fromY, ends, 2, out.data()))
                return dense;
            // Where the state changes in a flash (an ignition, a reactant
            // running out) a hair in time is a large step in the state: there
            // the interpolant's point stands.
            const MarchPoint integrated = pointOf_({e.at, out[1]});
            const bool agree = std::fabs(integrated.conv - dense.conv) <= agreement &&
                               std::fabs(integrated.yield - dense.yield) <= agreement &&
                               std::fabs(integrated.temp - dense.temp) <= agreement * tempAgreementScale;
            return agree ? integrated : dense;
        };
        ProfileExtremes e;
        if (tempIndex_ >= 0) {
            e.hottest = exactly(hottest_.extreme());
            e.hottestValue = pointOf_(hottest_.extreme()).temp;
            e.coldest = pointOf_(coldest_.extreme()).temp;
        } else {
            e.coldest = *std::min_element(grid.temp.begin(), grid.temp.end());
        }
        if (yieldIndex_ >= 0) {
            e.highestYield = exactly(highestYield_.extreme());
            e.highestYieldValue = pointOf_(highestYield_.extreme()).yield;
        }
        return e;
    }

private:
    int yieldIndex_, tempIndex_;
    DenseExtremeTracker hottest_, coldest_, highestYield_;
    std::function<MarchPoint(const DenseExtreme &)> pointOf_;
};

std::optional<RefinedProfile> simpleInTime(const SolverRun &s)
{
    const double x0 = s.inletConv, t0 = s.inletTemp;
    OdeSystem system;
    system.size = 2;  // X - X0, T - T0
    system.relTol = relTol;
    system.filterStiffError = smoothStops(s, false);
    system.absTol = {fractionTol, tempTol};
    system.rhs = [&](const OdeVector &y, OdeVector &dy) {
        const double T = t0 + y[1];
        const double r = simpleRateAt(s, x0 + y[0], T);
        dy[0] = r;
        dy[1] = isothermal(s) ? 0.0 : s.adiabRise1 * r - exchange(s, T);
        return true;
    };
    ExtremeWatch watch(system, -1, isothermal(s) ? -1 : 1, [&](const DenseExtreme &e) {
        return MarchPoint{e.at, x0 + e.y[0], 0.0, t0 + e.y[1]};
    });
    std::array<OdeVector, profilePoints> out;
    if (!integrateOnGrid(system, OdeVector{}, s.tauArr.data(), profilePoints, out.data()))
        return std::nullopt;
    Profile p;
    for (int i = 0; i < profilePoints; ++i) {
        p.tau[i] = s.tauArr[i];
        p.conv[i] = x0 + out[i][0];
        p.temp[i] = t0 + out[i][1];
    }
    return RefinedProfile{p, watch.extremes(p, system)};
}

std::optional<RefinedProfile> complexInTime(const SolverRun &s)
{
    const double x0 = s.inletConv, y0 = s.inletYield, t0 = s.inletTemp;
    OdeSystem system;
    system.size = 3;  // X - X0, Y - Y0, T - T0
    system.relTol = relTol;
    system.filterStiffError = smoothStops(s, true);
    system.absTol = {fractionTol, fractionTol, tempTol};
    system.scaleWith = {0, 0, 2, 3};  // Y - Y0 against X - X0
    system.rhs = [&](const OdeVector &y, OdeVector &dy) {
        const double T = t0 + y[2];
        const ComplexRates r = complexRatesAt(s, x0 + y[0], y0 + y[1], T);
        dy[0] = r.r1 + r.r2;
        dy[1] = r.r1 - r.r3;
        dy[2] = isothermal(s) ? 0.0
                              : s.adiabRise1 * r.r1 + s.adiabRise2 * r.r2 + s.adiabRiseDiff() * r.r3 - exchange(s, T);
        return true;
    };
    ExtremeWatch watch(system, 1, isothermal(s) ? -1 : 2, [&](const DenseExtreme &e) {
        return MarchPoint{e.at, x0 + e.y[0], y0 + e.y[1], t0 + e.y[2]};
    });
    std::array<OdeVector, profilePoints> out;
    if (!integrateOnGrid(system, OdeVector{}, s.tauArr.data(), profilePoints, out.data()))
        return std::nullopt;
    Profile p;
    for (int i = 0; i < profilePoints; ++i) {
        p.tau[i] = s.tauArr[i];
        p.conv[i] = x0 + out[i][0];
        p.yield[i] = y0 + out[i][1];
        p.temp[i] = t0 + out[i][2];
    }
    return RefinedProfile{p, watch.extremes(p, system)};
}

// d tau/dX of the simple reaction at y = (X - X0, tau); no finite time
// reaches a conversion where the rate is not positive.
bool simpleSlopesInConversion(const Model &s, const OdeVector &y, OdeVector &dy)
{
    const double T = s.thermalRegime == ThermalRegime::AD ? s.inletTemp + s.adiabRise1 * y[0] : s.inletTemp;
    const double r = simpleRateAt(s, s.inletConv + y[0], T);
    if (!(r > 0.0))
        return false;
    dy[1] = 1.0 / r;
    return true;
}

// d tau/dX, dY/dX, dT/dX of the complex reaction at y = (X - X0, tau, Y - Y0, T - T0).
bool complexSlopesInConversion(const Model &s, const OdeVector &y, OdeVector &dy)
{
    const ComplexRates r = complexRatesAt(s, s.inletConv + y[0], s.inletYield + y[2], s.inletTemp + y[3]);
    const double consumption = r.r1 + r.r2;
    if (!(consumption > 0.0))
        return false;
    dy[1] = 1.0 / consumption;
    dy[2] = (r.r1 - r.r3) / consumption;
    dy[3] = isothermal(s) ? 0.0 : (s.adiabRise1 * r.r1 + s.adiabRise2 * r.r2 + s.adiabRiseDiff() * r.r3) / consumption;
    return true;
}

// tau(X): the conversion is the independent variable, carried as the first
// component with derivative 1 so that the system stays autonomous.
std::optional<RefinedProfile> inConversion(const SolverRun &s, bool complex)
{
    const double x0 = s.inletConv, y0 = s.inletYield, t0 = s.inletTemp;
    std::array<double, profilePoints> grid;
    for (int i = 0; i < profilePoints; ++i)
        grid[i] = s.convArr[i] - x0;
    const double inletRate =
        complex ? [&] { const ComplexRates r = complexRatesAt(s, x0, y0, t0); return r.r1 + r.r2; }()
                : simpleRateAt(s, x0, t0);
    if (!(inletRate > 0.0))
        return std::nullopt;

    OdeSystem system;
    system.size = complex ? 4 : 2;  // X - X0, tau, then Y - Y0, T - T0
    system.relTol = relTol;
    system.filterStiffError = smoothStops(s, complex);
    // Times are kept to a part in 10^9 of the time the inlet rate would need.
    const double timeTol = 1e-9 * std::fabs(grid[profilePoints - 1]) / inletRate + 1e-300;
    system.absTol = {fractionTol, timeTol, fractionTol, tempTol};
    system.scaleWith = {0, 1, 0, 3};  // Y - Y0 against X - X0
    system.unread[1] = true;          // the slopes do not depend on the time
    system.rhs = [&](const OdeVector &y, OdeVector &dy) {
        dy[0] = 1.0;
        return complex ? complexSlopesInConversion(s, y, dy) : simpleSlopesInConversion(s, y, dy);
    };
    ExtremeWatch watch(system, complex ? 2 : -1, complex && !isothermal(s) ? 3 : -1, [&](const DenseExtreme &e) {
        return MarchPoint{e.y[1], x0 + e.y[0], y0 + e.y[2], t0 + e.y[3]};
    });
    std::array<OdeVector, profilePoints> out;
    if (!integrateOnGrid(system, OdeVector{}, grid.data(), profilePoints, out.data()))
        return std::nullopt;
    Profile p;
    for (int i = 0; i < profilePoints; ++i) {
        p.conv[i] = s.convArr[i];
        p.tau[i] = out[i][1];
        p.yield[i] = complex ? y0 + out[i][2] : 0.0;
        p.temp[i] = complex ? t0 + out[i][3]
                            : (s.thermalRegime == ThermalRegime::AD ? t0 + s.adiabRise1 * grid[i] : t0);
    }
    return RefinedProfile{p, watch.extremes(p, system)};
}

// A step of order below 1 runs out of its reactant in a finite time: at
// zero order with a jump of the slope, at a fractional order with a slope
// that grows without bound. No smooth integration step passes there (the
// step size shrinks towards the point without end). Over the last
// `reactantRamp` of the reactant the rate falls linearly to 0 instead: a
// stiff but continuous stop, which moves no value by more than the ramp (far
// below the printed digits), and wider than the perturbation of the
// integrator's Jacobian (1e-7 of a component), which must see it.
constexpr double reactantRamp = 1e-6;

// The power law's factor z^n of a reactant left at z >= 0, ramped below
// reactantRamp for orders below 1.
double reactantFactor(double z, double order)
{
    if (order >= 1.0 || z >= reactantRamp)
        return power(z, order);
    return power(reactantRamp, order) * std::max(z, 0.0) / reactantRamp;
}

// The ramp as a correction of a law that has z^n in it already.
double rampCorrection(double z, double order)
{
    if (order >= 1.0 || z >= reactantRamp)
        return 1.0;
    const double plain = power(z, order);
    return plain > 0.0 ? reactantFactor(z, order) / plain : 0.0;
}

}  // namespace

double simpleRateAt(const Model &s, double X, double T)
{
    if (X >= 1.0 || (s.coefA > 0.0 && s.coefA * X >= 1.0))
        return 0.0;  // A or B used up
    const double k = arrhenius(s, T, s.k1Ref, s.actEnergy1);
    double forward = irreversibleRate(s, k, X) * rampCorrection(1.0 - X, s.order1);
    if (s.reactionKind == ReactionKind::SIRR)
        return forward;
    // Beyond equilibrium, and all the more where B would be used up, the
    // reverse reaction pulls X back.
    const double kp = arrhenius(s, T, s.kpRef, -s.heatOfReaction);
    return bounded(forward * equilibriumDistance(s, kp, X));
}

ComplexRates complexRatesAt(const Model &s, double X, double Y, double T)
{
    ComplexRates r;
    if (X < 1.0) {
        r.r1 = arrhenius(s, T, s.k1Ref, s.actEnergy1) * reactantFactor(1.0 - X, s.order1);
        r.r2 = arrhenius(s, T, s.k2Ref, s.actEnergy2) * reactantFactor(1.0 - X, s.order2);
    }
    const double k3 = arrhenius(s, T, s.k3Ref, s.actEnergy3);
    if (s.order3 == 0.0) {
        // Zero order in R: with no R left, step 3 converts R as fast as step 1
        // forms it (and no faster), rather than switching on and off; up to
        // full speed over the ramp.
        const double starved = std::min(k3, r.r1);
        r.r3 = starved + (k3 - starved) * std::clamp(Y / reactantRamp, 0.0, 1.0);
    } else if (Y > 0.0) {
        r.r3 = k3 * reactantFactor(Y, s.order3);
    }
    r.r1 = bounded(r.r1);
    r.r2 = bounded(r.r2);
    r.r3 = bounded(r.r3);
    return r;
}

std::optional<RefinedProfile> refinedProfile(const SolverRun &s)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    if (s.calcMode == CalcMode::TayX)
        return inConversion(s, complex);
    return complex ? complexInTime(s) : simpleInTime(s);
}

}  // namespace reactor
