// Cases with an answer that a bound or an accuracy rule once refused, cases
// with none, and the rows marked as maxima against closed forms.

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "reactor/dispatch.h"
#include "reactor/train.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;

const QString zeroKelvin = QStringLiteral("По тепловому балансу температура опускается до 0 K: смотри Тад!");

struct AnswerCase {
    const char *name;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
    std::function<void(State &)> change;
    const QString *refusal;  // nullptr: the run has an answer
};

class Answers : public RussianLocale, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answers, RefusedOnlyWithoutAnAnswer)
{
    const AnswerCase &c = GetParam();
    State s = variant(c.flow, c.heat, c.mode, c.kind);
    c.change(s);
    ASSERT_TRUE(checkInputs(s).empty());
    const auto refusal = runSolver(s);
    if (c.refusal) {
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->text, *c.refusal);
        return;
    }
    ASSERT_FALSE(refusal) << refusal->text.toStdString();
    for (const QString &row : tableRows(s)) {
        const QList<double> n = rowNumbers(row);
        if (c.heat != ThermalRegime::IT) {
            EXPECT_GT(n.last(), 0.0) << row.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Answers,
    ::testing::Values(
        // T = 400 - 500 X: k(T) at E1 = 30 kJ/mol falls a hundredfold by
        // 200 K, so the reaction freezes far above 0 K.
        AnswerCase{"EndothermicFreezesAboveZero", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay,
                   ReactionKind::SIRR, [](State &s) { s.adiabRise1 = -500; }, nullptr},
        // With E1 = 0, X = 1 - e^-t and T = 400 - 500 X reach 0 K at t = ln 5 < 5.
        AnswerCase{"EndothermicConstantRateReachesZero", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay,
                   ReactionKind::SIRR,
                   [](State &s) {
                       s.adiabRise1 = -500;
                       s.actEnergy1 = 0;
                       s.finalTime = 5;
                   },
                   &zeroKelvin},
        // The adiabatic line 400 - 600 (X - 0) is at -80 K by Xk = 0,8.
        AnswerCase{"AdiabaticLineBelowZeroBeforeXk", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX,
                   ReactionKind::SIRR, [](State &s) { s.adiabRise1 = -600; }, &zeroKelvin},
        // The reverse reaction can take back no more than the feed had
        // converted beyond equilibrium at the coolant's temperature.
        AnswerCase{"CooledReversibleTankLargeRise", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay,
                   ReactionKind::SREV, [](State &s) { s.adiabRise1 = 400; }, nullptr},
        AnswerCase{"CooledReversiblePlugLargeRise", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay,
                   ReactionKind::SREV, [](State &s) { s.adiabRise1 = 400; }, nullptr},
        // R -> S takes up 450 K per unit, but only the R formed: T stays within 400-786 K.
        AnswerCase{"AdiabaticComplexLargeHeats", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP,
                   [](State &s) {
                       s.adiabRise1 = 500;
                       s.adiabRise2 = 50;
                   },
                   nullptr},
        // A smooth rise to the equilibrium 0,5 over a long reactor.
        AnswerCase{"ReversibleIsothermalToEquilibrium", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay,
                   ReactionKind::SREV, [](State &s) { s.finalTime = 19; }, nullptr},
        // Xk just short of the equilibrium 0,5: a long but finite time.
        AnswerCase{"ReversibleTimeJustShortOfEquilibrium", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX,
                   ReactionKind::SREV, [](State &s) { s.finalConv = 0.4999f; }, nullptr}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// The value a marked row shows and the row itself.
struct Marked {
    QList<double> numbers;
    int rows = 0;
};

Marked markedRow(const State &s, const QString &mark)
{
    Marked m;
    for (const QString &row : tableRows(s)) {
        if (row.endsWith(mark)) {
            m.numbers = rowNumbers(row);
            ++m.rows;
        }
    }
    return m;
}

class PeakRows : public RussianLocale {};

// A -> R -> S (k1 = 1, k3 = 5, no A -> S), first order, isothermal:
// Y = k1/(k3 - k1) (e^-k1 t - e^-k3 t), largest at t* = ln(k3/k1)/(k3 - k1)
// = 0,4024 with Y* = 0,6687 (Levenspiel, ch. 8), between the table points
// 0,4 and 0,6 of tк = 2 and not at one of the march's points.
TEST_F(PeakRows, YieldMaximumBetweenTablePoints)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.k2Ref = 0;
    s.k3Ref = 5;
    s.finalTime = 2;
    ASSERT_FALSE(runSolver(s));
    const Marked m = markedRow(s, QStringLiteral("maxY"));
    ASSERT_EQ(m.rows, 1);
    const double tStar = std::log(5.0) / 4.0;
    const double yStar = 0.25 * (std::exp(-tStar) - std::exp(-5 * tStar));
    EXPECT_NEAR(m.numbers[2], yStar, 0.0005);
    EXPECT_NEAR(m.numbers[0], tStar, 0.01);
}

// The same with k3 = 200: the yield peaks at t* = ln 200/199 = 0,0266 with
// Y* = 0,0049, before the first table point (0,04 for tк = 0,4).
TEST_F(PeakRows, YieldMaximumBeforeTheFirstTablePoint)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.k2Ref = 0;
    s.k3Ref = 200;
    s.finalTime = 0.4f;  // a first increment of 0,002 passes the gradient rule
    ASSERT_FALSE(runSolver(s));
    const Marked m = markedRow(s, QStringLiteral("maxY"));
    ASSERT_EQ(m.rows, 1);
    const double tStar = std::log(200.0) / 199.0;
    const double yStar = (std::exp(-tStar) - std::exp(-200 * tStar)) / 199.0;
    EXPECT_NEAR(m.numbers[2], yStar, 0.0005);
    // The march's point next to the peak stands where its value is within the
    // printed tolerance: one step (0,002) from t*.
    EXPECT_NEAR(m.numbers[0], tStar, 0.002);
    // The marked row stands between the inlet row and the first table row.
    EXPECT_TRUE(tableRows(s)[1].endsWith(QStringLiteral("maxY")));
}

// Cooled runaway of the example: the hot spot is the largest
// temperature of the accurate profile, not the largest table point.
TEST_F(PeakRows, HotSpotOfARunawayIsTheTrueMaximum)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    s.actEnergy1 = 120;
    s.adiabRise1 = 400;
    s.heatExchB = 5;
    s.coolantTemp = 400;
    s.finalTime = 2;
    ASSERT_FALSE(runSolver(s));
    const Marked m = markedRow(s, QStringLiteral("maxT"));
    ASSERT_EQ(m.rows, 1);
    // Every row lies at or below the marked one.
    for (const QString &row : tableRows(s))
        EXPECT_LE(rowNumbers(row).last(), m.numbers.last()) << row.toStdString();
    EXPECT_NEAR(m.numbers.last(), 797.9, 1.5);  // the peak of an accurate solution
}

