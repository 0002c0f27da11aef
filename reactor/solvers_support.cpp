/*
 * Holds what the solvers share: runOn runs a body on a SolverRun built from the model of a state
 * and its current results, and writes the results back only when the body does not refuse; the
 * refusal notices with their fixed texts; and the rate constants and rates of the simple and
 * complex reactions at one temperature and point.
 */
#include "reactor/solvers_support.h"

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"

namespace reactor {

namespace {

const QString reactionTimeTitle = QStringLiteral("Время реакции");

}  // namespace

Refusal runOn(State &s, Refusal (*body)(SolverRun &))
{
    // The run starts from the state's model and its results as they stand, so a body overwrites
    // only what it records.
    SolverRun run{modelOf(s), s};
    if (Refusal refusal = body(run))
        return refusal;
    // Cleared so that a success after dropResults shows its table again; reportText prints nothing
    // while dropped is set.
    run.dropped = false;
    // Only the Results part of the run is moved into s; the model part is never written back.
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

common::Notice zeroKelvinRefusal()
{
    return {QStringLiteral("По тепловому балансу температура опускается до 0 K: смотри Тад!"),
            QStringLiteral("Тепловые параметры")};
}

common::Notice rateRefusal(double rate)
{
    // timeIncrement calls this only for rates at or below zero, so any rate other than 0 gets the
    // negative-rate message.
    return {rate == 0.0 ? QStringLiteral("Скорость реакции равна нулю!")
                        : QStringLiteral("Скорость реакции отрицательна!"),
            reactionTimeTitle};
}

SimpleConstants simpleConstantsAt(const Model &m, double T)
{
    SimpleConstants c;
    c.k = rateConstant(T, m.refTemp, m.k1Ref, m.actEnergy1);
    if (m.reactionKind != ReactionKind::SIRR)
        c.kp = rateConstant(T, m.refTemp, m.kpRef, -m.heatOfReaction);  // exothermic: Kp falls with T
    return c;
}

double simpleRate(const Model &m, const SimpleConstants &c, double X)
{
    if (m.reactionKind == ReactionKind::SIRR)
        return irreversibleRate(m, c.k, X);
    return reversibleRate(m, c.k, c.kp, X);
}

ComplexConstants complexConstantsAt(const Model &m, double T)
{
    return {rateConstant(T, m.refTemp, m.k1Ref, m.actEnergy1), rateConstant(T, m.refTemp, m.k2Ref, m.actEnergy2),
            toSingle(rateConstant(T, m.refTemp, m.k3Ref, m.actEnergy3))};
}

ComplexRates complexRates(const Model &m, const ComplexConstants &c, double X, double Y)
{
    // With no R there is nothing for R -> S to convert, whatever its order.
    return {stepRate(c.k1, m.order1, 1.0 - X), stepRate(c.k2, m.order2, 1.0 - X),
            Y > 0.0 ? stepRate(c.k3, m.order3, Y) : 0.0};
}

ComplexRates guardedComplexRates(const Model &m, const ComplexConstants &c, double X, double Y)
{
    ComplexRates r;
    // Unlike complexRates, 1 - X is never raised to a power once X reaches 1; r1 and r2 stay 0
    // instead.
    if (X < 1.0) {
        r.r1 = stepRate(c.k1, m.order1, 1.0 - X);
        r.r2 = stepRate(c.k2, m.order2, 1.0 - X);
    }
    if (Y > 0.0)
        r.r3 = stepRate(c.k3, m.order3, Y);
    return r;
}

}  // namespace reactor
