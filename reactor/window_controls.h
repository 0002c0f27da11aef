#pragma once

// The controls of the reactor window that it changes or reads after building
// them, grouped as the window shows them. Each keeps the object name the
// comment gives; tests find the controls by it.

#include "reactor/state.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace common {
class FigureView;
}

namespace reactor {

struct InputInfo;

// The ten option buttons of the variant, one per choice.
struct VariantOptions {
    QRadioButton *plugFlow = nullptr;               // Option1
    QRadioButton *idealMixing = nullptr;            // Option2
    QRadioButton *isothermal = nullptr;             // Option3
    QRadioButton *polytropic = nullptr;             // Option4
    QRadioButton *adiabatic = nullptr;              // Option10
    QRadioButton *conversionAgainstTime = nullptr;  // Option5 "X(Tay)"
    QRadioButton *timeForConversion = nullptr;      // Option6 "Tay(X)"
    QRadioButton *simpleIrreversible = nullptr;     // Option7
    QRadioButton *simpleReversible = nullptr;       // Option8
    QRadioButton *complexReaction = nullptr;        // Option9

    std::array<QRadioButton *, 10> all() const
    {
        return {plugFlow,         idealMixing,           isothermal,        polytropic,
                adiabatic,        conversionAgainstTime, timeForConversion, simpleIrreversible,
                simpleReversible, complexReaction};
    }
};

// The pictures of the variant: of each kind one is shown at a time.
struct VariantPictures {
    // The scheme of the reactor and its models for one flow and thermal regime.
    struct OfRegime {
        FlowRegime flow = FlowRegime::DIS;
        ThermalRegime thermal = ThermalRegime::IT;
        QWidget *scheme = nullptr;
        QWidget *simpleModel = nullptr;  // "SIRR" and "SREV" share the model
        QWidget *complexModel = nullptr;
    };
    std::array<OfRegime, 6> regimes{};
    // The rate equations, by ReactionKind: Image1, Image5, Image6.
    std::array<QWidget *, 3> kinetics{};
};

// The 28 parameter fields, by the input each holds.
struct InputFields {
    QLineEdit *inletTemp = nullptr;                   // Text1 Tн
    QLineEdit *inletConv = nullptr;                   // Text2 Xн
    QLineEdit *inletYield = nullptr;                  // Text3 Yн
    QLineEdit *finalTime = nullptr;                   // Text4 τк
    QLineEdit *finalConv = nullptr;                   // Text5 Xк
    std::array<QLineEdit *, 2> adiabaticRise{};       // Text6, Text7
    QLineEdit *heatExchange = nullptr;                // Text8 B
    QLineEdit *coolantTemp = nullptr;                 // Text29 Tx
    QLineEdit *refTemp = nullptr;                     // Text9 T*
    std::array<QLineEdit *, 3> rateConstants{};       // Text10..Text12: K1..K3 at T*
    std::array<QLineEdit *, 3> activationEnergies{};  // Text13..Text15: E1..E3
    QLineEdit *coefA = nullptr;                       // Text16
    QLineEdit *coefB = nullptr;                       // Text17
    std::array<QLineEdit *, 3> orders{};              // Text18..Text20: n1..n3
    QLineEdit *equilibriumConst = nullptr;            // Text21 Kp at T*
    QLineEdit *heatOfReaction = nullptr;              // Text22 Qp
    std::array<QLineEdit *, 3> stoichiometry{};       // Text23..Text25: νB, νR, νS
    std::array<QLineEdit *, 2> initialFractions{};    // Text26, Text27: C0A, C0B

    // The field that holds `input`.
    QLineEdit *holding(const InputInfo &input) const;
};

// The labels over the parameter fields that the variant recaptions or hides.
struct FieldCaptions {
    QLabel *initialState = nullptr;        // Label6 over Tн, Xн, Yн
    QLabel *endPoint = nullptr;            // Label7 over τк or Xк
    QLabel *adiabaticRise = nullptr;       // Label8
    QLabel *heatExchange = nullptr;        // Label9 over B and Tx
    QLabel *rateConstants = nullptr;       // Label10 over T* and K1..K3
    QLabel *activationEnergies = nullptr;  // Label11
    QLabel *orders = nullptr;              // Label12
    QLabel *rateFactors = nullptr;         // Label23 over a and b
    // The parameters of the reversible reaction.
    QLabel *stoichiometryHeading = nullptr;  // Label22
    QLabel *fractionsHeading = nullptr;      // Label16
    QLabel *equilibriumConst = nullptr;      // Label13 "Kp"
    QLabel *heatOfReaction = nullptr;        // Label14 "Qp"
    QLabel *nu = nullptr;                    // Label20, the letter of νB, νR, νS
    QLabel *stoichiometry = nullptr;         // Label21 "B  R  S"
    QLabel *initialFractions = nullptr;      // Label15 "A   B "
};

// The results page: the table, the plot with the captions of its axes and
// its legend, and the page's own buttons.
struct ResultsPage {
    QGroupBox *page = nullptr;               // Frame9
    QLabel *tableHeading = nullptr;          // Label24
    QPlainTextEdit *table = nullptr;         // Text28
    common::FigureView *plot = nullptr;      // Picture1
    QLabel *tempAxisMax = nullptr;           // Label30
    QLabel *tempAxisMin = nullptr;           // Label31
    QLabel *tauAxisEnd = nullptr;            // Label32
    QLabel *convLegend = nullptr;            // Label26 "X"
    QLabel *yieldLegend = nullptr;           // Label27 "Y"
    QLabel *selectLegend = nullptr;          // Label28 "S"
    QLabel *convMinusYieldLegend = nullptr;  // Label38 "X-Y"
    QLabel *tempLegend = nullptr;            // Label25 "T"
    QLabel *coolantLegend = nullptr;         // Label33, the dashed line of Tx
    QPushButton *plotButton = nullptr;       // Command7 "График"
    QPushButton *backButton = nullptr;       // Command6 "<<<"
};

}  // namespace reactor
