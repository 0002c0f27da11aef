#include <chrono>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "so2/kinetics.h"
#include "so2/result_lines.h"
#include "so2/reactors_double_contact.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"
#include "tests/so2/kinetics_setup.h"
#include "tests/so2/reactor_designs.h"

using namespace so2;
using namespace so2_testing;

namespace {

double rateOn(State s, const PrintedBed &bed, double x, double t)
{
    s.kinetics.gasSO2 = bed.a;
    s.kinetics.gasO2 = bed.b;
    return rateAt(s.kinetics, x, t);
}

struct ReactorCase {
    const char *name;
    int program;
    const char *mode;
    int catalyst;
    float a, b, adRise;
    int beds;
    float x1Start, t1Start, xFinal, coldT;
    bool reachesTarget;
    double targetTolerance = 0.001;
};

void PrintTo(const ReactorCase &c, std::ostream *os) { *os << c.name; }

State stateFor(const ReactorCase &c)
{
    State s = programDefaults(c.program, flowModeOf(c.mode));
    useCatalyst(s, c.catalyst);
    useGas(s, c.a, c.b);
    useBedInputs(s, c);
    return s;
}

class ReactorInvariants : public ::testing::TestWithParam<ReactorCase> {};

TEST_P(ReactorInvariants, EveryPrintedBedIsPhysical)
{
    const ReactorCase c = GetParam();
    State s = stateFor(c);
    const auto started = std::chrono::steady_clock::now();
    const common::Refusal refusal = runProgram(s);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 2.0);  // sanitised build; the release figures are far lower
    if (!c.reachesTarget && refusal)
        return;  // an honest "no solution" is an allowed outcome here
    ASSERT_FALSE(refusal) << refusal->text.toStdString();
    ASSERT_EQ(so2::listLines(s, c.program).size(), c.beds);

    const std::vector<PrintedBed> beds = printedBeds(s, c.program);
    ASSERT_EQ(int(beds.size()), c.beds);
    for (int i = 0; i < c.beds; ++i) {
        const PrintedBed &bed = beds[i];
        SCOPED_TRACE(testing::Message() << "bed " << i + 1);
        for (double v : {bed.xIn, bed.xOut, bed.tIn, bed.tOut, bed.tau, bed.a, bed.b})
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_GE(bed.xOut, bed.xIn);  // conversion never falls in a bed
        EXPECT_GE(bed.tau, 0.0);
        // The outlet lies on the bed's adiabatic line.
        EXPECT_NEAR(bed.tOut, bed.tIn + bed.rise * (bed.xOut - bed.xIn), 1e-6);
        // No bed passes equilibrium.
        EXPECT_GT(rateOn(s, bed, bed.xOut, bed.tOut), 0.0);
        if (i + 1 < c.beds) {
            const PrintedBed &next = beds[i + 1];
            if (c.program == 7 && i == 0) {
                // Unconverted cold gas: the mixture starts below bed 1's outlet.
                EXPECT_LT(next.xIn, bed.xOut);
                EXPECT_NEAR(next.xIn, s.results.bedRecords7(6, 1) * bed.xOut, 1e-9);
            } else {
                EXPECT_DOUBLE_EQ(next.xIn, bed.xOut);
            }
            EXPECT_LE(next.tIn, bed.tOut);  // an exchanger or injection never heats
            // Equal rates on both sides, the optimality condition of a bed's
            // end: the lab's passes meet it within 0,01 K; the least-cost
            // search stops where its steps gain less than a billionth of the
            // cost, within 5 % of W (a second-order share of the cost).
            const double out = rateOn(s, bed, bed.xOut, bed.tOut);
            const double in = rateOn(s, next, next.xIn, next.tIn);
            EXPECT_NEAR(in / out, 1.0, 0.05);
        }
    }
    if (c.reachesTarget) {
        // The passes end on their step as well as on the 0,0001 target:
        // within a thousandth is what they give on ordinary inputs.
        EXPECT_NEAR(beds.back().xOut, c.xFinal, c.targetTolerance);
    }
}

