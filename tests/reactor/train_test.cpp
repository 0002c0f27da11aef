/*
 * Tests the input checks that run before any solver. A TrainCase starts from a default State,
 * applies a lambda that changes a few fields, and compares the ordered (text, title) notices of
 * checkInputs with an expected list, where an empty list means accepted. Some cases show a notice
 * that lets later checks add theirs and others one that stops the train. MeaninglessCase expects
 * exactly one notice and also checks the name of the window field it points at. A last test sets
 * invalid values in fields the variant hides and expects no notice.
 */
#include "reactor/preparing.h"
#include "reactor/train.h"

#include <functional>
#include <gtest/gtest.h>

using namespace reactor;

namespace {

// Message texts and window titles shared by the cases; they are compared exactly.
const QString notProvided = QStringLiteral("Не предусмотрено расчетом!");
const QString variantTitle = QStringLiteral("Вариант процесса");
const QString beCareful = QStringLiteral("Надо быть внимательнее!");
const QString concentrations = QStringLiteral("Концентрации");
const QString noReaction = QStringLiteral("Реакция не пойдет!");
const QString stoichiometry = QStringLiteral("Стехиометрические коэффициенты!");
const QString reversibleTitle = QStringLiteral("Обратимая реакция");
const QString conversionTitle = QStringLiteral("Степень превращения");
const QString lookAtRate = QStringLiteral("Смотри Xк и r!");
const QString notEnoughB = QStringLiteral("Компонента В не достаточно для Хк!");
const QString beyondEquilibrium = QStringLiteral("Xк превышает равновесие!");
const QString initialConditions = QStringLiteral("Начальные условия!");
const QString complexTitle = QStringLiteral("Сложная реакция");

using Messages = std::vector<std::pair<QString, QString>>;

// One check case: label is the test name, setup changes the window's defaults, expected lists the
// notices in order.
struct TrainCase {
    const char *label;
    std::function<void(State &)> setup;  // changes from the window's defaults
    Messages expected;
};

class TrainChecks : public ::testing::TestWithParam<TrainCase> {};

// The vectors compare element by element, so both the order and the count of notices matter.
TEST_P(TrainChecks, ShowsTheMessagesInOrder)
{
    State s;
    GetParam().setup(s);
    const auto notices = checkInputs(s);
    Messages seen;
    // The field is ignored here; MeaninglessInput checks it.
    for (const auto &n : notices)
        seen.emplace_back(n.text, n.title);
    EXPECT_EQ(seen, GetParam().expected);
}

void reversible(State &s) { s.reactionKind = ReactionKind::SREV; }
void complex(State &s) { s.reactionKind = ReactionKind::COMP; }
// Switches to TayX, where the required conversion Xк is an input, and sets it.
void timeFor(State &s, double finalConv)
{
    s.calcMode = CalcMode::TayX;
    s.finalConv = finalConv;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrainChecks,
    ::testing::Values(
        TrainCase{"Defaults", [](State &) {}, {}},
        // 1-3: variants without a solver.
        TrainCase{"MixingAdiabaticTime",
                  [](State &s) {
                      s.flowRegime = FlowRegime::MIX;
                      s.thermalRegime = ThermalRegime::AD;
                      timeFor(s, 1);  // check 7 would refuse too, but 1 stops first
                  },
                  {{notProvided, variantTitle}}},
        TrainCase{"MixingPolytropicTime",
                  [](State &s) {
                      s.flowRegime = FlowRegime::MIX;
                      s.thermalRegime = ThermalRegime::PT;
                      // The polytropic stirred tank has no time solver either.
                      s.calcMode = CalcMode::TayX;
                  },
                  {{notProvided, variantTitle}}},
        TrainCase{"MixingAdiabaticConversionSimple",
                  [](State &s) {
                      // Compare with the next case: the adiabatic tank is accepted for a simple
                      // reaction but refused for the complex one.
                      s.flowRegime = FlowRegime::MIX;
                      s.thermalRegime = ThermalRegime::AD;
                  },
                  {}},
        TrainCase{"MixingAdiabaticConversionComplex",
                  [](State &s) {
                      s.flowRegime = FlowRegime::MIX;
                      s.thermalRegime = ThermalRegime::AD;
                      complex(s);
                  },
                  {{notProvided, variantTitle}}},
        TrainCase{"MixingIsothermalComplex",
                  [](State &s) {
                      s.flowRegime = FlowRegime::MIX;
                      complex(s);
                  },
                  {}},
        TrainCase{"PlugPolytropicTime",
                  [](State &s) {
                      // In plug flow the polytropic time calculation is refused while the
                      // adiabatic one below is accepted.
                      s.thermalRegime = ThermalRegime::PT;
                      s.calcMode = CalcMode::TayX;
                  },
                  {{notProvided, variantTitle}}},
        TrainCase{"PlugAdiabaticTime",
                  [](State &s) {
                      s.thermalRegime = ThermalRegime::AD;
                      s.calcMode = CalcMode::TayX;
                  },
                  {}},
        // 4-6: the reversible reaction's feed and coefficients.
        TrainCase{"NoAInFeed",
                  [](State &s) {
                      reversible(s);
                      s.conc0A = 0;
                      s.conc0B = 0;  // would also give check 5, but 4 stops
                  },
                  {{beCareful, concentrations}}},
        TrainCase{"FeedAboveOne",
                  [](State &s) {
                      reversible(s);
                      // A feed of 0.6 and 0.5 totals 1.1.
                      s.conc0A = 0.6;
                      s.conc0B = 0.5f;
                  },
                  {{beCareful, concentrations}}},
        TrainCase{"NegativeB",
                  [](State &s) {
                      reversible(s);
                      s.conc0B = -0.1f;
                  },
                  {{beCareful, concentrations}}},
        TrainCase{"NoBFed",
                  [](State &s) {
                      reversible(s);
                      // No B fed gives a notice of its own under the reversible title.
                      s.conc0B = 0;
                  },
                  {{noReaction, reversibleTitle}}},
        TrainCase{"NegativeCoefficient",
                  [](State &s) {
                      reversible(s);
                      s.nuB = -1;
                  },
                  {{stoichiometry, reversibleTitle}}},
        TrainCase{"BothGoOnMessages",
                  [](State &s) {
                      reversible(s);
                      // Both notices appear in order, so neither stops the checks.
                      s.conc0B = 0;
                      s.nuS = -1;
                  },
                  {{noReaction, reversibleTitle}, {stoichiometry, reversibleTitle}}},
        TrainCase{"GoOnThenStop",
                  [](State &s) {
                      reversible(s);
                      // The coefficient notice lets the checks continue, and the conversion check
                      // then refuses Xк = 1.
                      s.nuR = -1;
                      timeFor(s, 1);
                  },
                  {{stoichiometry, reversibleTitle}, {beCareful, conversionTitle}}},
        // 7, 8: the required conversion.
        TrainCase{"FinalConversionOne", [](State &s) { timeFor(s, 1); }, {{beCareful, conversionTitle}}},
        TrainCase{"FinalConversionJustBelowOne", [](State &s) { timeFor(s, 0.99); }, {}},
        TrainCase{"FinalConversionZero", [](State &s) { timeFor(s, 0); }, {{beCareful, conversionTitle}}},
        TrainCase{"InletBeyondFinal",
                  [](State &s) {
                      timeFor(s, 0.8);
                      // An inlet conversion above Xк is refused like Xк = 1.
                      s.inletConv = 0.9;
                  },
                  {{beCareful, conversionTitle}}},
        TrainCase{"NegativeInlet",
                  [](State &s) {
                      timeFor(s, 0.8);
                      s.inletConv = -0.1;
                  },
                  {{beCareful, conversionTitle}}},
        TrainCase{"InletEqualsFinal",
                  [](State &s) {
                      timeFor(s, 0.5);
                      // Equal inlet and final conversion get their own message.
                      s.inletConv = 0.5;
                  },
                  {{QStringLiteral("Xк должна быть больше Хн!"), conversionTitle}}},
        TrainCase{"FactorAReachesOne",
                  [](State &s) {
                      timeFor(s, 0.8);
                      s.coefA = 1.25;  // a Xк = 1
                  },
                  {{lookAtRate, conversionTitle}}},
        TrainCase{"FactorBReachesMinusOne",
                  [](State &s) {
                      timeFor(s, 0.8);
                      s.coefB = -1.25;  // b Xк = -1
                  },
                  {{lookAtRate, conversionTitle}}},
        // a and b are hidden for the complex reaction and play no part in it.
        TrainCase{"ComplexIgnoresHiddenFactors",
                  [](State &s) {
                      complex(s);
                      timeFor(s, 0.8);
                      s.coefA = 2;
                      s.coefB = -5;
                  },
                  {}},
        // 9-11: equilibrium of the reversible reaction. With the defaults
        // (Kp = 1 at 400 K, coefficients 1, CA0 = CB0 = 0,1) Q = X^2/(1-X)^2,
        // so the equilibrium conversion at 400 K is 0,5.
        TrainCase{"AtEquilibrium",
                  [](State &s) {
                      reversible(s);
                      // Exactly at the 0.5 equilibrium is refused, while 0.49 in the next case
                      // passes.
                      timeFor(s, 0.5);
                  },
                  {{beyondEquilibrium, conversionTitle}}},
        TrainCase{"JustShortOfEquilibrium",
                  [](State &s) {
                      reversible(s);
                      timeFor(s, 0.49);
                  },
                  {}},
        TrainCase{"BUsedUp",
                  [](State &s) {
                      reversible(s);
                      s.conc0B = 0.05f;  // convLimitB = 0,05/(1 x 0,1) = 0,5
                      timeFor(s, 0.5);
                  },
                  {{notEnoughB, reversibleTitle}}},
        // Adiabatic: T = 400 + 150 Xк. Xк = 0,2: Kp(430 K) =
        // exp(30000/8,31451 (1/430 - 1/400)) = 0,533, equilibrium X = 0,42 > 0,2.
        TrainCase{"AdiabaticShortOfEquilibrium",
                  [](State &s) {
                      reversible(s);
                      s.thermalRegime = ThermalRegime::AD;
                      timeFor(s, 0.2);
                  },
                  {}},
        // Xк = 0,45: Kp(467,5 K) = 0,272, equilibrium X = 0,34 < 0,45.
        TrainCase{"AdiabaticBeyondEquilibrium",
                  [](State &s) {
                      reversible(s);
                      s.thermalRegime = ThermalRegime::AD;
                      timeFor(s, 0.45);
                  },
                  {{beyondEquilibrium, conversionTitle}}},
        // nuB = 0,5, CB0 = 0,02: B runs out at X = 0,02/(0,5 x 0,1) = 0,4,
        // and (0,4 - 0,45)^0,5 has no value.
        TrainCase{"AdiabaticFractionalBBeyondItsLimit",
                  [](State &s) {
                      reversible(s);
                      s.thermalRegime = ThermalRegime::AD;
                      s.nuB = 0.5;
                      s.conc0B = 0.02f;
                      timeFor(s, 0.45);
                  },
                  {{notEnoughB, reversibleTitle}}},
        // 12, 13: the inlet of the complex reaction.
        TrainCase{"ComplexConvertedWithoutR",
                  [](State &s) {
                      complex(s);
                      // A converted inlet with no R yield is refused, while Y0 = 0.1 in the next
                      // case is accepted.
                      s.inletConv = 0.2;
                  },
                  {{initialConditions, complexTitle}}},
        TrainCase{"ComplexPossibleInlet",
                  [](State &s) {
                      complex(s);
                      s.inletConv = 0.2;
                      s.inletYield = 0.1;
                  },
                  {}},
        TrainCase{"ComplexMoreRThanConverted",
                  [](State &s) {
                      complex(s);
                      s.inletConv = 0.2;
                      // A yield above the inlet conversion is refused.
                      s.inletYield = 0.3;
                  },
                  {{initialConditions, complexTitle}}},
        TrainCase{"ComplexSumReachesOne",
                  [](State &s) {
                      complex(s);
                      s.inletConv = 0.6;
                      // X0 + Y0 = 1 is refused.
                      s.inletYield = 0.4;
                  },
                  {{initialConditions, complexTitle}}},
        TrainCase{"ComplexNegativeYield",
                  [](State &s) {
                      complex(s);
                      s.inletYield = -0.1;
                  },
                  {{initialConditions, complexTitle}}}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

// Inputs without physical meaning, refused before any computation with a
// message that names the field, whose object name comes with it.
struct MeaninglessCase {
    // The texts are UTF-16 literals read with fromUtf16, and the field's object name is Latin-1.
    const char *label;
    std::function<void(State &)> setup;
    const char16_t *text;
    const char16_t *title;
    const char *field;
};

class MeaninglessInput : public ::testing::TestWithParam<MeaninglessCase> {};

TEST_P(MeaninglessInput, RefusedNamingTheField)
{
    const MeaninglessCase &c = GetParam();
    State s;
    c.setup(s);
    const auto notices = checkInputs(s);
    // Exactly one notice: each of these inputs stops the checks.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, QString::fromUtf16(c.text));
    EXPECT_EQ(notices[0].title, QString::fromUtf16(c.title));
    EXPECT_EQ(notices[0].field, QString::fromLatin1(c.field));
}

void cooled(State &s) { s.thermalRegime = ThermalRegime::PT; }

INSTANTIATE_TEST_SUITE_P(
    Cases, MeaninglessInput,
    ::testing::Values(
        MeaninglessCase{"NegativeTime", [](State &s) { s.finalTime = -1; },
                        u"Время пребывания tay должно быть больше 0!", u"Время пребывания", "Text4"},
        MeaninglessCase{"ZeroTimeInStirredTank",
                        [](State &s) {
                            s.flowRegime = FlowRegime::MIX;
                            // Zero residence time is refused for the stirred tank.
                            s.finalTime = 0;
                        },
                        u"Время пребывания tay должно быть больше 0!", u"Время пребывания", "Text4"},
        MeaninglessCase{"NegativeRateConstant", [](State &s) { s.k1Ref = -1; },
                        u"Константа скорости K не может быть отрицательной!", u"Константы скорости", "Text10"},
        MeaninglessCase{"NegativeStep3",
                        [](State &s) {
                            complex(s);
                            s.k3Ref = -0.5;
                        },
                        u"Константа скорости K3 не может быть отрицательной!", u"Константы скорости", "Text12"},
        // A zero rate keeps the message the time marches give it.
        MeaninglessCase{"ZeroRate", [](State &s) { s.k1Ref = 0; }, u"Скорость реакции равна нулю!", u"Время реакции",
                        "Text10"},
        MeaninglessCase{"NothingConsumesA",
                        [](State &s) {
                            complex(s);
                            // For the complex reaction, A is consumed only when K1 or K2 is
                            // non-zero; with both at zero the zero-rate message appears.
                            s.k1Ref = 0;
                            s.k2Ref = 0;
                        },
                        u"Скорость реакции равна нулю!", u"Время реакции", "Text10"},
        MeaninglessCase{"FeedAtZeroKelvin", [](State &s) { s.inletTemp = 0; }, u"Температура T должна быть выше 0 K!",
                        u"Температура", "Text1"},
        MeaninglessCase{"ReferenceAtZeroKelvin", [](State &s) { s.refTemp = 0; },
                        u"Температура T* должна быть выше 0 K!", u"Температура", "Text9"},
        MeaninglessCase{"CoolantBelowZero",
                        [](State &s) {
                            cooled(s);
                            s.coolantTemp = -5;
                        },
                        u"Температура Tx должна быть выше 0 K!", u"Температура", "Text29"},
        MeaninglessCase{"NegativeExchange",
                        [](State &s) {
                            cooled(s);
                            s.heatExchB = -5;
                        },
                        u"Параметр теплообмена B не может быть отрицательным!", u"Тепловые параметры", "Text8"},
        MeaninglessCase{"ZeroKp",
                        [](State &s) {
                            reversible(s);
                            s.kpRef = 0;
                        },
                        u"Константа равновесия Kp должна быть больше 0!", u"Обратимая реакция", "Text21"},
        MeaninglessCase{"FeedConversionTwo", [](State &s) { s.inletConv = 2; },
                        u"Хн должна быть не меньше 0 и меньше 1!", u"Степень превращения", "Text2"},
        // Defaults: equilibrium at X = 0,5.
        MeaninglessCase{"FeedBeyondEquilibrium",
                        [](State &s) {
                            reversible(s);
                            s.inletConv = 0.6;
                        },
                        u"Хн превышает равновесие!", u"Степень превращения", "Text2"},
        MeaninglessCase{"NegativeOrder", [](State &s) { s.order1 = -1; },
                        u"Порядок реакции n1 не может быть отрицательным!", u"Кинетическая модель", "Text18"},
        MeaninglessCase{"InhibitionPole", [](State &s) { s.coefB = -1.5; },
                        u"Знаменатель 1 + bX обращается в 0: смотри b!", u"Кинетическая модель", "Text17"}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

// Fields the variant hides are not looked at.
TEST(TrainHiddenFields, IgnoredByTheChecks)
{
    State s;  // isothermal: B and Tx hidden
    // Each of these values would be refused if its field were shown; none gives a notice.
    s.heatExchB = -5;
    s.coolantTemp = -5;
    s.kpRef = 0;   // irreversible: Kp hidden
    s.k2Ref = -1;  // simple: K2 hidden
    s.inletYield = 5;
    EXPECT_TRUE(checkInputs(s).empty());
}

}  // namespace
