#include "so2/prechecks.h"

#include "so2/kinetics.h"
#include "so2/messages.h"

namespace so2 {

namespace {

using Refusal = std::optional<common::Notice>;

// Conversion at which the oxygen of the feed is used up.
double oxygenLimit(const State &s) { return 2.0 * double(s.feedO2) / double(s.feedSO2); }

// The optimal-temperature rule divides by E1 and E2 and takes a logarithm
// that has no value for a negative activation energy.
Refusal activationEnergies(const State &s)
{
    if (!(s.e1 > 0.0f) || !(s.e2 > 0.0f) || !(s.e3 >= 0.0f))
        return messages::check;
    return std::nullopt;
}

Refusal tableRows(double start, double end, double step)
{
    if (rangeCount(start, end, step, maxTableRows) > maxTableRows)
        return messages::range;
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
    State probe = state;
    for (int k = 0; k < maxTableRows; ++k)
        if (rateAt(probe, in.x, double(in.tStart) + double(k) * double(in.tStep)) < 0.0)
            return std::nullopt;
    return messages::range;
}

Refusal reachableTarget(const State &s, double xFinal)
{
    if (xFinal >= oxygenLimit(s))
        return messages::range;
    return std::nullopt;
}

}  // namespace

std::optional<common::Notice> Precheck(const State &s)
{
    switch (s.programNo) {
    case 1: {
        const ProgramInputs &in = s.programInputs[1];
        return tableRows(in.tStart, in.tEnd, in.tStep);
    }
    case 2:
        return rateRows(s);
    case 3: {
        const ProgramInputs &in = s.programInputs[3];
        if (Refusal r = activationEnergies(s))
            return r;
        if (Refusal r = tableRows(in.xStart, in.xEnd, in.xStep))
            return r;
        return reachableTarget(s, rangeLast(in.xStart, in.xEnd, in.xStep));
    }
    case 5:
        // A zero contact time gives the plot no axis; a negative one runs backwards.
        if (!(s.programInputs[5].tau > 0.0f))
            return messages::range;
        return std::nullopt;
    case 6: {
        const ProgramInputs &in = s.programInputs[6];
        if (in.flowMode == QLatin1String("FM"))
            if (Refusal r = activationEnergies(s))
                return r;
        return reachableTarget(s, in.xFinal);
    }
    case 7:
    case 8: {
        // Mixing with gas or air no colder than the bed inlet has no solution.
        const ProgramInputs &in = s.programInputs[s.programNo];
        if (in.t1Start <= in.coldT)
            return messages::range;
        return reachableTarget(s, in.xFinal);
    }
    case 9:
        return reachableTarget(s, s.programInputs[9].xFinal);
    default:
        return std::nullopt;
    }
}

}  // namespace so2
