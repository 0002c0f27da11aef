#pragma once

#include "reactor/state.h"

namespace reactor {

// Ideal mixing at the inlet temperature, two points (inlet and outlet): the
// residence time for finalConv (Time) or the outlet at finalTime (Outlet), of
// the simple or the complex reaction (conversion and yield). A residence time
// that would divide by a zero or negative rate refuses the run (s.notice).
void stirredTankTimeIsothermalSimple(State &s);
void stirredTankOutletIsothermalSimple(State &s);
void stirredTankOutletIsothermalComplex(State &s);
void stirredTankTimeIsothermalComplex(State &s);

}  // namespace reactor
