#pragma once

#include "reactor/state.h"

namespace reactor {

// Equilibrium auxiliaries of A + nuB B <=> nuR R + nuS S from the
// stoichiometric coefficients and the initial mole fractions.
void prepareEquilibrium(State &s);

}  // namespace reactor
