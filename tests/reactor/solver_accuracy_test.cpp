/*
 * Runs the solver on demanding reactor variants and checks each printed table row against an
 * accurate reference solution within fixed tolerances. Each HardCase starts from the defaults of a
 * flow, thermal regime, mode and reaction kind, and its lambda then alters the State. blockRows
 * keeps the 11 unmarked rows, and reference::inTime or reference::inConversion evaluates the same
 * points. For non-isothermal cases, a finer reference scan looks for an interior temperature peak
 * and matches it to the row marked "maxT". Separate tests compare first-order times with closed
 * forms and stirred-tank outlets with states found by bisection.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "reactor/dispatch.h"
#include "reference_model.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

// Printed values against the accurate solution: 0,005 for fractions, 1,5 K,
// 1 % of a time.
constexpr double fractionTol = 0.005;
constexpr double tempTol = 1.5;
constexpr double timeTol = 0.01;

// The rows of a table without the marked ones: row k is plot point 20 k.
QList<QList<double>> blockRows(const State &s)
{
    // Rows containing "max" are skipped so that list index k lines up with table point k, which
    // the parameterized test expects.
    QList<QList<double>> rows;
    for (const QString &row : tableRows(s))
        if (!row.contains(QStringLiteral("max")))
            rows.append(rowNumbers(row));
    return rows;
}

// The instantiation's name generator turns name into the test name, so every name must be unique
// and a valid gtest identifier. change runs after variant() has set the defaults.
struct HardCase {
    const char *name;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
    std::function<void(State &)> change;
};

class HardCases : public ::testing::TestWithParam<HardCase> {
private:
    // Held as a member, so each test instance runs with the scope active from construction to
    // destruction.
    RussianLocaleScope locale_;
};

TEST_P(HardCases, PrintedValuesWithinToleranceOfAccurateSolution)
{
    const HardCase &c = GetParam();
    State s = variant(c.flow, c.heat, c.mode, c.kind);
    c.change(s);
    common::Refusal notice = runSolver(s);
    ASSERT_FALSE(notice) << notice->text.toStdString();

    const bool complex = c.kind == ReactionKind::COMP;
    const bool thermal = c.heat != ThermalRegime::IT;
    const QList<QList<double>> rows = blockRows(s);
    // Eleven rows, for k = 0 to 10.
    ASSERT_EQ(rows.size(), 11);
    std::vector<double> at;
    for (int k = 0; k <= 10; ++k)
        at.push_back(c.mode == CalcMode::XTay ? s.tauArr[20 * k] : s.inletConv + (s.finalConv - s.inletConv) * k / 10);
    // Each reference entry is read below as {X, Y, T, tau}.
    const auto exact = c.mode == CalcMode::XTay ? reference::inTime(s, at) : reference::inConversion(s, at);
    for (int k = 0; k <= 10; ++k) {
        const QList<double> &n = rows[k];
        const auto &e = exact[k];
        // In TayX the time is the unknown, so the expected value comes from the reference entry
        // rather than from the sample point.
        const double tau = c.mode == CalcMode::XTay ? at[k] : e[3];
        // The tolerance is 1 % of tau with a floor of 0,005: for tau = 0,2 the relative bound is
        // 0,002, so 0,005 applies.
        EXPECT_NEAR(n[0], tau, std::max(timeTol * tau, 0.005)) << "row " << k;
        EXPECT_NEAR(n[1], e[0], fractionTol) << "row " << k;
        // The columns are time, then X, then Y and S for the complex reaction, then T when the run
        // is not isothermal.
        int col = 2;
        if (complex) {
            EXPECT_NEAR(n[col++], e[1], fractionTol) << "Y row " << k;
            // At k = 0, X equals the inlet conversion and the quotient has a zero denominator, so
            // S is checked only from the first table point on. Negative S is compared as 0.
            if (k > 0) {
                EXPECT_NEAR(n[col], std::max(0.0, (e[1] - s.inletYield) / (e[0] - s.inletConv)), fractionTol)
                    << "S row " << k;
            }
            ++col;
        }
        if (thermal) {
            EXPECT_NEAR(n[col], e[2], tempTol) << "T row " << k;
        }
    }

    // Isothermal tables have no temperature column and no maxT mark.
    if (!thermal)
        return;
    // "maxT" marks the interior maximum of the accurate profile, if it has one.
    std::vector<double> grid;
    // The grid has 201 points, the solver's own march points, with times in XTay and conversions
    // in TayX.
    for (int i = 0; i <= 200; ++i)
        grid.push_back(c.mode == CalcMode::XTay ? s.tauArr[i] : s.convArr[i]);
    const auto fine = c.mode == CalcMode::XTay ? reference::inTime(s, grid, 100)
                                               : reference::inConversion(s, grid, 100);
    double hotSpot = 0.0;
    // The first point where T has not fallen and then drops by more than 1e-6 is taken as the
    // peak. A profile that never turns down leaves hotSpot at 0,0, which means there is no
    // interior maximum.
    for (int i = 1; i < 200 && hotSpot == 0.0; ++i)
        if (fine[i][2] >= fine[i - 1][2] && fine[i + 1][2] < fine[i][2] - 1e-6)
            hotSpot = fine[i][2];
    // The report must carry a maxT mark exactly when the reference profile has an interior peak.
    EXPECT_EQ(reportText(s).contains(QStringLiteral("maxT")), hotSpot > 0.0);
    for (const QString &row : tableRows(s)) {
        if (row.endsWith(QStringLiteral("maxT"))) {
            // The marked row's temperature is its last number.
            EXPECT_NEAR(rowNumbers(row).last(), hotSpot, tempTol);
        }
    }
}

// Hot spots and outlets in the comments: the reference solution, and for the
// conversion marches the closed forms.
INSTANTIATE_TEST_SUITE_P(
    Cases, HardCases,
    ::testing::Values(
        // Cooled runaway: hot spot 560,0 K near tau = 0,24, then cooling to 501 K.
        HardCase{
            "CooledRunaway",
            FlowRegime::DIS,
            ThermalRegime::PT,
            CalcMode::XTay,
            ReactionKind::SIRR,
            [](State &s) {
                s.actEnergy1 = 50;
                s.finalTime = 3;
            },
        },
        // Adiabatic: X reaches 1, T the adiabatic limit 550 K and no further.
        HardCase{"AdiabaticComplete", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR,
                 [](State &s) {
                     s.actEnergy1 = 50;
                     s.finalTime = 10;
                 }},
        HardCase{
            "ZeroOrderToCompletion",
            FlowRegime::DIS,
            ThermalRegime::PT,
            CalcMode::XTay,
            ReactionKind::SIRR,
            [](State &s) {
                s.order1 = 0;
                s.k1Ref = 2;
                s.actEnergy1 = 0;
                s.coolantTemp = 400;
            },
        },
        HardCase{"Endothermic", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR,
                 [](State &s) {
                     s.adiabRise1 = -100;
                     s.actEnergy1 = 60;
                     s.finalTime = 5;
                 }},
        HardCase{"EndothermicHeatedByCoolant", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR,
                 [](State &s) {
                     s.adiabRise1 = -100;
                     s.finalTime = 5;
                     s.heatExchB = 0.5;
                 }},
        HardCase{"NearEquilibriumLongRun", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV,
                 [](State &s) { s.finalTime = 19; }},
        HardCase{
            "ComplexRunawayAdiabatic",
            FlowRegime::DIS,
            ThermalRegime::AD,
            CalcMode::XTay,
            ReactionKind::COMP,
            [](State &s) {
                s.actEnergy1 = 100;
                s.actEnergy2 = 100;
                s.actEnergy3 = 100;
                s.finalTime = 3;
            },
        },
        HardCase{
            "ComplexRunawayCooled",
            FlowRegime::DIS,
            ThermalRegime::PT,
            CalcMode::XTay,
            ReactionKind::COMP,
            [](State &s) {
                s.actEnergy1 = 60;
                s.finalTime = 3;
            },
        },
        HardCase{"ComplexNearCompleteConversion", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay,
                 ReactionKind::COMP,
                 [](State &s) {
                     s.k1Ref = 5;
                     s.k2Ref = 1;
                     s.finalTime = 3;
                 }},
        // tau = ln 1000 = 6,908 (the trapezoid of 200 steps gives 8,09).
        HardCase{"ThreeNines", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR,
                 [](State &s) { s.finalConv = 0.999f; }},
        // tau = ln 10^6 = 13,8 (the trapezoid gives 2473).
        HardCase{"SixNines", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR,
                 [](State &s) { s.finalConv = 0.999999f; }},
        // Defaults: r = (1 - 2X)/(1 - X), tau = X/2 - ln(1 - 2X)/4.
        HardCase{"JustShortOfEquilibrium", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV,
                 [](State &s) { s.finalConv = 0.499f; }},
        HardCase{"ComplexFourNines", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP,
                 [](State &s) { s.finalConv = 0.9999f; }},
        HardCase{"AdiabaticThreeNines", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR,
                 [](State &s) {
                     s.finalConv = 0.999f;
                     s.actEnergy1 = 60;
                 }},
        HardCase{"ComplexAdiabaticThreeNines", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP,
                 [](State &s) { s.finalConv = 0.999f; }}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// For first-order isothermal plug flow, the time to reach xk is -ln(1 - xk): 6,908 for 0,999. The
// check allows 0,1 % of that, about 0,0069.
TEST(HardCasesClosedForm, TimeForConversionNearCompletion)
{
    for (double xk : {0.999, 0.999999}) {
        State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR);
        s.finalConv = xk;
        common::Refusal notice = runSolver(s);
        ASSERT_FALSE(notice);
        EXPECT_NEAR(s.tauLast, -std::log(1 - xk), 0.001 * -std::log(1 - xk)) << xk;
    }
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV);
    s.finalConv = 0.499;
    const common::Refusal notice = runSolver(s);
    ASSERT_FALSE(notice);
    // 0,499/2 - ln(0,002)/4 = 0,2495 + 1,5537 = 1,803, checked to an absolute 0,001.
    EXPECT_NEAR(s.tauLast, 0.499 / 2 - std::log(1 - 2 * 0.499) / 4, 0.001);
}

// A stirred tank with a short residence time: X and Y of a few thousandths,
// and S = Y/X has to be right to the digits shown.
TEST(HardCasesStirredTank, SelectivityAtShortResidenceTime)
{
    RussianLocaleScope locale;
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.finalTime = 0.002f;
    common::Refusal notice = runSolver(s);
    ASSERT_FALSE(notice);
    const double tau = s.finalTime;
    // For tau = 0,002: x = 0,0024/1,0024 = 0,002394, y = 0,002 · 0,997606/1,002 = 0,001991, so S
    // is about 0,832. S is the quotient of two small numbers, which makes it the sensitive check.
    const double x = 1.2 * tau / (1 + 1.2 * tau), y = tau * (1 - x) / (1 + tau);  // k1 = 1, k2 = 0,2, k3 = 1
    const QList<double> outlet = rowNumbers(tableRows(s).last());
    // The outlet row holds tau, X, Y and S.
    ASSERT_EQ(outlet.size(), 4);
    EXPECT_NEAR(outlet[0], tau, 0.01 * tau);  // printed readably: 0,0020
    EXPECT_NEAR(outlet[1], x, fractionTol);
    EXPECT_NEAR(outlet[2], y, fractionTol);
    EXPECT_NEAR(outlet[3], y / x, fractionTol);
}

// A steep operating line: one step of the scan is 3 K of temperature.
TEST(HardCasesStirredTank, SteadyStateOnASteepLine)
{
    RussianLocaleScope locale;
    State s = variant(FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR);
    s.adiabRise1 = 600;
    s.actEnergy1 = 60;
    s.k1Ref = 0.01;
    common::Refusal notice = runSolver(s);
    ASSERT_FALSE(notice);
    // Exact states: X = tau k(T) (1 - X) with T = 400 + 600 X, found by bisection on a fine scan.
    auto g = [&](double x) { return double(s.finalTime) * reference::simpleRate(s, x, 400 + 600 * x) - x; };
    std::vector<double> roots;
    // The scan splits [0, 1] into 100000 intervals of width 1e-5 and bisects each interval where g
    // changes sign. A root that touches zero without a sign change is not found.
    for (int i = 0; i < 100000; ++i) {
        double a = i / 100000.0, b = (i + 1) / 100000.0;
        if ((g(a) > 0) != (g(b) > 0)) {
            for (int k = 0; k < 60; ++k)
                ((g((a + b) / 2) > 0) == (g(a) > 0) ? a : b) = (a + b) / 2;
            roots.push_back(a);
        }
    }
    const QStringList rows = tableRows(s);
    // The table has one row per steady state plus its first row, which is why rows[i + 1] is
    // paired with roots[i].
    ASSERT_EQ(rows.size(), int(roots.size()) + 1);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const QList<double> n = rowNumbers(rows[int(i) + 1]);
        EXPECT_NEAR(n[1], roots[i], fractionTol) << i;
        EXPECT_NEAR(n[2], 400 + 600 * roots[i], tempTol) << i;
    }
}

}  // namespace
