#pragma once

#include "common/figure.h"
#include "common/text_table.h"
#include "so2/plot.h"
#include "so2/state.h"

#include <QString>
#include <vector>

// The plots of the SO2 programs as report figures: the curves drawn on the
// screen, mapped from the units of their area onto real axes, each run kept
// as data with what it was computed from.
namespace so2 {

// One "График" of a program: the run it drew and the inputs it came from.
struct PlottedCurve {
    int programNo = 0;
    ProgramInputs inputs;
    int catalystNo = 0;
    FlowMode flowMode = FlowMode::None;
    State state;  // the state after the run (gas, catalyst, tables)
};

// The figure of the runs drawn on one area since its last renewal, on
// scales that hold every one of them; the contact-time axis is at least
// `tauAxisLength` long. On the T-X diagram a multi-bed reactor's staircase
// comes with the equilibrium and optimal-temperature lines of its gas and
// catalyst.
common::Figure plotFigure(PlotArea area, const std::vector<PlottedCurve> &curves, double tauAxisLength);

// A stretch of temperature, K: the temperature axis of a T-X diagram.
struct TemperatureSpan {
    double min = 680;
    double max = 910;
};

// Equilibrium conversion and optimal temperature lines over `span` (at
// least) for the gas and catalyst of a state, as (T, X) points; empty where
// the rate model has no value. Both hold at any temperature above 0 K, as
// program 1 tabulates them.
// Program 8 takes the gas of its last bed, the most diluted by air.
QPolygonF equilibriumLine(const State &s, TemperatureSpan span = {});
QPolygonF optimumLine(const State &s, TemperatureSpan span = {});

// The result table of program k with headings and units, as its list shows it.
common::TextTable programTable(const State &s, int k);

// What sets the runs apart: the inputs that differ, e.g. "P = 2 атм".
std::vector<QString> curveLabels(const std::vector<PlottedCurve> &curves);

// The inputs of program k as a report lists them.
struct NamedInput {
    QString name;
    QString value;
    QString unit;
};
std::vector<NamedInput> programInputsList(const State &s, int k);

}  // namespace so2
