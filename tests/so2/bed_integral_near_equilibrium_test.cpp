// Contact times of beds that end next to equilibrium, where 1/W grows like
// 1 / (xe - x): the tests' integral and the programs' one against the
// logarithmic growth that this singularity forces.

#include <cmath>

#include <gtest/gtest.h>

#include "so2/reactors_procedures.h"
#include "tests/so2/design_reference.h"
#include "tests/so2/kinetics_setup.h"

using namespace so2;
using namespace so2_testing;

namespace {

struct NearEquilibriumBed {
    const char *name;
    int catalyst;
    float a, b;
    double t0, rise, x0;
};

class BedNearEquilibrium : public testing::TestWithParam<NearEquilibriumBed> {};

// Closer to equilibrium by a factor of ten, a bed grows by ln 10 times
// (xe - x) / W at its end: the integral must follow the singularity, not
// stop short of it.
TEST_P(BedNearEquilibrium, ContactTimeFollowsTheLogarithmicGrowth)
{
    const NearEquilibriumBed &c = GetParam();
    State s = programDefaults(6, FlowMode::PlugFlow);
    useCatalyst(s, c.catalyst);
    useGas(s, c.a, c.b);
    const Gas gas{s.kinetics.feedSO2, s.kinetics.feedO2};
    double w = 0.0;
    ASSERT_TRUE(reacts(s, gas, c.x0, c.t0, w));
    const double xe = equilibriumAlong(s, gas, c.x0, c.x0, c.t0, c.rise);
    const double span = xe - c.x0;
    RateModel model = s.kinetics;
    const AdiabaticLine line{c.x0, c.t0, c.rise};
    for (double gap : {1e-5, 1e-6, 1e-7}) {
        SCOPED_TRACE(testing::Message() << "ends " << gap << " of the way short of equilibrium");
        const double nearer = xe - gap * span / 10.0;
        const double farther = xe - gap * span;
        const double tauNearer = referenceTau(s, gas, c.x0, nearer, c.t0, c.rise);
        const double tauFarther = referenceTau(s, gas, c.x0, farther, c.t0, c.rise);
        ASSERT_TRUE(reacts(s, gas, nearer, c.t0 + c.rise * (nearer - c.x0), w));
        const double slope = (xe - nearer) / w;
        EXPECT_NEAR(tauNearer - tauFarther, std::log(10.0) * slope, 0.02 * std::log(10.0) * slope);
        // The programs' integral shows the same contact time.
        model.gasSO2 = gas.a;
        model.gasO2 = gas.b;
        const std::optional<double> shown = accurateContactTime(model, line, c.x0, nearer);
        ASSERT_TRUE(shown.has_value());
        EXPECT_NEAR(*shown, tauNearer, 1e-4 * tauNearer);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BedNearEquilibrium,
                         testing::Values(NearEquilibriumBed{"svd_first_bed", 1, 0.075f, 0.11f, 713.0, 214.0, 0.0},
                                         NearEquilibriumBed{"second_stage_cool_inlet", 1, 0.02f, 0.1f, 650.0, 56.0,
                                                            0.0},
                                         NearEquilibriumBed{"late_bed", 2, 0.09f, 0.12f, 640.0, 250.0, 0.9},
                                         NearEquilibriumBed{"catalyst_3", 3, 0.06f, 0.1f, 690.0, 160.0, 0.5}),
                         [](const auto &param) { return std::string(param.param.name); });

}  // namespace
