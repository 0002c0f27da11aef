/*
 * Chooses the solver for a reactor state by scanning a fixed table of routes and calling the first
 * route that matches. Each route is keyed by flow regime, heat regime, calculation mode and
 * reaction kind. matches collapses the state's codes into the coarser Heat and Kind keys before
 * comparing.
 */
#include "reactor/dispatch.h"

#include "reactor/solvers_mixing_isothermal.h"
#include "reactor/solvers_mixing_thermal.h"
#include "reactor/solvers_plug_isothermal.h"
#include "reactor/solvers_plug_thermal.h"
#include "reactor/solvers_plug_time.h"

namespace reactor {

namespace {

// Adiabatic and polytropic regimes both map to NonIsothermal, so they share solvers.
enum class Heat { Isothermal, NonIsothermal };
// Any lets one route cover simple and complex reactions alike.
enum class Kind { Simple, Complex, Any };

struct Route {
    FlowRegime flow;
    Heat heat;
    CalcMode mode;
    Kind kind;
    common::Refusal (*solver)(State &);
};

// Tried in order; simple means SIRR or SREV.
constexpr Route routes[] = {
    {FlowRegime::DIS, Heat::Isothermal, CalcMode::XTay, Kind::Simple, plugFlowProfileIsothermalSimple},
    {FlowRegime::DIS, Heat::Isothermal, CalcMode::XTay, Kind::Complex, plugFlowProfileIsothermalComplex},
    {FlowRegime::DIS, Heat::NonIsothermal, CalcMode::XTay, Kind::Simple, plugFlowProfileThermalSimple},
    {FlowRegime::DIS, Heat::NonIsothermal, CalcMode::XTay, Kind::Complex, plugFlowProfileThermalComplex},
    {FlowRegime::DIS, Heat::Isothermal, CalcMode::TayX, Kind::Simple, plugFlowTimeIsothermalSimple},
    {FlowRegime::DIS, Heat::Isothermal, CalcMode::TayX, Kind::Complex, plugFlowTimeIsothermalComplex},
    {FlowRegime::DIS, Heat::NonIsothermal, CalcMode::TayX, Kind::Simple, plugFlowTimeAdiabaticSimple},
    {FlowRegime::DIS, Heat::NonIsothermal, CalcMode::TayX, Kind::Complex, plugFlowTimeAdiabaticComplex},
    {FlowRegime::MIX, Heat::Isothermal, CalcMode::TayX, Kind::Simple, stirredTankTimeIsothermalSimple},
    {FlowRegime::MIX, Heat::Isothermal, CalcMode::XTay, Kind::Simple, stirredTankOutletIsothermalSimple},
    {FlowRegime::MIX, Heat::Isothermal, CalcMode::XTay, Kind::Complex, stirredTankOutletIsothermalComplex},
    {FlowRegime::MIX, Heat::Isothermal, CalcMode::TayX, Kind::Complex, stirredTankTimeIsothermalComplex},
    {FlowRegime::MIX, Heat::NonIsothermal, CalcMode::XTay, Kind::Any, stirredTankSteadyStatesThermal},
};

bool matches(const Route &route, const State &s)
{
    const Heat heat = s.thermalRegime == ThermalRegime::IT ? Heat::Isothermal : Heat::NonIsothermal;
    // SIRR and SREV both count as Simple; only COMP is Complex.
    const Kind kind = s.reactionKind == ReactionKind::COMP ? Kind::Complex : Kind::Simple;
    return route.flow == s.flowRegime && route.heat == heat && route.mode == s.calcMode &&
           (route.kind == Kind::Any || route.kind == kind);
}

}  // namespace

common::Refusal runSolver(State &s)
{
    // The only Any route, the non-isothermal stirred tank in XTay mode, overlaps no other entry,
    // so no two routes match the same state.
    for (const Route &route : routes)
        if (matches(route, s))
            return route.solver(s);
    // This is reached when no route fits, for example a non-isothermal stirred tank in TayX mode.
    // No solver runs, and s is left untouched.
    return std::nullopt;
}

}  // namespace reactor
