// Random inputs over every solver, each printed row against an accurate
// solution written apart from the program (accurate_reference.h): the rows,
// the rows marked as maxima, the time labels, and the refusals.

#include <cmath>
#include <random>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "accurate_reference.h"
#include "random_inputs.h"
#include "reactor/dispatch.h"
#include "reactor/train.h"
#include "solver_test_setup.h"

namespace {

using namespace reactor;
using namespace reactor_test;
namespace ref = reactor_test::accurate;

struct SweepVariant {
    const char *name;
    FlowRegime flow;
    ThermalRegime heat;
    CalcMode mode;
    ReactionKind kind;
};

// What a printed fraction or temperature may be off, and a printed time.
constexpr double fractionTolerance = 0.005 + 1e-6;
// The small terms added to each round bound let floating-point error on a value printed right at
// the edge of its rounding still pass.
constexpr double tempTolerance = 1.5 + 1e-4;  // K
// Relative to the reference time: at a reference time of 2 the printed time may be off by 0.02,
// plus 1e-12 so a zero reference time still compares.
constexpr double timeTolerance = 0.01;        // relative

// Counters for one variant's sweep. runs counts only inputs that checkInputs accepted. A plug run
// the solver computed but the reference could not integrate is counted both as computed and as
// undecided.
struct Tally {
    int runs = 0;
    int computed = 0;
    int stepRefusals = 0;  // the fixed step's first-gradient rule
    int justifiedRefusals = 0;
    int unjustified = 0;
    int undecided = 0;  // the reference could not integrate
    // At most five unjustified refusals are kept for the failure message. Undecided examples come
    // only from computed plug runs; undecided refusals are counted but not listed.
    std::vector<std::string> unjustifiedExamples;
    std::vector<std::string> undecidedExamples;
    std::string justifiedExample;  // one refusal the reference agrees with
};

// A time label shows its time to three significant digits.
void expectTimeLabel(const QString &label, double tau, const std::string &where)
{
    // Parses with the default locale, which the fixture sets to Russian, so a decimal comma reads.
    // A lowercase exponent letter is upper-cased before parsing.
    const double shown = QLocale().toDouble(label.trimmed().replace(QStringLiteral("e"), QStringLiteral("E")));
    // A zero time has no third significant digit (log10 of 0 is undefined), so it must print as
    // exactly zero.
    if (tau == 0.0) {
        EXPECT_EQ(shown, 0.0) << where;
        return;
    }
    // One step of the third significant digit. For tau = 0.0123, floor(log10) is -2, so unit =
    // 1e-4 and the label may be off by 0.5e-4. For tau = 456.7 the unit is 1, so 457 passes.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(tau))) - 2);
    EXPECT_LE(std::fabs(shown - tau), 0.5 * unit * (1 + 1e-9) + 1e-12) << label.toStdString() << " " << where;
}

// Labels of rows with different times differ.
void expectDistinctLabels(const State &s, const QStringList &rows, const std::string &where)
{
    // Checks every pair of rows, and expects rows and s.rows to line up by index. Rows with the
    // same time may share a label.
    for (qsizetype i = 0; i < rows.size(); ++i)
        for (qsizetype j = i + 1; j < rows.size(); ++j)
            if (s.rows[std::size_t(i)].tau != s.rows[std::size_t(j)].tau) {
                // The first space-separated token of a row is its time label.
                EXPECT_NE(rows[i].split(u' ', Qt::SkipEmptyParts).first(),
                          rows[j].split(u' ', Qt::SkipEmptyParts).first())
                    << where;
            }
}

QString timeLabelOf(const QString &row) { return row.split(u' ', Qt::SkipEmptyParts).first(); }

// Plug flow: every row against the accurate profile at its time (or
// conversion), and the marked rows against the accurate maxima.
void checkPlug(const State &s, const std::string &where, Tally &tally)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool thermal = s.thermalRegime != ThermalRegime::IT;
    const bool byConversion = s.calcMode == CalcMode::TayX;
    // Each row is checked at its input coordinate: its conversion when the time is what is
    // computed (TayX), otherwise its time.
    std::vector<double> at;
    for (const TableRow &row : s.rows)
        at.push_back(byConversion ? row.conv : row.tau);
    // Sorted distinct values, because the reference integrates once through increasing targets.
    std::vector<double> sorted(at);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<double> targets;
    // The inlet point (time 0, or the inlet conversion) and anything below it is not sent to the
    // reference; refAt answers it with the feed state.
    for (double v : sorted)
        if (v > (byConversion ? s.inletConv : 0.0))
            targets.push_back(v);
    const auto solution = byConversion ? ref::plugInConversion(s, targets) : ref::plugInTime(s, targets);
    // With no reference profile, none of this run's rows is checked.
    if (!solution) {
        ++tally.undecided;
        tally.undecidedExamples.push_back(where);
        return;
    }
    // Exact equality is enough because targets were copied from the same row values. Any value not
    // among the targets gets the feed point at time 0.
    auto refAt = [&](double v) {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i] == v)
                return solution->points[i];
        return ref::Point{0.0, s.inletConv, s.inletYield, s.inletTemp};
    };
    const QStringList rows = tableRows(s);
    ASSERT_EQ(rows.size(), qsizetype(s.rows.size())) << where;
    // Time and X, plus Y and S for the complex reaction, plus T when heat is computed. A complex
    // adiabatic row has 5 numbers: n[0] time, n[1] X, n[2] Y, n[3] S, last T.
    const int columns = 2 + (complex ? 2 : 0) + (thermal ? 1 : 0);
    // The reference at the last row decides below whether an interior maximum is high enough to
    // need a marked row.
    const ref::Point outlet = refAt(at.back());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const TableRow &row = s.rows[std::size_t(i)];
        const std::string here = rows[i].toStdString() + " | " + where;
        const QList<double> n = rowNumbers(rows[i]);
        ASSERT_EQ(n.size(), columns) << here;
        const ref::Point r = refAt(at[std::size_t(i)]);
        expectTimeLabel(timeLabelOf(rows[i]), row.tau, here);
        if (byConversion) {
            // By conversion the time is the result, so it is compared relatively against the
            // reference time at that conversion.
            EXPECT_LE(std::fabs(row.tau - r.tau), timeTolerance * r.tau + 1e-12) << "t: " << r.tau << " " << here;
        }
        EXPECT_LE(std::fabs(n[1] - r.X), fractionTolerance) << "X: " << r.X << " " << here;
        if (complex) {
            EXPECT_LE(std::fabs(n[2] - r.Y), fractionTolerance) << "Y: " << r.Y << " " << here;
            double select = 0.0;
            bool known = true;
            // At the feed row the ratio of increments is 0/0, so selectivity comes from the
            // instantaneous rates, (r1 - r3) / (r1 + r2).
            if (r.tau == 0.0 && i == 0) {
                ref::Rates rates = ref::complexRates(s, s.inletConv, s.inletYield, s.inletTemp);
                if (!(s.inletYield > 0))
                    rates.r3 = 0;  // no R fed: no R -> S yet
                select = (rates.r1 - rates.r3) / (rates.r1 + rates.r2);
            } else if (r.X - s.inletConv > 1e-4) {
                select = (r.Y - s.inletYield) / (r.X - s.inletConv);
            } else {
                known = false;  // 0/0 at the feed: ill-conditioned
            }
            if (known) {
                EXPECT_LE(std::fabs(n[3] - select), fractionTolerance) << "S: " << select << " " << here;
            }
        }
        if (thermal) {
            EXPECT_LE(std::fabs(n.last() - r.T), tempTolerance) << "T: " << r.T << " " << here;
        }
        // A marked row shows the maximum.
        if (row.mark == RowMark::HotSpot) {
            // A marked row's last column, its temperature, must match the reference's hottest
            // point, not the profile at that row.
            EXPECT_LE(std::fabs(n.last() - solution->hottest->T), tempTolerance)
                << "maxT: " << solution->hottest->T << " at " << solution->hottest->tau << " " << here;
        }
        if (row.mark == RowMark::MaxYield) {
            EXPECT_LE(std::fabs(n[2] - solution->highestY->Y), fractionTolerance)
                << "maxY: " << solution->highestY->Y << " at " << solution->highestY->tau << " " << here;
        }
    }
    expectDistinctLabels(s, rows, where);
    // A true maximum short of the outlet has its row.
    auto marked = [&](RowMark mark) {
        return std::any_of(s.rows.begin(), s.rows.end(), [&](const TableRow &r) { return r.mark == mark; });
    };
    // A hot-spot row is demanded in thermal runs except simple reactions by conversion. A
    // yield-maximum row is demanded for the complex reaction except isothermal by conversion.
    const bool hotSpotRows = thermal && !(byConversion && !complex);
    const bool yieldRows = complex && (!byConversion || thermal);
    // Only a peak above both the outlet and the feed by more than the tolerance must be marked.
    // With feed 400 K, outlet 520 K and reference peak 521 K, no mark is required.
    if (hotSpotRows && solution->hottest->T > std::max(outlet.T, s.inletTemp) + tempTolerance) {
        EXPECT_TRUE(marked(RowMark::HotSpot))
            << "no maxT for " << solution->hottest->T << " at " << solution->hottest->tau << " | " << where;
    }
    if (yieldRows && solution->highestY->Y > outlet.Y + fractionTolerance) {
        EXPECT_TRUE(marked(RowMark::MaxYield))
            << "no maxY for " << solution->highestY->Y << " at " << solution->highestY->tau << " | " << where;
    }
}

