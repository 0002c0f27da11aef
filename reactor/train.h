#pragma once

#include "common/notice.h"
#include "reactor/state.h"

#include <vector>

namespace reactor {

// A message of the checks, with the object name of the input field it is
// about (empty when it is about the variant as a whole).
struct CheckNotice : common::Notice {
    QString field;
};

// Consistency checks of the chosen variant and the inputs, run before any
// solver; they look only at the fields the variant shows. Returns the
// messages in the order they are to be shown; the calculation is refused
// when there is any.
std::vector<CheckNotice> checkInputs(const Inputs &in);

}  // namespace reactor
