/*
 * Runs a series: one input of the window's state is set to evenly spaced values, and each value
 * goes through the same checks and solver as a single run. The results then feed the figure, its
 * legend and a text table. seriesRefusal guards runSeries. A refused run keeps its message;
 * computedRuns and seriesLabels drop it, but seriesTable still gives it a row. A gradient refusal
 * is lengthened by probing shorter values of input Text4 for the largest one that computes.
 */
#include "reactor/series.h"

#include "common/numberformat.h"
#include "reactor/dispatch.h"
#include "reactor/figure.h"
#include "reactor/preparing.h"
#include "reactor/solvers_support.h"
#include "reactor/train.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace reactor {

// Linear search by field text; nullptr when no input carries the request's field.
const InputInfo *seriesInput(const SeriesRequest &request)
{
    for (const InputInfo &in : allInputs())
        if (std::strcmp(in.field, request.field) == 0)
            return &in;
    return nullptr;
}

namespace {

// An input is read in single precision: a value beyond its range is no number.
bool typedNumber(double v) { return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()); }

// A trial counts as computed only when the checks raise no notice and the solver returns no
// refusal; the solver works on this copy.
bool computes(State trial) { return checkInputs(trial).empty() && !runSolver(trial); }

const InputInfo *finalTimeInput()
{
    for (const InputInfo &in : allInputs())
        if (std::strcmp(in.field, "Text4") == 0)
            return &in;
    return nullptr;
}

// The plug-flow march refuses a first step of X that is too large; the step
// is τк/200 times the inlet rate, so a shorter τк always goes. The largest
// τк that goes, written with two significant digits and rounded down, or
// nothing where no shorter τк helps.
std::optional<double> largestFinalTime(const State &refused)
{
    const InputInfo *finalTime = finalTimeInput();
    const std::vector<InputInfo> used = inputsOfVariant(refused);
    // Nothing to suggest when there is no Text4 input or the refused variant does not use it.
    if (!finalTime ||
        std::none_of(used.begin(), used.end(), [&](const InputInfo &in) { return in.field == finalTime->field; }))
        return std::nullopt;
    const auto goesAt = [&](double tk) {
        State probe = refused;
        setInputValue(probe, *finalTime, tk);
        return computes(probe);
    };
    double failing = inputValue(refused, *finalTime);
    double going = failing;
    bool found = false;
    // Halves from the refused value until one computes, at most 60 times; failing keeps the value
    // before it, so [going, failing] brackets the limit. Example: 100 refused, 50 refused, 25 goes
    // gives [25, 50].
    for (int halving = 0; halving < 60 && !found; ++halving) {
        failing = going;
        going /= 2;
        found = goesAt(going);
    }
    // Covers no halving succeeding and a refused value of zero or below, where halving never gives
    // a positive time.
    if (!found || !(going > 0))
        return std::nullopt;
    // Bisects the bracket to a relative width of 1e-4 in at most 40 passes; going always holds a
    // value that computed.
    for (int i = 0; i < 40 && failing - going > 1e-4 * going; ++i) {
        const double middle = (going + failing) / 2;
        (goesAt(middle) ? going : failing) = middle;
    }
    // Rounds down to two significant digits: 37.46 gives unit 1 and 37; 0.0537 gives unit 0.001
    // and 0.053. The rounded value is probed again, and going stands in if it fails.
    const double unit = std::pow(10.0, std::floor(std::log10(going)) - 1);
    const double rounded = std::floor(going / unit) * unit;
    return goesAt(rounded) ? rounded : going;
}

// A refusal of a value in words that say what to change.
QString seriesRefusalText(const common::Notice &notice, const State &refused)
{
    // Only the gradient refusal gets the suggestion; any other text passes unchanged.
    if (notice.text != gradientRefusal().text)
        return notice.text;
    const auto finalTime = largestFinalTime(refused);
    if (!finalTime)
        return notice.text;
    const InputInfo *input = finalTimeInput();
    return notice.text + QStringLiteral(" Расчёт идёт при %1 и меньше: уменьшите %2.")
                             .arg(inputText(*input, *finalTime), input->symbol);
}

}  // namespace

std::vector<double> seriesValues(const SeriesRequest &r)
{
    std::vector<double> out;
    // Example: start 1, end 2, steps 5 give 1, 1.25, 1.5, 1.75, 2.
    if (r.steps < 2 || r.steps > maxSeriesSteps || !typedNumber(r.start) || !typedNumber(r.end))
        return out;
    for (int i = 0; i < r.steps; ++i)
        out.push_back(r.start + (r.end - r.start) * i / (r.steps - 1));
    return out;
}

std::optional<common::Notice> seriesRefusal(const SeriesRequest &r)
{
    const QString title = QStringLiteral("Серия");
    if (!seriesInput(r))
        return common::Notice{QStringLiteral("Выберите параметр серии!"), title};
    if (r.steps < 2 || r.steps > maxSeriesSteps)
        return common::Notice{QStringLiteral("Число расчётов серии: от 2 до %1!").arg(maxSeriesSteps), title};
    if (!typedNumber(r.start) || !typedNumber(r.end))
        return common::Notice{QStringLiteral("Ошибка записи числа"), title};
    // Compared in single precision, so ends that differ only beyond float digits count as equal.
    if (float(r.start) == float(r.end))
        return common::Notice{QStringLiteral("Начальное и конечное значения серии должны различаться!"), title};
    return std::nullopt;
}

