#include "reactor/train.h"

#include "reactor/kinetics.h"

#include <cmath>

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

// The reversible rate at the required conversion, with the equilibrium
// constant at temperature t; only its sign matters, so k1 is taken as typed.
double reversibleRateAt(State &s, double t)
{
    K_react(s, s.kpT, t, s.refTemp, s.kpRef, -s.heatOfReaction);
    Rrev(s, s.rate0, s.k1Ref, s.kpT, s.finalConv);
    return s.rate0;
}

// (beta - X)^nuB has no value at X = beta (a zero divisor) and none beyond
// beta for a fractional nuB: B is used up before the required conversion.
bool bRunsOutBefore(const State &s)
{
    if (s.finalConv == s.convLimitB)
        return s.nuB > 0;
    return s.finalConv > s.convLimitB && s.nuB != std::floor(s.nuB);
}

}  // namespace

std::vector<common::Notice> Train(State &s)
{
    std::vector<common::Notice> shown;
    // Stop: the message ends the checks; go on: later checks still run.
    auto refuse = [&](const QString &text, const QString &title) {
        shown.push_back({text, title});
        s.inputRejected = true;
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

    if (reversible) {
        // 4: mole fractions of the feed.
        if (s.conc0A <= 0 || s.conc0B < 0 || s.conc0A + s.conc0B > 1) {
            refuse(beCareful, QStringLiteral("Концентрации"));
            return shown;
        }
        // 5: B is consumed but none is fed.
        if (s.nuB > 0 && s.conc0B == 0)
            refuse(QStringLiteral("Реакция не пойдет!"), reversibleTitle);
        // 6
        if (s.nuB < 0 || s.nuR < 0 || s.nuS < 0)
            refuse(QStringLiteral("Стехиометрические коэффициенты!"), reversibleTitle);
    }

    if (timeForConversion) {
        // 7: the required conversion must lie ahead of the inlet, below 1.
        if (s.inletConv < 0 || s.inletConv >= 1 || s.inletConv > s.finalConv || s.finalConv <= 0 ||
            s.finalConv >= 1) {
            refuse(beCareful, conversionTitle);
            return shown;
        }
        // 8: the factors of the rate law must stay positive up to Xк.
        if (s.coefA * s.finalConv >= 1 || s.coefB * s.finalConv <= -1) {
            refuse(QStringLiteral("Смотри Xк и r!"), conversionTitle);
            return shown;
        }
        if (reversible && isothermal) {
            // 9, 10
            if (s.finalConv >= s.convLimitB) {
                refuse(notEnoughB, reversibleTitle);
                return shown;
            }
            if (reversibleRateAt(s, s.inletTemp) <= 0) {
                refuse(beyondEquilibrium, conversionTitle);
                return shown;
            }
        }
        if (reversible && s.thermalRegime == ThermalRegime::AD) {
            // 11: equilibrium at the adiabatic outlet temperature.
            if (bRunsOutBefore(s)) {
                refuse(notEnoughB, reversibleTitle);
                return shown;
            }
            const double outletTemp = s.inletTemp + s.adiabRise1 * (s.finalConv - s.inletConv);
            if (reversibleRateAt(s, outletTemp) <= 0) {
                refuse(beyondEquilibrium, conversionTitle);
                return shown;
            }
        }
    }

    if (complex) {
        // 12, 13: X and Y at the inlet must describe a possible mixture, and
        // a feed with converted A must carry some R.
        if (s.inletConv + s.inletYield >= 1 || s.inletYield > s.inletConv || s.inletConv < 0 || s.inletYield < 0 ||
            (s.inletConv > 0 && s.inletYield == 0)) {
            refuse(initialConditions, complexTitle);
            return shown;
        }
    }
    return shown;
}

}  // namespace reactor
