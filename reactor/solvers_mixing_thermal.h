#pragma once

#include "reactor/state.h"

namespace reactor {

// Steady states of a stirred tank with heat release, adiabatic or cooled, at
// the residence time finalTime (simple reaction): every sign change of the
// heat-balance residual along a scan in conversion is one steady state.
void stirredTankSteadyStatesThermal(State &s);

}  // namespace reactor