std::vector<SeriesRun> runSeries(const State &base, const SeriesRequest &request)
{
    std::vector<SeriesRun> out;
    const InputInfo *input = seriesInput(request);
    // A request that seriesRefusal rejects yields no runs at all.
    if (!input || seriesRefusal(request))
        return out;
    for (double value : seriesValues(request)) {
        // The same steps as "РАСЧЕТ": derived values, the checks, the solver.
        SeriesRun run;
        // The value shown in labels and rows is rounded to single precision, as an input is read.
        run.value = double(float(value));
        State trial = base;
        setInputValue(trial, *input, value);
        const std::vector<CheckNotice> notices = checkInputs(trial);
        if (!notices.empty()) {
            QStringList texts;
            for (const CheckNotice &n : notices)
                texts << n.text;
            // All check notices of the value join into one refusal, separated by spaces.
            run.refusal = texts.join(u' ');
        } else if (const State before = trial; const auto notice = runSolver(trial)) {
            run.refusal = seriesRefusalText(*notice, before);
        }
        // The result is kept even for a refused run; computedRuns filters on the refusal.
        run.result = std::move(trial);
        out.push_back(std::move(run));
    }
    return out;
}

std::vector<State> computedRuns(const std::vector<SeriesRun> &runs)
{
    std::vector<State> out;
    for (const SeriesRun &r : runs)
        if (!r.refusal)
            out.push_back(r.result);
    return out;
}

std::vector<QString> seriesLabels(const SeriesRequest &request, const std::vector<SeriesRun> &runs)
{
    std::vector<QString> out;
    const InputInfo *input = seriesInput(request);
    for (const SeriesRun &r : runs)
        if (!r.refusal && input)
            out.push_back(inputText(*input, r.value));
    return out;
}

namespace {

// A stirred tank with heat release may have several steady states, or none
// above its feed: the row shows the last one, the note all of them.
int steadyStates(const State &s)
{
    const bool thermalTank = s.flowRegime == FlowRegime::MIX && s.thermalRegime != ThermalRegime::IT;
    // For a heated stirred tank, lastPoint holds the number of steady states found, clamped to the
    // plot's range; any other variant counts as one.
    return thermalTank ? std::clamp(s.lastPoint, 0, plotPoints - 1) : 1;
}

QString steadyStatesNote(const State &s)
{
    const int states = steadyStates(s);
    if (states == 0)
        return QStringLiteral("Стационарное состояние не найдено");
    if (states == 1)
        return {};
    QStringList conversions;
    // The states occupy points 1..states, because point 0 is the inlet.
    for (int i = 1; i <= states; ++i)
        conversions << common::formatNumber(s.convArr[std::size_t(i)], u"0.0000");
    return QStringLiteral("Стационарных состояний: %1, X = %2").arg(states).arg(conversions.join(QStringLiteral("; ")));
}

}  // namespace

common::TextTable seriesTable(const SeriesRequest &request, const std::vector<SeriesRun> &runs)
{
    common::TextTable table;
    const InputInfo *input = seriesInput(request);
    if (!input || runs.empty())
        return table;
    const State &first = runs.front().result;
    // The columns follow the first run's reaction kind and thermal regime.
    const bool complex = first.reactionKind == ReactionKind::COMP;
    const bool heated = first.thermalRegime != ThermalRegime::IT;
    table.headings << (input->unit.isEmpty() ? input->symbol : input->symbol + QStringLiteral(", ") + input->unit)
                   << QStringLiteral("τ, с") << QStringLiteral("X");
    if (complex)
        table.headings << QStringLiteral("Y") << QStringLiteral("S");
    if (heated)
        table.headings << QStringLiteral("T, K");
    table.headings << QStringLiteral("Примечание");
    for (const SeriesRun &r : runs) {
        QStringList row{inputValueText(r.value)};
        // A refused run, or one without a steady state, gets dashes up to the note column; the
        // note then holds the refusal or the "not found" text.
        if (r.refusal || steadyStates(r.result) == 0) {
            while (row.size() < table.headings.size() - 1)
                row << QStringLiteral("—");
            row << (r.refusal ? *r.refusal : steadyStatesNote(r.result));
        } else {
            const State &s = r.result;
            const auto i = std::size_t(outletIndex(s));
            row << common::formatNumber(s.tauArr[i], u"0.000") << common::formatNumber(s.convArr[i], u"0.0000");
            if (complex)
                row << common::formatNumber(s.yieldArr[i], u"0.0000")
                    << common::formatNumber(s.selectArr[i], u"0.0000");
            if (heated)
                row << common::formatNumber(s.tempArr[i], u"000.0");
            row << steadyStatesNote(s);
        }
        table.rows << row;
    }
    return table;
}

}  // namespace reactor
