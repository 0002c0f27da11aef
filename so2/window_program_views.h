#pragma once

#include "so2/state.h"

#include <QString>
#include <optional>

// What each of the nine programs shows in the calculation view: captions,
// which fields and frames, the scheme picture.
namespace so2 {

// A label shown with its caption, or hidden (nullopt).
using Caption = std::optional<QString>;

struct ProgramView {
    QString title;         // Label2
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

}  // namespace so2
