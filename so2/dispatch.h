#pragma once

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// Runs the calculation of the chosen program on inputs the check accepted;
// its gas and catalyst become the program's record first.
// Returns a refusal when the program cannot compute them; the results of
// the previous run then stay as they were. A programNo that matches no
// program computes nothing.
common::Refusal runCalculation(State &state);

}  // namespace so2
