#pragma once

#include <array>
#include <functional>

namespace reactor {

// A small autonomous system dy/ds = f(y) of at most four equations.
inline constexpr int maxOdeSize = 4;
using OdeVector = std::array<double, maxOdeSize>;

// One accepted step from s0 to s1: the solution and its derivative at both ends.
struct OdeStep {
    double s0, s1;
    const OdeVector &y0, &f0, &y1, &f1;
};

struct OdeSystem {
    int size = 1;
    // f(y) into dy; returns false where the model has no value (the run is then given up).
    std::function<bool(const OdeVector &y, OdeVector &dy)> rhs;
    OdeVector absTol{};  // per component
    double relTol = 1e-8;
    // The relative error of component i is measured against the larger of its
    // own size and that of component scaleWith[i] (a small yield against the
    // conversion it is part of, not against itself).
    std::array<int, maxOdeSize> scaleWith{0, 1, 2, 3};
    // Measure the error estimate through (I - h d J)^-1, damping its stiff
    // components (a species consumed as fast as it forms): several times
    // fewer steps there. Only for a smooth model: where the slope jumps (a
    // zero-order step that stops) the filter lets a step leap over the jump
    // and overshoot.
    bool filterStiffError = false;
    // Components that f does not read (a time carried along): their
    // Jacobian columns are 0 and cost no evaluation.
    std::array<bool, maxOdeSize> unread{};
    // Called after every accepted step with the solution and its derivative at
    // both ends: the dense output from which a caller finds maxima between the
    // output points.
    std::function<void(const OdeStep &)> onStep;
};

// Integrates from y(0) = start to the points s[1] < s[2] < ... < s[count - 1]
// (s[0] = 0 is the start itself) with an adaptive linearly implicit
// Rosenbrock scheme of order 2 with an error estimate of order 3 (L-stable,
// so a reaction that runs away or a strong coolant does not force tiny steps).
// out[i] receives y(s[i]). Returns false when the step budget is spent, a step
// becomes vanishingly small or the model has no value: the caller refuses.
bool integrateOnGrid(const OdeSystem &system, const OdeVector &start, const double *s, int count, OdeVector *out,
                     int stepBudget = 100000);

}  // namespace reactor
