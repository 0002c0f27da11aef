#pragma once

#include "reactor/state.h"

namespace reactor {

// Plug flow at the inlet temperature, conversion against residence time:
// simple reaction and complex reaction A->R, A->S, R->S. A refusal is left in
// s.notice with the previous results kept.
void plugFlowProfileIsothermalSimple(State &s);
void plugFlowProfileIsothermalComplex(State &s);

}  // namespace reactor
