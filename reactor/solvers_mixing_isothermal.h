#pragma once

#include "reactor/state.h"

namespace reactor {

// Ideal mixing at the inlet temperature, two points (inlet and outlet):
// simple reaction, time for finalConv (Progr9) or conversion at finalTime
// (Progr10); complex reaction, conversion and yield at finalTime (Progr11) or
// time and yield for finalConv (Progr12). A residence time that would divide
// by a zero or negative rate refuses the run (s.notice).
void Progr9(State &s);
void Progr10(State &s);
void Progr11(State &s);
void Progr12(State &s);

}  // namespace reactor
