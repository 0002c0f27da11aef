#pragma once

#include <optional>

#include "so2/state.h"

namespace so2 {

// Equilibrium constant of SO2 + 0.5 O2 = SO3, atm^-0.5 (T in K).
double equilibriumConstant(double temperature);

// Oxygen term P (b - 0.5 a x) / (1 - 0.5 a x), atm, for the gas in use.
double oxygenPressure(const State &state, double conversion);

// k12 and k23: the middle-regime rate constant carried to T12 and T23.
void computeBoundaryConstants(State &state);

// Rate model at (conv, temp): Kp, k, E/R, pO2, y and W.
void evaluateRate(State &state);
// The rate model plus 1/W and d(1/W)/dT.
void evaluateRateSlope(State &state);
// The rate model and its slope plus the terms of the cold-air optimum.
void evaluateColdAirTerms(State &state);

// Sets conv and temp, runs evaluateRate and returns W.
double rateAt(State &state, double conversion, double temperature);

// Number of values start, start + step, ... that do not pass end; a
// ten-thousandth of a step of slack keeps a step like 0,1 (not exact in
// binary) from losing the last value. At most limit + 1 is returned.
int rangeCount(double start, double end, double step, int limit);

// The largest value of such a range (start when it has one value).
double rangeLast(double start, double end, double step);

// Sets optA and optB of the optimal-temperature rule.
void prepareOptimum(State &state);
// Temperature of the largest rate at conversion x with the regime
// selection of the catalyst (needs prepareOptimum first); nullopt where the
// rule has no real value (no oxygen left, a non-positive denominator).
std::optional<double> optimalTemperature(const State &state, double conversion);

// Program 1: equilibrium conversion and Kp over a temperature range.
void tabulateEquilibrium(State &state);
// Program 2: rate against temperature at a fixed conversion.
void tabulateRate(State &state);
// Program 3: optimal temperature and rate against conversion.
void tabulateOptimum(State &state);

}  // namespace so2
