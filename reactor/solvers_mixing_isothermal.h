#pragma once

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Ideal mixing at the inlet temperature, from the design equation of the
// mixed-flow reactor tau = (X - X0)/r(X) (Levenspiel, Chemical Reaction
// Engineering, 3rd ed., ch. 5), two points (inlet and outlet): the
// residence time for finalConv (Time) or the outlet at finalTime (Outlet), of
// the simple or the complex reaction (conversion and yield). A residence time
// that would divide by a zero or negative rate refuses the run (the refusal is returned).
common::Refusal stirredTankTimeIsothermalSimple(State &s);
common::Refusal stirredTankOutletIsothermalSimple(State &s);
common::Refusal stirredTankOutletIsothermalComplex(State &s);
common::Refusal stirredTankTimeIsothermalComplex(State &s);

}  // namespace reactor
