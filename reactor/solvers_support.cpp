#include "reactor/solvers_support.h"

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"

namespace reactor {

namespace {

// What a refused run must leave untouched.
struct Results {
    QString reportText;
    QString tableCaption;
    std::array<double, plotPoints> tauArr;
    std::array<double, plotPoints> tempArr;
    std::array<double, plotPoints> convArr;
    std::array<double, plotPoints> yieldArr;
    std::array<float, plotPoints> selectArr;
    int pointIndex;
    double tauLast;
    double tempMin;
    double tempMax;
    bool hotSpotReported;
    bool maxYieldReported;

    static Results of(const State &s)
    {
        return {s.reportText, s.tableCaption, s.tauArr,  s.tempArr, s.convArr,         s.yieldArr,        s.selectArr,
                s.pointIndex, s.tauLast,      s.tempMin, s.tempMax, s.hotSpotReported, s.maxYieldReported};
    }

    void restore(State &s) const
    {
        s.reportText = reportText;
        s.tableCaption = tableCaption;
        s.tauArr = tauArr;
        s.tempArr = tempArr;
        s.convArr = convArr;
        s.yieldArr = yieldArr;
        s.selectArr = selectArr;
        s.pointIndex = pointIndex;
        s.tauLast = tauLast;
        s.tempMin = tempMin;
        s.tempMax = tempMax;
        s.hotSpotReported = hotSpotReported;
        s.maxYieldReported = maxYieldReported;
    }
};

const QString reactionTimeTitle = QStringLiteral("Время реакции");

}  // namespace

void runRefusable(State &s, Refusal (*body)(State &))
{
    const Results before = Results::of(s);
    s.notice.reset();
    if (Refusal refusal = body(s)) {
        before.restore(s);
        s.notice = std::move(refusal);
    }
}

void dropResults(State &s)
{
    s.reportText.clear();
    s.tableCaption.clear();
    s.tauLast = 0.0;
    s.pointIndex = 0;
}

common::Notice gradientRefusal() { return {QStringLiteral("Большой начальный градиент Х!"), reactionTimeTitle}; }

common::Notice rateRefusal(double rate)
{
    return {rate == 0.0 ? QStringLiteral("Скорость реакции равна нулю!")
                        : QStringLiteral("Скорость реакции отрицательна!"),
            reactionTimeTitle};
}

void simpleConstantsAt(State &s, double T)
{
    s.kT = rateConstant(s, T, s.refTemp, s.k1Ref, s.actEnergy1);
    if (s.reactionKind != ReactionKind::SIRR)
        s.kpT = rateConstant(s, T, s.refTemp, s.kpRef, -s.heatOfReaction);  // exothermic: Kp falls with T
}

double simpleRate(const State &s, double X)
{
    double r = 0.0;
    if (s.reactionKind == ReactionKind::SIRR)
        r = irreversibleRate(s, s.kT, X);
    else
        r = reversibleRate(s, s.kT, s.kpT, X);
    return r;
}

void complexConstantsAt(State &s, double T)
{
    s.k1T = rateConstant(s, T, s.refTemp, s.k1Ref, s.actEnergy1);
    s.k2T = rateConstant(s, T, s.refTemp, s.k2Ref, s.actEnergy2);
    double k3 = rateConstant(s, T, s.refTemp, s.k3Ref, s.actEnergy3);
    s.k3T = toSingle(k3);
}

void complexRates(State &s, double X, double Y)
{
    s.rate1 = stepRate(s.k1T, s.order1, 1.0 - X);
    s.rate2 = stepRate(s.k2T, s.order2, 1.0 - X);
    s.rate3 = stepRate(s.k3T, s.order3, Y);
}

}  // namespace reactor
