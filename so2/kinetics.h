#pragma once

#include <optional>

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// Equilibrium constant of SO2 + 0.5 O2 = SO3, atm^-0.5 (T in K).
double equilibriumConstant(double temperature);

// Oxygen term P (b - 0.5 a x) / (1 - 0.5 a x), atm, for the gas in use.
double oxygenPressure(const RateModel &model, double conversion);

// k12 and k23: the middle-regime rate constant carried to T12 and T23.
void computeBoundaryConstants(RateModel &model);

// The rate model at one point (x, T) and what the bed criteria need of it.
struct RatePoint {
    double eqConst = 0.0;    // Kp, atm^-0.5
    double rateConst = 0.0;  // k of the regime T lies in, 1/s
    double eOverR = 0.0;     // E/R of that regime, K
    double pO2 = 0.0;        // oxygen term, atm
    double eqTerm = 0.0;     // y = (x / ((1 - x) Kp))^2, atm
    double rate = 0.0;       // W
    // evaluateRateSlope: 1/W and d(1/W)/dT.
    double invRate = 0.0;
    double dInvRateDT = 0.0;
    // evaluateColdAirTerms: the terms of the cold-air optimum.
    double airTerm = 0.0;
    double airCriterion = 0.0;
};

// Rate model at (x, T): Kp, k, E/R, pO2, y and W.
RatePoint evaluateRate(const RateModel &model, double x, double t);
// The rate model plus 1/W and d(1/W)/dT.
RatePoint evaluateRateSlope(const RateModel &model, double x, double t);
// The rate model and its slope plus the terms of the cold-air optimum for
// air injected at coldAirT (K).
RatePoint evaluateColdAirTerms(const RateModel &model, double x, double t, double coldAirT);

// The temperature at which the gas of conversion x is at equilibrium (W = 0),
// K; +infinity at x = 0, NaN where no temperature gives it (no oxygen left).
double equilibriumTemperature(const RateModel &model, double conversion);

// W at (x, T).
double rateAt(const RateModel &model, double conversion, double temperature);

// Number of values start, start + step, ... that do not pass end; a
// ten-thousandth of a step of slack keeps a step like 0,1 (not exact in
// binary) from losing the last value. At most limit + 1 is returned.
int rangeCount(double start, double end, double step, int limit);

// The largest value of such a range (start when it has one value).
double rangeLast(double start, double end, double step);

// Temperature of the largest rate at conversion x with the regime
// selection of the catalyst; nullopt where the rule has no real value (no
// oxygen left, a non-positive denominator).
std::optional<double> optimalTemperature(const RateModel &model, double conversion);

// Program 1: equilibrium conversion and Kp over a temperature range.
common::Refusal tabulateEquilibrium(State &state);
// Program 2: rate against temperature at a fixed conversion.
common::Refusal tabulateRate(State &state);
// Program 3: optimal temperature and rate against conversion.
common::Refusal tabulateOptimum(State &state);

}  // namespace so2
