#pragma once

#include "reactor/state.h"

namespace reactor {

// Plug flow, residence time needed for the conversion finalConv, marching in
// conversion: isothermal or adiabatic, simple or complex reaction. A zero or
// negative rate on the way refuses the run (s.notice) with the previous
// results kept.
void plugFlowTimeIsothermalSimple(State &s);
void plugFlowTimeIsothermalComplex(State &s);
void plugFlowTimeAdiabaticSimple(State &s);
void plugFlowTimeAdiabaticComplex(State &s);

}  // namespace reactor
