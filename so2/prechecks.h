#pragma once

#include <optional>

#include "common/notice.h"
#include "so2/messages.h"
#include "so2/state.h"

namespace so2 {

// Refusals of input that passed the field checks but that the chosen
// program cannot compute: too many table rows, a target conversion beyond
// the oxygen of the gas, a zero activation energy in the optimal-temperature
// rule, a zero contact time, an injection no colder than the gas. Reads the
// inputs of the program in programNo as the field checks left them.
std::optional<messages::InputRefusal> checkComputable(const State &state);

}  // namespace so2
