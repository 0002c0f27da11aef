#include "so2/reactors_double_contact.h"

#include <cmath>

#include "so2/reactors_procedures.h"
#include "so2/table_line.h"

namespace so2 {

void secondContactStage(State &s)
{
    s.runNotice.reset();
    const ProgramInputs &in = s.programInputs[9];
    const int beds = in.beds;
    const double xFinal = double(in.xFinal);
    s.gasSO2 = double(s.feedSO2);
    s.gasO2 = double(s.feedO2);

    auto table = s.bedRecords9;
    QStringList lines;
    s.upperT = 800.0;  // K
    s.lowerT = 650.0;  // K
    table(0, 1) = 1;
    table(1, 1) = in.x1Start;

    // Each pass halves [lowerT, upperT], so 15 passes close it below 0,01 K;
    // the pass limit only guards against a bed that cannot be computed.
    bool done = false;
    double xOut = in.x1Start;
    for (s.loopIndex = 1; s.loopIndex <= maxPasses && !done; ++s.loopIndex) {
        lines.clear();
        const double t1In = (s.upperT + s.lowerT) / 2.0;
        table(3, 1) = t1In;
        AdiabaticLine line{in.x1Start, t1In, in.adRise};
        xOut = line.inletX;
        for (s.bedIndex = 1; s.bedIndex <= beds; ++s.bedIndex) {
            const int i = s.bedIndex;
            const std::optional<BedEnd> end = optimalBedEnd(s, line, 0.0);
            if (!end) {
                s.runNotice = optimisationFailed(refusalReason::noBed());
                return;
            }
            table(2, i) = end->x;
            table(4, i) = end->t;
            table(5, i) = end->tau;
            lines << tableLine({{4, double(i), u"0"},
                                {5, table(1, i), u"0.000"},
                                {5, end->x, u"0.000"},
                                {5, table(3, i), u"000.0"},
                                {5, end->t, u"000.0"},
                                {5, end->tau, u"0.000"}});
            xOut = end->x;
            if (i < beds) {
                const std::optional<double> tIn = nextBedInletTemperature(s, end->x, end->t);
                if (!tIn) {
                    s.runNotice = optimisationFailed(refusalReason::noBed());
                    return;
                }
                table(0, i + 1) = i + 1;
                table(1, i + 1) = end->x;
                table(3, i + 1) = *tIn;
                line = {end->x, *tIn, in.adRise};
            }
        }
        // A cooler inlet lets the stage go further towards equilibrium.
        if (xOut < xFinal)
            s.upperT = t1In;
        else
            s.lowerT = t1In;
        done = std::fabs(xOut - xFinal) < 0.0001 || s.upperT - s.lowerT < 0.01;
    }
    if (!done) {
        s.runNotice = optimisationFailed(refusalReason::noBed());
        return;
    }
    // The bisection closes at one end of 650..800 K when Хк lies out of its
    // reach: a cooler inlet would be needed (more beds), or a hotter one (fewer).
    if (std::fabs(xOut - xFinal) > targetTolerance) {
        s.runNotice = optimisationFailed(xOut < xFinal ? refusalReason::unreachable() : refusalReason::tooManyBeds());
        return;
    }
    s.bedRecords9 = std::move(table);
    s.bedCount9 = beds;
    s.listLines[9] = lines;
}

}  // namespace so2
