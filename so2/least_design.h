#pragma once

#include <optional>

#include "common/notice.h"
#include "so2/converter_design.h"
#include "so2/plug_flow_layout.h"

namespace so2 {

// The least-cost plug-flow design for the beds of p (or fewer, where a bed
// would convert next to nothing), searched from the lab's design when there
// is one and from designs that reach Хк; contact times accurate. nullopt
// when no design reaches Хк.
std::optional<ConverterDesign> leastPlugFlowDesign(const PlugFlowProblem &p, const ConverterDesign *lab);

// The least-cost design of mixed beds, each at the temperature of its
// largest rate (not below coolestBedInlet), for the beds of program 6.
std::optional<ConverterDesign> leastMixedDesign(const State &s, const ConverterDesign *lab);

// The lab's design where it ends at Хк within 0,0001, has no empty bed,
// keeps its inlets in the catalyst's range and costs within 0,5 % of the
// least; otherwise the least.
// `labCost` is what the lab's beds need by accurate integrals.
std::optional<ConverterDesign> chooseDesign(const std::optional<ConverterDesign> &lab, double labCost,
                                            const std::optional<ConverterDesign> &least, double xFinal);

// Why no design reaches Хк: the largest conversion the beds can approach
// and what would help (a bed more when `moreBedsReach`, a cooler bed-1
// inlet when `coolerInletReaches`).
common::Notice unreachableRefusal(int beds, double reachable, bool moreBedsReach, bool coolerInletReaches);

// A plug-flow program's result: the lab's design (nullopt when its passes
// found none) or the least, stored; or a refusal that says why none exists.
common::Refusal settlePlugFlowDesign(State &s, const PlugFlowProblem &p, const std::optional<ConverterDesign> &lab);
// The same for program 6's mixed beds.
common::Refusal settleMixedDesign(State &s, const std::optional<ConverterDesign> &lab);

// The outlet of the last bed shown lies within this of Хк.
inline constexpr double shownTargetTolerance = 0.0001;

}  // namespace so2
