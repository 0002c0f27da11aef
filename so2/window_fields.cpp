#include "so2/window_fields.h"

#include <array>

namespace so2 {

int fieldNumber(Input input)
{
    // clang-format off
    static constexpr std::array<int, inputCount> numbers{
        1, 2, 3, 4,              // SO2, O2, P, adiabatic rise
        5, 5, 7, 9, 8,           // X, Xн, Xк, step in X, Tay
        6, 22, 10,               // Tн, Tк, step in T
        11, 12, 13, 14, 23,      // beds, X1н, T1н, cold gas, Xк of the reactor
        15, 16, 17, 18, 19, 20, 21,  // catalyst constants
    };
    // clang-format on
    static_assert(inputCount == 24, "one field for every input");
    return numbers[std::size_t(input)];
}

}  // namespace so2
