#pragma once

#include <optional>

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

using Refusal = std::optional<common::Notice>;

// Runs one solver body. A body that refuses returns its notice; the table, its
// caption, the plot arrays and the plot scales are then put back as they were
// (the previous results page stays valid) and the notice lands in s.notice.
void runRefusable(State &s, Refusal (*body)(State &));

// Forgets the results of the last run: no table, no caption, nothing to plot.
void dropResults(State &s);

// First conversion increment too large for the step.
common::Notice gradientRefusal();

// A residence time would be divided by a rate that is zero or negative.
common::Notice rateRefusal(double rate);

// k (and Kp for the reversible reaction) at temperature T into kT, kpT.
void simpleConstantsAt(State &s, double T);

// Rate of the simple reaction at X with the constants in kT, kpT.
double simpleRate(const State &s, double X);

// k1, k2, k3 of the complex reaction at temperature T into k1T, k2T, k3T.
void complexConstantsAt(State &s, double T);

// Rates of the three steps: r1, r2 at 1 - X, r3 at Y, into rate1..rate3.
void complexRates(State &s, double X, double Y);

}  // namespace reactor
