/*
 * Checks programs 6 to 9 on their default inputs and then on inputs that must be refused. Each
 * default run is checked twice: its printed lines are matched against regular expressions built
 * from fixed blanks and number patterns, and its bed tables are checked against the physical
 * relations they must satisfy. Then come the refusals: program 9 cannot reach its target and must
 * report the conversion its beds can reach, checkComputable is run on a table of changed inputs,
 * and runs with K* = 0 must refuse while leaving the previous tables whole. The last test covers
 * the note printed under a table when fewer beds than asked are needed.
 */
#include <cmath>
#include <functional>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include "so2/converter_design.h"
#include "so2/kinetics.h"
#include "so2/result_lines.h"
#include "so2/messages.h"
#include "so2/prechecks.h"
#include "so2/reactors_double_contact.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"
#include "so2/reactors_procedures.h"
#include "common/numberformat.h"
#include "tests/so2/kinetics_setup.h"
#include "tests/so2/least_reference.h"
#include "tests/so2/reactor_designs.h"

using namespace so2;
using namespace so2_testing;

namespace {

// A bed line: blanks and fixed patterns exactly as the tables are printed.
void expectLinesMatch(const QStringList &lines, const QString &pattern)
{
    // The anchors make the whole line match, so one blank too many or too few fails the line, not
    // just a wrong number.
    const QRegularExpression re(QStringLiteral("^") + pattern + QStringLiteral("$"));
    for (const QString &line : lines)
        EXPECT_TRUE(re.match(line).hasMatch()) << line.toStdString();
}

// Four blanks and one digit, so only bed numbers 1 to 9 match.
const QString bedNo = QStringLiteral("    \\d");
// One digit, a decimal comma and three decimals, as conversions and contact times are printed
// under the Russian locale.
const QString conv = QStringLiteral("\\d,\\d{3}");    // "0.000"
// Three digits before the comma, so temperatures from 100,0 to 999,9 K match.
const QString kelvin = QStringLiteral("\\d{3},\\d");  // "000.0"

QString blanks(int n) { return QString(n, u' '); }

// Program 6 with exchangers between plug-flow beds must reach Хк in four beds on its defaults.
TEST(HeatExchangerReactor, PlugFlowDefaults)
{
    RussianLocale russian;
    State s = programDefaults(6, FlowMode::PlugFlow);
    ASSERT_FALSE(heatExchangerConverter(s));
    ASSERT_EQ(s.results.bedCount6, 4);
    EXPECT_EQ(s.results.bedFlowMode6, FlowMode::PlugFlow);
    const QStringList &lines = so2::listLines(s, 6);
    ASSERT_EQ(lines.size(), 4);
    // Six blanks follow the bed number and six precede tau; the other gaps are five blanks each.
    expectLinesMatch(lines, bedNo + blanks(6) + conv + blanks(5) + conv + blanks(5) + kelvin + blanks(5) + kelvin +
                                blanks(6) + conv);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("    1      0,000     ")));
    // Row 3 is the inlet temperature; bed 1 starts at the given 713 K exactly, with no
    // optimisation applied to it.
    EXPECT_EQ(s.results.bedRecords6(3, 1), 713.0);
    // Each exchanger cools the gas; from bed 2 on each bed starts cooler
    // than the one before. (Bed 2 may start above the 713 K of bed 1, whose
    // inlet is the given ignition temperature, not an optimum.)
    for (int i = 2; i <= 4; ++i) {
        // Rows 3 and 4 are a bed's inlet and outlet temperature, and columns are 1-based bed
        // numbers.
        EXPECT_LT(s.results.bedRecords6(3, i), s.results.bedRecords6(4, i - 1)) << i;
        if (i > 2) {
            EXPECT_LT(s.results.bedRecords6(3, i), s.results.bedRecords6(3, i - 1)) << i;
        }
    }
    // Row 2 of the last bed is its outlet conversion, which must be Хк 0,97.
    EXPECT_NEAR(s.results.bedRecords6(2, 4), 0.97, 0.001);
}