// Isothermal tank: the outlet against the balances solved apart.
void checkIsothermalTank(const State &s, const std::string &where)
{
    const QStringList rows = tableRows(s);
    // Two rows, the second holding the outlet.
    ASSERT_EQ(rows.size(), 2) << where;
    const QList<double> n = rowNumbers(rows[1]);
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const std::string here = rows[1].toStdString() + " | " + where;
    expectTimeLabel(timeLabelOf(rows[1]), s.rows[1].tau, here);
    if (complex) {
        // In outlet mode the reference is solved at the input time. By conversion it is solved at
        // the solver's own printed time, so X and Y are compared at the same point.
        const double tau = s.calcMode == CalcMode::XTay ? double(s.finalTime) : s.rows[1].tau;
        const auto [X, Y] = ref::complexTank(s, tau);
        // The tank design equation at the required conversion: rate constants at the feed
        // temperature and the rates of both A steps at Xк, so tau = (Xк - X0) / rA to 1e-5
        // relative.
        if (s.calcMode == CalcMode::TayX) {
            const double T = s.inletTemp;
            const double rA = ref::constantAt(s, s.k1Ref, s.actEnergy1, T) * std::pow(1 - s.finalConv, s.order1) +
                              ref::constantAt(s, s.k2Ref, s.actEnergy2, T) * std::pow(1 - s.finalConv, s.order2);
            EXPECT_NEAR(s.rows[1].tau, (s.finalConv - s.inletConv) / rA, 1e-5 * s.rows[1].tau) << here;
        }
        EXPECT_LE(std::fabs(n[1] - X), fractionTolerance) << "X: " << X << " " << here;
        EXPECT_LE(std::fabs(n[2] - Y), fractionTolerance) << "Y: " << Y << " " << here;
        // Selectivity is checked as Y / X of the reference outlet.
        EXPECT_LE(std::fabs(n[3] - Y / X), fractionTolerance) << "S: " << Y / X << " " << here;
        return;
    }
    if (s.calcMode == CalcMode::TayX) {
        const auto r = ref::simpleRate(s, s.finalConv, s.inletTemp);
        ASSERT_TRUE(r) << here;
        // tau = (Xк - X0) / r(Xк, feed temperature), compared relatively.
        const double tau = (s.finalConv - s.inletConv) / *r;
        EXPECT_LE(std::fabs(s.rows[1].tau - tau), 1e-5 * tau) << here;
        return;
    }
    const auto states = ref::tankStates(s);
    // An isothermal outlet calculation must have exactly one steady state.
    ASSERT_EQ(states.size(), 1u) << where;
    EXPECT_LE(std::fabs(n[1] - states[0].first), fractionTolerance) << "X: " << states[0].first << " " << here;
}

