#pragma once

#include <optional>
#include <vector>

#include "so2/converter_design.h"
#include "so2/state.h"

namespace so2 {

// The catalyst's working range: no bed takes its gas cooler than this (far
// below ignition the rate is a few hundredths of its working value), and
// the second contact stage takes it at bed 1 between the temperatures its
// search has always spanned.
inline constexpr double coolestBedInlet = 600.0;    // K
inline constexpr double coolestFirstInlet = 650.0;  // K, program 9
inline constexpr double hottestFirstInlet = 800.0;  // K, program 9

// A plug-flow converter problem of programs 6, 7, 8 and 9: the beds asked,
// what the program fixes and the target.
struct PlugFlowProblem {
    int program = 6;
    RateModel model;  // catalyst and feed
    int beds = 2;
    double x1Start = 0.0;
    double t1Start = 0.0;  // K, bed 1's inlet (not program 9)
    double adRise = 0.0;   // K
    double xFinal = 0.0;
    double coldT = 0.0;  // K, cold gas (7) or cold air (8)
};

PlugFlowProblem plugFlowProblem(const State &s, int program);

// A design of the problem laid out by a point u of the unit box: the ends
// of beds 1..n-1 as shares of the conversion still to go, then each bed's
// inlet choice (its inlet temperature between coolestBedInlet and what the
// gas leaving the bed before allows; in program 7 bed 2's share of the gas
// that passed bed 1). The last bed ends at Хк.
int layoutDimension(const PlugFlowProblem &p);

// The design of u with contact times by a fast fixed-node quadrature
// (accurate = false, for the search) or by the accurate one; nullopt where
// a bed reaches equilibrium or the layout has no meaning.
std::optional<ConverterDesign> layoutDesign(const PlugFlowProblem &p, const std::vector<double> &u, bool accurate);

// What the search minimises: the design's cost of u, +infinity without one.
double layoutCost(const PlugFlowProblem &p, const std::vector<double> &u);

// The point of the box that lays out `design` (beds as many as p.beds).
std::vector<double> layoutOf(const PlugFlowProblem &p, const ConverterDesign &design);

// The largest final conversion these beds can approach (each bed run to
// equilibrium from the coolest inlet allowed): Хк has a design below it.
double largestReachable(const PlugFlowProblem &p);

// A point of the box whose design reaches Хк: every bed goes the same share
// of its way to equilibrium, from inlets `warmth` of the way from the
// coolest allowed to the warmest (bed 2 of the cold-gas converter: `bypass`
// of the way from its least share of bed-1 gas to all of it). nullopt when
// none reaches Хк.
std::optional<std::vector<double>> reachingLayout(const PlugFlowProblem &p, double warmth, double bypass);

// A point of the box whose beds before the last each go `share` of their
// way to equilibrium and whose last bed, from the inlet `warmth` allows,
// ends at Хк: near equilibrium the least design leaves the last bed the
// longest way. nullopt when that last bed cannot reach Хк.
std::optional<std::vector<double>> partialLayout(const PlugFlowProblem &p, double share, double warmth);

}  // namespace so2
