#pragma once

#include <functional>
#include <vector>

namespace so2 {

// The least of a smooth function over the unit box [0, 1]^d from a start
// inside it: projected quasi-Newton steps (BFGS on the free coordinates)
// with forward-difference gradients. f gives +infinity where it has no
// value (a bed past equilibrium); such points are stepped back from.
struct BoxMinimum {
    std::vector<double> u;
    double value;
    int evaluations;
};

BoxMinimum minimiseInUnitBox(const std::function<double(const std::vector<double> &)> &f, std::vector<double> start,
                             int maxEvaluations);

}  // namespace so2
