#pragma once

#include "common/notice.h"
#include "so2/inputs.h"
#include "so2/messages.h"
#include "so2/state.h"

#include <QString>
#include <optional>

namespace so2 {

// Reads the inputs of the chosen program into the state and checks them.
// Returns the first refusal (a range or consistency refusal names its field
// input and limit on a second line), or nothing when the run may go on. Every value
// is stored as soon as it is read, so a refusal keeps what was read before it.
// For catalyst "Новый" the typed constants are kept per program.
std::optional<messages::InputRefusal> readCheckedInputs(State &state, const InputTexts &texts);

// The typed number of beds, rounded to the nearest integer (a tie to the
// even one); nothing when it is no number or beyond a 16-bit integer.
std::optional<std::int16_t> roundBedCount(float typed);

}  // namespace so2
