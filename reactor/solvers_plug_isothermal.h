#pragma once

#include "reactor/state.h"

namespace reactor {

// Plug flow at the inlet temperature, conversion against residence time:
// simple reaction (Progr1) and complex reaction A->R, A->S, R->S (Progr2).
// A refusal is left in s.notice with the previous results kept.
void Progr1(State &s);
void Progr2(State &s);

}  // namespace reactor
