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
// (the row "Режим"); the row "Норма" is PanelView::normLine.
struct UnitReport {
    QString unitName = QStringLiteral("Нарушение режима");
    QString captions;
    QString current;
};

using RegulatorRow = std::array<double, 12>;   // indices 1..10 used
using RecordFields = std::array<QString, 11>;  // indices 1..8 used

enum class TrainerMode { None, Training, Control };  // «Тренировка» / «Контроль»
// BEGIN: waiting for the disturbance; CONTROL: the trainee regulates;
// FINISH: the run has ended and the marquee runs out.
enum class RunPhase { None, Begin, Control, Finish };
enum class EndCause { Restored, Explosion, TooManyAttempts, TimeExceeded };

// What a run is: its mode, where it stands, the regulators and the plant.
struct RunSetup {
    TrainerMode mode = TrainerMode::None;
    bool active = false;  // between «Пуск !» and «Останов»
    RunPhase phase = RunPhase::None;
    int variant = 0;  // the disturbance drawn, 1..20 in training, 1..28 in control

    RegulatorRow regulator{};
    // The disturbance positions of each variant (row = variant number).
    std::array<RegulatorRow, 22> trainingTable{};
    std::array<RegulatorRow, 31> controlTable{};

    PlantState plant;  // the last evaluation
    PlantState norm;   // the normal regime, all regulators at 1
};

// What a run came to.
struct RunResults {
    EndCause endCause = EndCause::Restored;
    bool keepRegulating = false;  // a unit is still out of its band
    qint16 attemptCount = 0;
    float attemptPenalty = 0.15f;  // points off the grade per attempt
    int grade = 0;
    // Row k + 1 records attempt k; grows when refused presses push the
    // attempt numbers past the last row.
    std::vector<RegulatorRow> attemptTable = std::vector<RegulatorRow>(21, RegulatorRow{});
};

// The bookkeeping of the two timers: the 20 ms phase clock and, while the
// trainee regulates, the 250 ms clock of the elapsed time and its minutes.
struct RunClock {
    int phaseClockMs = 0;
    int minuteClockMs = 0;
    int quarterTick = 0;
    qint16 minutesElapsed = 0;
    float controlStartTime = 0;  // time of day as a fraction of a day
};

// The results register: row 0 of `table` holds the count and the password,
// rows 1..count the records, newest first.
struct ResultsRegister {
    std::vector<RecordFields> table = std::vector<RecordFields>(101);
    int count = 0;
    QString instructorPassword;  // the hash item
    qint16 selectedRow = 0;      // 1-based, 0 for none
    RecordFields currentRecord;  // the control run under way
};

// What the control panel shows of the plant.
struct PanelView {
    UnitReport report;
    QString normLine;  // Text14: the disturbed unit's row at the norm
};

// Everything the trainer window remembers between its events.
struct State {
    RunSetup run;
    RunResults results;
    RunClock clock;
    ResultsRegister records;
    PanelView panel;
    int descriptionPage = 0;  // 1..6 once a page has been chosen
};

}  // namespace korvel
