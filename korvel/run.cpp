/*
 * Sets up and drives one run of the regulator trainer. FillTables builds the starting regulator
 * positions of every training and control variant. StartRun and Timer1Tick lead to the
 * disturbance, and Disturb draws a variant, loads its positions and enters the control phase.
 * Timer2Tick then keeps the elapsed time, and each accepted ApplySettings press goes through
 * Control, which logs the attempt, evaluates the plant and switches to Finish when the run ends.
 * Timer1Tick then reports Stop once the finish has been shown long enough.
 */
#include "korvel/run.h"

#include "common/localenumber.h"
#include "korvel/plant.h"

#include <QLocale>
#include <QTime>
#include <cmath>
#include <limits>
#include <utility>

namespace korvel {

namespace {

using Setting = std::pair<int, double>;  // regulator, position
// One variant: its number, and the regulators it moves away from the neutral position 1 with their
// new positions.
struct Variant {
    int number;
    std::initializer_list<Setting> settings;
};

// Rows and columns are counted from 1, and index 0 is left untouched, so the table needs more than
// `variants` rows and at least 11 columns. Example: training entry {3, {{2, 1.2}}} leaves variant
// 3 with regulator 2 at 1.2 and the other nine at 1.
template <std::size_t N>
void fill(std::array<RegulatorRow, N> &table, int variants, std::initializer_list<Variant> entries)
{
    // Every variant first gets all ten regulators at 1, so a variant not listed below stays fully
    // neutral.
    for (int v = 1; v <= variants; ++v)
        for (int i = 1; i <= 10; ++i)
            table[v][i] = 1;
    for (const Variant &entry : entries)
        for (const auto &[regulator, position] : entry.settings)
            table[entry.number][regulator] = position;
}

}  // namespace

// Shared by both refusals of a regulator number, the unreadable text and the number outside 1-10.
common::Notice regulatorNumbers()
{
    return {QStringLiteral("Номера регуляторов 1-10"), QStringLiteral("Регуляторы режима")};
}

common::Notice actionNotNumber()
{
    return {QStringLiteral("Вводите цифры! Десятичное число через запятую или точку!"),
            QStringLiteral("Ошибка записи числа!")};
}

// A training variant moves one regulator, and a control variant moves two or three.
void FillTables(State &s)
{
    fill(s.run.trainingTable, kTrainingVariants,
         {{1, {{1, 0.7}}},  {2, {{1, 1.2}}},  {3, {{2, 1.2}}},  {4, {{2, 0.9}}},   {5, {{3, 1.5}}},
          {6, {{3, 0.7}}},  {7, {{4, 0.6}}},  {8, {{4, 1.3}}},  {9, {{5, 0.6}}},   {10, {{5, 1.3}}},
          {11, {{6, 0.4}}}, {12, {{2, 1.3}}}, {13, {{7, 1.2}}}, {14, {{7, 1.3}}},  {15, {{8, 1.3}}},
          {16, {{8, 0.8}}}, {17, {{9, 0.5}}}, {18, {{9, 1.2}}}, {19, {{10, 1.4}}}, {20, {{10, 0.8}}}});
    fill(s.run.controlTable, kControlVariants,
         {{1, {{3, 1.3}, {10, 1.4}}},
          {2, {{3, 0.6}, {10, 1.3}}},
          {3, {{1, 0.7}, {3, 1.55}, {8, 1.55}}},
          {4, {{1, 1.3}, {2, 0.6}, {7, 1.9}}},
          {5, {{2, 1.4}, {5, 0.6}, {6, 1.2}}},
          {6, {{5, 1.4}, {6, 0.7}, {9, 1.5}}},
          {7, {{2, 1.3}, {6, 1.3}}},
          {8, {{1, 1.2}, {7, 0.7}, {8, 0.7}}},
          {9, {{2, 1.7}, {8, 1.4}, {9, 0.9}}},
          {10, {{9, 1.2}, {10, 0.8}}},
          {11, {{2, 0.8}, {3, 1.8}, {10, 0.7}}},
          {12, {{1, 1.2}, {9, 0.6}, {10, 1.3}}},
          {13, {{2, 1.1}, {8, 0.45}, {9, 1.4}}},
          {14, {{5, 0.6}, {8, 1.9}}},
          {15, {{6, 0.8}, {7, 1.4}}},
          {16, {{5, 0.9}, {6, 1.3}, {9, 1.2}}},
          {17, {{2, 0.9}, {5, 1.2}, {8, 0.46}}},
          {18, {{1, 0.8}, {2, 1.1}, {9, 0.6}}},
          {19, {{1, 1.2}, {2, 0.6}, {3, 0.54}}},
          {20, {{3, 1.7}, {7, 1.3}}},
          {21, {{9, 0.61}, {10, 0.6}}},
          {22, {{1, 1.2}, {2, 1.1}}},
          {23, {{8, 1.6}, {10, 1.3}}},
          {24, {{1, 0.7}, {3, 1.7}}},
          {25, {{1, 1.2}, {3, 0.54}, {7, 1.9}}},
          {26, {{1, 0.8}, {2, 0.5}}},
          {27, {{4, 1.2}, {7, 0.8}}},
          {28, {{1, 1.1}, {4, 0.9}}}});
}

// Sets the end cause to Restored and leaves it so unless a limit in Control overrides it. The
// phase clock restarts here, so the disturbance delay in Timer1Tick is measured from this call.
void StartRun(State &s)
{
    computeNormalRegime(s);
    s.clock.phaseClockMs = 0;
    s.run.active = true;
    s.run.phase = RunPhase::Begin;
    s.results.endCause = EndCause::Restored;
    s.results.attemptCount = 0;
    s.panel.report = UnitReport{};
    s.panel.normLine.clear();
}

void StopRun(State &s)
{
    s.run.active = false;
    s.run.phase = RunPhase::None;
}

// Only reports the next step and changes no phase. The Finish test relies on Control having reset
// the phase clock when the run ended.
Timer1Step Timer1Tick(State &s)
{
    s.clock.phaseClockMs += timer1IntervalMs;

    if (s.clock.phaseClockMs > kFinishDisplayMs && s.run.phase == RunPhase::Finish)
        return Timer1Step::Stop;
    if (s.clock.phaseClockMs > kDisturbanceAfterMs && s.run.phase == RunPhase::Begin)
        return Timer1Step::Disturbance;
    return Timer1Step::Nothing;
}

// `u` is taken as a draw in [0, 1). Example: with 20 variants and u = 0.5, floor(10) + 1 selects
// variant 11. Row 1 of the attempt table keeps the starting positions, and the attempts follow
// from row 2.
void Disturb(State &s, double u, double now)
{
    s.results.attemptTable[0][0] = 0;
    s.results.attemptCount = 0;
    // A new run starts with no attempts: rows left by an earlier run would
    // show up in the results beside this run's refused presses.
    for (std::size_t i = 2; i < s.results.attemptTable.size(); ++i)
        s.results.attemptTable[i] = RegulatorRow{};
    s.results.attemptTable[1][0] = 0;

    const bool training = s.run.mode != TrainerMode::Control;
    const int variants = training ? kTrainingVariants : kControlVariants;
    // Guard against a draw of exactly 1 from a generator that allows it.
    const int variant = std::min(int(std::floor(variants * u)) + 1, variants);
    s.run.variant = variant;
    const RegulatorRow &row = training ? s.run.trainingTable[variant] : s.run.controlTable[variant];
    for (int i = 1; i <= 10; ++i) {
        s.run.regulator[i] = row[i];
        s.results.attemptTable[1][i] = row[i];
    }

    s.clock.quarterTick = 0;
    // `now` is a fraction of a day, as elapsedText reads it, and is kept in single precision.
    s.clock.controlStartTime = float(now);
    s.clock.minutesElapsed = 0;
    s.clock.minuteClockMs = 0;
    s.run.phase = RunPhase::Control;
    evaluatePlant(s);
}

// Example: control variant 15 gives "K-15", and any other mode gives a "T-" code.
QString variantCode(const State &s)
{
    return (s.run.mode == TrainerMode::Control ? QStringLiteral("K-") : QStringLiteral("T-")) +
           QString::number(s.run.variant);
}

// Example: 0.5 day gives 43200 s, "12:00:00". A negative value wraps around, so -0.25 gives -21600
// s, then 64800 s, "18:00:00".
QString elapsedText(double dayFraction)
{
    const long seconds = std::lround(dayFraction * 86400.0);
    const long wrapped = ((seconds % 86400) + 86400) % 86400;
    return QTime(0, 0).addSecs(int(wrapped)).toString(QStringLiteral("H:mm:ss"));
}

// Works in cycles of four ticks. The first tick of each cycle raises the light warning and the
// fourth produces the elapsed-time text. Minutes are counted separately by accumulated
// milliseconds, reaching 60000.
Timer2Step Timer2Tick(State &s, double now)
{
    Timer2Step step;
    s.clock.quarterTick += 1;
    s.clock.minuteClockMs += timer2IntervalMs;
    step.lightWarning = s.clock.quarterTick == 1;
    if (s.clock.quarterTick == 4) {
        float elapsed = float(now) - s.clock.controlStartTime;
        if (elapsed < 0)  // the run went past midnight
            elapsed += 1.0f;
        step.elapsed = elapsedText(elapsed);
        s.clock.quarterTick = 0;
    }
    if (s.clock.minuteClockMs >= 60000) {
        s.clock.minutesElapsed += 1;
        s.clock.minuteClockMs = 0;
    }
    return step;
}

// Each action multiplies the regulator's current position. A regulator named in two rows takes
// both factors in turn. Example: regulator 3 at 1.3 with action 1.2 becomes 1.56, which is
// accepted. The result must lie strictly between 0 and 2 and not below kLowestPosition.
SettingOutcome ApplySettings(State &s, const std::array<SettingRow, 3> &rows)
{
    // The rows act on a copy: a refused press changes no regulator and is no
    // attempt, so that a press cut short cannot move the plant uncounted.
    RegulatorRow regulator = s.run.regulator;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const bool emptyRegulator = rows[k].regulatorText.trimmed().isEmpty();
        if (k == 0 && emptyRegulator)
            return {common::Notice{QStringLiteral("Без изменений"), QStringLiteral("Изменение режима")}, {}, {}};
        if (emptyRegulator)
            break;  // an empty later row ends the input
        const int row = int(k);
        const SettingField regulatorField{row, false};
        const SettingField actionField{row, true};
        if (!common::isLocaleNumber(rows[k].regulatorText))
            return {regulatorNumbers(), {}, regulatorField};  // a typo is named, not evaluated silently
        const double number = *common::parseLocaleDouble(rows[k].regulatorText);
        const auto action = common::parseLocaleDouble(rows[k].actionText);
        if (!action)
            return {actionNotNumber(), {}, actionField};
        // Halves go to the even number: 2,5 selects 2 and 3,5 selects 4.
        const double n = std::nearbyint(number);
        if (n < 1 || n > 10)
            return {regulatorNumbers(), {}, regulatorField};
        const common::Notice outOfRange{QStringLiteral("Значение регулятора вне интервала 0-2"),
                                        QStringLiteral("Регуляторы режима")};
        // A value beyond float range would turn into infinity when converted below.
        if (std::fabs(*action) > std::numeric_limits<float>::max())
            return {outOfRange, {}, actionField};
        const float factor = float(*action);  // the action is taken in single precision
        const double x = factor * regulator[int(n)];
        if (x <= 0 || x >= 2)
            return {outOfRange, {}, actionField};
        if (x < kLowestPosition)
            return {common::Notice{QStringLiteral("Значение регулятора меньше %1: так регулятор не прикрывается")
                                       .arg(QLocale().toString(kLowestPosition)),
                                   QStringLiteral("Регуляторы режима")},
                    {},
                    actionField};
        regulator[int(n)] = x;
    }
    s.run.regulator = regulator;
    // The count stops at the qint16 maximum instead of overflowing.
    if (s.results.attemptCount < std::numeric_limits<qint16>::max())
        s.results.attemptCount += 1;
    return {{}, Control(s), {}};
}

