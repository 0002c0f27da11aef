#pragma once

#include "so2/state.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// What each of the nine programs shows in the calculation view, and the
// inputs it starts from; the window applies these tables, nothing here
// knows about widgets.
namespace so2 {

enum class PlotArea { Picture1, Picture2, Picture3 };

// A label shown with its caption, or hidden (nullopt).
using Caption = std::optional<QString>;

struct ProgramView {
    QString title;  // Label2
    PlotArea plot;
    bool adRiseField;      // Text4 and the "Тад" column of Label3
    bool catalystFrame;    // Frame6
    bool flowFrame;        // Frame5
    bool conditionsFrame;  // Frame4 (programs 1 to 5)
    bool reactorFrame;     // Frame7 (programs 6 to 9)

    // Frame4: captions and fields.
    Caption label4, label5, label6;
    bool text5, text7, text8, text6, text22, text9, text10;

    // Table headers: Label14 for programs 1 to 5, Label12 for 6 to 9
    // (program 6 takes its header from the flow mode).
    Caption label14;
    Caption label12;

    // Frame7: inlet temperature, cold gas/air and the scheme picture (2..5, 0 none).
    Caption label13;
    bool text13, text14;
    int schemeImage;
};

// The view of program k (1..9); nullptr for any other k.
const ProgramView *programView(int k);

// Captions of Label3 without and with the adiabatic-rise column.
QString gasCaption(bool withAdRise);

// Headers and inlet-temperature caption of program 6 by its flow mode.
struct FlowModeView {
    QString label12;
    Caption label13;  // hidden in ideal mixing
    bool text13;
};
FlowModeView program6FlowView(FlowMode flowMode);

// The inputs program k starts from on its first choice.
ProgramInputs defaultInputs(int k);

// One input field filled from the program's record: TextN for the programs
// of `programs` (bit k set for program k), through a fixed number pattern.
struct FieldBinding {
    int field;          // N of TextN
    unsigned programs;  // bit k = program k
    double (*value)(const ProgramInputs &);
    QString pattern;
};
const std::vector<FieldBinding> &fieldBindings();

// The fields of program k and the texts the record puts into them.
struct FieldText {
    int field;
    QString text;
};
std::vector<FieldText> fieldTexts(int k, const ProgramInputs &record);

// Catalysts of the list (1..3 fixed; 4 "Новый" is typed per program).
inline constexpr int catalystCount = 4;
QString catalystName(int catalystNo);
// The seven constants (T*, K*, E1, E2, E3, T12, T23) of catalysts 1..3 as
// the list puts them into the fields; empty for any other number.
std::vector<QString> catalystConstants(int catalystNo);

}  // namespace so2