// Zero-order A -> R that would outrun the feed: the tank converts all of A,
// A -> R at the feed's pace (1 - X0)/tau = 0,5 and R -> S at k3 Y, so
// Y = tau r1/(1 + tau k3) = 1/3 and S = Y/X = 1/3.
TEST_F(PeakRows, ZeroOrderTankObeysTheBalanceOfR)
{
    State s = variant(FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.order1 = 0;
    s.finalTime = 2;
    ASSERT_FALSE(runSolver(s));
    EXPECT_EQ(tableRows(s).last(), QStringLiteral("002,00   1,000   0,333   0,333"));
}

// Zero-order R -> S with no R fed: nothing to convert at the inlet, so the
// inlet selectivity is r1/(r1 + r2) = 1/1,2.
TEST_F(PeakRows, InletSelectivityWithoutR)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.order3 = 0;
    ASSERT_FALSE(runSolver(s));
    EXPECT_EQ(rowNumbers(tableRows(s).first())[3], 0.833);
}

// R fed and used up faster than it forms: the selectivity is negative and
// shown so: (Y - Y0)/(X - X0) with Y0 = 0,3 and k3 = 5.
TEST_F(PeakRows, NegativeSelectivityShown)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP);
    s.inletConv = 0.4;
    s.inletYield = 0.3;
    s.k3Ref = 5;
    ASSERT_FALSE(runSolver(s));
    const QStringList rows = tableRows(s);
    EXPECT_LT(rowNumbers(rows.first())[3], 0.0);
    EXPECT_LT(rowNumbers(rows.last())[3], 0.0);
}

}  // namespace

namespace {

// A feed at 700 K against a coolant at 250 K with tau B = 100: the tank runs
// at (700 + 100 * 250)/101 = 254,5 K, where k = exp(-25,8): a steady state
// within 10^-11 of the feed's conversion. Its heat balance weighs 445 K of
// cooling against 445 K of heat removed; in single precision the difference
// drowns the heat of reaction, the material balance does not.
TEST(CooledTank, PracticallyUnreactedStateFound)
{
    reactor_test::RussianLocaleScope locale;
    State s = variant(FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR);
    s.inletTemp = 700;
    s.coolantTemp = 250;
    s.heatExchB = 50;
    s.finalTime = 2;
    s.actEnergy1 = 150;
    ASSERT_FALSE(runSolver(s));
    const QStringList rows = tableRows(s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1], QStringLiteral("002,00    0,000    254,5"));
}

}  // namespace

namespace {

// A + B <=> R + S from 0,1 of A and 0,05 of B: B is used up at X = 0,5. In
// the adiabatic reactor Xк = 0,6 lies beyond, where (0,5 - X)^1 turns the
// quotient's sign and the rate law reads positive again: no mixture reaches it.
TEST(AdiabaticReversibleTime, ConversionBeyondTheSupplyOfBRefused)
{
    State s = variant(FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SREV);
    s.conc0B = 0.05f;
    s.finalConv = 0.6f;
    const auto notices = checkInputs(s);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, QStringLiteral("Компонента В не достаточно для Хк!"));
}

}  // namespace
