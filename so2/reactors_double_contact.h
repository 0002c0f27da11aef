#pragma once

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// Program 9: second contact stage of a double-contact scheme; finds the
// inlet temperature of bed 1 by bisection between 650 and 800 K.
common::Refusal secondContactStage(State &state);

}  // namespace so2