// Tank with heat: every steady state, each within the printed tolerance.
void checkThermalTank(const State &s, const std::string &where)
{
    // The table holds one inlet row, then one row per steady state in the reference's order. On a
    // count mismatch every reference state is printed.
    const auto states = ref::tankStates(s);
    const QStringList rows = tableRows(s);
    std::string all;
    for (const auto &[x, t] : states)
        all += " (" + std::to_string(x) + ", " + std::to_string(t) + ")";
    ASSERT_EQ(rows.size() - 1, qsizetype(states.size())) << "reference:" << all << " | " << where;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const QList<double> n = rowNumbers(rows[qsizetype(i) + 1]);
        const std::string here = rows[qsizetype(i) + 1].toStdString() + " | reference:" + all + " | " + where;
        // Column 1 is X and column 2 is T of that steady state.
        EXPECT_LE(std::fabs(n[1] - states[i].first), fractionTolerance) << here;
        EXPECT_LE(std::fabs(n[2] - states[i].second), tempTolerance) << here;
    }
}

// Has the accurate model an answer for these inputs? (The reference is not
// available where its integration fails: undecided.)
enum class Answer { Exists, None, Undecided };

// Decides whether a refusal was warranted. Heated tanks always have an answer (even no steady
// state is one). An isothermal tank by conversion for a simple reaction needs a positive rate at
// Xк. Plug runs are integrated on a ten-point grid.
Answer referenceAnswer(const State &s)
{
    if (s.flowRegime == FlowRegime::MIX) {
        if (s.thermalRegime != ThermalRegime::IT)
            return Answer::Exists;  // inlet row and the states, possibly none
        if (s.calcMode == CalcMode::TayX) {
            if (s.reactionKind == ReactionKind::COMP)
                return Answer::Exists;
            const auto r = ref::simpleRate(s, s.finalConv, s.inletTemp);
            return r && *r > 0 ? Answer::Exists : Answer::None;
        }
        return Answer::Exists;
    }
    const bool byConversion = s.calcMode == CalcMode::TayX;
    std::vector<double> grid;
    for (int i = 1; i <= 10; ++i)
        grid.push_back(byConversion ? s.inletConv + (s.finalConv - s.inletConv) * i / 10 : s.finalTime * i / 10.0);
    const auto solution = byConversion ? ref::plugInConversion(s, grid) : ref::plugInTime(s, grid);
    if (!solution) {
        // In conversion a simple rate that reaches 0 on the way (at the
        // temperature of the adiabatic line) means no finite time; any
        // other failure leaves the run undecided.
        if (byConversion && s.reactionKind != ReactionKind::COMP) {
            // Samples 20 001 conversions. Adiabatically T = T0 + rise1 (X - X0), so a rise of 150
            // K at X - X0 = 0.5 gives T0 + 75. Any undefined or non-positive rate on the way means
            // no answer.
            for (int i = 0; i <= 20000; ++i) {
                const double X = s.inletConv + (s.finalConv - s.inletConv) * i / 20000.0;
                const double T = s.thermalRegime == ThermalRegime::AD ? s.inletTemp + s.adiabRise1 * (X - s.inletConv)
                                                                      : s.inletTemp;
                const auto r = ref::simpleRate(s, X, T);
                if (!r || !(*r > 0))
                    return Answer::None;
            }
        }
        return Answer::Undecided;
    }
    // The negated comparison also treats a NaN in coldest as no answer.
    if (s.thermalRegime != ThermalRegime::IT && !(solution->coldest > 0.0))
        return Answer::None;
    return Answer::Exists;
}

