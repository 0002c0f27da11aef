#pragma once

#include "reactor/state.h"

namespace reactor {

// Plug flow with heat release, polytropic (cooled) or adiabatic, conversion
// against residence time: simple reaction, complex reaction. A refusal is left
// in s.notice with the previous results kept.
void plugFlowProfileThermalSimple(State &s);
void plugFlowProfileThermalComplex(State &s);

}  // namespace reactor
