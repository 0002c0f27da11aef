#pragma once

#include "so2/inputs.h"

namespace so2 {

// The number N of the window's field TextN that holds `input`; the
// conversion of program 2 and the start conversion of programs 3 to 5 share
// one field.
int fieldNumber(Input input);

}  // namespace so2
