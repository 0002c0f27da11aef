#pragma once

#include "reactor/kinetics_guards.h"
#include "reactor/solvers_support.h"
#include "reactor/state.h"

#include <type_traits>

namespace reactor {

// A plug-flow solver integrates the design equation of the plug-flow reactor,
// dX/dtau = r (Levenspiel, Chemical Reaction Engineering, 3rd ed., ch. 5),
// in 200 steps in 10 blocks of 20; the table shows
// the end of every block.
inline constexpr int marchBlocks = 10;
inline constexpr int marchStepsPerBlock = 20;
inline constexpr int marchSteps = marchBlocks * marchStepsPerBlock;

// A first conversion increment above this is too coarse a start for the
// fixed step: the run is refused (gradientRefusal).
inline constexpr double maxFirstIncrement = 0.1;

// Runs step(i) for the points i = 1..200, block by block. A step may return
// a Refusal, which ends the march.
template <typename Step>
Refusal marchPoints(SolverRun &s, Step step)
{
    for (int block = 1; block <= marchBlocks; ++block) {
        for (int inBlock = 1; inBlock <= marchStepsPerBlock; ++inBlock) {
            s.lastPoint = marchStepsPerBlock * (block - 1) + inBlock;
            if constexpr (std::is_void_v<decltype(step(s.lastPoint))>) {
                step(s.lastPoint);
            } else {
                if (Refusal refusal = step(s.lastPoint))
                    return refusal;
            }
        }
    }
    return std::nullopt;
}

// Corrector of the predictor-corrector (Heun) step: the mean of the slope
// carried into the step and the slope at the predicted point; the latter is
// carried into the next step, so each step costs one rate evaluation.
inline void correct(double &value, double &slope, double predictedSlope)
{
    value = bounded(value + (slope + predictedSlope) / 2.0);
    slope = predictedSlope;
}

// The inlet of a profile against residence time: tau 0, X, T as fed, the
// time step finalTime/200. Returns the step, s.
inline double startProfile(SolverRun &s)
{
    s.tau = 0.0;
    s.conv = s.inletConv;
    s.temp = s.inletTemp;
    s.timeStep = s.finalTime / float(marchSteps);
    return s.timeStep;
}

}  // namespace reactor
