#include "so2/reactors_exchangers.h"

#include <cmath>

#include "common/numberformat.h"
#include "so2/kinetics.h"
#include "so2/reactors_procedures.h"
#include "so2/table_line.h"

namespace so2 {

namespace {

int sign(double v) { return (v > 0.0) - (v < 0.0); }

QString plugFlowLine(int bed, double xIn, double xOut, double tIn, double tOut, double tau)
{
    return tableLine({{4, double(bed), u"0"},
                      {6, xIn, u"0.000"},
                      {5, xOut, u"0.000"},
                      {5, tIn, u"000.0"},
                      {5, tOut, u"000.0"},
                      {6, tau, u"0.000"}});
}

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
std::optional<MixedBed> mixedBedAt(State &s, double x, double oxygenLimit)
{
    if (!(x > 0.0 && x < oxygenLimit))
        return std::nullopt;
    const std::optional<double> t = optimalTemperature(s, x);
    if (!t)
        return std::nullopt;
    const double w = rateAt(s, x, *t);
    if (!(w > 0.0) || !std::isfinite(w))
        return std::nullopt;
    return MixedBed{x, *t, w};
}

// Moves the outlet of bed 1 by step; a move to where no mixed bed can work
// (at or before its inlet, past the oxygen limit) is taken back and the step
// halved. None when the step shrinks to nothing.
std::optional<MixedBed> moveFirstMixedBed(State &s, double &x1, double &step, double xStart, double oxygenLimit)
{
    const double accepted = x1;
    for (;;) {
        const double candidate = accepted + step;
        std::optional<MixedBed> first;
        if (candidate > xStart)
            first = mixedBedAt(s, candidate, oxygenLimit);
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
// equilibrium at the bed's temperature. False when the target has no value.
bool setCascadeTarget(State &s, const MixedBed &previous, double xBefore)
{
    double half = cascadeHalfWidth;
    while (half > narrowestHalfWidth &&
           !(previous.x + half < 1.0 && belowEquilibrium(s, previous.x + half, previous.t) &&
             belowEquilibrium(s, previous.x - half, previous.t)))
        half /= 2.0;
    const double invAbove = 1.0 / rateAt(s, previous.x + half, previous.t);
    const double invBelow = 1.0 / rateAt(s, previous.x - half, previous.t);
    s.dInvRateDX = (invAbove - invBelow) / (2.0 * half);
    s.invRateTarget = 1.0 / previous.rate + (previous.x - xBefore) * s.dInvRateDX;
    return std::isfinite(s.invRateTarget);
}

// The next bed of the cascade: its outlet is walked up from the previous one
// until 1/W passes the cascade's target.
std::optional<MixedBed> nextMixedBed(State &s, const MixedBed &previous, double xBefore, double oxygenLimit)
{
    if (!setCascadeTarget(s, previous, xBefore))
        return std::nullopt;
    double x = previous.x;
    for (int k = 0; k < maxMixedSteps; ++k) {
        x += mixedStepX;
        const std::optional<MixedBed> next = mixedBedAt(s, x, oxygenLimit);
        if (!next)
            return std::nullopt;
        s.invRateFM = 1.0 / next->rate;
        if (s.invRateFM > s.invRateTarget)
            return next;
    }
    return std::nullopt;
}

}  // namespace

void heatExchangerConverter(State &s)
{
    s.runNotice.reset();
    const ProgramInputs &in = s.programInputs[6];
    const int beds = in.beds;
    const double xFinal = double(in.xFinal);
    const AdiabaticLine bed1{in.x1Start, in.t1Start, in.adRise};

    auto table = s.bedRecords6;
    QStringList lines;
    QString reason;
    const bool found = optimiseFirstBed(
        s, bed1, xFinal,
        [&](double x1End) -> PassResult {
            lines.clear();
            const double tau1 = firstBedContactTime(s, bed1, x1End);
            const double tOut = bed1.at(x1End);
            table(0, 1) = 1;
            table(1, 1) = bed1.inletX;
            table(2, 1) = x1End;
            table(3, 1) = bed1.inletT;
            table(4, 1) = tOut;
            table(5, 1) = tau1;
            lines << plugFlowLine(1, bed1.inletX, x1End, bed1.inletT, tOut, tau1);
            const auto afterExchanger = [&](int, double xOut, double tOutPrev) -> std::optional<BedInlet> {
                const std::optional<double> tIn = nextBedInletTemperature(s, xOut, tOutPrev);
                if (!tIn)
                    return std::nullopt;
                return BedInlet{{xOut, *tIn, in.adRise}};
            };
            const auto record = [&](int i, const BedInlet &inlet, const BedEnd &end) {
                table(0, i) = i;
                table(1, i) = inlet.line.inletX;
                table(2, i) = end.x;
                table(3, i) = inlet.line.inletT;
                table(4, i) = end.t;
                table(5, i) = end.tau;
                lines << plugFlowLine(i, inlet.line.inletX, end.x, inlet.line.inletT, end.t, end.tau);
            };
            return passLaterBeds(s, beds, xFinal, {x1End, tOut, tau1}, afterExchanger, record);
        },
        reason);
    if (!found) {
        s.runNotice = optimisationFailed(reason);
        return;
    }
    s.bedRecords6 = std::move(table);
    s.bedCount6 = beds;
    s.bedFlowMode6 = QStringLiteral("IF");
    s.listLines[6] = lines;
}

void mixedBedExchangerConverter(State &s)
{
    s.runNotice.reset();
    const ProgramInputs &in = s.programInputs[6];
    const int beds = in.beds;
    const double xStart = double(in.x1Start);
    const double xFinal = double(in.xFinal);
    s.gasSO2 = double(s.feedSO2);
    s.gasO2 = double(s.feedO2);
    prepareOptimum(s);
    // Past 2b/a no oxygen is left and the optimal temperature has no value.
    const double oxygenLimit = std::fmin(1.0, 2.0 * s.gasO2 / s.gasSO2);

    auto table = s.bedRecords6;
    QStringList lines;
    table(0, 0) = 0;
    table(1, 0) = xStart;
    // Bed 1 starts halfway between the inlet and the target, so that its
    // first outlet never lies before its inlet.
    double x1 = xStart + (xFinal - xStart) / 2.0;
    double step = firstMixedStep;
    bool found = false;
    QString reason = refusalReason::noBed();
    auto addBed = [&](int i, const MixedBed &bed, double tau) {
        table(0, i) = i;
        table(1, i) = bed.x;
        table(2, i) = bed.t;
        table(3, i) = tau;
        table(4, i) = bed.rate;
        lines << tableLine({{4, double(i), u"0"}, {6, bed.x, u"0.000"}, {5, bed.t, u"000.0"}, {5, tau, u"0.000"}});
    };

    for (s.loopIndex = 1; s.loopIndex <= maxPasses && !found; ++s.loopIndex) {
        lines.clear();
        lines << QStringLiteral("Вход    ") + common::formatNumber(xStart, u"0.000");
        const std::optional<MixedBed> first = moveFirstMixedBed(s, x1, step, xStart, oxygenLimit);
        if (!first)
            break;
        addBed(1, *first, (first->x - xStart) / first->rate);

        MixedBed previous = *first;
        double xBefore = xStart;
        bool cascadeOk = true;
        for (s.bedIndex = 2; s.bedIndex <= beds; ++s.bedIndex) {
            const std::optional<MixedBed> next = nextMixedBed(s, previous, xBefore, oxygenLimit);
            if (!next) {
                cascadeOk = false;
                break;
            }
            addBed(s.bedIndex, *next, (next->x - previous.x) / next->rate);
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
            reason = refusalReason::notMet();
            found = false;
            break;
        }
    }
    if (!found) {
        s.runNotice = optimisationFailed(reason);
        return;
    }
    s.bedRecords6 = std::move(table);
    s.bedCount6 = beds;
    s.bedFlowMode6 = QStringLiteral("FM");
    s.listLines[6] = lines;
}

}  // namespace so2
