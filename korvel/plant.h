#pragma once

#include "korvel/state.h"

namespace korvel {

// One static pass through the five units for the current regulator positions.
// Stops at the first unit out of its band and reports it (state.panel.report and
// panelLine), or at an explosive mixture (endCause = 1). keepRegulating = 0
// with endCause = 0 means every unit is in band.
void evaluatePlant(State &state);

// All regulators to 1, one pass, and the norm copy of the plant.
void computeNormalRegime(State &state);

}  // namespace korvel
