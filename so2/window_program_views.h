#pragma once

#include "so2/inputs.h"
#include "so2/state.h"

#include <QList>
#include <QString>
#include <optional>

// What each of the nine programs shows in the calculation view: captions,
// which fields and frames, the scheme picture.
namespace so2 {

// A label shown with its caption, or hidden (nullopt).
using Caption = std::optional<QString>;

struct ProgramView {
    QString title;         // Label2
    bool adRiseField;      // the adiabatic rise field and the "Тад" column of Label3
    bool catalystFrame;    // Frame6
    bool flowFrame;        // Frame5
    bool conditionsFrame;  // Frame4 (programs 1 to 5)
    bool reactorFrame;     // Frame7 (programs 6 to 9)

    // Frame4: the captions over X, T and the steps, and the fields shown.
    Caption xCaption, tCaption, stepCaption;
    QList<Input> conditionFields;

    // Table headers: Label14 for programs 1 to 5, Label12 for 6 to 9
    // (program 6 takes its header from the flow mode).
    Caption listHeading;
    Caption bedHeading;

    // Frame7: inlet temperature and cold gas/air (the scheme picture is the program's own).
    Caption inletCaption;
    bool t1StartField, coldTField;
};

// The view of program k (1..9); nullptr for any other k.
const ProgramView *programView(int k);

// Captions of Label3 without and with the adiabatic-rise column.
QString gasCaption(bool withAdRise);

// Headers and inlet-temperature caption of program 6 by its flow mode.
struct FlowModeView {
    QString bedHeading;
    Caption inletCaption;  // hidden in ideal mixing
    bool t1StartField;
};
FlowModeView program6FlowView(FlowMode flowMode);

}  // namespace so2
