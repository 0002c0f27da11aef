#include "reactor/solvers_support.h"

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"

namespace reactor {

namespace {

const QString reactionTimeTitle = QStringLiteral("Время реакции");

}  // namespace

Refusal runOn(State &s, Refusal (*body)(SolverRun &))
{
    SolverRun run{modelOf(s), s, {}};
    if (Refusal refusal = body(run))
        return refusal;
    run.dropped = false;
    static_cast<Results &>(s) = std::move(run);
    return std::nullopt;
}

void dropResults(Results &r)
{
    r.rows.clear();
    r.dropped = true;
    r.tableCaption.clear();
    r.tauLast = 0.0;
    r.lastPoint = 0;
}

common::Notice gradientRefusal() { return {QStringLiteral("Большой начальный градиент Х!"), reactionTimeTitle}; }

common::Notice rateRefusal(double rate)
{
    return {rate == 0.0 ? QStringLiteral("Скорость реакции равна нулю!")
                        : QStringLiteral("Скорость реакции отрицательна!"),
            reactionTimeTitle};
}

void simpleConstantsAt(SolverRun &s, double T)
{
    s.kT = rateConstant(T, s.refTemp, s.k1Ref, s.actEnergy1);
    if (s.reactionKind != ReactionKind::SIRR)
        s.kpT = rateConstant(T, s.refTemp, s.kpRef, -s.heatOfReaction);  // exothermic: Kp falls with T
}

double simpleRate(const SolverRun &s, double X)
{
    double r = 0.0;
    if (s.reactionKind == ReactionKind::SIRR)
        r = irreversibleRate(s, s.kT, X);
    else
        r = reversibleRate(s, s.kT, s.kpT, X);
    return r;
}

void complexConstantsAt(SolverRun &s, double T)
{
    s.k1T = rateConstant(T, s.refTemp, s.k1Ref, s.actEnergy1);
    s.k2T = rateConstant(T, s.refTemp, s.k2Ref, s.actEnergy2);
    double k3 = rateConstant(T, s.refTemp, s.k3Ref, s.actEnergy3);
    s.k3T = toSingle(k3);
}

void complexRates(SolverRun &s, double X, double Y)
{
    s.rate1 = stepRate(s.k1T, s.order1, 1.0 - X);
    s.rate2 = stepRate(s.k2T, s.order2, 1.0 - X);
    s.rate3 = stepRate(s.k3T, s.order3, Y);
}

}  // namespace reactor
