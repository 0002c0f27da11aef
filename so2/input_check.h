#pragma once

#include "common/notice.h"
#include "so2/messages.h"
#include "so2/state.h"

#include <QString>
#include <array>
#include <optional>

namespace so2 {

// Texts of the input fields Text1..Text23, indexed by the field's number.
using FieldTexts = std::array<QString, 24>;

// Reads the fields of the chosen program into the state and checks them.
// Returns the first refusal (a range or consistency refusal names its field
// and limit on a second line), or nothing when the run may go on. Every value
// is stored as soon as it is read, so a refusal keeps what was read before it.
// For catalyst "Новый" the typed constants are kept per program.
std::optional<messages::InputRefusal> readCheckedInputs(State &state, const FieldTexts &fields);

// The typed number of beds, rounded to the nearest integer (a tie to the
// even one); nothing when it is no number or beyond a 16-bit integer.
std::optional<std::int16_t> roundBedCount(float typed);

}  // namespace so2