void sweep(const SweepVariant &v, int runsWanted, Tally &tally)
{
    // Each variant gets its own fixed, reproducible stream by weighting the four enum values with
    // different multipliers.
    std::mt19937 gen(20261214u + unsigned(v.kind) * 7u + unsigned(v.heat) * 31u + unsigned(v.mode) * 101u +
                     unsigned(v.flow) * 211u);
    const Region regions[] = {Region::Ordinary, Region::Runaway, Region::NearEquilibrium, Region::Stiff};
    // The regions rotate attempt by attempt. Attempts are capped at 40 per wanted run, so a
    // variant whose inputs are mostly refused stops, and the shortfall fails the runs check in
    // runSweep.
    for (int attempt = 0; tally.runs < runsWanted && attempt < 40 * runsWanted; ++attempt) {
        State s = variant(v.flow, v.heat, v.mode, v.kind);
        randomInputs(s, gen, regions[attempt % 4]);
        // Inputs the checks refuse are redrawn and not counted as runs.
        if (!checkInputs(s).empty())
            continue;
        ++tally.runs;
        const std::string where = std::string(v.name) + " run " + std::to_string(tally.runs) + ": " + describe(s);
        if (const auto refusal = runSolver(s)) {
            // This exact refusal text is counted apart and not judged by the reference.
            if (refusal->text == QStringLiteral("Большой начальный градиент Х!")) {
                ++tally.stepRefusals;
                continue;
            }
            const Answer answer = referenceAnswer(s);
            if (answer == Answer::Exists) {
                ++tally.unjustified;
                if (tally.unjustifiedExamples.size() < 5)
                    tally.unjustifiedExamples.push_back(refusal->text.toStdString() + " | " + where);
            } else if (answer == Answer::None) {
                ++tally.justifiedRefusals;
                if (tally.justifiedExample.empty())
                    tally.justifiedExample = refusal->text.toStdString() + " | " + where;
            } else {
                ++tally.undecided;
            }
            continue;
        }
        ++tally.computed;
        // Plug flow, isothermal tank and heated tank each have their own row check.
        if (v.flow == FlowRegime::DIS)
            checkPlug(s, where, tally);
        else if (v.heat == ThermalRegime::IT)
            checkIsothermalTank(s, where);
        else
            checkThermalTank(s, where);
    }
}

