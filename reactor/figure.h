#pragma once

#include "common/figure.h"
#include "common/text_table.h"
#include "reactor/state.h"

#include <QString>
#include <vector>

// The profiles of one or more runs as a report figure: time axis, fraction
// axis, temperature axis where a run has temperatures, a legend. Runs are
// kept as whole states, so the scales always fit every run drawn.
namespace reactor {

// Index of the outlet state in the plot arrays: the end of the plug-flow
// profile, or the last steady state of the stirred tank.
int outletIndex(const State &s);

// What sets each run apart from the others, and that alone: the parts of
// the variant that differ, then the inputs whose values differ, e.g.
// "Адиабатический, Tн = 420 K"; "Расчёт N" for identical runs.
std::vector<QString> runLabels(const std::vector<State> &runs);

// A run's whole description for its legend entry's tip: its label, then its variant.
QString runDescription(const State &run, const QString &label);

// The figure of the runs with their legend entries; `labels` name the runs
// (one per run) when there is more than one.
common::Figure profileFigure(const std::vector<State> &runs, const std::vector<QString> &labels);

// The result table of a run with headings and units: its rows as the
// window shows them, a mark column where a row carries "maxT" or "maxY".
common::TextTable resultTable(const State &s);

// Colour of run k of several drawn over one another.
QColor runColor(int k);

}  // namespace reactor
