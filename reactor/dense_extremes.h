#pragma once

#include "reactor/stiff_ode.h"

namespace reactor {

// Where one component of an integrated solution is largest: the abscissa and
// the whole solution there, and the accepted point the integration passed
// last before it (the same point where the extreme is a step's end), from
// which the solution up to the extreme can be integrated anew.
struct DenseExtreme {
    double at = 0;
    OdeVector y{};
    double from = 0;
    OdeVector fromY{};
};

// Follows the largest value of one component (or, with lowest, the smallest)
// through an integration, between the output points as well: on every
// accepted step the cubic Hermite interpolant of the values and slopes at its
// ends stands for the solution (its error, of fourth order in the step, lies
// far below the step's own error control), and its critical points inside the
// step are candidates beside the ends.
class DenseExtremeTracker {
public:
    DenseExtremeTracker(int component, int size, bool lowest = false);

    // The start of the integration.
    void start(double s, const OdeVector &y);
    void step(const OdeStep &step);

    const DenseExtreme &extreme() const { return best_; }

private:
    void consider(double s, const OdeVector &y, double from, const OdeVector &fromY);

    int component_;
    int size_;
    double sign_;
    DenseExtreme best_;
    bool any_ = false;
};

}  // namespace reactor