// The mixed cascade stores conversion, temperature, contact time and rate in rows 1 to 4, and its
// column 0 holds the inlet.
TEST(HeatExchangerReactor, IdealMixingDefaults)
{
    RussianLocale russian;
    State s = programDefaults(6, FlowMode::IdealMixing);
    ASSERT_FALSE(mixedBedExchangerConverter(s));
    ASSERT_EQ(s.results.bedCount6, 4);
    EXPECT_EQ(s.results.bedFlowMode6, FlowMode::IdealMixing);
    const QStringList &lines = so2::listLines(s, 6);
    // One inlet line "Вход" plus one line per bed.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.first(), QStringLiteral("Вход    0,000"));
    expectLinesMatch(lines.mid(1), bedNo + blanks(6) + conv + blanks(5) + kelvin + blanks(5) + conv);
    // Column 0 is the inlet, so the conversion gain of bed i is X(i) − X(i−1).
    EXPECT_EQ(s.results.bedRecords6(1, 0), 0.0);  // inlet row
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const double x = s.results.bedRecords6(1, i);
        const double previousX = s.results.bedRecords6(1, i - 1);
        EXPECT_GT(x, previousX);
        // every mixed bed works at the optimal temperature of its conversion
        EXPECT_NEAR(s.results.bedRecords6(2, i), *optimalTemperature(s.kinetics, x), 1e-9);
        // and its contact time is its conversion gain over its rate
        EXPECT_NEAR(s.results.bedRecords6(3, i), (x - previousX) / s.results.bedRecords6(4, i), 1e-12);
        // Temperatures must fall from bed to bed as conversion rises.
        if (i > 1) {
            EXPECT_LT(s.results.bedRecords6(2, i), s.results.bedRecords6(2, i - 1));
        }
    }
    EXPECT_NEAR(s.results.bedRecords6(1, 4), 0.97, 0.001);
}

// Program 7 cools the gas between beds by mixing in cold gas, and only bed 1 carries a share of
// the feed.
TEST(ColdGasReactor, Defaults)
{
    RussianLocale russian;
    State s = programDefaults(7);
    ASSERT_FALSE(coldGasConverter(s));
    ASSERT_EQ(s.results.bedCount7, 5);
    const QStringList &lines = so2::listLines(s, 7);
    ASSERT_EQ(lines.size(), 5);
    // Same layout as program 6, plus a sixth column for the share of the feed.
    expectLinesMatch(lines, bedNo + blanks(6) + conv + blanks(5) + conv + blanks(5) + kelvin + blanks(5) + kelvin +
                                blanks(6) + conv + blanks(6) + conv);
    // Row 6, column 1 is the share V of the feed that passes through bed 1; it must lie strictly
    // between 0 and 1.
    const double share = s.results.bedRecords7(6, 1);
    EXPECT_GT(share, 0.0);
    EXPECT_LT(share, 1.0);
    EXPECT_LT(s.results.bedRecords7(1, 2), s.results.bedRecords7(2, 1));  // bed 2 starts below X1к ...
    EXPECT_LT(s.results.bedRecords7(3, 2), s.results.bedRecords7(4, 1));  // ... and below T1к
    // Heat balance of the mixing: V = (T2н - Тхг) / (T1к - Тхг).
    EXPECT_NEAR(share, (s.results.bedRecords7(3, 2) - 490.0) / (s.results.bedRecords7(4, 1) - 490.0), 1e-9);
    // Every later bed carries the whole mixed flow, so its share is exactly 1.
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(s.results.bedRecords7(6, i), 1.0);
    EXPECT_NEAR(s.results.bedRecords7(2, 5), 0.97, 0.001);
}

// Program 8 cools the gas by injecting air, which dilutes it, so every bed after the first runs on
// a larger volume and a leaner gas.
TEST(ColdAirReactor, Defaults)
{
    RussianLocale russian;
    State s = programDefaults(8);
    ASSERT_FALSE(coldAirConverter(s));
    ASSERT_EQ(s.results.bedCount8, 4);
    const QStringList &lines = so2::listLines(s, 8);
    ASSERT_EQ(lines.size(), 4);
    // Only five blanks follow the bed number here, and the nine columns end with V, tau, a and b.
    expectLinesMatch(lines, bedNo + blanks(5) + conv + blanks(5) + conv + blanks(5) + kelvin + blanks(5) + kelvin +
                                blanks(6) + conv + blanks(6) + conv + blanks(4) + conv + blanks(3) + conv + blanks(3) +
                                conv);
    // No air has been added before bed 1, so its relative volume is 1.
    EXPECT_EQ(s.results.bedRecords8(6, 1), 1.0);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const double volume = s.results.bedRecords8(6, i);
        // Dilution by air: a = a0 / V, b = 0,21 - (0,21 - b0) / V.
        EXPECT_NEAR(s.results.bedRecords8(8, i), 0.085f / volume, 1e-7);
        EXPECT_NEAR(s.results.bedRecords8(9, i), 0.21 - (0.21 - double(0.11f)) / volume, 1e-7);
        // Row 5 is tau divided by V, and row 7 is tau itself.
        EXPECT_NEAR(s.results.bedRecords8(5, i), s.results.bedRecords8(7, i) / volume, 1e-12);
        if (i > 1) {
            // Each injection raises V, lowers SO2 and raises O2 toward air's 0,21 without ever
            // reaching it.
            EXPECT_GT(volume, s.results.bedRecords8(6, i - 1));
            EXPECT_LT(s.results.bedRecords8(8, i), s.results.bedRecords8(8, i - 1));
            EXPECT_GT(s.results.bedRecords8(9, i), s.results.bedRecords8(9, i - 1));
            EXPECT_LT(s.results.bedRecords8(9, i), 0.21);
        }
    }
    EXPECT_NEAR(s.results.bedRecords8(2, 4), 0.97, 0.001);
}

