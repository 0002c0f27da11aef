// CPU time of one converter run (programs 6 to 9) over a fixed random set of
// inputs the window accepts: both flow modes, 1 to 6 beds, the four
// catalysts, Хк from low to next to what the beds can reach and beyond it.
// Reported per run: median, 95th percentile and worst, in milliseconds.

#include <algorithm>
#include <ctime>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "so2/dispatch.h"
#include "so2/plug_flow_layout.h"
#include "so2/prechecks.h"
#include "tests/so2/kinetics_setup.h"

namespace {

using so2::FlowMode;
using so2::State;
using namespace so2_testing;

// Target size; each round of the loop adds up to five inputs, one per entry of programs, so the
// set can overshoot before resize trims it.
constexpr int setSize = 400;

std::vector<State> randomSet()
{
    std::vector<State> set;
    // A fixed seed and one generator shared by both lambdas: the same 400 inputs on every run, but
    // any change to the order of draws changes every later input.
    std::mt19937 random(20261215);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Program 6 appears twice, once per flow mode, so it supplies two of every five candidates.
    const std::pair<int, FlowMode> programs[] = {{6, FlowMode::PlugFlow},
                                                 {6, FlowMode::IdealMixing},
                                                 {7, FlowMode::None},
                                                 {8, FlowMode::None},
                                                 {9, FlowMode::None}};
    while (int(set.size()) < setSize) {
        for (const auto &[program, mode] : programs) {
            State s = programDefaults(program, mode);
            const int catalyst = integer(1, 4);
            useCatalyst(s, std::min(catalyst, 3));
            // Catalyst 4 takes catalyst 3's set-up and then random kinetics;
            // computeBoundaryConstants follows so the derived constants match the new kStar, e1
            // and e2.
            if (catalyst == 4) {
                s.catalystNo = 4;
                s.kinetics.kStar = float(uniform(0.8, 2.0));
                s.kinetics.e1 = float(uniform(60.0, 180.0));
                s.kinetics.e2 = float(uniform(40.0, 70.0));
                so2::computeBoundaryConstants(s.kinetics);
            }
            const bool stage = program == 9;
            const float a = float(stage ? uniform(0.005, 0.03) : uniform(0.04, 0.11));
            useGas(s, a, float(stage ? uniform(0.05, 0.15) : uniform(0.08, 0.16)), float(uniform(0.9, 2.0)));
            so2::ProgramInputs &in = s.programInputs[std::size_t(program)];
            in.adRise = float(a * uniform(2600.0, 3000.0));
            const bool mixed = mode == FlowMode::IdealMixing;
            in.beds = std::int16_t(stage ? integer(1, 3) : integer(2, mixed ? 4 : 6));
            // One draw in five starts the first bed at a random conversion below 0.5; the rest
            // start at 0.
            in.x1Start = integer(0, 4) == 0 ? float(uniform(0.0, 0.5)) : 0.0f;
            in.t1Start = float(uniform(670.0, 770.0));
            in.coldT = float(uniform(350.0, 670.0));
            const double reach = mixed ? 0.99 : so2::largestReachable(so2::plugFlowProblem(s, program));
            // The target lies a random share of the way from x1Start to reach, up to 1.02 of it:
            // with x1Start 0 and reach 0.9, a share of 1.02 gives 0.918, past what the beds reach;
            // 0.999 caps it.
            in.xFinal = float(std::min(0.999, in.x1Start + uniform(0.05, 1.02) * (reach - in.x1Start)));
            s.programNo = program;
            // Kept only when the target lies above the start and checkComputable's result tests
            // false.
            if (in.xFinal > in.x1Start && !so2::checkComputable(s))
                set.push_back(s);
        }
    }
    set.resize(setSize);
    return set;
}

// Process CPU time, so time the process spends waiting or descheduled is left out.
double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void RandomConverterRuns(benchmark::State &bench)
{
    const std::vector<State> set = randomSet();
    std::vector<double> times;
    for (auto _ : bench) {
        times.clear();
        for (const State &start : set) {
            State s = start;
            const double before = cpuMilliseconds();
            benchmark::DoNotOptimize(so2::runCalculation(s));
            times.push_back(cpuMilliseconds() - before);
        }
    }
    std::sort(times.begin(), times.end());
    // With 400 times the median is element 200 and the 95th percentile element floor(0.95 × 399) =
    // 379.
    bench.counters["median_ms"] = times[times.size() / 2];
    bench.counters["p95_ms"] = times[std::size_t(0.95 * double(times.size() - 1))];
    bench.counters["worst_ms"] = times.back();
    bench.counters["runs"] = double(times.size());
}

BENCHMARK(RandomConverterRuns)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
