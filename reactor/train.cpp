#include "reactor/train.h"

#include "reactor/kinetics.h"
#include "reactor/physical_bounds.h"
#include "reactor/solvers_support.h"

#include <cmath>
#include <span>

namespace reactor {

namespace {

const QString notProvided = QStringLiteral("Не предусмотрено расчетом!");
const QString variantTitle = QStringLiteral("Вариант процесса");
const QString beCareful = QStringLiteral("Надо быть внимательнее!");
const QString conversionTitle = QStringLiteral("Степень превращения");
const QString reversibleTitle = QStringLiteral("Обратимая реакция");
const QString beyondEquilibrium = QStringLiteral("Xк превышает равновесие!");
const QString notEnoughB = QStringLiteral("Компонента В не достаточно для Хк!");
const QString initialConditions = QStringLiteral("Начальные условия!");
const QString complexTitle = QStringLiteral("Сложная реакция");
const QString temperatureTitle = QStringLiteral("Температура");
const QString heatTitle = QStringLiteral("Тепловые параметры");
const QString constantsTitle = QStringLiteral("Константы скорости");
const QString kineticsTitle = QStringLiteral("Кинетическая модель");

// The reversible rate at the required conversion, with the equilibrium
// constant at temperature t; only its sign matters, so k1 is taken as typed.
double reversibleRateAt(const Model &s, double t)
{
    const double kp = rateConstant(t, s.refTemp, s.kpRef, -s.heatOfReaction);
    return reversibleRate(s, s.k1Ref, kp, s.finalConv);
}

// B is used up at X = beta: (beta - X)^nuB has no value there (a zero
// divisor), none beyond it for a fractional nuB, and beyond it for a whole
// nuB a value of the wrong sign that no mixture has: the required conversion
// is out of reach.
bool bRunsOutBefore(const Model &s) { return s.nuB > 0 && s.finalConv >= s.convLimitB; }

// Absolute temperatures at or below 0 K, heat flowing towards the colder side
// (B < 0), a residence time that is not positive. True if refused.
template <typename Refuse>
bool meaninglessTemperatureOrTime(const Model &s, Refuse refuse)
{
    const bool cooled = s.thermalRegime == ThermalRegime::PT;
    const bool timeGiven = s.calcMode == CalcMode::XTay;
    const QString aboveZero = QStringLiteral("Температура %1 должна быть выше 0 K!");
    if (s.inletTemp <= 0) {
        refuse(aboveZero.arg(s.thermalRegime == ThermalRegime::IT ? u"T" : u"Тн"), temperatureTitle, "Text1");
        return true;
    }
    if (s.refTemp <= 0) {
        refuse(aboveZero.arg(u"T*"), temperatureTitle, "Text9");
        return true;
    }
    if (cooled && s.coolantTemp <= 0) {
        refuse(aboveZero.arg(u"Tx"), temperatureTitle, "Text29");
        return true;
    }
    if (cooled && s.heatExchB < 0) {
        refuse(QStringLiteral("Параметр теплообмена B не может быть отрицательным!"), heatTitle, "Text8");
        return true;
    }
    if (timeGiven && s.finalTime <= 0) {
        refuse(QStringLiteral("Время пребывания tay должно быть больше 0!"), QStringLiteral("Время пребывания"),
               "Text4");
        return true;
    }
    return false;
}

// Inputs of the variant's own fields that have no physical meaning: the
// temperatures and the time above, negative rate constants or orders (a zero
// rate keeps its own message), an equilibrium constant that is not positive,
// a rate law that becomes infinite on the way. True if refused.
template <typename Refuse>
bool meaninglessInput(const Model &s, Refuse refuse)
{
    if (meaninglessTemperatureOrTime(s, refuse))
        return true;
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool timeGiven = s.calcMode == CalcMode::XTay;

    struct Constant {
        double value;
        const char16_t *name;
        const char *field;
    };
    const Constant simpleConstants[] = {{s.k1Ref, u"K", "Text10"}};
    const Constant complexConstants[] = {
        {s.k1Ref, u"K1", "Text10"}, {s.k2Ref, u"K2", "Text11"}, {s.k3Ref, u"K3", "Text12"}};
    for (const Constant &c :
         complex ? std::span<const Constant>(complexConstants) : std::span<const Constant>(simpleConstants)) {
        if (c.value < 0) {
            refuse(QStringLiteral("Константа скорости %1 не может быть отрицательной!").arg(c.name), constantsTitle,
                   c.field);
            return true;
        }
    }
    // A is not consumed at all.
    if (s.k1Ref == 0 && (!complex || s.k2Ref == 0)) {
        const common::Notice zero = rateRefusal(0.0);
        refuse(zero.text, zero.title, "Text10");
        return true;
    }
    if (s.reactionKind == ReactionKind::SREV && s.kpRef <= 0) {
        refuse(QStringLiteral("Константа равновесия Kp должна быть больше 0!"), reversibleTitle, "Text21");
        return true;
    }

    // A rate that grows without bound as a reactant runs out.
    const QString negativeOrder = QStringLiteral("Порядок реакции %1 не может быть отрицательным!");
    if (s.order1 < 0) {
        refuse(negativeOrder.arg(u"n1"), kineticsTitle, "Text18");
        return true;
    }
    if (s.order2 < 0 && (complex || s.coefA > 0)) {
        refuse(negativeOrder.arg(u"n2"), kineticsTitle, "Text19");
        return true;
    }
    if (complex && s.order3 < 0) {
        refuse(negativeOrder.arg(u"n3"), kineticsTitle, "Text20");
        return true;
    }
    // (1 + b X) reaching 0 on the way to X = 1 (the required conversion has its own check).
    if (!complex && timeGiven && s.order3 > 0 && s.coefB <= -1) {
        refuse(QStringLiteral("Знаменатель 1 + bX обращается в 0: смотри b!"), kineticsTitle, "Text17");
        return true;
    }
    return false;
}

// A feed that cannot be: conversion outside [0, 1), a reversible feed
// beyond its equilibrium. (Whether the heat balance cools the gas to 0 K
// only the solution tells: the solvers refuse then.)
template <typename Refuse>
void impossibleInlet(const Model &s, Refuse refuse)
{
    if (s.reactionKind != ReactionKind::COMP && s.calcMode == CalcMode::XTay && (s.inletConv < 0 || s.inletConv >= 1)) {
        refuse(QStringLiteral("Хн должна быть не меньше 0 и меньше 1!"), conversionTitle, "Text2");
        return;
    }
    if (s.reactionKind == ReactionKind::SREV && pastEquilibrium(s, s.inletConv, s.inletTemp, 0.0)) {
        refuse(QStringLiteral("Хн превышает равновесие!"), conversionTitle, "Text2");
        return;
    }
}

// 4-6: the feed and the stoichiometry of a reversible reaction. True if the
// checks stop here.
template <typename Refuse>
bool reversibleFeedRefused(const Model &s, Refuse refuse)
{
    // 4: mole fractions of the feed.
    if (s.conc0A <= 0 || s.conc0B < 0 || s.conc0A + s.conc0B > 1) {
        refuse(beCareful, QStringLiteral("Концентрации"), s.conc0A <= 0 ? "Text26" : "Text27");
        return true;
    }
    // 5: B is consumed but none is fed.
    if (s.nuB > 0 && s.conc0B == 0)
        refuse(QStringLiteral("Реакция не пойдет!"), reversibleTitle, "Text27");
    // 6
    if (s.nuB < 0 || s.nuR < 0 || s.nuS < 0)
        refuse(QStringLiteral("Стехиометрические коэффициенты!"), reversibleTitle,
               s.nuB < 0 ? "Text23" : (s.nuR < 0 ? "Text24" : "Text25"));
    return false;
}

// 9-11: a reversible reaction must still run forward at Xк, at the inlet
// temperature (isothermal) or at the adiabatic outlet temperature.
template <typename Refuse>
bool equilibriumRefused(const Model &s, Refuse refuse)
{
    if (s.thermalRegime == ThermalRegime::IT) {
        if (s.finalConv >= s.convLimitB) {
            refuse(notEnoughB, reversibleTitle, "Text5");
            return true;
        }
        if (reversibleRateAt(s, s.inletTemp) <= 0) {
            refuse(beyondEquilibrium, conversionTitle, "Text5");
            return true;
        }
    }
    if (s.thermalRegime == ThermalRegime::AD) {
        if (bRunsOutBefore(s)) {
            refuse(notEnoughB, reversibleTitle, "Text5");
            return true;
        }
        const double outletTemp = s.inletTemp + s.adiabRise1 * (s.finalConv - s.inletConv);
        if (reversibleRateAt(s, outletTemp) <= 0) {
            refuse(beyondEquilibrium, conversionTitle, "Text5");
            return true;
        }
    }
    return false;
}

// 7-11: the required conversion of a residence-time calculation. True if refused.
template <typename Refuse>
bool requiredConversionRefused(const Model &s, Refuse refuse)
{
    // 7: the required conversion must lie ahead of the inlet, below 1.
    if (s.inletConv < 0 || s.inletConv >= 1 || s.inletConv > s.finalConv || s.finalConv <= 0 || s.finalConv >= 1) {
        refuse(beCareful, conversionTitle, s.inletConv < 0 || s.inletConv >= 1 ? "Text2" : "Text5");
        return true;
    }
    // Nothing to convert: a residence time of 0.
    if (s.inletConv == s.finalConv) {
        refuse(QStringLiteral("Xк должна быть больше Хн!"), conversionTitle, "Text5");
        return true;
    }
    // 8: the factors of the rate law must stay positive up to Xк (a and b
    // belong to the simple reactions only).
    if (s.reactionKind != ReactionKind::COMP && (s.coefA * s.finalConv >= 1 || s.coefB * s.finalConv <= -1)) {
        refuse(QStringLiteral("Смотри Xк и r!"), conversionTitle, "Text5");
        return true;
    }
    return s.reactionKind == ReactionKind::SREV && equilibriumRefused(s, refuse);
}

// 12, 13: X and Y at the inlet must describe a possible mixture, and a feed
// with converted A must carry some R. True if refused.
template <typename Refuse>
bool complexInletRefused(const Model &s, Refuse refuse)
{
    if (s.inletConv + s.inletYield >= 1 || s.inletYield > s.inletConv || s.inletConv < 0 || s.inletYield < 0 ||
        (s.inletConv > 0 && s.inletYield == 0)) {
        refuse(initialConditions, complexTitle, s.inletConv < 0 || s.inletConv >= 1 ? "Text2" : "Text3");
        return true;
    }
    return false;
}

}  // namespace

std::vector<CheckNotice> checkInputs(const Inputs &in)
{
    const Model s = modelOf(in);
    std::vector<CheckNotice> shown;
    // Stop: the message ends the checks; go on: later checks still run.
    auto refuse = [&](const QString &text, const QString &title, const char *field = "") {
        shown.push_back({{text, title}, QString::fromLatin1(field)});
    };

    const bool mix = s.flowRegime == FlowRegime::MIX;
    const bool plug = s.flowRegime == FlowRegime::DIS;
    const bool isothermal = s.thermalRegime == ThermalRegime::IT;
    const bool timeForConversion = s.calcMode == CalcMode::TayX;
    const bool reversible = s.reactionKind == ReactionKind::SREV;
    const bool complex = s.reactionKind == ReactionKind::COMP;

    // 1-3: variants without a solver.
    if ((mix && !isothermal && timeForConversion) || (complex && mix && !isothermal && !timeForConversion) ||
        (plug && timeForConversion && s.thermalRegime == ThermalRegime::PT)) {
        refuse(notProvided, variantTitle);
        return shown;
    }

    if (meaninglessInput(s, refuse))
        return shown;

    if (reversible && reversibleFeedRefused(s, refuse))
        return shown;
    if (timeForConversion && requiredConversionRefused(s, refuse))
        return shown;
    if (complex && complexInletRefused(s, refuse))
        return shown;

    if (shown.empty())
        impossibleInlet(s, refuse);
    return shown;
}

}  // namespace reactor
