#pragma once

#include <QString>
#include <array>
#include <cstddef>

namespace so2 {

// The inputs the programs read, named by what they are; the window decides
// which of its fields holds each.
enum class Input {
    So2Fraction,
    O2Fraction,
    Pressure,
    AdiabaticRise,
    Conversion,  // the one conversion of program 2
    XStart,
    XEnd,
    XStep,
    Tau,
    TStart,
    TEnd,
    TStep,
    Beds,
    X1Start,
    T1Start,
    ColdT,  // of the cold gas (program 7) or air (program 8)
    XFinal,
    TStar,  // the seven catalyst constants, in this order
    KStar,
    E1,
    E2,
    E3,
    T12,
    T23,
};
inline constexpr int inputCount = int(Input::T23) + 1;

// Catalyst constant c (0..6: T*, K*, E1, E2, E3, T12, T23).
constexpr Input catalystConstant(int c) { return Input(int(Input::TStar) + c); }

// The typed text of every input.
class InputTexts {
public:
    QString &operator[](Input input) { return m_texts[std::size_t(input)]; }
    const QString &operator[](Input input) const { return m_texts[std::size_t(input)]; }

private:
    std::array<QString, inputCount> m_texts;
};

}  // namespace so2
