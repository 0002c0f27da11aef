// Time of one multi-bed optimisation on the program defaults and on the
// slowest valid inputs a random search over the accepted ranges found
// (15 000 runs). A run that ends in a refusal is timed too: it works out
// how far the beds can reach before it refuses.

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
    common::Refusal (*run)(State &);
    // slowest-input overrides; catalyst 0 keeps the defaults
    int catalyst = 0;
    float a = 0, b = 0, pressure = 0, adRise = 0;
    int beds = 0;
    float x1Start = 0, t1Start = 0, xFinal = 0, coldT = 0;
};

State prepare(const BenchCase &c)
{
    State s = programDefaults(c.program, flowModeOf(c.mode));
    if (c.catalyst == 0)
        return s;
    useCatalyst(s, c.catalyst);
    useGas(s, c.a, c.b, c.pressure);
    useBedInputs(s, c);
    return s;
}

void runCase(benchmark::State &bench, const BenchCase &c)
{
    const State start = prepare(c);
    for (auto _ : bench) {
        State s = start;
        const common::Refusal refusal = c.run(s);
        benchmark::DoNotOptimize(s.listRows);
        bench.SetLabel(refusal ? "refused" : "design");
    }
}

const BenchCase cases[] = {
    {"p6_plug_flow/defaults", 6, "IF", so2::heatExchangerConverter},
    {"p6_ideal_mixing/defaults", 6, "FM", so2::mixedBedExchangerConverter},
    {"p7_cold_gas/defaults", 7, "", so2::coldGasConverter},
    {"p8_cold_air/defaults", 8, "", so2::coldAirConverter},
    {"p9_double_contact/defaults", 9, "", so2::secondContactStage},
    {"p6_plug_flow/slowest", 6, "IF", so2::heatExchangerConverter, IK4, 0.0933582336f, 0.0500253886f, 3.26217079f,
     252.006805f, 6, 0, 741.518188f, 0.807464004f, 0},
    {"p6_ideal_mixing/slowest", 6, "FM", so2::mixedBedExchangerConverter, IK4, 0.0673607737f, 0.129852965f, 3.38887358f,
     136.663177f, 4, 0, 0, 0.917685151f, 0},
    {"p7_cold_gas/slowest", 7, "", so2::coldGasConverter, Classic, 0.0443226919f, 0.171502039f, 3.84786272f,
     135.780273f, 2, 0, 708.782776f, 0.389239013f, 552.902893f},
    {"p7_cold_gas/four_beds_hot_inlet", 7, "", so2::coldGasConverter, IK4, 0.075f, 0.11f, 1.0f, 214.0f, 4, 0, 740.0f,
     0.98f, 450.0f},
    {"p8_cold_air/slowest", 8, "", so2::coldAirConverter, IK4, 0.0880623609f, 0.154626653f, 3.86504078f, 208.800217f, 5,
     0.0884396508f, 740.708252f, 0.838759124f, 446.412201f},
    {"p8_cold_air/outlet_jumps", 8, "", so2::coldAirConverter, IK4, 0.1f, 0.1f, 1.0f, 285.0f, 5, 0, 700.0f, 0.96f,
     490.0f},
    {"p9_double_contact/slowest", 9, "", so2::secondContactStage, Classic, 0.0274072587f, 0.202739701f, 4.68521738f,
     82.9590149f, 2, 0, 0, 0.528755486f, 0},
    // once a bed past equilibrium (x = 1)
    {"p6_plug_flow/two_beds_0995", 6, "IF", so2::heatExchangerConverter, IK4, 0.075f, 0.11f, 1.0f, 214.0f, 2, 0, 740.0f,
     0.995f, 0},
    // once a hang: rejected moves of bed 1's end used to pile up
    {"p6_plug_flow/former_hang", 6, "IF", so2::heatExchangerConverter, SVD, 0.007f, 0.11f, 1.0f, 20.0f, 2, 0, 670.0f,
     0.995f, 0},
};

const bool registered = [] {
    for (const BenchCase &c : cases)
        benchmark::RegisterBenchmark(c.name, [&c](benchmark::State &bench) {
            runCase(bench, c);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
