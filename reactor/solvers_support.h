#pragma once

#include "common/notice.h"
#include "reactor/preparing.h"
#include "reactor/state.h"

namespace reactor {

using common::Refusal;

// Working values of one solver run; they live as long as the run.
struct Working {
    double tau = 0;     // residence time reached
    double conv = 0;    // X
    double yieldR = 0;  // Y
    double temp = 0;    // T, K
    double kT = 0;      // rate constant of the simple reaction at temp
    double kpT = 0;     // its equilibrium constant at temp
    double k1T = 0;     // the three steps of the complex reaction
    double k2T = 0;
    float k3T = 0;
    double rate0 = 0;  // rate at the start of a step or at the outlet
    double rate1 = 0;  // rate at the predicted point, or of step 1
    double rate2 = 0;
    double rate3 = 0;
    double rateConsA = 0;  // consumption of A, r1 + r2
    double rateNetR = 0;   // net formation of R, r1 - r3
    double dConv = 0;      // increments of one step, at its start...
    double dYield = 0;
    double dTemp = 0;
    double dConvPred = 0;  // ...and at the predicted point
    double dYieldPred = 0;
    double dTempPred = 0;
    double convPred = 0;  // the predicted point
    double yieldPred = 0;
    double tempPred = 0;
    double convStep = 0;     // conversion step of a tau(X) march
    float timeStep = 0;      // time step of an X(tau) march
    double balancePrev = 0;  // heat-balance residuals of the steady-state scan
    float balanceNow = 0;
};

// One solver run: the model of the inputs, the results it writes (starting
// from those of the previous run) and its working values.
struct SolverRun : Model, Results, Working {};

// Runs one solver body on the inputs of s. A body that refuses returns its
// notice, and the results in s stay as they were; otherwise they become the
// run's.
Refusal runOn(State &s, Refusal (*body)(SolverRun &));

// Forgets the results of the last run: no table, no caption, nothing to plot.
void dropResults(Results &r);

// First conversion increment too large for the step.
common::Notice gradientRefusal();

// A residence time would be divided by a rate that is zero or negative.
common::Notice rateRefusal(double rate);

// k (and Kp for the reversible reaction) at temperature T into kT, kpT.
void simpleConstantsAt(SolverRun &s, double T);

// Rate of the simple reaction at X with the constants in kT, kpT.
double simpleRate(const SolverRun &s, double X);

// k1, k2, k3 of the complex reaction at temperature T into k1T, k2T, k3T.
void complexConstantsAt(SolverRun &s, double T);

// Rates of the three steps: r1, r2 at 1 - X, r3 at Y, into rate1..rate3.
void complexRates(SolverRun &s, double X, double Y);

}  // namespace reactor
