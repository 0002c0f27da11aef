/*
 * Two suites test the solvers through runSolver. HostileInputs runs each of the thirteen variants
 * on each of the fifteen extreme input sets, bypassing checkInputs. Every number the run leaves
 * must be finite, the report must not contain "nan" or "inf", and lastPoint must stay within the
 * plot arrays. Dispatch checks that each code set in the dispatch table reaches its solver, judged
 * by the caption it writes and the shape of its default answer, and that one combination reaches
 * none. numbersOf gathers everything the finiteness check covers.
 */
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "reactor/dispatch.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

// Every number a run leaves: the equilibrium auxiliaries of its inputs and its results.
std::vector<double> numbersOf(const State &s)
{
    // The equilibrium auxiliaries are derived from the inputs alone, so they are checked even when
    // the solver refuses.
    const Equilibrium eq = equilibriumOf(s);
    std::vector<double> v = {eq.nuProducts, eq.deltaNu, eq.expansionCoef, eq.convLimitB,
                             eq.eqFactor,   s.tauLast,  s.tempMin,        s.tempMax};
    // Order does not matter: only finiteness is asserted.
    for (const TableRow &row : s.rows)
        v.insert(v.end(), {row.tau, row.conv, row.yield, row.select, row.temp});
    v.insert(v.end(), s.tauArr.begin(), s.tauArr.end());
    v.insert(v.end(), s.tempArr.begin(), s.tempArr.end());
    v.insert(v.end(), s.convArr.begin(), s.convArr.end());
    v.insert(v.end(), s.yieldArr.begin(), s.yieldArr.end());
    v.insert(v.end(), s.selectArr.begin(), s.selectArr.end());
    return v;
}

// One code set per solver; the solver string only names the test instances.
struct Variant {
    const char *solver;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
};

