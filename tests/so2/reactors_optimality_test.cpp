// Every converter design a run shows is physical, accurate and optimal, or
// the run refuses with a reason: checked against the independent reference
// of design_reference.h on a table of cases, and for soundness on a sweep of
// grid and random inputs that the input checks accept.

#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "so2/prechecks.h"
#include "so2/result_lines.h"
#include "tests/so2/kinetics_setup.h"
#include "tests/so2/least_tau.h"
#include "tests/so2/reactor_designs.h"

using namespace so2;
using namespace so2_testing;

namespace {

const QString refusalText = QStringLiteral("Решение не найдено: измените исходные данные");

struct Inputs {
    int program;
    const char *mode;
    int catalyst;
    float a, b, pressure, adRise;
    int beds;
    float x1Start, t1Start, xFinal, coldT;
};

State stateFor(const Inputs &c)
{
    State s = programDefaults(c.program, flowModeOf(c.mode));
    useCatalyst(s, c.catalyst);
    useGas(s, c.a, c.b, c.pressure);
    useBedInputs(s, c);
    return s;
}

std::string describe(const Inputs &c)
{
    std::ostringstream os;
    os << "program " << c.program << c.mode << " cat " << c.catalyst << " a " << c.a << " b " << c.b << " P "
       << c.pressure << " Tad " << c.adRise << " beds " << c.beds << " X1n " << c.x1Start << " T1n " << c.t1Start
       << " Xk " << c.xFinal << " Tcold " << c.coldT;
    return os.str();
}

// Points 1 to 3 of a design shown, short of its optimality: no bed reaches
// equilibrium, every contact time within 0,5 % of its integral, the last
// outlet within 0,001 of Хк, the beds joined by their mixing balances.
void expectSoundDesign(State s, const Inputs &c)
{
    const ProgramInputs &in = s.programInputs[c.program];
    const std::vector<PrintedBed> beds = printedBeds(s, c.program);
    // Fewer beds than asked where the others are not needed, with a line
    // under the table that says so.
    ASSERT_GE(int(beds.size()), 1);
    ASSERT_LE(int(beds.size()), c.beds);
    const bool fewer = int(beds.size()) < c.beds;
    ASSERT_EQ(so2::listLines(s, c.program).size(),
              int(beds.size()) + (c.program == 6 && QLatin1String(c.mode) == "FM" ? 1 : 0) + (fewer ? 1 : 0));
    const bool mixed = c.program == 6 && flowModeOf(c.mode) == FlowMode::IdealMixing;
    const int shown = int(beds.size());
    for (int i = 0; i < shown; ++i) {
        const PrintedBed &bed = beds[std::size_t(i)];
        SCOPED_TRACE(testing::Message() << "bed " << i + 1);
        for (double v : {bed.xIn, bed.xOut, bed.tIn, bed.tOut, bed.tau, bed.a, bed.b})
            ASSERT_TRUE(std::isfinite(v));
        EXPECT_GE(bed.xOut, bed.xIn);
        double w = 0.0;
        EXPECT_TRUE(reacts(s, {bed.a, bed.b}, bed.xOut, bed.tOut, w)) << "outlet at or past equilibrium";
        if (mixed) {
            EXPECT_NEAR(bed.tau, (bed.xOut - bed.xIn) / w, 1e-9 * bed.tau);
        } else {
            EXPECT_NEAR(bed.tOut, bed.tIn + bed.rise * (bed.xOut - bed.xIn), 1e-6);
            const double exact = referenceTau(s, {bed.a, bed.b}, bed.xIn, bed.xOut, bed.tIn, bed.rise);
            EXPECT_NEAR(bed.tau, exact, 0.005 * exact) << "contact time off its integral";
        }
        if (i + 1 < shown && !mixed) {
            const PrintedBed &next = beds[std::size_t(i + 1)];
            if (c.program == 7 && i == 0) {
                const double share = bed.share;
                EXPECT_NEAR(next.xIn, share * bed.xOut + (1.0 - share) * in.x1Start, 1e-9);
                EXPECT_NEAR(next.tIn, share * bed.tOut + (1.0 - share) * in.coldT, 1e-6);
            } else {
                EXPECT_DOUBLE_EQ(next.xIn, bed.xOut);
            }
            EXPECT_LE(next.tIn, bed.tOut);
        }
    }
    EXPECT_NEAR(beds.back().xOut, in.xFinal, 0.0001);
}

enum class Outcome { Design, Refusal, Either };

struct DesignCase {
    const char *name;
    Inputs inputs;
    Outcome expected;
};

void PrintTo(const DesignCase &c, std::ostream *os) { *os << c.name; }

class DesignOptimality : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DesignOptimality, DesignIsSoundAndLeastOrRefused)
{
    const DesignCase &c = GetParam();
    State s = stateFor(c.inputs);
    ASSERT_FALSE(checkComputable(s));
    if (const common::Refusal refusal = runProgram(s)) {
        EXPECT_NE(c.expected, Outcome::Design) << refusal->text.toStdString();
        const QStringList lines = refusal->text.split(u'\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], refusalText);
        EXPECT_FALSE(lines[1].isEmpty());
        EXPECT_EQ(refusal->title, QStringLiteral("Оптимизация"));
        return;
    }
    EXPECT_NE(c.expected, Outcome::Refusal);
    expectSoundDesign(s, c.inputs);
    if (c.inputs.beds > 4)
        return;
    const std::vector<PrintedBed> beds = printedBeds(s, c.inputs.program);
    const double shown = totalTau(beds);
    const double least = leastTotalTau(s, c.inputs.program, beds, beds.back().xOut);
    // Ideal mixing steps its beds by 0,0005 in x: about 5 % on the defaults.
    const bool mixed = c.inputs.program == 6 && flowModeOf(c.inputs.mode) == FlowMode::IdealMixing;
    EXPECT_LE(shown, least * (1.0 + (mixed ? 0.06 : 0.01))) << "shown " << shown << " s, least " << least << " s";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DesignOptimality,
    ::testing::Values(
        // defaults
        DesignCase{
            "p6_plug_flow_defaults", {6, "IF", SVD, 0.075f, 0.11f, 1, 214, 4, 0, 713, 0.97f, 0}, Outcome::Design},
        DesignCase{"p6_mixing_defaults", {6, "FM", SVD, 0.075f, 0.11f, 1, 214, 4, 0, 0, 0.97f, 0}, Outcome::Design},
        DesignCase{
            "p7_defaults_four_beds", {7, "", SVD, 0.075f, 0.11f, 1, 214, 4, 0, 713, 0.97f, 490}, Outcome::Design},
        DesignCase{"p7_defaults", {7, "", SVD, 0.075f, 0.11f, 1, 214, 5, 0, 713, 0.97f, 490}, Outcome::Design},
        DesignCase{"p8_defaults", {8, "", IK4, 0.085f, 0.11f, 1, 243, 4, 0, 693, 0.97f, 490}, Outcome::Design},
        DesignCase{"p9_defaults", {9, "", IK4, 0.015f, 0.06f, 1, 43, 2, 0, 0, 0.9f, 0}, Outcome::Design},
        // a bed that used to run past equilibrium (x = 1)
        DesignCase{
            "p6_ik4_two_beds_0995", {6, "IF", IK4, 0.075f, 0.11f, 1, 214, 2, 0, 740, 0.995f, 0}, Outcome::Either},
        // bed 1 pushed to equilibrium: Simpson's rule far off, bed 2 below ignition
        DesignCase{"p7_two_beds_095", {7, "", SVD, 0.075f, 0.11f, 1, 214, 2, 0, 713, 0.95f, 490}, Outcome::Either},
        // realistic inputs on which the outlet of bed 2 jumps as X1к moves
        DesignCase{
            "p7_three_beds_warm_gas", {7, "", SVD, 0.075f, 0.11f, 1, 214, 3, 0, 720, 0.96f, 500}, Outcome::Design},
        DesignCase{
            "p7_four_beds_hot_inlet", {7, "", IK4, 0.075f, 0.11f, 1, 214, 4, 0, 740, 0.98f, 450}, Outcome::Design},
        DesignCase{"p8_three_beds", {8, "", IK4, 0.085f, 0.11f, 1, 243, 3, 0, 720, 0.97f, 500}, Outcome::Design},
        DesignCase{"p8_four_beds_svd", {8, "", SVD, 0.085f, 0.11f, 1, 243, 4, 0, 740, 0.98f, 550}, Outcome::Design},
        // more beds than Хк needs: plug flow used to overshoot Хк; with the
        // short beds ended finely six beds can meet Хк
        DesignCase{
            "p6_six_beds_low_target", {6, "IF", SVD, 0.075f, 0.11f, 1, 214, 6, 0, 713, 0.7f, 0}, Outcome::Either},
        DesignCase{"p6_four_beds_090", {6, "IF", SVD, 0.075f, 0.11f, 1, 214, 4, 0, 713, 0.9f, 0}, Outcome::Either},
        // next to equilibrium: program 9 once stopped at 0,987 without a word
        // (at 0,998 the least design needs inlets below the 600 K the
        // programs keep, which this reference allows)
        DesignCase{"p9_near_equilibrium_0995", {9, "", IK4, 0.015f, 0.06f, 1, 43, 2, 0, 0, 0.995f, 0}, Outcome::Either},
        DesignCase{"p9_three_beds", {9, "", IK4, 0.015f, 0.06f, 1, 43, 3, 0, 0, 0.95f, 0}, Outcome::Design},
        // ideal mixing near equilibrium: the difference of 1/W reached past it
        DesignCase{
            "p6_mixing_two_beds_0998", {6, "FM", SVD, 0.075f, 0.11f, 1, 214, 2, 0, 0, 0.998f, 0}, Outcome::Either},
        DesignCase{"p6_mixing_three_beds", {6, "FM", IK4, 0.07f, 0.11f, 1, 200, 3, 0, 0, 0.95f, 0}, Outcome::Design},
        // the bypass of program 7 carries the inlet conversion Х1н
        DesignCase{
            "p7_inlet_conversion", {7, "", SVD, 0.075f, 0.11f, 1, 214, 2, 0.3f, 713, 0.95f, 490}, Outcome::Design},
        DesignCase{"p7_inlet_conversion_three_beds",
                   {7, "", SVD, 0.075f, 0.11f, 1, 214, 3, 0.3f, 713, 0.97f, 490},
                   Outcome::Design},
        DesignCase{"p7_inlet_conversion_defaults",
                   {7, "", SVD, 0.075f, 0.11f, 1, 214, 5, 0.6f, 713, 0.97f, 490},
                   Outcome::Either},
        // bed 2 starts cold, far below the optimum: the criterion is steep
        // (with Х1н 0,02 two beds whose inlets stay above 600 K may fall short of Хк)
        // there and hundredths of (1 - Xн) missed the end of the bed
        DesignCase{"p7_cold_bed_two_inlet_002",
                   {7, "", SVD, 0.075f, 0.11f, 1, 214, 2, 0.02f, 713, 0.95f, 490},
                   Outcome::Either},
        DesignCase{
            "p7_cold_bed_two_inlet_01", {7, "", SVD, 0.075f, 0.11f, 1, 214, 2, 0.1f, 713, 0.95f, 490}, Outcome::Design},
        DesignCase{"p7_cold_bed_two_cold_gas_400",
                   {7, "", SVD, 0.075f, 0.11f, 1, 214, 2, 0.05f, 713, 0.95f, 400},
                   Outcome::Design},
        DesignCase{"p6_two_beds", {6, "IF", SVD, 0.075f, 0.11f, 1, 214, 2, 0, 713, 0.9f, 0}, Outcome::Design},
        DesignCase{
            "p6_three_beds_classic", {6, "IF", Classic, 0.075f, 0.11f, 1, 214, 3, 0, 713, 0.97f, 0}, Outcome::Design}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// ---- a sweep over inputs the checks accept ----

std::vector<Inputs> sweepInputs()
{
    std::vector<Inputs> cases;
    // A grid over catalysts, beds and targets on the program's gas ...
    for (int catalyst : {SVD, IK4, Classic})
        for (float xFinal : {0.9f, 0.97f, 0.99f})
            for (float t1 : {680.0f, 740.0f}) {
                cases.push_back({6, "IF", catalyst, 0.075f, 0.11f, 1, 214, catalyst + 1, 0, t1, xFinal, 0});
                cases.push_back({6, "FM", catalyst, 0.075f, 0.11f, 1, 214, catalyst + 1, 0, 0, xFinal, 0});
                cases.push_back({7, "", catalyst, 0.075f, 0.11f, 1, 214, catalyst + 2, 0, t1, xFinal, 450});
                cases.push_back({8, "", catalyst, 0.085f, 0.11f, 1, 243, catalyst + 2, 0, t1, xFinal, 500});
                cases.push_back({9, "", catalyst, 0.015f, 0.06f, 1, 43, catalyst, 0, 0, xFinal - 0.02f, 0});
            }
    // ... and random gases, pressures, rises, inlets and targets.
    std::mt19937 random(20261213);
    auto uniform = [&](double lo, double hi) { return float(std::uniform_real_distribution<double>(lo, hi)(random)); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const std::pair<int, const char *> programs[] = {{6, "IF"}, {6, "FM"}, {7, ""}, {8, ""}, {9, ""}};
    for (int k = 0; k < 24; ++k)
        for (const auto &[program, mode] : programs) {
            Inputs c{program,
                     mode,
                     integer(1, 3),
                     uniform(0.02, 0.11),
                     uniform(0.06, 0.2),
                     uniform(0.8, 3.0),
                     0,
                     2,
                     0,
                     uniform(670, 770),
                     0,
                     uniform(350, 670)};
            c.adRise = c.a * uniform(2600, 3000);  // about 28 K per percent of SO2
            const bool mixing = program == 6 && flowModeOf(mode) == FlowMode::IdealMixing;
            c.beds = program == 9 ? integer(1, 3) : integer(2, mixing ? 4 : 6);
            c.x1Start = integer(0, 3) == 0 ? uniform(0.0, 0.6) : 0.0f;
            c.xFinal = uniform(std::max(0.5, double(c.x1Start) + 0.05), 0.995);
            if (program == 9) {
                c.a = uniform(0.005, 0.03);
                c.adRise = c.a * uniform(2600, 3000);
            }
            cases.push_back(c);
        }
    return cases;
}

TEST(DesignSweep, EveryDesignShownIsSoundOrRefusedWithAReason)
{
    int designs = 0;
    int refusals = 0;
    for (const Inputs &c : sweepInputs()) {
        State s = stateFor(c);
        if (checkComputable(s))
            continue;  // not a run the window would start
        SCOPED_TRACE(describe(c));
        if (const common::Refusal refusal = runProgram(s)) {
            const QStringList lines = refusal->text.split(u'\n');
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines[0], refusalText);
            ++refusals;
            continue;
        }
        ++designs;
        expectSoundDesign(s, c);
    }
    RecordProperty("designs", designs);
    RecordProperty("refusals", refusals);
    EXPECT_GT(designs, refusals);  // the sweep mostly checks designs, not refusals
}

}  // namespace
