#pragma once

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// Program 7: part of the cold feed bypasses bed 1 and is mixed in after it.
common::Refusal coldGasConverter(State &state);
// Program 8: cold air injected after every bed cools and dilutes the gas.
common::Refusal coldAirConverter(State &state);

}  // namespace so2
