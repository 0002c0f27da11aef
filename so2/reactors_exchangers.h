#pragma once

#include "so2/state.h"

namespace so2 {

// Program 6, plug flow: multi-bed reactor with heat exchangers between beds.
void heatExchangerConverter(State &state);
// Program 6, ideal mixing: a cascade of mixed beds at their optimal temperatures.
void mixedBedExchangerConverter(State &state);

}  // namespace so2
