#include "so2/reactors_exchangers.h"

#include <cmath>

#include "so2/kinetics.h"
#include "so2/least_design.h"
#include "so2/reactors_procedures.h"

namespace so2 {

namespace {

int sign(double v) { return (v > 0.0) - (v < 0.0); }

// A mixed bed kept at the optimal temperature of its outlet conversion.
struct MixedBed {
    double x;
    double t;
    double rate;
};

// The search for the outlet of mixed bed 1: the first move of its outlet,
// and the move below which the search gives up.
constexpr double firstMixedStep = 0.05;
constexpr double smallestMixedStep = 1e-9;
// The cascade's derivative d(1/W)/dx: half width of the difference, and the
// narrowest it may become near equilibrium.
constexpr double cascadeHalfWidth = 0.005;
constexpr double narrowestHalfWidth = 1e-7;
// A later mixed bed's outlet walks up in steps of mixedStepX, at most
// maxMixedSteps of them.
constexpr double mixedStepX = 0.0005;
constexpr int maxMixedSteps = 4000;
// The passes end when the last outlet and the move of bed 1 are both within this.
constexpr double passTolerance = 0.0001;

// The mixed bed whose outlet is x, or none where it cannot work: outside
// (0, oxygen limit), no optimal temperature, no positive rate.
std::optional<MixedBed> mixedBedAt(const RateModel &m, double x, double oxygenLimit)
{
    if (!(x > 0.0 && x < oxygenLimit))
        return std::nullopt;
    const std::optional<double> t = optimalTemperature(m, x);
    if (!t)
        return std::nullopt;
    const double w = rateAt(m, x, *t);
    if (!(w > 0.0) || !std::isfinite(w))
        return std::nullopt;
    return MixedBed{x, *t, w};
}

// Moves the outlet of bed 1 by step; a move to where no mixed bed can work
// (at or before its inlet, past the oxygen limit) is taken back and the step
// halved. None when the step shrinks to nothing.
std::optional<MixedBed> moveFirstMixedBed(const RateModel &m, double &x1, double &step, double xStart,
                                          double oxygenLimit)
{
    const double accepted = x1;
    for (;;) {
        const double candidate = accepted + step;
        std::optional<MixedBed> first;
        if (candidate > xStart)
            first = mixedBedAt(m, candidate, oxygenLimit);
        if (first) {
            x1 = candidate;
            return first;
        }
        step /= 2.0;
        if (std::fabs(step) < smallestMixedStep)
            return std::nullopt;
    }
}

// Optimal cascade: 1/Wi - 1/W(i-1) = (X(i-1) - X(i-2)) d(1/W)/dx at bed i-1.
// The difference is taken over +-0,005 in x, narrowed where that would reach
// equilibrium at the bed's temperature. The target 1/W of the next bed;
// nullopt when it has no value.
std::optional<double> cascadeTarget(const RateModel &m, const MixedBed &previous, double xBefore)
{
    double half = cascadeHalfWidth;
    while (half > narrowestHalfWidth &&
           !(previous.x + half < 1.0 && belowEquilibrium(m, previous.x + half, previous.t) &&
             belowEquilibrium(m, previous.x - half, previous.t)))
        half /= 2.0;
    const double invAbove = 1.0 / rateAt(m, previous.x + half, previous.t);
    const double invBelow = 1.0 / rateAt(m, previous.x - half, previous.t);
    const double dInvRateDX = (invAbove - invBelow) / (2.0 * half);
    const double target = 1.0 / previous.rate + (previous.x - xBefore) * dInvRateDX;
    if (!std::isfinite(target))
        return std::nullopt;
    return target;
}

// The next bed of the cascade: its outlet is walked up from the previous one
// until 1/W passes the cascade's target.
std::optional<MixedBed> nextMixedBed(const RateModel &m, const MixedBed &previous, double xBefore, double oxygenLimit)
{
    const std::optional<double> target = cascadeTarget(m, previous, xBefore);
    if (!target)
        return std::nullopt;
    double x = previous.x;
    for (int k = 0; k < maxMixedSteps; ++k) {
        x += mixedStepX;
        const std::optional<MixedBed> next = mixedBedAt(m, x, oxygenLimit);
        if (!next)
            return std::nullopt;
        if (1.0 / next->rate > *target)
            return next;
    }
    return std::nullopt;
}

}  // namespace

common::Refusal heatExchangerConverter(State &s)
{
    const ProgramInputs &in = s.programInputs[6];
    RateModel m = s.kinetics;
    const int beds = in.beds;
    const double xFinal = double(in.xFinal);
    const AdiabaticLine bed1{in.x1Start, in.t1Start, in.adRise};

    ConverterDesign design = emptyDesign(6, FlowMode::PlugFlow, in);
    const common::Refusal labRefusal = optimiseFirstBed(m, bed1, xFinal, [&](double x1End) -> PassResult {
        design.beds.clear();
        const double tau1 = firstBedContactTime(m, bed1, x1End);
        const double tOut = bed1.at(x1End);
        design.beds.push_back(plugFlowBed(m, bed1.inletX, x1End, bed1.inletT, tOut, tau1));
        const auto afterExchanger = [&](int, double xOut, double tOutPrev) -> std::optional<BedInlet> {
            const std::optional<double> tIn = nextBedInletTemperature(m, xOut, tOutPrev);
            if (!tIn)
                return std::nullopt;
            return BedInlet{{xOut, *tIn, in.adRise}};
        };
        const auto record = [&](int, const BedInlet &inlet, const BedEnd &end) {
            design.beds.push_back(plugFlowBed(m, inlet.line.inletX, end.x, inlet.line.inletT, end.t, end.tau));
        };
        return passLaterBeds(m, beds, xFinal, {x1End, tOut, tau1}, afterExchanger, record);
    });
    return settlePlugFlowDesign(s, plugFlowProblem(s, 6), labRefusal ? std::nullopt : std::optional{design});
}

common::Refusal mixedBedExchangerConverter(State &s)
{
    const ProgramInputs &in = s.programInputs[6];
    const int beds = in.beds;
    const double xStart = double(in.x1Start);
    const double xFinal = double(in.xFinal);
    RateModel m = s.kinetics;
    m.useFeed();
    // Past 2b/a no oxygen is left and the optimal temperature has no value.
    const double oxygenLimit = std::fmin(1.0, 2.0 * m.gasO2 / m.gasSO2);

    auto table = s.results.bedRecords6;
    table(0, 0) = 0;
    table(1, 0) = xStart;
    // Bed 1 starts halfway between the inlet and the target, so that its
    // first outlet never lies before its inlet.
    double x1 = xStart + (xFinal - xStart) / 2.0;
    double step = firstMixedStep;
    bool found = false;
    auto addBed = [&](int i, const MixedBed &bed, double tau) {
        table(0, i) = i;
        table(1, i) = bed.x;
        table(2, i) = bed.t;
        table(3, i) = tau;
        table(4, i) = bed.rate;
    };

    for (int pass = 1; pass <= maxPasses && !found; ++pass) {
        const std::optional<MixedBed> first = moveFirstMixedBed(m, x1, step, xStart, oxygenLimit);
        if (!first)
            break;
        addBed(1, *first, (first->x - xStart) / first->rate);

        MixedBed previous = *first;
        double xBefore = xStart;
        bool cascadeOk = true;
        for (int i = 2; i <= beds; ++i) {
            const std::optional<MixedBed> next = nextMixedBed(m, previous, xBefore, oxygenLimit);
            if (!next) {
                cascadeOk = false;
                break;
            }
            addBed(i, *next, (next->x - previous.x) / next->rate);
            xBefore = previous.x;
            previous = *next;
        }
        if (!cascadeOk)
            break;
        const double xLast = previous.x;
        if (sign(xLast - xFinal) * sign(step) > 0)
            step = -step / 2.0;
        found = !(std::fabs(xLast - xFinal) > passTolerance && std::fabs(step) > passTolerance);
        if (found && std::fabs(xLast - xFinal) > targetTolerance) {
            found = false;
            break;
        }
    }
    std::optional<ConverterDesign> lab;
    if (found) {
        lab = emptyDesign(6, FlowMode::IdealMixing, in);
        for (int i = 1; i <= beds; ++i) {
            DesignBed bed = plugFlowBed(m, table(1, i - 1), table(1, i), table(2, i), table(2, i), table(3, i));
            bed.rate = table(4, i);
            lab->beds.push_back(bed);
        }
    }
    return settleMixedDesign(s, lab);
}

}  // namespace so2