// An attempt is logged in row attemptCount + 1, because row 1 holds the starting positions.
// Example: the third attempt goes to row 4, and the table grows when it is too short. The run ends
// when keepRegulating is clear after the plant is evaluated.
ControlStep Control(State &s)
{
    const std::size_t row = std::size_t(s.results.attemptCount) + 1;
    if (s.results.attemptTable.size() <= row)
        s.results.attemptTable.resize(row + 1, RegulatorRow{});
    s.results.attemptTable[0][0] = s.results.attemptCount;
    s.results.attemptTable[row][0] = s.results.attemptCount;
    for (int i = 1; i <= 10; ++i)
        s.results.attemptTable[row][i] = s.run.regulator[i];

    evaluatePlant(s);
    // The limits overrule what the plant did.
    if (s.results.attemptCount > kMostAttempts) {
        s.results.endCause = EndCause::TooManyAttempts;
        s.results.keepRegulating = false;
    }
    // Checked after the attempt limit, so when both limits are passed the end cause recorded is
    // TimeExceeded.
    if (s.clock.minutesElapsed > kMostMinutes) {
        s.results.endCause = EndCause::TimeExceeded;
        s.results.keepRegulating = false;
    }
    if (s.results.keepRegulating)
        return {false};

    // The phase clock restarts so that Timer1Tick measures the finish display from this moment.
    s.run.phase = RunPhase::Finish;
    s.clock.phaseClockMs = 0;
    return {true};
}

}  // namespace korvel
