#pragma once

#include <array>
#include <vector>

#include <QString>

namespace reactor {

// Variant codes of the reactor window, with the meanings of their text codes.
enum class FlowRegime { DIS, MIX };            // plug flow, ideal mixing
enum class ThermalRegime { IT, PT, AD };       // isothermal, polytropic, adiabatic
enum class CalcMode { XTay, TayX };            // X(tau), tau(X)
enum class ReactionKind { SIRR, SREV, COMP };  // simple irreversible, simple reversible, complex

inline constexpr int plotPoints = 211;  // plot arrays run from index 0 to 210

// The variant and the 28 inputs (Text1..Text27, Text29) with the window's
// defaults. Inputs are read as single-precision numbers; members kept as
// float are the ones whose arithmetic runs in single precision.
struct Inputs {
    FlowRegime flowRegime = FlowRegime::DIS;
    ThermalRegime thermalRegime = ThermalRegime::IT;
    CalcMode calcMode = CalcMode::XTay;
    ReactionKind reactionKind = ReactionKind::SIRR;

    double inletTemp = 400;   // K
    double inletConv = 0;     // fraction
    double inletYield = 0;    // fraction
    float finalTime = 1;      // time units of the rate constants
    double finalConv = 0.8f;  // fraction
    double adiabRise1 = 150;  // K, step 1 (A -> R) or the simple reaction
    double adiabRise2 = 100;  // K, step 2 (A -> S)
    double heatExchB = 1.5;   // dimensionless
    float coolantTemp = 500;  // K
    double refTemp = 400;     // K
    double k1Ref = 1;
    double k2Ref = 0.2f;
    double k3Ref = 1;
    double actEnergy1 = 30;  // kJ/mol
    double actEnergy2 = 20;  // kJ/mol
    float actEnergy3 = 10;   // kJ/mol
    double coefA = 0;
    double coefB = 0;
    double order1 = 1;
    double order2 = 1;
    float order3 = 1;
    double kpRef = 1;
    double heatOfReaction = 30;  // kJ/mol
    double nuB = 1;
    double nuR = 1;
    double nuS = 1;
    double conc0A = 0.1f;  // mole fraction
    float conc0B = 0.1f;   // mole fraction

    // Adiabatic rise of step 3 (R -> S): by Hess's law the heat of A -> S
    // less that of A -> R, K.
    double adiabRiseDiff() const { return adiabRise2 - adiabRise1; }
};

// The columns of a result table.
enum class ProfileColumns {
    TimeConv,                 // t, X
    TimeConvTemp,             // t, X, T
    TimeConvYieldSelect,      // t, X, Y, S
    TimeConvYieldSelectTemp,  // t, X, Y, S, T
};

// The special rows of a plug-flow table.
enum class RowMark { None, HotSpot, MaxYield };  // "", "maxT", "maxY"

// One row of a result table; the columns of the table say which values it shows.
struct TableRow {
    double tau = 0;     // residence time
    double conv = 0;    // X
    double yield = 0;   // Y
    double select = 0;  // S
    double temp = 0;    // T, K
    RowMark mark = RowMark::None;
};

// What a solver run leaves: the plot points, the table and the extremes the
// plot scales need. A refused run leaves the previous results in place.
struct Results {
    std::array<double, plotPoints> tauArr{};
    std::array<double, plotPoints> tempArr{};
    std::array<double, plotPoints> convArr{};
    std::array<double, plotPoints> yieldArr{};
    std::array<float, plotPoints> selectArr{};
    int lastPoint = 0;  // index of the last plot point

    // Heading of the table (Label24) and its rows; before any run the page
    // shows the layout of a table, after a refused one nothing.
    QString tableCaption = QStringLiteral("  t        X         Y         S        T");
    ProfileColumns columns = ProfileColumns::TimeConv;
    std::vector<TableRow> rows;
    bool dropped = false;  // the last calculation was refused: no table

    bool hotSpotReported = false;   // "maxT" row written
    bool maxYieldReported = false;  // "maxY" row written

    double tauLast = 0;  // residence time of the outlet
    double tempMin = 0;  // K
    double tempMax = 0;  // K
};

// "График" asks whether to draw a new plot or over the one on screen; before
// the first plot it does not ask.
enum class PlotAnswer { NotAsked, NewPlot, DrawOver };
// A label of the plot set up for the current plot (Old) or still to be (New).
enum class LabelState { New, Old };

// Scales of the plot on screen and what its labels show.
struct PlotState {
    double tauAxisMax = 0;
    double tempAxisMin = 0;  // K
    double tempAxisMax = 0;  // K
    PlotAnswer plotAnswer = PlotAnswer::NotAsked;
    LabelState tempAxisState = LabelState::New;
    LabelState yieldLabelState = LabelState::New;
};

// The record of the reactor window: the inputs, the results of the last run
// and the state of the plot.
struct State : Inputs, Results, PlotState {};

}  // namespace reactor
