#pragma once

#include "common/notice.h"

#include <QString>
#include <ostream>

namespace common {

// A refusal a test did not expect is printed with its title and text.
inline void PrintTo(const Notice &notice, std::ostream *os)
{
    *os << notice.title.toStdString() << ": " << notice.text.toStdString();
}

}  // namespace common

namespace korvel_test {

// The text of a refusal, empty when there was none.
inline QString textOf(const common::Refusal &refusal) { return refusal ? refusal->text : QString(); }

}  // namespace korvel_test
