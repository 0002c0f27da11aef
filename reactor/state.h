#pragma once

#include <array>
#include <optional>

#include <QString>

#include "common/notice.h"

namespace reactor {

// Variant codes of the reactor window, with the meanings of their text codes.
enum class FlowRegime { DIS, MIX };            // plug flow, ideal mixing
enum class ThermalRegime { IT, PT, AD };       // isothermal, polytropic, adiabatic
enum class CalcMode { XTay, TayX };            // X(tau), tau(X)
enum class ReactionKind { SIRR, SREV, COMP };  // simple irreversible, simple reversible, complex

inline constexpr int plotPoints = 211;  // plot arrays run from index 0 to 210

// The one record of the reactor window: variant codes, inputs, working values
// of the solvers, plot arrays, result table and plot state.
// Inputs are read as single-precision numbers; members kept as float are the
// ones whose arithmetic runs in single precision.
struct State {
    float gasConstant = 8.31451f;  // J/(mol K)

    FlowRegime flowRegime = FlowRegime::DIS;
    ThermalRegime thermalRegime = ThermalRegime::IT;
    CalcMode calcMode = CalcMode::XTay;
    ReactionKind reactionKind = ReactionKind::SIRR;

    // The 28 inputs (Text1..Text27, Text29), with the window's defaults.
    double inletTemp = 400;   // K
    double inletConv = 0;     // fraction
    double inletYield = 0;    // fraction
    float finalTime = 1;      // time units of the rate constants
    double finalConv = 0.8f;  // fraction
    double adiabRise1 = 150;  // K
    double adiabRise2 = 100;  // K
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

    double adiabRiseDiff = 0;  // adiabRise2 - adiabRise1, K

    // Equilibrium auxiliaries.
    double nuProducts = 0;
    double deltaNu = 0;
    double expansionCoef = 0;
    double convLimitB = 1;
    float eqFactor = 1;

    // Working values of the solvers.
    double tau = 0;
    double conv = 0;
    double yieldR = 0;
    double temp = 0;
    double kT = 0;
    double kpT = 0;
    double k1T = 0;
    double k2T = 0;
    float k3T = 0;
    double rate0 = 0;
    double rate1 = 0;
    double rate2 = 0;
    double rate3 = 0;
    double rateConsA = 0;
    double rateNetR = 0;
    double dConv = 0;
    double dConvPred = 0;
    double dYield = 0;
    double dYieldPred = 0;
    double dTemp = 0;
    double dTempPred = 0;
    double convPred = 0;
    double yieldPred = 0;
    double tempPred = 0;
    double convStep = 0;
    float timeStep = 0;
    int loopOuter = 0;
    int loopInner = 0;
    int pointIndex = 0;

    // Plot points.
    std::array<double, plotPoints> tauArr{};
    std::array<double, plotPoints> tempArr{};
    std::array<double, plotPoints> convArr{};
    std::array<double, plotPoints> yieldArr{};
    std::array<float, plotPoints> selectArr{};

    // Result table: Text28 and the caption of Label24.
    QString reportText = QStringLiteral("0,000   0,0000   0,0000   0,000   0000,00 max");
    QString tableCaption = QStringLiteral("  t        X         Y         S        T");

    bool hotSpotReported = false;   // "maxT" row written
    bool maxYieldReported = false;  // "maxY" row written

    double balancePrev = 0;
    float balanceNow = 0;

    double tauLast = 0;
    double tempMin = 0;
    double tempMax = 0;

    // Plot scales and plot state.
    double tauAxisMax = 0;
    double tempAxisMin = 0;
    double tempAxisMax = 0;
    QString plotAnswer = QStringLiteral("100");       // "100", "6" or "7"
    QString tempAxisState = QStringLiteral("New");    // "New" / "Old"
    QString yieldLabelState = QStringLiteral("New");  // "New" / "Old"

    bool inputRejected = false;

    // A refusal of the last solver run; the window shows it as a message box.
    std::optional<common::Notice> notice;
};

}  // namespace reactor
