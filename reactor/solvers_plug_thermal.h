#pragma once

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Plug flow with heat release, polytropic (cooled) or adiabatic, conversion
// against residence time: simple reaction, complex reaction. A refusal is
// returned, with the previous results kept.
common::Refusal plugFlowProfileThermalSimple(State &s);
common::Refusal plugFlowProfileThermalComplex(State &s);

}  // namespace reactor
