// Time of one multi-bed optimisation on the program defaults and on the
// slowest valid inputs a random search over the accepted ranges found.

#include <benchmark/benchmark.h>

#include "so2/reactors_double_contact.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"
#include "tests/so2/kinetics_setup.h"

namespace {

using so2::State;
using namespace so2_testing;

struct BenchCase {
    const char *name;
    int program;
    const char *mode;
    void (*run)(State &);
    // slowest-input overrides; catalyst 0 keeps the defaults
    int catalyst = 0;
    float a = 0, b = 0, pressure = 0, adRise = 0;
    int beds = 0;
    float x1Start = 0, t1Start = 0, xFinal = 0, coldT = 0;
};

State prepare(const BenchCase &c)
{
    State s = programDefaults(c.program, QString::fromLatin1(c.mode));
    if (c.catalyst == 0)
        return s;
    useCatalyst(s, c.catalyst);
    useGas(s, c.a, c.b, c.pressure);
    so2::ProgramInputs &in = s.programInputs[c.program];
    in.adRise = c.adRise;
    in.beds = std::int16_t(c.beds);
    in.x1Start = c.x1Start;
    in.t1Start = c.t1Start;
    in.xFinal = c.xFinal;
    in.coldT = c.coldT;
    return s;
}

void runCase(benchmark::State &bench, const BenchCase &c)
{
    const State start = prepare(c);
    for (auto _ : bench) {
        State s = start;
        c.run(s);
        benchmark::DoNotOptimize(s.listLines);
        if (s.runNotice)
            bench.SkipWithError("no design found");
    }
}

const BenchCase cases[] = {
    {"p6_plug_flow/defaults", 6, "IF", so2::ReactorTO},
    {"p6_ideal_mixing/defaults", 6, "FM", so2::ReactorTO_FM},
    {"p7_cold_gas/defaults", 7, "", so2::ReactorCG},
    {"p8_cold_air/defaults", 8, "", so2::ReactorCA},
    {"p9_double_contact/defaults", 9, "", so2::ReactorII_DK},
    {"p6_plug_flow/slowest", 6, "IF", so2::ReactorTO, IK4, 0.0659118816f, 0.10490039f, 1.13735974f, 152.367935f, 6, 0,
     752.140076f, 0.897381842f, 0},
    {"p6_ideal_mixing/slowest", 6, "FM", so2::ReactorTO_FM, SVD, 0.0684530959f, 0.16386731f, 5.31528473f, 202.370804f,
     4, 0, 0, 0.768456876f, 0},
    {"p7_cold_gas/slowest", 7, "", so2::ReactorCG, SVD, 0.0722769648f, 0.169309929f, 4.90002966f, 174.427628f, 6, 0,
     734.08606f, 0.972843826f, 362.840118f},
    {"p8_cold_air/slowest", 8, "", so2::ReactorCA, IK4, 0.107438155f, 0.139127553f, 1.90040159f, 325.407745f, 6, 0,
     766.630493f, 0.460338891f, 595.166077f},
    {"p9_double_contact/slowest", 9, "", so2::ReactorII_DK, Classic, 0.0206665918f, 0.113740295f, 5.03744793f,
     66.9685974f, 3, 0, 0, 0.796724439f, 0},
    // once a hang: rejected moves of bed 1's end used to pile up
    {"p6_plug_flow/former_hang", 6, "IF", so2::ReactorTO, SVD, 0.007f, 0.11f, 1.0f, 20.0f, 2, 0, 670.0f, 0.995f, 0},
};

const bool registered = [] {
    for (const BenchCase &c : cases)
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State &bench) { runCase(bench, c); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
