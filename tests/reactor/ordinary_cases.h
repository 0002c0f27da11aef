/*
 * Builds the ordinary solver test cases: each pairs a variant (flow regime, thermal regime,
 * calculation mode, reaction kind) with a function that adjusts the state built for it.
 * ordinaryCases crosses nine regime and mode combinations with three reaction kinds and leaves
 * three pairs out, which gives 24 cases. It then appends 17 named variations, 41 in all.
 * ordinaryState builds the variant's defaults through variant() and then applies the change, so a
 * change only needs to set the fields that differ from those defaults.
 */
#pragma once

#include <functional>
#include <vector>

#include "solver_test_setup.h"

namespace reactor_test {

// Defaults and ordinary variations of every variant: inputs on which the
// fixed-step schemes are accurate, so that their digits are what a student
// compares with a hand calculation.
struct OrdinaryCase {
    // Crossed cases reuse the variant's name for all of its reaction kinds, so a name alone does
    // not identify a case.
    const char *name;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
    // Applied to the state after variant() has set its defaults. It is an empty function when the
    // defaults are used unchanged.
    std::function<void(State &)> change;
};

inline std::vector<OrdinaryCase> ordinaryCases()
{
    using F = FlowRegime;
    using H = ThermalRegime;
    using M = CalcMode;
    using R = ReactionKind;
    // The change used when a case keeps the variant's defaults.
    auto none = [](State &) {};
    std::vector<OrdinaryCase> cases;
    // The nine flow, thermal and mode combinations that are crossed with each reaction kind below.
    const struct {
        const char *name;
        F flow;
        H heat;
        M mode;
    } variants[] = {
        {"PlugIsoTime", F::DIS, H::IT, M::XTay},      {"PlugAdTime", F::DIS, H::AD, M::XTay},
        {"PlugPtTime", F::DIS, H::PT, M::XTay},       {"PlugIsoConversion", F::DIS, H::IT, M::TayX},
        {"PlugAdConversion", F::DIS, H::AD, M::TayX}, {"MixIsoTime", F::MIX, H::IT, M::XTay},
        {"MixIsoConversion", F::MIX, H::IT, M::TayX}, {"MixAdTime", F::MIX, H::AD, M::XTay},
        {"MixPtTime", F::MIX, H::PT, M::XTay},
    };
    for (const auto &v : variants) {
        for (R kind : {R::SIRR, R::SREV, R::COMP}) {
            // This drops the complex reaction for MixAdTime and MixPtTime, two pairs.
            if (v.flow == F::MIX && v.heat != H::IT && kind == R::COMP)
                continue;  // no such variant
            // This drops PlugPtTime with the reversible reaction, one pair.
            if (kind == R::SREV && v.heat == H::PT && v.flow == F::DIS)
                continue;                              // the coolant heats the gas past equilibrium: not ordinary
            if (kind == R::SREV && v.mode == M::TayX)  // 0,8 lies beyond the equilibrium 0,5
                cases.push_back({v.name, v.flow, v.heat, v.mode, kind, [](State &s) { s.finalConv = 0.4f; }});
            else
                cases.push_back({v.name, v.flow, v.heat, v.mode, kind, none});
        }
    }
    // Ordinary variations.
    cases.push_back({"HotterFeed", F::DIS, H::IT, M::XTay, R::SIRR, [](State &s) { s.inletTemp = 430; }});
    // Also raises finalTime to 3, a longer time than the default.
    cases.push_back({"SecondOrder", F::DIS, H::IT, M::XTay, R::SIRR, [](State &s) {
                         s.order1 = 2;
                         s.finalTime = 3;
                     }});
    cases.push_back({"WithB", F::DIS, H::IT, M::XTay, R::SIRR, [](State &s) {
                         s.coefA = 0.5;
                         s.order2 = 1;
                     }});
    cases.push_back({"Inhibited", F::DIS, H::AD, M::XTay, R::SIRR, [](State &s) { s.coefB = 2; }});
    cases.push_back({"Cooler", F::DIS, H::PT, M::XTay, R::SIRR, [](State &s) {
                         s.coolantTemp = 450;
                         s.heatExchB = 1;
                     }});
    cases.push_back({"MildAdiabatic", F::DIS, H::AD, M::XTay, R::SIRR, [](State &s) {
                         s.adiabRise1 = 80;
                         s.finalTime = 2;
                     }});
    cases.push_back({"ReversibleLonger", F::DIS, H::IT, M::XTay, R::SREV, [](State &s) { s.finalTime = 3; }});
    cases.push_back({"ComplexFeedWithR", F::DIS, H::IT, M::XTay, R::COMP, [](State &s) {
                         s.inletConv = 0.2;
                         s.inletYield = 0.1;
                     }});
    cases.push_back({"ComplexSlowStep3", F::DIS, H::AD, M::XTay, R::COMP, [](State &s) {
                         s.k3Ref = 0.3;
                         s.finalTime = 2;
                     }});
    cases.push_back({"ComplexCooled", F::DIS, H::PT, M::XTay, R::COMP, [](State &s) { s.finalTime = 0.5; }});
    cases.push_back({"HalfConversion", F::DIS, H::IT, M::TayX, R::SIRR, [](State &s) { s.finalConv = 0.5; }});
    cases.push_back({"FromFeedConversion", F::DIS, H::IT, M::TayX, R::SIRR, [](State &s) {
                         s.inletConv = 0.3;
                         s.finalConv = 0.9f;
                     }});
    cases.push_back({"AdiabaticTo06", F::DIS, H::AD, M::TayX, R::SIRR, [](State &s) { s.finalConv = 0.6f; }});
    cases.push_back({"ComplexTo07", F::DIS, H::IT, M::TayX, R::COMP, [](State &s) { s.finalConv = 0.7f; }});
    cases.push_back({"MixLonger", F::MIX, H::IT, M::XTay, R::SIRR, [](State &s) { s.finalTime = 4; }});
    cases.push_back({"MixComplexLonger", F::MIX, H::IT, M::XTay, R::COMP, [](State &s) { s.finalTime = 2; }});
    cases.push_back({"MixThreeStates", F::MIX, H::AD, M::XTay, R::SIRR, [](State &s) {
                         s.actEnergy1 = 80;
                         s.k1Ref = 0.001;
                         s.adiabRise1 = 200;
                         s.finalTime = 10;
                     }});
    return cases;
}

// Built fresh on each call, so a change never alters another case's state.
inline State ordinaryState(const OrdinaryCase &c)
{
    State s = variant(c.flow, c.heat, c.mode, c.kind);
    // The change runs after the defaults, so it overrides them.
    c.change(s);
    return s;
}

}  // namespace reactor_test
