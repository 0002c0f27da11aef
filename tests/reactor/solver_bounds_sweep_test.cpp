/*
 * Runs every solver variant on random inputs of the kind a student might type, and checks each
 * printed table row against physical limits. Inputs that checkInputs rejects are skipped, and so
 * are runs the solver refuses. randomInputs fills a default State, and energyBounds derives from
 * it the temperature window the energy balance permits. The parameterized test then parses each
 * row and checks its columns. The limits are: time at least zero, conversion from the feed's up to
 * 1, yield and selectivity ranges for the complex reaction, temperature within the window, and no
 * point past equilibrium for reversible reactions.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "reactor/dispatch.h"
#include "reactor/train.h"
#include "reference_model.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

// One sweep case: the test name plus the four codes that variant() turns into a default State.
struct SweepVariant {
    const char *name;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
};

// The thirteen solvers, with both simple reactions where a solver serves both.
const SweepVariant sweepVariants[] = {
    {"PlugProfileIsothermalSimpleIrreversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
    {"PlugProfileIsothermalSimpleReversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
    {"PlugProfileIsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
    {"PlugProfileThermalSimpleAdiabatic", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR},
    {"PlugProfileThermalSimpleCooled", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR},
    {"PlugProfileThermalSimpleCooledReversible", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay,
     ReactionKind::SREV},
    {"PlugProfileThermalComplexAdiabatic", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP},
    {"PlugProfileThermalComplexCooled", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::COMP},
    {"PlugTimeIsothermalSimple", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
    {"PlugTimeIsothermalSimpleReversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV},
    {"PlugTimeIsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
    {"PlugTimeAdiabaticSimple", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR},
    {"PlugTimeAdiabaticSimpleReversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SREV},
    {"PlugTimeAdiabaticComplex", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP},
    {"TankTimeSimple", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV},
    {"TankOutletSimple", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
    {"TankOutletSimpleReversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
    {"TankOutletComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
    {"TankTimeComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
    {"TankSteadyStatesAdiabatic", FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR},
    {"TankSteadyStatesAdiabaticReversible", FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SREV},
    {"TankSteadyStatesCooled", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV},
};

// Inputs a student may type, wide enough to reach runaway, extinction,
// complete conversion and equilibrium.
void randomInputs(State &s, std::mt19937 &gen)
{
    // The generator is captured by reference, so every draw advances the same stream and the order
    // of the assignments below fixes the inputs.
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    // Log-uniform draws give each decade equal weight; for example, 0.001 to 200 spans about five
    // decades instead of crowding near 200.
    auto logUniform = [&](double a, double b) { return std::exp(uniform(std::log(a), std::log(b))); };
    // Each listed value is equally likely. Listing 0.0 twice, as for inletConv, makes an
    // unconverted feed come up two times in three.
    auto pick = [&](std::initializer_list<double> v) {
        return v.begin()[std::uniform_int_distribution<int>(0, int(v.size()) - 1)(gen)];
    };
    s.inletTemp = uniform(250, 800);
    s.refTemp = uniform(300, 600);
    s.inletConv = pick({0.0, 0.0, uniform(0, 0.6)});
    // The feed's yield stays below 0.9 of its conversion, so the feed never holds more R than A
    // converted; with no conversion it is zero.
    s.inletYield = s.inletConv > 0 ? uniform(0.01, 1.0) * s.inletConv * 0.9 : 0.0;
    s.finalTime = float(logUniform(0.001, 200));
    // Half the time the target is an ordinary conversion; otherwise it is within 1e-6 to 0.05 of
    // complete conversion.
    s.finalConv = float(pick({uniform(0.05, 0.95), 1 - logUniform(1e-6, 0.05)}));
    s.adiabRise1 = uniform(-250, 400);
    s.adiabRise2 = uniform(-250, 400);
    s.heatExchB = logUniform(0.01, 50);
    s.coolantTemp = float(uniform(250, 800));
    s.k1Ref = logUniform(0.001, 30);
    // Zero half the time, so the sweep also covers vanishing second and third rate constants.
    s.k2Ref = pick({0.0, logUniform(0.001, 30)});
    s.k3Ref = pick({0.0, logUniform(0.001, 30)});
    s.actEnergy1 = uniform(0, 150);
    s.actEnergy2 = uniform(0, 150);
    s.actEnergy3 = float(uniform(0, 150));
    s.coefA = pick({0.0, uniform(-1, 2)});
    s.coefB = pick({0.0, uniform(-0.9, 3)});
    s.order1 = pick({0.0, 0.5, 1.0, 1.5, 2.0});
    s.order2 = pick({0.0, 1.0, 2.0});
    s.order3 = float(pick({0.0, 0.5, 1.0, 2.0}));
    s.kpRef = logUniform(0.01, 1000);
    s.heatOfReaction = uniform(-80, 80);
    s.nuB = pick({0.5, 1.0, 2.0});
    s.nuR = pick({1.0, 2.0});
    s.nuS = pick({0.0, 1.0});
    s.conc0A = uniform(0.05, 0.5);
    s.conc0B = float(uniform(0.02, 0.5));
}

// Temperatures the energy balance allows, worked out from the extents of the
// steps (for the reversible reaction the reverse run too).
std::pair<double, double> energyBounds(const State &s)
{
    // An isothermal reactor stays at the feed temperature, so the window collapses to that point.
    if (s.thermalRegime == ThermalRegime::IT)
        return {s.inletTemp, s.inletTemp};
    // The conversion still available after the feed.
    const double span = 1 - s.inletConv;
    // Candidate temperature changes, starting with 0 for no reaction; the window spans their
    // extremes.
    std::vector<double> heat{0.0};
    if (s.reactionKind == ReactionKind::COMP) {
        // The candidates are each step's rise over the remaining conversion and the difference of
        // the rises over the R that can react. For example, with rises 100 and 40, X0 = 0,2 and Y0
        // = 0,1: d3 = -60, and the candidates 0, 80, 32, -54 and 26 give T0 - 54 to T0 + 80.
        const double d3 = s.adiabRise2 - s.adiabRise1;
        heat.insert(heat.end(), {s.adiabRise1 * span, s.adiabRise2 * span, d3 * (s.inletYield + span),
                                 s.adiabRise2 * span + d3 * s.inletYield});
    } else {
        heat.push_back(s.adiabRise1 * span);
        // A reverse run worth a whole unit of conversion covers running back from any feed
        // conversion toward zero.
        if (s.reactionKind == ReactionKind::SREV)
            heat.push_back(-s.adiabRise1);
    }
    const auto [lo, hi] = std::minmax_element(heat.begin(), heat.end());
    // The coolant can pull the tank toward its own temperature, so the window starts at the lower
    // of feed and coolant and ends at the higher. For example, feed 400, coolant 500 and changes
    // from 0 to 60 give 400 to 560.
    if (s.thermalRegime == ThermalRegime::PT)
        return {std::min(s.inletTemp, double(s.coolantTemp)) + *lo, std::max(s.inletTemp, double(s.coolantTemp)) + *hi};
    return {s.inletTemp + *lo, s.inletTemp + *hi};
}

// Keeps a RussianLocaleScope alive for the whole of each test.
class BoundsSweep : public ::testing::TestWithParam<SweepVariant> {
private:
    RussianLocaleScope locale_;
};

TEST_P(BoundsSweep, EveryPrintedRowIsPhysicallyPossible)
{
    const SweepVariant &v = GetParam();
    // Each code gets its own multiplier, so the variants draw different but repeatable input
    // streams.
    std::mt19937 gen(20261213u + unsigned(v.kind) * 7u + unsigned(v.heat) * 31u + unsigned(v.mode) * 101u +
                     unsigned(v.flow) * 211u);
    const bool complex = v.kind == ReactionKind::COMP;
    const bool thermal = v.heat != ThermalRegime::IT;
    int computed = 0;
    // Only runs that pass validation and are not refused count toward computed.
    for (int run = 0; run < 150; ++run) {
        State s = variant(v.flow, v.heat, v.mode, v.kind);
        randomInputs(s, gen);
        if (!checkInputs(s).empty())
            continue;
        if (runSolver(s))
            continue;  // refused with a message: nothing printed
        ++computed;
        const auto [tLow, tHigh] = energyBounds(s);
        // Columns: t and X, plus Y and S for the complex reaction, plus T when not isothermal; for
        // example, complex and cooled gives 5.
        const int columns = 2 + (complex ? 2 : 0) + (thermal ? 1 : 0);
        const QStringList rows = tableRows(s);
        // The stirred tank may find no steady state above the feed's conversion: inlet row only.
        ASSERT_GE(rows.size(), v.flow == FlowRegime::MIX ? 1 : 2) << run;
        for (const QString &row : rows) {
            // Labels every failure with the printed row and its run so it can be reproduced.
            const std::string where = row.toStdString() + " (run " + std::to_string(run) + ")";
            const QList<double> n = rowNumbers(row);
            ASSERT_EQ(n.size(), columns) << where;
            const double x = n[1];
            EXPECT_GE(n[0], 0.0) << where;
            // A cooled reversible tank can settle below its feed conversion when the coolant
            // shifts the equilibrium, so only zero bounds X from below there.
            const bool reverseMayRun = v.kind == ReactionKind::SREV && v.heat == ThermalRegime::PT;
            // The 0.0005 allows for X being printed to three decimals.
            EXPECT_GE(x, (reverseMayRun ? 0.0 : s.inletConv) - 0.0005) << where;
            EXPECT_LE(x, 1.0) << where;
            if (complex) {
                EXPECT_GE(n[2], 0.0) << where;
                // Yield may exceed conversion only by print rounding.
                EXPECT_LE(n[2], x + 0.001) << where;
                // R fed may be used up faster than it forms: then S < 0.
                if (!(s.inletYield > 0)) {
                    EXPECT_GE(n[3], 0.0) << where;
                }
                EXPECT_LE(n[3], 1.0) << where;
            }
            // Isothermal rows print no temperature; the feed temperature stands in for the
            // equilibrium check.
            const double t = thermal ? n.last() : s.inletTemp;
            if (thermal) {
                EXPECT_GT(t, 0.0) << where;
                // The 0.05 allows for temperature being printed to one decimal.
                EXPECT_GE(t, tLow - 0.05) << where;
                EXPECT_LE(t, tHigh + 0.05) << where;
            }
            if (v.kind == ReactionKind::SREV && !reverseMayRun) {
                // The distance is taken at X lowered by its print rounding plus a margin, so a
                // value rounded up does not count as crossing equilibrium.
                EXPECT_GE(reference::equilibriumDistance(s, std::max(0.0, x - 0.0005 - 1e-6), t), 0.0)
                    << "past equilibrium: " << where;
            }
        }
    }
    EXPECT_GT(computed, 10);  // the sweep reached the solvers
}

// Names each instance after its variant's name field.
INSTANTIATE_TEST_SUITE_P(AllVariants, BoundsSweep, ::testing::ValuesIn(sweepVariants),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
