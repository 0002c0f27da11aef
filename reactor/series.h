#pragma once

#include "common/notice.h"
#include "common/text_table.h"
#include "reactor/inputs.h"
#include "reactor/state.h"

#include <optional>
#include <vector>

// "Серия": one input varied from a start to an end value, the variant run
// for each value with every check of a single run.
namespace reactor {

struct SeriesRequest {
    const char *field = "Text1";  // the varied input, TextN
    double start = 0;
    double end = 0;
    int steps = 5;  // number of values, start and end included
};

inline constexpr int maxSeriesSteps = 20;

struct SeriesRun {
    double value = 0;
    State result;                    // the state after the run
    std::optional<QString> refusal;  // why the value was not computed
};

// The values of a request: `steps` values evenly from start to end; nothing
// for a request that is no range (steps outside 2..maxSeriesSteps, values
// that are no numbers).
std::vector<double> seriesValues(const SeriesRequest &request);

// Why a request cannot run, or nothing.
std::optional<common::Notice> seriesRefusal(const SeriesRequest &request);

// Runs the variant of `base` (the inputs of the window) once per value.
std::vector<SeriesRun> runSeries(const State &base, const SeriesRequest &request);

// The computed runs for the figure, with their legend texts.
std::vector<State> computedRuns(const std::vector<SeriesRun> &runs);
std::vector<QString> seriesLabels(const SeriesRequest &request, const std::vector<SeriesRun> &runs);

// One row per value: the value, the outlet τ, X (Y, S, T where the variant
// has them) or the message of a refusal.
common::TextTable seriesTable(const SeriesRequest &request, const std::vector<SeriesRun> &runs);

// The input a request varies.
const InputInfo *seriesInput(const SeriesRequest &request);

}  // namespace reactor
