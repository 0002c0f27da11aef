#pragma once

#include "common/notice.h"
#include "korvel/state.h"

#include <QString>
#include <array>
#include <optional>

namespace korvel {

inline constexpr int timer1IntervalMs = 20;
inline constexpr int timer2IntervalMs = 250;
// The plant runs normally this long after «Пуск !» before the disturbance.
inline constexpr int kDisturbanceAfterMs = 5000;
// After the end of a run the marquee runs this long before the run stops.
inline constexpr int kFinishDisplayMs = 40000;
// A run ends when the trainee needs more attempts or minutes than these.
inline constexpr int kMostAttempts = 12;
inline constexpr int kMostMinutes = 10;
inline constexpr int kTrainingVariants = 20;
inline constexpr int kControlVariants = 28;
// No valve of the plant throttles its flow below 5 % of the normal one; below
// it the model leaves its range (the ammonia heater's balance divides by the
// ammonia flow) and the panel would show meaningless figures.
inline constexpr double kLowestPosition = 0.05;

// The disturbance positions of the 20 training and 28 control variants.
void FillTables(State &state);

// "Пуск !": the norm, the clock from zero, phase "BEGIN"; no attempt and no
// reported unit of an earlier run remain.
void StartRun(State &state);
// "Останов": no run, no phase.
void StopRun(State &state);

enum class Timer1Step { Nothing, Stop, Disturbance };
// One 20 ms tick: the clock and what the tick leads to.
Timer1Step Timer1Tick(State &state);

// The disturbance: draws a variant from u in [0, 1), sets the regulators,
// starts the control clock at the time of day `now` and evaluates the plant.
void Disturb(State &state, double u, double now);
// "T-7" or "K-12".
QString variantCode(const State &state);

struct Timer2Step {
    bool lightWarning = false;       // the warning's light phase of its blink
    std::optional<QString> elapsed;  // a new elapsed-time text, once a second
};
// One 250 ms tick at the time of day `now` (a fraction of a day).
Timer2Step Timer2Tick(State &state, double now);
// A fraction of a day as H:mm:ss.
QString elapsedText(double dayFraction);

// One input row of the control panel: regulator number and action as typed.
struct SettingRow {
    QString regulatorText;
    QString actionText;
};

struct ControlStep {
    bool runEnded = false;
};

// The field a refusal is about: its row (0 to 2) and which of its two fields.
struct SettingField {
    int row = 0;
    bool action = false;  // the action field, else the regulator number
};

struct SettingOutcome {
    common::Refusal refusal;             // the press was refused
    std::optional<ControlStep> control;  // the press was evaluated
    std::optional<SettingField> field;   // the field the refusal names
};
// The refusals of a regulator number and of an action that are not numbers.
common::Notice regulatorNumbers();
common::Notice actionNotNumber();

// "Установить": applies the rows and counts the attempt, then Control; a
// refused press changes nothing and does not count.
SettingOutcome ApplySettings(State &state, const std::array<SettingRow, 3> &rows);

// Records the attempt, evaluates the plant, applies the limits and ends the run when due.
ControlStep Control(State &state);

}  // namespace korvel