// Program 9, the second contact stage, needs two beds to reach 0,9 on its defaults.
TEST(DoubleContactStage, Defaults)
{
    RussianLocale russian;
    State s = programDefaults(9);
    ASSERT_FALSE(secondContactStage(s));
    ASSERT_EQ(s.results.bedCount9, 2);
    const QStringList &lines = so2::listLines(s, 9);
    ASSERT_EQ(lines.size(), 2);
    expectLinesMatch(lines, bedNo + blanks(5) + conv + blanks(5) + conv + blanks(5) + kelvin + blanks(5) + kelvin +
                                blanks(5) + conv);
    // The inlet temperature of bed 1 must lie between 650 and 800 K.
    EXPECT_GT(s.results.bedRecords9(3, 1), 650.0);
    EXPECT_LT(s.results.bedRecords9(3, 1), 800.0);
    EXPECT_LT(s.results.bedRecords9(3, 2), s.results.bedRecords9(4, 1));  // bed 2 starts cooler than bed 1 ends
    EXPECT_NEAR(s.results.bedRecords9(2, 2), 0.9, 0.001);
}

TEST(DoubleContactStage, UnreachableTargetIsRefusedWithTheReachOfItsBeds)
{
    // One bed cannot bring this gas to 0,99: from the coolest inlet, 650 K,
    // it approaches equilibrium short of it. The refusal names that
    // conversion (rounded down) and what helps: a lower Хк or a second bed,
    // which reaches 0,99.
    RussianLocale russian;
    State s = programDefaults(9);
    s.programInputs[9].beds = 1;
    s.programInputs[9].xFinal = 0.99f;
    const common::Refusal refusal = secondContactStage(s);
    ASSERT_TRUE(refusal);
    // refReachable gives the highest conversion this gas can reach with the given number of beds;
    // one bed must fall short of 0,99 and two must pass it, so both hints in the message hold.
    RefProblem one{9, false, s, 1, 0.0, 0.0, 43.0, 0.99, 0.0};
    const double reach = refReachable(one);
    ASSERT_LT(reach, 0.99);
    RefProblem two = one;
    two.beds = 2;
    ASSERT_GT(refReachable(two), 0.99);
    const QString expected = QStringLiteral("С 1 слоем достижимо не более Х = %1: снизьте Хк или добавьте слой.")
                                 .arg(common::formatNumber(std::floor(reach * 10000.0) / 10000.0, u"0.0000"));
    // section(u'\n', 1) drops the notice's first line and keeps the rest, which is the line built
    // for this case.
    EXPECT_EQ(refusal->text.section(u'\n', 1).toStdString(), expected.toStdString());
    // A refused run must leave no bed count behind.
    EXPECT_EQ(s.results.bedCount9, 0);  // nothing half-done is kept
}

// Three beds is the largest count offered, so the message names the reach but must not suggest
// adding a bed.
TEST(DoubleContactStage, TheLargestBedCountIsNotToldToAddABed)
{
    State s = programDefaults(9);
    s.programInputs[9].beds = 3;
    s.programInputs[9].xFinal = 0.9995f;
    const common::Refusal refusal = secondContactStage(s);
    ASSERT_TRUE(refusal);
    EXPECT_TRUE(refusal->text.contains(QStringLiteral("С 3 слоями достижимо не более Х = ")));
    EXPECT_FALSE(refusal->text.contains(QStringLiteral("добавьте слой")));
}