// The locale scope lives as long as the test, so every parse during the sweep reads decimal
// commas.
class ReferenceSweep : public ::testing::TestWithParam<SweepVariant> {
private:
    RussianLocaleScope locale_;
};

// About a hundred accepted runs per variant: over the 22 variants of the
// thirteen solvers some 2 200 runs.
constexpr int runsPerVariant = 100;

// Fails on any refusal the reference has an answer for, on fewer than runsPerVariant accepted
// runs, or on more than 5 undecided runs (100 / 20). The counts go to the test properties and to
// stdout.
void runSweep(const SweepVariant &v)
{
    Tally tally;
    sweep(v, runsPerVariant, tally);
    std::string examples;
    for (const std::string &e : tally.unjustifiedExamples)
        examples += "\n  " + e;
    EXPECT_EQ(tally.unjustified, 0) << "refused with an answer:" << examples;
    EXPECT_EQ(tally.runs, runsPerVariant);
    // The reference decides nearly every run (it gives up on a few of the
    // sharpest runaways, where its implicit steps cannot converge across the
    // ignition); a run it cannot decide is not checked.
    std::string undecided;
    for (const std::string &e : tally.undecidedExamples)
        undecided += "\n  " + e;
    EXPECT_LE(tally.undecided, runsPerVariant / 20) << undecided;
    ::testing::Test::RecordProperty("computed", tally.computed);
    ::testing::Test::RecordProperty("stepRefusals", tally.stepRefusals);
    ::testing::Test::RecordProperty("justifiedRefusals", tally.justifiedRefusals);
    ::testing::Test::RecordProperty("undecided", tally.undecided);
    std::printf("%s: %d runs, %d computed, %d first-gradient refusals, %d justified refusals, %d unjustified, "
                "%d undecided\n",
                v.name, tally.runs, tally.computed, tally.stepRefusals, tally.justifiedRefusals, tally.unjustified,
                tally.undecided);
    if (!tally.justifiedExample.empty())
        std::printf("  for example: %s\n", tally.justifiedExample.c_str());
}