// One variant code set per solver, as the window's dispatch reaches it.
const Variant variants[] = {
    {"PlugProfileIsothermalSimple", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
    {"PlugProfileIsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
    {"PlugProfileThermalSimple", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV},
    {"PlugProfileThermalComplex", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::COMP},
    {"PlugTimeIsothermalSimple", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
    {"PlugTimeIsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
    {"PlugTimeAdiabaticSimple", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR},
    {"PlugTimeAdiabaticComplex", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP},
    {"TankTimeSimple", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
    {"TankOutletSimple", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
    {"TankOutletComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
    {"TankTimeComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
    {"TankSteadyStates", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV},
};

// An extreme input set: a name for the test instance and a mutation applied on top of a variant's
// defaults.
struct Hostile {
    const char *name;
    std::function<void(State &)> apply;
};

const Hostile hostileInputs[] = {
    {"ZeroConstants", [](State &s) { s.k1Ref = s.k2Ref = s.k3Ref = s.kpRef = 0; }},
    {"HugeConstants", [](State &s) { s.k1Ref = s.k2Ref = s.k3Ref = s.kpRef = 3e38; }},
    {"HugeEnergies",
     [](State &s) {
         s.actEnergy1 = 1e6;
         s.actEnergy2 = -1e6;
         s.actEnergy3 = 3e38f;
         s.heatOfReaction = -1e6;
         s.inletTemp = 900;
     }},
    {"FractionalOrdersNegativeBases",
     [](State &s) {
         s.order1 = 0.5;
         s.order2 = 1.5;
         s.order3 = 0.3f;
         s.coefA = 3;
         // With fractional orders, a negative factor raised to a non-integer power yields NaN in
         // std::pow unless the solver guards it.
         s.coefB = -3;
         s.inletConv = 0.2;
         s.inletYield = 0.1;
         s.finalConv = 0.9f;
     }},
    {"NegativeHeats",
     [](State &s) {
         s.adiabRise1 = -1e6;
         s.adiabRise2 = -500;
         s.heatOfReaction = -1e5;
     }},
    {"HugeRiseAndExchange",
     [](State &s) {
         s.adiabRise1 = 3e38;
         s.adiabRise2 = 3e38;
         s.heatExchB = 3e38;
         s.coolantTemp = 3e38f;
     }},
    {"NegativeExchange",
     [](State &s) {
         s.heatExchB = -1;  // 1 + tau B = 0 in the stirred tank
     }},
    {"HugeTime", [](State &s) { s.finalTime = 3e38f; }},
    {"TinyTime", [](State &s) { s.finalTime = 1e-38f; }},
    {"ZeroTemperatures",
     [](State &s) {
         s.inletTemp = 0;
         s.refTemp = 0;
         s.coolantTemp = 0;
     }},
    {"HugeOrders",
     [](State &s) {
         // Orders of ±3e38 turn any power of a factor other than 1 into zero or infinity, and the
         // feed conversion of -2 makes such factors exceed 1.
         s.order1 = 3e38;
         s.order2 = -3e38;
         s.order3 = 1e5f;
         s.inletConv = -2;
     }},
    {"FractionalStoichiometry",
     [](State &s) {
         s.nuB = 0.5;
         s.nuR = 0.3;
         s.nuS = 2.7;
         s.conc0A = 0.9;
         s.conc0B = 0.01f;
         s.finalConv = 0.5f;
     }},
    {"NoAWithNegativeMoleChange",
     [](State &s) {
         // A feed with no A, paired with a larger nuB.
         s.conc0A = 0;
         s.nuB = 3;
     }},
    {"FeedFarBelowZero", [](State &s) { s.inletConv = -1e7; }},
    {"FeedBeyondOne",
     [](State &s) {
         s.inletConv = 5;
         s.inletYield = 4;
     }},
};

// The tuple holds indices into variants and hostileInputs, which keeps the parameters printable
// and the tables in one place.
class HostileInputs : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(HostileInputs, NothingInfiniteOrNaN)
{
    const auto [variantIndex, hostileIndex] = GetParam();
    const Variant &v = variants[variantIndex];
    State s = variant(v.flow, v.heat, v.mode, v.kind);
    hostileInputs[hostileIndex].apply(s);
    // Whether the solver refuses or not, whatever it left in the State must be finite.
    runSolver(s);
    // Stops at the first bad value; the rest would only repeat the failure.
    for (double x : numbersOf(s))
        ASSERT_TRUE(std::isfinite(x));
    // A case-insensitive search also catches spellings such as "NaN" and "Inf".
    EXPECT_FALSE(reportText(s).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    EXPECT_FALSE(reportText(s).contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    // lastPoint indexes the plot arrays, so it must stay within [0, plotPoints).
    EXPECT_GE(s.lastPoint, 0);
    EXPECT_LT(s.lastPoint, plotPoints);
}

// Combine forms all 13 × 15 pairs; names read solver_hostile.
INSTANTIATE_TEST_SUITE_P(AllSolvers, HostileInputs,
                         ::testing::Combine(::testing::Range(0, int(std::size(variants))),
                                            ::testing::Range(0, int(std::size(hostileInputs)))),
                         [](const auto &testInfo) {
                             return std::string(variants[std::get<0>(testInfo.param)].solver) + "_" +
                                    hostileInputs[std::get<1>(testInfo.param)].name;
                         });

// Each row of the dispatch table reaches its solver: the caption it writes and
// the shape of its answer on the default case, which says which model ran.
struct RouteCase {
    Variant v;
    // The caption expected after the run; an empty one means no solver should run.
    const char16_t *caption;
};

class Dispatch : public ::testing::TestWithParam<RouteCase> {};

TEST_P(Dispatch, RunsTheNamedSolver)
{
    const RouteCase c = GetParam();
    State s = variant(c.v.flow, c.v.heat, c.v.mode, c.v.kind);
    // Clearing first makes sure a matching caption was written by this run and not left over from
    // the defaults.
    s.tableCaption.clear();
    // Default inputs are never refused on any route.
    EXPECT_FALSE(runSolver(s));
    EXPECT_EQ(s.tableCaption, QString::fromUtf16(c.caption));
    if (s.tableCaption.isEmpty()) {
        EXPECT_TRUE(s.rows.empty());  // no solver ran
        return;
    }
    // A plug-flow profile has 200 steps, an isothermal stirred tank an inlet and
    // an outlet. X(tau) runs to the residence time asked for (tк = 1), tau(X)
    // to the conversion asked for (Xк = 0,8). Only the complex reaction forms R,
    // and the exothermic reaction warms a reactor that is not isothermal above
    // the feed's 400 K.
    const int last = s.lastPoint;
    // Only plug flow and the isothermal tank have a fixed point count; the tank with heat release
    // reports as many steady states as it finds.
    if (c.v.flow == FlowRegime::DIS || c.v.heat == ThermalRegime::IT) {
        EXPECT_EQ(last, c.v.flow == FlowRegime::DIS ? 200 : 1);
    }
    if (c.v.mode == CalcMode::XTay) {
        EXPECT_NEAR(s.tauLast, 1.0, 1e-6);
    } else {
        EXPECT_NEAR(s.convArr[std::size_t(last)], 0.8, 1e-6);
    }
    // Yield is positive exactly when the complex reaction ran, which separates the simple and
    // complex solvers on the same route.
    EXPECT_EQ(s.yieldArr[std::size_t(last)] > 0.0, c.v.kind == ReactionKind::COMP);
    if (c.v.heat != ThermalRegime::IT) {
        // A reactor that is not isothermal warms above the 400 K feed on the defaults.
        EXPECT_GT(s.tempArr[std::size_t(last)], 400.0);
    }
}

// Several captions differ only in trailing spaces; for example, variants[4] and variants[8]
// produce the same visible columns, so the exact string identifies the solver. The tenth case uses
// the reversible reaction on the tank-outlet route, and the last expects no solver for a stirred
// tank with heat release in tau(X) mode. Names append the case index.
INSTANTIATE_TEST_SUITE_P(
    Table, Dispatch,
    ::testing::Values(
        RouteCase{variants[0], u"  t         X  "}, RouteCase{variants[1], u"  t         X       Y       S "},
        RouteCase{variants[2], u"  t         X          T"},
        RouteCase{variants[3], u"  t          X         Y        S        T"},
        RouteCase{variants[4], u"  t         X     "}, RouteCase{variants[5], u"  t         X       Y       S "},
        RouteCase{variants[6], u"  t         X          T"},
        RouteCase{variants[7], u"  t          X         Y        S        T"},
        RouteCase{variants[8], u"  t         X    "},
        RouteCase{{"TankOutletSimple", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
                  u"  t         X   "},
        RouteCase{variants[10], u"  t         X       Y       S "},
        RouteCase{variants[11], u"  t         X       Y       S  "},
        RouteCase{variants[12], u"  t         X          T"},
        // Ideal mixing with heat release and tau(X): no solver at all.
        RouteCase{{"None", FlowRegime::MIX, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR}, u""}),
    [](const auto &testInfo) { return std::string(testInfo.param.v.solver) + std::to_string(testInfo.index); });

}  // namespace
