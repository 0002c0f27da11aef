#pragma once

#include "so2/inputs.h"
#include "so2/state.h"

#include <QString>
#include <optional>
#include <vector>

// The inputs each of the nine programs starts from and shows, and the
// catalysts of the list; nothing here knows about widgets.
namespace so2 {

enum class PlotArea { Picture1, Picture2, Picture3 };

// The inputs program k starts from on its first choice.
ProgramInputs defaultInputs(int k);

// The plot area on which program k (1..9) draws; nothing for any other k.
std::optional<PlotArea> plotAreaOf(int k);

// One input shown from the program's record, for the programs of
// `programs` (bit k set for program k), through a fixed number pattern.
struct InputBinding {
    Input input;
    unsigned programs;  // bit k = program k
    double (*value)(const ProgramInputs &);
    QString pattern;
};
const std::vector<InputBinding> &inputBindings();

// The inputs of program k and the texts the record gives them.
struct InputText {
    Input input;
    QString text;
};
std::vector<InputText> inputTexts(int k, const ProgramInputs &record);

// Catalysts of the list (1..3 fixed; 4 "Новый" is typed per program).
inline constexpr int catalystCount = 4;
inline constexpr int typedCatalyst = 4;
QString catalystName(int catalystNo);
// The seven constants (T*, K*, E1, E2, E3, T12, T23) of catalysts 1..3 as
// the list puts them into the fields; empty for any other number.
std::vector<QString> catalystConstants(int catalystNo);

}  // namespace so2
