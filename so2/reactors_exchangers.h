#pragma once

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// Program 6, plug flow: multi-bed reactor with heat exchangers between beds.
common::Refusal heatExchangerConverter(State &state);
// Program 6, ideal mixing: a cascade of mixed beds at their optimal temperatures.
common::Refusal mixedBedExchangerConverter(State &state);

}  // namespace so2
