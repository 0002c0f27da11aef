#pragma once

#include "reactor/state.h"

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

namespace reactor {

// One input of the reactor window as a report and a series name it.
struct InputInfo {
    const char *field;  // TextN
    QString symbol;     // as the window labels it, e.g. "Tн"
    QString unit;       // empty for a dimensionless input
    std::variant<double Inputs::*, float Inputs::*> member;
};

// Every input, in the order of the window's fields.
const std::vector<InputInfo> &allInputs();

// The inputs the variant of `s` uses (the fields the window shows for it).
std::vector<InputInfo> inputsOfVariant(const Inputs &s);

// The value of an input in `s`, and setting it as the window reads a field
// (single precision).
double inputValue(const Inputs &s, const InputInfo &input);
void setInputValue(Inputs &s, const InputInfo &input, double value);

// "Tн = 420 K": an input with its value, as shown in legends and reports.
QString inputText(const InputInfo &input, double value);
// The value alone, in the locale's notation with up to 7 significant digits.
QString inputValueText(double value);

// The variant in words: "Идеальное вытеснение, изотермический, X(τ), простая необратимая".
QString variantText(const Inputs &s);
// Its four parts, uncapitalised: flow, thermal regime, calculation, reaction.
QStringList variantParts(const Inputs &s);

}  // namespace reactor
