#include "so2/reactors_double_contact.h"

#include <cmath>
#include <limits>

#include "so2/least_design.h"
#include "so2/reactors_procedures.h"

namespace so2 {

namespace {

// The inlet temperature of bed 1 is bisected inside this range, K ...
constexpr double coolestInlet = 650.0;
constexpr double hottestInlet = 800.0;
// ... until the outlet meets Хк to this or the range is this narrow.
constexpr double outletTolerance = 0.0001;
constexpr double inletResolution = 0.01;  // K

}  // namespace

common::Refusal secondContactStage(State &s)
{
    const ProgramInputs &in = s.programInputs[9];
    const int beds = in.beds;
    const double xFinal = double(in.xFinal);
    RateModel m = s.kinetics;
    m.useFeed();

    auto table = s.results.bedRecords9;
    double upperT = hottestInlet;
    double lowerT = coolestInlet;
    table(0, 1) = 1;
    table(1, 1) = in.x1Start;

    // Bed 1 takes the gas at t1In; every later bed follows a heat exchanger.
    // Every bed is computed, even past Хк: the bisection needs the last outlet.
    const auto record = [&](int i, const BedInlet &inlet, const BedEnd &end) { recordBed(table, i, inlet, end); };
    constexpr double neverPassed = std::numeric_limits<double>::infinity();

    // Each pass halves [lowerT, upperT], so 15 passes close it below 0,01 K;
    // the pass limit only guards against a bed that cannot be computed.
    bool done = false;
    double xOut = in.x1Start;
    for (int pass = 1; pass <= maxPasses && !done; ++pass) {
        const double t1In = (upperT + lowerT) / 2.0;
        const auto inletOf = [&](int i, double x, double t) -> std::optional<BedInlet> {
            if (i == 1)
                return BedInlet{{in.x1Start, t1In, in.adRise}};
            const std::optional<double> tIn = nextBedInletTemperature(m, x, t);
            if (!tIn)
                return std::nullopt;
            return BedInlet{{x, *tIn, in.adRise}};
        };
        const PassResult r = passBeds(m, 1, beds, neverPassed, {in.x1Start, t1In, 0.0}, inletOf, record);
        if (r.outcome != PassOutcome::Complete)
            break;
        xOut = r.lastX;
        // A cooler inlet lets the stage go further towards equilibrium.
        if (xOut < xFinal)
            upperT = t1In;
        else
            lowerT = t1In;
        done = std::fabs(xOut - xFinal) < outletTolerance || upperT - lowerT < inletResolution;
    }
    std::optional<ConverterDesign> lab;
    if (done) {
        lab = emptyDesign(9, FlowMode::None, in);
        for (int i = 1; i <= beds; ++i)
            lab->beds.push_back(plugFlowBed(m, table(1, i), table(2, i), table(3, i), table(4, i), table(5, i)));
    }
    return settlePlugFlowDesign(s, plugFlowProblem(s, 9), lab);
}

}  // namespace so2
