#pragma once

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Plug flow, residence time needed for the conversion finalConv, marching in
// conversion: isothermal or adiabatic, simple or complex reaction. A zero or
// negative rate on the way refuses the run (the refusal is returned) with the previous
// results kept.
common::Refusal plugFlowTimeIsothermalSimple(State &s);
common::Refusal plugFlowTimeIsothermalComplex(State &s);
common::Refusal plugFlowTimeAdiabaticSimple(State &s);
common::Refusal plugFlowTimeAdiabaticComplex(State &s);

}  // namespace reactor
