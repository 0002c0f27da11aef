#pragma once

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Plug flow at the inlet temperature, conversion against residence time:
// simple reaction and complex reaction A->R, A->S, R->S. A refusal is
// returned, with the previous results kept.
common::Refusal plugFlowProfileIsothermalSimple(State &s);
common::Refusal plugFlowProfileIsothermalComplex(State &s);

}  // namespace reactor
