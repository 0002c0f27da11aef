#include "so2/dispatch.h"

#include "so2/kinetics.h"

namespace so2 {

std::optional<common::Notice> runCalculation(State &s)
{
    s.runNotice.reset();
    switch (s.programNo) {
    case 1: Equlibrim(s); break;
    case 2: Rate_T(s); break;
    case 3: T_optimum(s); break;
    default: break;
    }
    return s.runNotice;
}

}  // namespace so2