// Defaults of programs 6 (plug flow), 7, 8 and 9, then more and fewer beds,
// other catalysts, leaner and richer gases.
INSTANTIATE_TEST_SUITE_P(
    ValidInputs, ReactorInvariants,
    ::testing::Values(
        ReactorCase{"p6_defaults", 6, "IF", SVD, 0.075f, 0.11f, 214, 4, 0, 713, 0.97f, 0, true},
        ReactorCase{"p6_two_beds", 6, "IF", SVD, 0.075f, 0.11f, 214, 2, 0, 713, 0.9f, 0, true},
        ReactorCase{"p6_six_beds", 6, "IF", SVD, 0.075f, 0.11f, 214, 6, 0, 713, 0.99f, 0, true},
        ReactorCase{"p6_ik4", 6, "IF", IK4, 0.075f, 0.11f, 214, 4, 0, 700, 0.97f, 0, true},
        ReactorCase{"p6_classic", 6, "IF", Classic, 0.075f, 0.11f, 214, 4, 0, 713, 0.97f, 0, true},
        ReactorCase{"p6_lean", 6, "IF", SVD, 0.04f, 0.17f, 115, 3, 0, 690, 0.97f, 0, true},
        ReactorCase{"p6_rich", 6, "IF", SVD, 0.1f, 0.1f, 285, 5, 0, 720, 0.95f, 0, true},
        ReactorCase{"p6_inlet_conversion", 6, "IF", SVD, 0.075f, 0.11f, 214, 3, 0.3f, 713, 0.97f, 0, true},
        ReactorCase{"p7_defaults", 7, "", SVD, 0.075f, 0.11f, 214, 5, 0, 713, 0.97f, 490, true},
        ReactorCase{"p7_three_beds", 7, "", SVD, 0.075f, 0.11f, 214, 3, 0, 713, 0.95f, 490, true},
        ReactorCase{"p7_six_beds", 7, "", SVD, 0.075f, 0.11f, 214, 6, 0, 713, 0.98f, 490, true},
        ReactorCase{"p7_ik4_cold", 7, "", IK4, 0.075f, 0.11f, 214, 4, 0, 700, 0.97f, 400, true},
        ReactorCase{"p7_lean", 7, "", SVD, 0.05f, 0.15f, 143, 4, 0, 700, 0.97f, 490, true},
        ReactorCase{"p8_defaults", 8, "", IK4, 0.085f, 0.11f, 243, 4, 0, 693, 0.97f, 490, true},
        ReactorCase{"p8_two_beds", 8, "", IK4, 0.085f, 0.11f, 243, 2, 0, 693, 0.9f, 490, true},
        ReactorCase{"p8_six_beds", 8, "", IK4, 0.085f, 0.11f, 243, 6, 0, 693, 0.98f, 490, true},
        ReactorCase{"p8_svd_cold_air", 8, "", SVD, 0.085f, 0.11f, 243, 4, 0, 713, 0.97f, 350, true},
        // The last outlet jumps over Хк as X1к moves: no design of these beds
        // meets Хк (the passes used to end 0,002 above it without a word).
        ReactorCase{"p8_rich", 8, "", IK4, 0.1f, 0.1f, 285, 5, 0, 700, 0.96f, 490, false},
        ReactorCase{"p9_defaults", 9, "", IK4, 0.015f, 0.06f, 43, 2, 0, 0, 0.9f, 0, true},
        ReactorCase{"p9_one_bed", 9, "", IK4, 0.015f, 0.06f, 43, 1, 0, 0, 0.8f, 0, true},
        ReactorCase{"p9_three_beds", 9, "", IK4, 0.015f, 0.06f, 43, 3, 0, 0, 0.95f, 0, true},
        ReactorCase{"p9_svd", 9, "", SVD, 0.015f, 0.06f, 43, 2, 0, 0, 0.9f, 0, true},
        ReactorCase{"p9_near_equilibrium", 9, "", IK4, 0.015f, 0.06f, 43, 2, 0, 0, 0.99f, 0, false},
        ReactorCase{"p9_unreachable", 9, "", IK4, 0.015f, 0.06f, 43, 1, 0, 0, 0.99f, 0, false},
        ReactorCase{"p7_zero_length_bed2", 7, "", SVD, 0.075f, 0.11f, 214, 4, 0, 670, 0.97f, 490, true},
        // More beds than a low target needs: bed 1 cannot end early enough.
        ReactorCase{"p6_many_beds_low_target", 6, "IF", SVD, 0.075f, 0.11f, 214, 6, 0, 713, 0.7f, 0, false},
        ReactorCase{"p8_many_beds_low_target", 8, "", IK4, 0.085f, 0.11f, 243, 6, 0, 693, 0.7f, 490, false},
        // Once a hang: rejected moves of X1к piled up instead of being undone.
        ReactorCase{"p6_former_hang", 6, "IF", SVD, 0.007f, 0.11f, 20, 2, 0, 670, 0.995f, 0, true}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