TEST(ColdGasReactor, NoBedIsEmpty)
{
    // With Т1н 670 the lab's bed 2 has its criterion met at its inlet: an
    // empty bed (Xн = Xк, tau 0). The design shown has none: every bed
    // converts, or fewer beds are shown with a line that says so.
    RussianLocale russian;
    State s = programDefaults(7);
    s.programInputs[7].beds = 4;
    s.programInputs[7].t1Start = 670.0f;
    ASSERT_FALSE(coldGasConverter(s));
    const auto &beds = s.results.bedRecords7;
    for (int i = 1; i <= s.results.bedCount7; ++i) {
        // Every shown bed must gain more than 0,0005 in conversion and have a positive contact
        // time.
        EXPECT_GT(beds(2, i) - beds(1, i), 0.0005) << "bed " << i;
        EXPECT_GT(beds(5, i), 0.0) << "bed " << i;
    }
    EXPECT_NEAR(beds(2, s.results.bedCount7), 0.97, 0.0001);
    const QStringList lines = listLines(s, 7);
    // When fewer beds than the four asked are shown, the last line of the table must name how many
    // suffice.
    if (s.results.bedCount7 < 4)
        EXPECT_EQ(lines.last(), QStringLiteral("Хк достигается %1 слоями; 4-й слой не нужен").arg(s.results.bedCount7));
    else
        EXPECT_EQ(lines.size(), 4);
}

// ---- refusals before the run ----

struct PrecheckCase {
    const char *name;
    int program;
    const char *mode;
    // Applied to the defaults before the check runs.
    std::function<void(State &)> change;
    const common::Notice *expected;  // nullptr: accepted
};

void PrintTo(const PrecheckCase &c, std::ostream *os) { *os << c.name; }

class ReactorPrechecks : public ::testing::TestWithParam<PrecheckCase> {};

TEST_P(ReactorPrechecks, RefuseWhatCannotBeComputed)
{
    const PrecheckCase &c = GetParam();
    State s = programDefaults(c.program, flowModeOf(c.mode));
    c.change(s);
    // checkComputable looks only at the inputs and runs no program.
    const auto refusal = checkComputable(s);
    if (!c.expected) {
        EXPECT_FALSE(refusal);
        return;
    }
    ASSERT_TRUE(refusal);
    // The message's own text, then a line naming the field and its limit.
    EXPECT_EQ(refusal->text.section(u'\n', 0, 0), c.expected->text);
    EXPECT_FALSE(refusal->text.section(u'\n', 1).isEmpty());
    // The refusal must point at the input field to correct.
    EXPECT_TRUE(refusal->input.has_value());
    EXPECT_EQ(refusal->title, c.expected->title);
}

// Leaves the defaults as they are; every program's defaults must be accepted.
void nothing(State &) {}
// 2b/a of a 0,1 / 0,045 gas is 0,9: Хк 0,97 needs more oxygen than there is.
void oxygenPoor(State &s) { useGas(s, 0.1f, 0.045f); }