// Three empty subclasses give the plug-by-time, plug-by-conversion and tank groups separate suite
// names.
class PlugProfileSweep : public ReferenceSweep {};
class PlugTimeSweep : public ReferenceSweep {};
class TankSweep : public ReferenceSweep {};

TEST_P(PlugProfileSweep, RowsPeaksAndRefusalsAgreeWithTheReference) { runSweep(GetParam()); }
TEST_P(PlugTimeSweep, RowsPeaksAndRefusalsAgreeWithTheReference) { runSweep(GetParam()); }
TEST_P(TankSweep, StatesAndRefusalsAgreeWithTheReference) { runSweep(GetParam()); }

// The variant's name becomes the test's name suffix, so names must be distinct within a suite and
// usable as identifiers.
auto nameOf = [](const auto &info) { return std::string(info.param.name); };

// Plug-flow variants in XTay mode: profiles over time up to tk.
INSTANTIATE_TEST_SUITE_P(
    Random, PlugProfileSweep,
    ::testing::Values(
        SweepVariant{"IsothermalIrreversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
        SweepVariant{"IsothermalReversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
        SweepVariant{"IsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
        SweepVariant{"AdiabaticIrreversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR},
        SweepVariant{"CooledIrreversible", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR},
        SweepVariant{"CooledReversible", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV},
        SweepVariant{"AdiabaticComplex", FlowRegime::DIS, ThermalRegime::AD, CalcMode::XTay, ReactionKind::COMP},
        SweepVariant{"CooledComplex", FlowRegime::DIS, ThermalRegime::PT, CalcMode::XTay, ReactionKind::COMP}),
    nameOf);

// Plug-flow variants in TayX mode: the time needed for Xк.
INSTANTIATE_TEST_SUITE_P(
    Random, PlugTimeSweep,
    ::testing::Values(
        SweepVariant{"IsothermalIrreversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
        SweepVariant{"IsothermalReversible", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV},
        SweepVariant{"IsothermalComplex", FlowRegime::DIS, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
        SweepVariant{"AdiabaticIrreversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SIRR},
        SweepVariant{"AdiabaticReversible", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::SREV},
        SweepVariant{"AdiabaticComplex", FlowRegime::DIS, ThermalRegime::AD, CalcMode::TayX, ReactionKind::COMP}),
    nameOf);

// Stirred-tank variants. Heated tanks run only in XTay mode, where checkThermalTank compares every
// steady state.
INSTANTIATE_TEST_SUITE_P(
    Random, TankSweep,
    ::testing::Values(
        SweepVariant{"TimeIrreversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SIRR},
        SweepVariant{"TimeReversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::SREV},
        SweepVariant{"OutletIrreversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SIRR},
        SweepVariant{"OutletReversible", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::SREV},
        SweepVariant{"OutletComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::XTay, ReactionKind::COMP},
        SweepVariant{"TimeComplex", FlowRegime::MIX, ThermalRegime::IT, CalcMode::TayX, ReactionKind::COMP},
        SweepVariant{"StatesAdiabatic", FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay, ReactionKind::SIRR},
        SweepVariant{"StatesCooled", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SIRR},
        SweepVariant{"StatesAdiabaticReversible", FlowRegime::MIX, ThermalRegime::AD, CalcMode::XTay,
                     ReactionKind::SREV},
        SweepVariant{"StatesCooledReversible", FlowRegime::MIX, ThermalRegime::PT, CalcMode::XTay, ReactionKind::SREV}),
    nameOf);

}  // namespace
