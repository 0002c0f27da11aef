#pragma once

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Steady states of a stirred tank with heat release, adiabatic or cooled, at
// the residence time finalTime (simple reaction): every sign change of the
// heat-balance residual along a scan in conversion is one steady state (the
// crossings of the heat-generation and heat-removal lines; Levenspiel,
// Chemical Reaction Engineering, 3rd ed., ch. 9).
common::Refusal stirredTankSteadyStatesThermal(State &s);

}  // namespace reactor
