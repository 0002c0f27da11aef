/*
 * Checks readCheckedInputs, which reads a form's texts into the State and returns the first notice
 * that refuses them, or nothing when all are accepted. A table of cases starts each from the
 * defaults of a program's first choice with a catalyst's constants, overwrites the typed fields,
 * and checks which message comes back, and, for range and consistency refusals, which input it
 * points at and a phrase of its second line. Separate tests check what stays in the State after a
 * call: values read before a refusal, the flow mode, the rounded bed count, new-catalyst texts
 * kept per program, and derived rate constants.
 */
#include "so2/input_check.h"
#include "so2/messages.h"
#include "so2/programs.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <utility>

namespace so2 {
namespace {

// Sets the Russian locale as default for one test and restores the C locale when it ends, so the
// decimal comma is read and no test leaks its locale into the next.
class RussianLocale {
public:
    RussianLocale() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~RussianLocale() { QLocale::setDefault(QLocale::c()); }
};

// The inputs as the window shows them after the first choice of program k,
// with catalyst `catalyst` chosen from the list.
InputTexts defaultFields(int k, int catalyst)
{
    InputTexts f;
    // Program fields first, then the catalyst's constants, each under the field
    // catalystConstant(c) names for index c.
    for (const InputText &t : inputTexts(k, defaultInputs(k)))
        f[t.input] = t.text;
    const std::vector<QString> constants = catalystConstants(catalyst);
    for (std::size_t c = 0; c < constants.size(); ++c)
        f[catalystConstant(int(c))] = constants[c];
    return f;
}

State stateFor(int k, int catalyst, FlowMode flowMode)
{
    State s;
    s.programNo = k;
    // Only the program number, catalyst, flow mode and that program's default inputs are set; the
    // rest keeps its default construction.
    s.catalystNo = static_cast<std::int16_t>(catalyst);
    s.flowMode = flowMode;
    s.programInputs[k] = defaultInputs(k);
    return s;
}

enum class Expect { Accepted, Number, Catalyst, Check, Range, Flow, Equilibrium, Gradient };

// Maps each expected outcome to the message it must match; Accepted means no notice at all.
std::optional<common::Notice> noticeOf(Expect e)
{
    switch (e) {
    case Expect::Accepted: return std::nullopt;
    case Expect::Number: return messages::number;
    case Expect::Catalyst: return messages::catalyst;
    case Expect::Check: return messages::check;
    case Expect::Range: return messages::range;
    case Expect::Flow: return messages::flow;
    case Expect::Equilibrium: return messages::equilibrium;
    case Expect::Gradient: return messages::gradient;
    }
    return std::nullopt;
}

// One table row: the program, the catalyst index and the flow-mode code ("IF", "FM", or empty for
// none chosen), the texts typed over the defaults, and the outcome.
struct InspectionCase {
    const char *name;
    int program;
    int catalyst;
    const char *flowMode;
    std::vector<std::pair<Input, const char *>> typed;  // input, text over the defaults
    Expect expected;
    std::optional<Input> input{};  // the input the refusal names (nothing: not checked)
    const char *detail = "";       // part of the line that names it
};

// Lets googletest name a failing case by its name instead of dumping its bytes.
void PrintTo(const InspectionCase &c, std::ostream *os) { *os << c.name; }

class InspectionCases : public ::testing::TestWithParam<InspectionCase> {};

TEST_P(InspectionCases, GivesTheFirstNoticeOfItsSteps)
{
    const RussianLocale russian;
    const InspectionCase &c = GetParam();
    // The flow-mode code goes through flowModeFromCode, so an empty code stands for no flow mode
    // chosen, and program 4 refuses it with the flow message.
    State s = stateFor(c.program, c.catalyst, flowModeFromCode(QString::fromLatin1(c.flowMode)));
    InputTexts fields = defaultFields(c.program, c.catalyst);
    // Typed texts overwrite the defaults in the order listed.
    for (const auto &[input, text] : c.typed)
        fields[input] = QString::fromUtf8(text);

    const auto notice = readCheckedInputs(s, fields);
    const auto expected = noticeOf(c.expected);
    // On a mismatch the failure shows the notice's text, or "accepted" when there is none.
    ASSERT_EQ(notice.has_value(), expected.has_value()) << (notice ? notice->text.toStdString() : "accepted");
    if (expected) {
        // The message keeps its text; range and consistency refusals add a
        // line that names the input and its limit, and point at that input.
        EXPECT_EQ(notice->text.section(u'\n', 0, 0), expected->text);
        EXPECT_EQ(notice->title, expected->title);
        // The input and detail are checked only where a case names an input; the detail must lie
        // in the lines after the first.
        if (c.input) {
            EXPECT_EQ(notice->input, c.input);
            EXPECT_TRUE(notice->text.section(u'\n', 1).contains(QString::fromUtf8(c.detail)))
                << notice->text.toStdString();
        }
    }
}

// Defaults are those of the first choice of each program; catalyst 1 is "СВД".
const InspectionCase inspectionCases[] = {
    {"DefaultsOfProgram1", 1, 0, "", {}, Expect::Accepted},
    // A point is a decimal separator as much as a comma; two are no number,
    // and the refusal points at the field.
    {"DecimalPointIsANumberToo", 1, 0, "", {{Input::So2Fraction, "0.15"}}, Expect::Accepted},
    {"TwoSeparatorsAreNoNumber", 1, 0, "", {{Input::So2Fraction, "0,1.5"}}, Expect::Number, Input::So2Fraction},
    {"EmptyStepIsNoNumber", 3, 1, "", {{Input::XStep, ""}}, Expect::Number, Input::XStep},
    {"DecimalCommaIsANumber", 1, 0, "", {{Input::So2Fraction, "0,15"}}, Expect::Accepted},
    {"EmptyFieldIsNoNumber", 1, 0, "", {{Input::TEnd, ""}}, Expect::Number},
    {"NumberBeforeCatalyst", 2, 0, "", {{Input::O2Fraction, "abc"}}, Expect::Number},
    {"CatalystBeforeRange", 2, 0, "", {{Input::So2Fraction, "2"}}, Expect::Catalyst},
    {"Program1NeedsNoCatalyst", 1, 0, "", {}, Expect::Accepted},
    {"WholeSO2IsACheck", 2, 1, "", {{Input::So2Fraction, "1"}}, Expect::Check},
    {"NoOxygen", 2, 1, "", {{Input::O2Fraction, "0"}}, Expect::Check},
    {"NoPressure", 2, 1, "", {{Input::Pressure, "0"}}, Expect::Check},
    {"EndBelowStartTemperature", 1, 0, "", {{Input::TEnd, "690"}}, Expect::Check},
    {"ZeroTemperatureStep", 2, 1, "", {{Input::TStep, "0"}}, Expect::Check},
    // A range from or through absolute zero has no rate or Kp to list.
    {"RateFromANegativeTemperature",
     2,
     1,
     "",
     {{Input::TStart, "-100"}, {Input::TEnd, "100"}},
     Expect::Range,
     Input::TStart,
     "Tн: больше 0 K"},
    {"EquilibriumFromZeroKelvin", 1, 0, "", {{Input::TStart, "0"}}, Expect::Range, Input::TStart, "Tн: больше 0 K"},
    {"RateConversionOne", 2, 1, "", {{Input::Conversion, "1"}}, Expect::Range, Input::Conversion, "Х: от 0 до 1"},
    {"RateConversionZero", 2, 1, "", {{Input::Conversion, "0"}}, Expect::Range},
    {"TemperatureCheckBeforeConversionRange",
     2,
     1,
     "",
     {{Input::Conversion, "1"}, {Input::TEnd, "600"}},
     Expect::Check},
    {"OptimumDefaults", 3, 1, "", {}, Expect::Accepted},
    {"OptimumEndBelowStart", 3, 1, "", {{Input::XEnd, "0,4"}}, Expect::Check},
    {"OptimumStartZero", 3, 1, "", {{Input::XStart, "0"}}, Expect::Range},
    {"OptimumNegativeStep", 3, 1, "", {{Input::XStep, "-0,01"}}, Expect::Check},
    {"BedWithoutFlowMode", 4, 1, "", {}, Expect::Flow},
    {"FlowModeAfterCatalystNumbers", 4, 4, "", {}, Expect::Number},
    {"BedDefaults", 4, 1, "IF", {}, Expect::Accepted},
    // The adiabatic end point 720 + 200 * 0.99 = 918 K lies beyond equilibrium.
    {"BedEndBeyondEquilibrium", 4, 1, "IF", {{Input::XEnd, "0,99"}}, Expect::Equilibrium},
    {"BedStartOne", 4, 1, "IF", {{Input::XStart, "1"}}, Expect::Range},
    {"BedEndNotAboveStart", 4, 1, "FM", {{Input::XStart, "0,5"}, {Input::XEnd, "0,5"}}, Expect::Check},
    // W at x = 0 and 720 + 200/3 K is about 2 1/s: 3 s / 100 steps gives 0.06 > 0.05.
    {"GradientInPlugFlow", 5, 1, "IF", {{Input::Tau, "3"}}, Expect::Gradient},
    {"NoGradientInMixing", 5, 1, "FM", {{Input::Tau, "3"}}, Expect::Accepted},
    {"SmallerTauInPlugFlow", 5, 1, "IF", {{Input::Tau, "2"}}, Expect::Accepted},
    {"SmallerTauInMixing", 5, 1, "FM", {{Input::Tau, "2"}}, Expect::Accepted},
    // At 720 K the equilibrium conversion of the default gas is about 0.97.
    {"InletBeyondEquilibrium", 5, 1, "IF", {{Input::XStart, "0,99"}}, Expect::Equilibrium},
    {"FiveBedsInPlugFlow", 6, 1, "IF", {{Input::Beds, "5"}}, Expect::Accepted},
    {"FiveBedsInMixing", 6, 1, "FM", {{Input::Beds, "5"}}, Expect::Range, Input::Beds, "от 2 до 4"},
    {"OneBedInMixing", 6, 1, "FM", {{Input::Beds, "1"}}, Expect::Range},
    {"InletTemperatureNotReadInMixing", 6, 1, "FM", {{Input::T1Start, "x"}}, Expect::Accepted},
    {"InletTemperatureReadInPlugFlow", 6, 1, "IF", {{Input::T1Start, "x"}}, Expect::Number},
    {"InletTooCold", 6, 1, "IF", {{Input::T1Start, "669"}}, Expect::Range, Input::T1Start, "Т1н: от 670 до 770 K"},
    {"FinalNotAboveStart", 6, 1, "FM", {{Input::XFinal, "0"}}, Expect::Check},
    {"FinalOne", 6, 1, "FM", {{Input::XFinal, "1"}}, Expect::Range, Input::XFinal, "Хк: меньше 1"},
    {"FinalNotAboveInlet",
     9,
     2,
     "",
     {{Input::X1Start, "0,5"}, {Input::XFinal, "0,4"}},
     Expect::Check,
     Input::XFinal,
     "больше Х1н"},
    // A gas is one whole: SO2 and O2 together cannot exceed it.
    {"SO2AndO2AboveOne",
     6,
     1,
     "IF",
     {{Input::So2Fraction, "0,5"}, {Input::O2Fraction, "0,6"}},
     Expect::Check,
     Input::O2Fraction,
     "SO2 + O2"},
    {"SO2AndO2MakeOne", 1, 0, "", {{Input::So2Fraction, "0,5"}, {Input::O2Fraction, "0,5"}}, Expect::Accepted},
    // A typed catalyst: its reference point and its regimes in order.
    {"NewCatalystBoundariesReversed",
     3,
     4,
     "",
     {{Input::TStar, "753"},
      {Input::KStar, "1,2"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "803"},
      {Input::T23, "713"}},
     Expect::Check,
     Input::T12,
     "T12 должна быть меньше T23"},
    {"NewCatalystBoundariesEqual",
     3,
     4,
     "",
     {{Input::TStar, "753"},
      {Input::KStar, "1,2"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "750"},
      {Input::T23, "750"}},
     Expect::Check,
     Input::T12,
     "T12"},
    {"NewCatalystZeroRateConstant",
     3,
     4,
     "",
     {{Input::TStar, "753"},
      {Input::KStar, "0"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "713"},
      {Input::T23, "803"}},
     Expect::Check,
     Input::KStar,
     "K*"},
    {"NewCatalystNegativeReferenceTemperature",
     3,
     4,
     "",
     {{Input::TStar, "-753"},
      {Input::KStar, "1"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "713"},
      {Input::T23, "803"}},
     Expect::Check,
     Input::TStar,
     "T*"},
    {"ColdGasDefaults", 7, 1, "", {}, Expect::Accepted},
    {"ColdGasTooCold", 7, 1, "", {{Input::ColdT, "349"}}, Expect::Range},
    {"ColdGasTooWarm", 7, 1, "", {{Input::ColdT, "671"}}, Expect::Range, Input::ColdT, "Тхг: от 350 до 670 K"},
    {"SevenBedsWithColdGas", 7, 1, "", {{Input::Beds, "7"}}, Expect::Range},
    {"InletTooWarm", 8, 2, "", {{Input::T1Start, "771"}}, Expect::Range},
    {"RangeBeforeCheckWithColdAir", 8, 2, "", {{Input::XFinal, "0"}, {Input::ColdT, "300"}}, Expect::Range},
    {"SecondStageDefaults", 9, 2, "", {}, Expect::Accepted},
    {"SecondStageFourBeds", 9, 2, "", {{Input::Beds, "4"}}, Expect::Range},
    {"SecondStageNoBeds", 9, 2, "", {{Input::Beds, "0"}}, Expect::Range},
    // Decisions: a bed count no 16-bit integer holds, and new catalysts that
    // would divide by a zero temperature or are not typed completely.
    {"BedCountBeyondSixteenBits", 9, 2, "", {{Input::Beds, "40000"}}, Expect::Range},
    {"NewCatalystEmptyField", 2, 4, "", {}, Expect::Number},
    {"NewCatalystZeroReferenceTemperature",
     2,
     4,
     "",
     {{Input::TStar, "0"},
      {Input::KStar, "1"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "700"},
      {Input::T23, "800"}},
     Expect::Check},
    {"NewCatalystZeroBoundary",
     2,
     4,
     "",
     {{Input::TStar, "753"},
      {Input::KStar, "1"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "0"},
      {Input::T23, "800"}},
     Expect::Check},
    {"NewCatalystTyped",
     2,
     4,
     "",
     {{Input::TStar, "753"},
      {Input::KStar, "1,2"},
      {Input::E1, "100"},
      {Input::E2, "50"},
      {Input::E3, "0"},
      {Input::T12, "700"},
      {Input::T23, "800"}},
     Expect::Accepted},
};

// Each instance is named by its case, so names must stay unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(Cases, InspectionCases, ::testing::ValuesIn(inspectionCases),
                         [](const auto &testInfo) { return std::string(testInfo.param.name); });

TEST(Inspection, ValuesReadBeforeARefusalStayInTheRecord)
{
    const RussianLocale russian;
    // An empty brace initialiser gives the flow mode its value-initialised state; program 2 does
    // not look at it here.
    State s = stateFor(2, 1, {});
    InputTexts f = defaultFields(2, 1);
    f[Input::Conversion] = QStringLiteral("0,5");
    f[Input::TStart] = QStringLiteral("750");
    f[Input::TEnd] = QStringLiteral("740");  // end below start: refused after reading all four
    ASSERT_TRUE(readCheckedInputs(s, f).has_value());
    // Refused or not, the values read before the check stay stored as floats, and the default SO2
    // fraction reaches kinetics.feedSO2.
    EXPECT_FLOAT_EQ(s.programInputs[2].x, 0.5f);
    EXPECT_FLOAT_EQ(s.programInputs[2].tStart, 750.0f);
    EXPECT_FLOAT_EQ(s.programInputs[2].tEnd, 740.0f);
    EXPECT_FLOAT_EQ(s.kinetics.feedSO2, 0.1f);
}

TEST(Inspection, RecordTakesTheFlowModeOnlyWhenAccepted)
{
    const RussianLocale russian;
    // The state holds ideal mixing while program 4's recorded inputs start in plug flow.
    State s = stateFor(4, 1, FlowMode::IdealMixing);
    InputTexts f = defaultFields(4, 1);
    // An end conversion of 0,99 is refused, so the recorded flow mode must stay as it was.
    f[Input::XEnd] = QStringLiteral("0,99");
    ASSERT_TRUE(readCheckedInputs(s, f).has_value());
    EXPECT_EQ(s.programInputs[4].flowMode, FlowMode::PlugFlow);  // the default stays
    f[Input::XEnd] = QStringLiteral("0,6");
    // With 0,6 accepted, the record takes the state's ideal mixing.
    ASSERT_FALSE(readCheckedInputs(s, f).has_value());
    EXPECT_EQ(s.programInputs[4].flowMode, FlowMode::IdealMixing);
}

TEST(Inspection, BedCountRoundsHalfToEven)
{
    const RussianLocale russian;
    // Halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4, while 4,4 and 4,6 round to the
    // nearest, 4 and 5.
    const std::pair<const char *, int> cases[] = {{"2,5", 2}, {"3,5", 4}, {"4,4", 4}, {"4,6", 5}, {"5", 5}};
    for (const auto &[typed, beds] : cases) {
        State s = stateFor(6, 1, FlowMode::PlugFlow);
        InputTexts f = defaultFields(6, 1);
        f[Input::Beds] = QString::fromLatin1(typed);
        // Every count here is accepted in plug flow, so the stored count is the rounded one.
        EXPECT_FALSE(readCheckedInputs(s, f).has_value()) << typed;
        EXPECT_EQ(s.programInputs[6].beds, beds) << typed;
    }
    // 40000 fits no 16-bit integer and yields nothing; -32768 is the lowest that fits and passes
    // unchanged.
    EXPECT_FALSE(roundBedCount(40000.0f).has_value());
    EXPECT_EQ(roundBedCount(-32768.0f), std::int16_t(-32768));
}

TEST(Inspection, NewCatalystTextsAreKeptPerProgram)
{
    const RussianLocale russian;
    State s = stateFor(2, 4, {});
    InputTexts f = defaultFields(2, 4);
    // The last constant is no number, so it is the one that stops reading.
    const char *typed[7] = {"753", "1,2", "100", "50", "0", "700", "abc"};
    for (int c = 0; c < 7; ++c)
        f[catalystConstant(c)] = QString::fromLatin1(typed[c]);
    // The texts are stored one by one until the first that is no number.
    EXPECT_EQ(readCheckedInputs(s, f)->text, messages::number.text);
    // Texts are kept under [program][constant]: program 2 keeps constants 1 and 5 as typed.
    EXPECT_EQ(s.newCatalystText[2][1], QStringLiteral("1,2"));
    EXPECT_EQ(s.newCatalystText[2][5], QStringLiteral("700"));
    // The constant that was no number is not stored, and program 3's texts stay untouched.
    EXPECT_TRUE(s.newCatalystText[2][6].isEmpty());
    EXPECT_TRUE(s.newCatalystText[3][1].isEmpty());
}

TEST(Inspection, BoundaryConstantsOfTheMiddleRegime)
{
    const RussianLocale russian;
    State s = stateFor(2, 1, {});
    // The catalyst's default constants must be accepted before the derived ones are read.
    ASSERT_FALSE(readCheckedInputs(s, defaultFields(2, 1)).has_value());
    // Hand calculation with E2 = 58.6, R = 0.00819, K* = 1.35 at T* = 753:
    // k12 = 1.35 exp(7155.07 (1/753 - 1/713)) = 0.79218,
    // k23 = 1.35 exp(7155.07 (1/753 - 1/803)) = 2.43943.
    EXPECT_NEAR(s.kinetics.k12, 0.79218, 1e-4);
    EXPECT_NEAR(s.kinetics.k23, 2.43943, 1e-4);
    // T* and E1 are copied from catalyst 1's list into the kinetics.
    EXPECT_FLOAT_EQ(s.kinetics.tStar, 753.0f);
    EXPECT_FLOAT_EQ(s.kinetics.e1, 176.7f);
}

}  // namespace
}  // namespace so2
