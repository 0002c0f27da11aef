#pragma once

#include <optional>

#include "common/notice.h"
#include "reactor/state.h"

namespace reactor {

// Runs the solver that the four variant codes name (or none). A refusal is
// returned and also kept in s.notice; the previous table then stays.
std::optional<common::Notice> runSolver(State &s);

}  // namespace reactor
