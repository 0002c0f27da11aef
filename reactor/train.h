#pragma once

#include "common/notice.h"
#include "reactor/state.h"

#include <vector>

namespace reactor {

// Consistency checks of the chosen variant and the inputs, run after
// Preparing and before any solver. Returns the messages in the order they
// are to be shown; any message sets inputRejected, and the calculation is
// then refused. kpT and rate0 serve as scratch values.
std::vector<common::Notice> Train(State &s);

}  // namespace reactor
