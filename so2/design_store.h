#pragma once

#include "so2/converter_design.h"
#include "so2/state.h"

namespace so2 {

// Makes `design` the result of its program: its table, list rows and the
// line under the table all follow from it.
void storeDesign(State &s, const ConverterDesign &design);

}  // namespace so2