// The warm-gas cases come in pairs: a cold gas or air as warm as the bed inlet is refused, while
// one degree colder is accepted. A zero E1 is refused for the mixed cascade only, since the
// plug-flow mode does not use that rule.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ReactorPrechecks,
    ::testing::Values(PrecheckCase{"p6_if_defaults", 6, "IF", nothing, nullptr},
                      PrecheckCase{"p6_fm_defaults", 6, "FM", nothing, nullptr},
                      PrecheckCase{"p7_defaults", 7, "", nothing, nullptr},
                      PrecheckCase{"p8_defaults", 8, "", nothing, nullptr},
                      PrecheckCase{"p9_defaults", 9, "", nothing, nullptr},
                      PrecheckCase{"p6_if_oxygen", 6, "IF", oxygenPoor, &messages::range},
                      PrecheckCase{"p6_fm_oxygen", 6, "FM", oxygenPoor, &messages::range},
                      PrecheckCase{"p7_oxygen", 7, "", oxygenPoor, &messages::range},
                      PrecheckCase{"p8_oxygen", 8, "", oxygenPoor, &messages::range},
                      PrecheckCase{"p9_oxygen", 9, "",
                                   [](State &s) {
                                       // 2 · 0,09 / 0,2 = 0,9, which is below the target of 0,95,
                                       // so there is too little oxygen.
                                       useGas(s, 0.2f, 0.09f);
                                       s.programInputs[9].xFinal = 0.95f;
                                   },
                                   &messages::range},
                      // Mixing with gas as warm as the bed inlet divides by zero.
                      PrecheckCase{"p7_cold_gas_as_warm", 7, "",
                                   [](State &s) {
                                       s.programInputs[7].t1Start = 670;
                                       s.programInputs[7].coldT = 670;
                                   },
                                   &messages::range},
                      PrecheckCase{"p8_cold_air_as_warm", 8, "",
                                   [](State &s) {
                                       s.programInputs[8].t1Start = 670;
                                       s.programInputs[8].coldT = 670;
                                   },
                                   &messages::range},
                      PrecheckCase{"p7_cold_gas_colder", 7, "",
                                   [](State &s) {
                                       // At 669 K the mixing denominator is 1 K, which is not
                                       // zero, so the input must be accepted.
                                       s.programInputs[7].t1Start = 670;
                                       s.programInputs[7].coldT = 669;
                                   },
                                   nullptr},
                      // The optimal-temperature rule of the mixed cascade divides by E1.
                      PrecheckCase{"p6_fm_zero_e1", 6, "FM", [](State &s) { s.kinetics.e1 = 0.0f; }, &messages::check},
                      PrecheckCase{"p6_if_zero_e1", 6, "IF", [](State &s) { s.kinetics.e1 = 0.0f; }, nullptr}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

// ---- runs that find no design ----

class HopelessRun : public ::testing::TestWithParam<std::pair<int, const char *>> {};

// Each program is run first on its defaults, so there is a table to keep; the same state is then
// run again with a zero rate constant.
TEST_P(HopelessRun, EndsWithTheNoticeAndKeepsTheLastDesign)
{
    // K* = 0: no rate anywhere, so no bed can be designed. The run must end
    // with the notice, and the table of the previous run must stay whole.
    const auto [program, mode] = GetParam();
    State s = programDefaults(program, flowModeOf(mode));
    ASSERT_FALSE(runProgram(s));
    const QStringList lines = so2::listLines(s, program);
    // A copy to compare all four tables and bed counts against after the failed run.
    const State before = s;

    s.kinetics.kStar = 0.0f;
    // Recomputes the constants derived from the kinetics, so that the zero K* takes effect in the
    // run and not only in the field.
    computeBoundaryConstants(s.kinetics);
    const common::Refusal refusal = runProgram(s);
    ASSERT_TRUE(refusal);
    // The notice's own text forms the first line, followed by a newline before any detail.
    EXPECT_TRUE(refusal->text.startsWith(QStringLiteral("Решение не найдено: измените исходные данные\n")));
    EXPECT_EQ(refusal->title, QStringLiteral("Оптимизация"));
    EXPECT_EQ(so2::listLines(s, program), lines);
    // Row counts of all four tables are compared, not only those of the program that ran.
    EXPECT_EQ(s.results.bedRecords6.rows, before.results.bedRecords6.rows);
    EXPECT_EQ(s.results.bedRecords7.rows, before.results.bedRecords7.rows);
    EXPECT_EQ(s.results.bedRecords8.rows, before.results.bedRecords8.rows);
    EXPECT_EQ(s.results.bedRecords9.rows, before.results.bedRecords9.rows);
    EXPECT_EQ(s.results.bedCount6 + s.results.bedCount7 + s.results.bedCount8 + s.results.bedCount9,
              before.results.bedCount6 + before.results.bedCount7 + before.results.bedCount8 +
                  before.results.bedCount9);
}

// Covers every program, with both flow modes of program 6.
INSTANTIATE_TEST_SUITE_P(Programs, HopelessRun,
                         ::testing::Values(std::pair{6, "IF"}, std::pair{6, "FM"}, std::pair{7, ""}, std::pair{8, ""},
                                           std::pair{9, ""}));

}  // namespace

namespace {

// fewerBedsNote builds the note from the beds asked and the number of beds in the design; the beds
// themselves are left default.
TEST(ConverterDesign, FewerBedsAreNamedUnderTheTable)
{
    struct Case {
        int asked, shown;
        const char *line;
    };
    // One needed bed takes the singular "слоем"; several unneeded beds are shown as a range with
    // an en dash; when all asked beds are needed the note is empty.
    const Case cases[] = {
        {4, 3, "Хк достигается 3 слоями; 4-й слой не нужен"},
        {6, 2, "Хк достигается 2 слоями; 3–6-й слои не нужны"},
        {3, 1, "Хк достигается 1 слоем; 2–3-й слои не нужны"},
        {4, 4, ""},
    };
    for (const Case &c : cases) {
        ConverterDesign d;
        d.program = 6;
        d.bedsAsked = c.asked;
        d.beds.resize(std::size_t(c.shown));
        EXPECT_EQ(fewerBedsNote(d).toStdString(), std::string(c.line)) << c.asked << " asked, " << c.shown << " shown";
    }
}

}  // namespace
