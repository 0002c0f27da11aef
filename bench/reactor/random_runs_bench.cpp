// The time of one run over random inputs of every solver, as the sweep
// against the accurate reference draws them: the median, the 95th percentile
// and the worst run, and the inputs of the slowest runs.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "random_inputs.h"
#include "reactor/dispatch.h"
#include "reactor/train.h"

namespace {

using namespace reactor;

// One solver configuration: the four selectors copied into every drawn State, and the name that
// begins each run's label in the slow-run report.
struct Variant {
    const char *name;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
};

// Twenty-four configurations; each contributes up to runsPerVariant accepted inputs, so a full set
// holds 2400 runs.
constexpr Variant variants[] = {
    {"PlugProfileIsothermalIrreversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
    {"PlugProfileIsothermalReversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
    {"PlugProfileIsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
    {"PlugProfileAdiabaticIrreversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR},
    {"PlugProfileCooledIrreversible", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR},
    {"PlugProfileCooledReversible", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV},
    {"PlugProfileAdiabaticComplex", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP},
    {"PlugProfileCooledComplex", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::COMP},
    {"PlugTimeIsothermalIrreversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
    {"PlugTimeIsothermalReversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV},
    {"PlugTimeIsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
    {"PlugTimeAdiabaticIrreversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR},
    {"PlugTimeAdiabaticReversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SREV},
    {"PlugTimeAdiabaticComplex", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP},
    {"TankTimeIrreversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
    {"TankTimeReversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV},
    {"TankOutletIrreversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
    {"TankOutletReversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
    {"TankOutletComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
    {"TankTimeComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
    {"TankStatesAdiabatic", FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR},
    {"TankStatesCooled", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR},
    {"TankStatesAdiabaticReversible", FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SREV},
    {"TankStatesCooledReversible", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV},
};

// Caps the accepted inputs per variant and sets the draw limit at 40 times as many (4000), so a
// variant whose draws keep failing checkInputs ends with fewer than 100.
constexpr int runsPerVariant = 100;

// The fastest of the three timings of one input, in ms, with the label that is printed if the run
// is among the slowest.
struct TimedRun {
    double ms;
    std::string what;
};

// The inputs of every variant, drawn once (the same seeds as the sweep).
std::vector<std::pair<std::string, State>> randomSet()
{
    std::vector<std::pair<std::string, State>> set;
    // Used in turn by attempt % 4 (attempt 0 Ordinary, 1 Runaway, 2 NearEquilibrium, 3 Stiff, 4
    // Ordinary again); rejected draws still advance the turn, so accepted inputs need not split
    // evenly among the regions.
    const reactor_test::Region regions[] = {reactor_test::Region::Ordinary, reactor_test::Region::Runaway,
                                            reactor_test::Region::NearEquilibrium, reactor_test::Region::Stiff};
    for (const Variant &v : variants) {
        // The seed depends only on the variant's four selectors, so each variant draws its own
        // stream and the same inputs come back on every run.
        std::mt19937 gen(20261214u + unsigned(v.kind) * 7u + unsigned(v.heat) * 31u + unsigned(v.mode) * 101u +
                         unsigned(v.flow) * 211u);
        int runs = 0;
        for (int attempt = 0; runs < runsPerVariant && attempt < 40 * runsPerVariant; ++attempt) {
            State s;
            s.flowRegime = v.flow;
            s.thermalRegime = v.heat;
            s.calcMode = v.mode;
            s.reactionKind = v.kind;
            reactor_test::randomInputs(s, gen, regions[attempt % 4]);
            // Any message from checkInputs rejects the draw, which still uses up one attempt.
            if (!checkInputs(s).empty())
                continue;
            ++runs;
            // Accepted runs are numbered from 1 within a variant, e.g. "TankTimeReversible 3: "
            // followed by the description of the inputs.
            set.emplace_back(std::string(v.name) + " " + std::to_string(runs) + ": " + reactor_test::describe(s), s);
        }
    }
    return set;
}

// Each run timed alone (the fastest of three, against the noise of a shared
// machine); the counters hold the median, 95th percentile and worst in ms.
void RandomRuns(benchmark::State &bench)
{
    const auto set = randomSet();
    std::vector<TimedRun> timed;
    for (auto _ : bench) {
        // Cleared on each pass, so the counters describe the last pass only.
        timed.clear();
        for (const auto &[name, input] : set) {
            // Larger than any real timing, so the first repeat always becomes the best.
            double best = 1e300;
            for (int repeat = 0; repeat < 3; ++repeat) {
                // A fresh copy for every repeat, so all three start from the same drawn input.
                State s = input;
                const auto start = std::chrono::steady_clock::now();
                const common::Refusal refusal = runSolver(s);
                benchmark::DoNotOptimize(refusal);
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                best = std::min(best, took.count());
            }
            timed.push_back({best, name});
        }
    }
    std::sort(timed.begin(), timed.end(), [](const TimedRun &a, const TimedRun &b) { return a.ms < b.ms; });
    // Index floor(share × (n − 1)) into the ascending times: with 2400 runs the median is element
    // 1199 and the 95th percentile element floor(0.95 × 2399) = 2279.
    const auto at = [&](double share) { return timed[std::size_t(share * double(timed.size() - 1))].ms; };
    bench.counters["runs"] = double(timed.size());
    bench.counters["median_ms"] = at(0.5);
    bench.counters["p95_ms"] = at(0.95);
    bench.counters["worst_ms"] = timed.back().ms;
    // Starts at n − min(5, n): prints the five slowest runs, or every run when there are fewer
    // than five.
    for (std::size_t i = timed.size() - std::min<std::size_t>(5, timed.size()); i < timed.size(); ++i)
        std::fprintf(stderr, "slow: %.2f ms %s\n", timed[i].ms, timed[i].what.c_str());
}

// One iteration: a pass already times every input three times, and the counters and the report
// come from a single pass.
BENCHMARK(RandomRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
