#pragma once

#include "common/notice.h"
#include "reactor/preparing.h"
#include "reactor/state.h"

namespace reactor {

using common::Refusal;

// One solver run: the model of the inputs and the results it writes (starting
// from those of the previous run). Each solver keeps its working values to
// itself: the march of a plug-flow profile, the outlet of a stirred tank.
struct SolverRun : Model, Results {};

// Runs one solver body on the inputs of s. A body that refuses returns its
// notice, and the results in s stay as they were; otherwise they become the
// run's.
Refusal runOn(State &s, Refusal (*body)(SolverRun &));

// Forgets the results of the last run: no table, no caption, nothing to plot.
void dropResults(Results &r);

// First conversion increment too large for the step.
common::Notice gradientRefusal();

// The heat balance cools the mixture to absolute zero.
common::Notice zeroKelvinRefusal();

// A residence time would be divided by a rate that is zero or negative.
common::Notice rateRefusal(double rate);

// Rate constant k of the simple reaction at one temperature and, for the
// reversible reaction, its equilibrium constant Kp (0 for the irreversible one).
struct SimpleConstants {
    double k = 0;
    double kp = 0;
};
SimpleConstants simpleConstantsAt(const Model &m, double T);

// Rate of the simple reaction at X with the constants c.
double simpleRate(const Model &m, const SimpleConstants &c, double X);

// Rate constants of the three steps of the complex reaction A -> R, A -> S,
// R -> S at one temperature; k3 is kept in single precision.
struct ComplexConstants {
    double k1 = 0;
    double k2 = 0;
    float k3 = 0;
};
ComplexConstants complexConstantsAt(const Model &m, double T);

// Rates r1, r2, r3 of the three steps; r1 + r2 consumes A, r1 - r3 is the net
// formation of R.
struct ComplexRates {
    double r1 = 0, r2 = 0, r3 = 0;
};

// The power laws as they stand: r1, r2 at 1 - X, r3 at Y (none without R).
ComplexRates complexRates(const Model &m, const ComplexConstants &c, double X, double Y);

// The same with guards that keep the power laws off negative arguments:
// steps 1 and 2 stop once X reaches 1, step 3 once Y falls to 0.
ComplexRates guardedComplexRates(const Model &m, const ComplexConstants &c, double X, double Y);

}  // namespace reactor
