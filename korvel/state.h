#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace korvel {

// Plant quantities of one evaluation; units as the control panel shows them.
struct PlantState {
    double airPressure = 0;       // MPa after the compressor
    double airFlow = 0;           // m3/h delivered by the compressor
    double extraAirFlow = 0;      // m3/h for cooling the nitrous gases
    double mixerAirFlow = 0;      // m3/h to the mixer
    float compressorAirTemp = 0;  // °C in the compressor's cooler
    double steamHeat = 0;         // heat of one unit of evaporator steam
    double evaporatorSteam = 0;
    double ammoniaFlow = 0;  // m3/h to the mixer
    double heaterSteam = 0;
    double ammoniaTemp = 0;         // °C after the heater
    float mixerAirTemp = 0;         // °C at the mixer inlet
    double mixtureTemp = 0;         // °C of the ammonia-air mixture
    float ammoniaConc = 0;          // % by volume in the mixture
    double conversionBase = 0;      // %
    double conversionDegree = 0;    // % of ammonia converted to NO
    double conversionTemp = 0;      // °C on the gauzes
    double platinumLoss = 0;        // g/h
    double boilerPressure = 0;      // MPa in the waste-heat boiler
    double nitrousOxideConc = 0;    // % NO in the nitrous gas
    double absorberGasTemp = 0;     // °C before the absorber
    double absorptionMeanTemp = 0;  // °C
    double absorberWaterFlow = 0;   // m3/h
    double acidConc = 0;            // % HNO3 in the product
    double tailGasConc = 0;         // % by volume after the absorber
    float productivity = 0;         // t HNO3 per day
    double purifierGasFlow = 0;     // m3/h natural gas before the purifier
    double purifierInletTemp = 0;   // °C
    double turbineGasFlow = 0;      // m3/h natural gas before the turbine
    double turbineInletTemp = 0;    // °C
    double methaneFlow = 0;         // m3/h all natural gas
    float economiserPressure = 0;   // MPa
};

// What the control panel shows of the disturbed unit: Label10, Label12, Text4
// (the row "Режим"); the row "Норма" is panelLine.
struct UnitReport {
    QString unitName = QStringLiteral("Нарушение режима");
    QString captions;
    QString current;
};

using RegulatorRow = std::array<double, 12>;   // indices 1..10 used
using RecordFields = std::array<QString, 11>;  // indices 1..8 used

// Everything the trainer window remembers between its events.
struct State {
    QString trainerMode;                       // "T", "K" or empty
    QString runActive = QStringLiteral("No");  // "Yes" / "No"
    QString runPhase;                          // "BEGIN", "CONTROL", "FINISH" or empty
    int endCause = 0;                          // 0 restored, 1 explosion, 2 attempts, 3 time
    qint16 keepRegulating = 0;
    qint16 attemptCount = 0;
    float attemptPenalty = 0.15f;
    int grade = 0;
    float disturbanceVariant = 0;

    RegulatorRow regulator{};
    std::array<RegulatorRow, 22> trainingTable{};
    std::array<RegulatorRow, 31> controlTable{};
    // Row k + 1 records attempt k; grows when refused presses push the
    // attempt numbers past the last row.
    std::vector<RegulatorRow> attemptTable = std::vector<RegulatorRow>(21, RegulatorRow{});

    QString regulatorText;
    QString actionText;
    float actionFactor = 0;

    int phaseClockMs = 0;
    int minuteClockMs = 0;
    int quarterTick = 0;
    qint16 minutesElapsed = 0;
    float controlStartTime = 0;  // time of day as a fraction of a day
    float elapsedTime = 0;       // fraction of a day

    PlantState plant;
    PlantState norm;
    double airTemp = 25;  // °C
    double steamParam = 6;

    // Results register: row 0 holds the count and the password.
    std::vector<RecordFields> registerTable = std::vector<RecordFields>(101);
    int registerCount = 0;
    QString instructorPassword;
    QString newPassword;
    qint16 selectedRow = 0;
    RecordFields currentRecord;

    int descriptionPage = 0;  // 1..6 once a page has been chosen
    QString panelLine;
    UnitReport report;

    // Left edges of the two marquee labels, twips from the strip's left edge.
    int label7Left = -100;
    int label8Left = 3685;
};

}  // namespace korvel
