#pragma once

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Runs the solver that the four variant codes name (or none) and leaves its
// results in s. A refusal is returned; the previous results then stay.
common::Refusal runSolver(State &s);

}  // namespace reactor
