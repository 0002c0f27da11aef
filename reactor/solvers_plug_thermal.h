#pragma once

#include "reactor/state.h"

namespace reactor {

// Plug flow with heat release, polytropic (cooled) or adiabatic, conversion
// against residence time: simple reaction (Progr3), complex reaction (Progr4).
// A refusal is left in s.notice with the previous results kept.
void Progr3(State &s);
void Progr4(State &s);

}  // namespace reactor
