#pragma once

#include "reactor/kinetics_guards.h"
#include "reactor/solvers_support.h"
#include "reactor/state.h"

#include <cstddef>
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
Refusal marchPoints(Step step)
{
    for (int block = 1; block <= marchBlocks; ++block) {
        for (int inBlock = 1; inBlock <= marchStepsPerBlock; ++inBlock) {
            const int point = marchStepsPerBlock * (block - 1) + inBlock;
            if constexpr (std::is_void_v<decltype(step(point))>) {
                step(point);
            } else {
                if (Refusal refusal = step(point))
                    return refusal;
            }
        }
    }
    return std::nullopt;
}

// Where the march stands: the residence time and the mixture there.
struct MarchPoint {
    double tau = 0;
    double conv = 0;   // X
    double yield = 0;  // Y
    double temp = 0;   // T, K
};

// The feed: tau 0 and X, Y, T as fed.
inline MarchPoint inletPoint(const Model &m) { return {0.0, m.inletConv, m.inletYield, m.inletTemp}; }

// Point i of the plot arrays (the selectivity apart: each solver has its own).
inline void record(Results &r, int i, const MarchPoint &p)
{
    const auto k = std::size_t(i);
    r.tauArr[k] = p.tau;
    r.convArr[k] = p.conv;
    r.yieldArr[k] = p.yield;
    r.tempArr[k] = p.temp;
}

// Increments of X, Y and T over one step of a profile against residence time.
struct Increments {
    double conv = 0;
    double yield = 0;
    double temp = 0;
};

// Corrector of the predictor-corrector (Heun) step: the mean of the slope
// carried into the step and the slope at the predicted point; the latter is
// carried into the next step, so each step costs one rate evaluation.
inline void correct(double &value, double &slope, double predictedSlope)
{
    value = bounded(value + (slope + predictedSlope) / 2.0);
    slope = predictedSlope;
}

// The predicted point of a step: the start moved by the increments carried in.
inline MarchPoint predicted(const MarchPoint &at, const Increments &d)
{
    return {at.tau, at.conv + d.conv, at.yield + d.yield, at.temp + d.temp};
}

// One corrected step of length h: X, Y, T by the mean of their increments at
// the start and at the predicted point.
inline void advance(MarchPoint &at, Increments &d, const Increments &dPredicted, double h)
{
    correct(at.conv, d.conv, dPredicted.conv);
    correct(at.yield, d.yield, dPredicted.yield);
    correct(at.temp, d.temp, dPredicted.temp);
    at.tau += h;
}

// The time step of a profile against residence time: finalTime/200, in
// single precision.
inline double profileTimeStep(const Model &m) { return m.finalTime / float(marchSteps); }

}  // namespace reactor
