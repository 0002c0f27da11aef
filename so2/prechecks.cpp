#include "so2/prechecks.h"

#include "common/numberformat.h"
#include "so2/kinetics.h"
#include "so2/messages.h"

namespace so2 {

namespace {

using Refusal = std::optional<messages::InputRefusal>;
using messages::naming;

// Conversion at which the oxygen of the feed is used up.
double oxygenLimit(const State &s) { return 2.0 * double(s.kinetics.feedO2) / double(s.kinetics.feedSO2); }

// The optimal-temperature rule divides by E1 and E2 and takes a logarithm
// that has no value for a negative activation energy.
Refusal activationEnergies(const State &s)
{
    const RateModel &m = s.kinetics;
    if (!(m.e1 > 0.0f) || !(m.e2 > 0.0f) || !(m.e3 >= 0.0f))
        return naming(messages::check, Input::E1, QStringLiteral("E1 и E2 должны быть больше 0, E3 - не меньше 0."));
    return std::nullopt;
}

QString tooManyRows()
{
    return QStringLiteral("Таблица длиннее %1 строк: увеличьте шаг.").arg(common::formatNumber(maxTableRows, u"0"));
}

Refusal tableRows(double start, double end, double step, Input stepInput)
{
    if (rangeCount(start, end, step, maxTableRows) > maxTableRows)
        return naming(messages::range, stepInput, tooManyRows());
    return std::nullopt;
}

// Program 2 lists temperatures up to the first one past equilibrium; count
// them as the run would.
Refusal rateRows(const State &state)
{
    const ProgramInputs &in = state.programInputs[2];
    const int count = rangeCount(in.tStart, in.tEnd, in.tStep, maxTableRows);
    if (count <= maxTableRows)
        return std::nullopt;
    for (int k = 0; k < maxTableRows; ++k)
        if (rateAt(state.kinetics, in.x, double(in.tStart) + double(k) * double(in.tStep)) < 0.0)
            return std::nullopt;
    return naming(messages::range, Input::TStep, tooManyRows());
}

Refusal reachableTarget(const State &s, double xFinal, Input input, const QString &name)
{
    if (xFinal >= oxygenLimit(s))
        return naming(messages::range, input,
                      QStringLiteral("%1 должна быть меньше 2b/a = %2: дальше в газе нет кислорода.")
                          .arg(name, common::formatNumber(oxygenLimit(s), u"0.000")));
    return std::nullopt;
}

}  // namespace

std::optional<messages::InputRefusal> checkComputable(const State &s)
{
    switch (s.programNo) {
    case 1: {
        const ProgramInputs &in = s.programInputs[1];
        return tableRows(in.tStart, in.tEnd, in.tStep, Input::TStep);
    }
    case 2: return rateRows(s);
    case 3: {
        const ProgramInputs &in = s.programInputs[3];
        if (Refusal r = activationEnergies(s))
            return r;
        if (Refusal r = tableRows(in.xStart, in.xEnd, in.xStep, Input::XStep))
            return r;
        return reachableTarget(s, rangeLast(in.xStart, in.xEnd, in.xStep), Input::XEnd, QStringLiteral("Xк"));
    }
    case 5:
        // A zero contact time gives the plot no axis; a negative one runs backwards.
        if (!(s.programInputs[5].tau > 0.0f))
            return naming(messages::range, Input::Tau, QStringLiteral("Tay должно быть больше 0."));
        return std::nullopt;
    case 6: {
        const ProgramInputs &in = s.programInputs[6];
        if (in.flowMode == FlowMode::IdealMixing)
            if (Refusal r = activationEnergies(s))
                return r;
        return reachableTarget(s, in.xFinal, Input::XFinal, QStringLiteral("Хк"));
    }
    case 7:
    case 8: {
        // Mixing with gas or air no colder than the bed inlet has no solution.
        const ProgramInputs &in = s.programInputs[s.programNo];
        if (in.t1Start <= in.coldT)
            return naming(messages::range, Input::T1Start,
                          s.programNo == 7 ? QStringLiteral("Т1н должна быть выше Тхг.")
                                           : QStringLiteral("Т1н должна быть выше Тхв."));
        return reachableTarget(s, in.xFinal, Input::XFinal, QStringLiteral("Хк"));
    }
    case 9: return reachableTarget(s, s.programInputs[9].xFinal, Input::XFinal, QStringLiteral("Хк"));
    default: return std::nullopt;
    }
}

}  // namespace so2
