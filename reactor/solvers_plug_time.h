#pragma once

#include "reactor/state.h"

namespace reactor {

// Plug flow, residence time needed for the conversion finalConv, marching in
// conversion: isothermal simple (Progr5) and complex (Progr6), adiabatic
// simple (Progr7) and complex (Progr8). A zero or negative rate on the way
// refuses the run (s.notice) with the previous results kept.
void Progr5(State &s);
void Progr6(State &s);
void Progr7(State &s);
void Progr8(State &s);

}  // namespace reactor
