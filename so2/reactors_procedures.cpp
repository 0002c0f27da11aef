#include "so2/reactors_procedures.h"

#include <cmath>
#include <algorithm>
#include <array>
#include <limits>

#include "so2/kinetics.h"

namespace so2 {

namespace {

int sign(double v) { return (v > 0.0) - (v < 0.0); }

// Steps of an equal-rate search at most: a cooling run from 1000 K in 20 K
// steps and eleven halvings take well under a hundred.
constexpr int maxSearchSteps = 2000;

// optimalBedEnd moves in hundredths of (1 - Xн), so x reaches 1 after 100 steps; near
// equilibrium the step is halved, which adds steps. A safe bound.
constexpr int maxBedSteps = 4000;

// Evaluations of 1/W that one accurate contact time may take.
constexpr int maxIntegrandCalls = 200000;

// Equal-rate search: the first cooling step and the step it ends at, K.
constexpr double coolingStep = 20.0;
constexpr double coolingResolution = 0.01;

// Bisection for the equilibrium end of bed 1 ends below this bracket of x.
constexpr double equilibriumBracket = 0.00005;

// A march step halved below this stays where it is: the last point strictly
// below equilibrium.
constexpr double smallestMarchStep = 1e-12;

// The gas still reacts forward: a positive, finite rate below equilibrium.
bool reactsForward(const RatePoint &p) { return p.rate > 0.0 && p.pO2 > p.eqTerm && std::isfinite(p.rate); }

struct CriterionPoint {
    bool valid;  // below equilibrium and x < 1: the rate model has a meaning
    double rate;
    double invRate;
    double slope;  // integrand of the bed-end criterion
};

CriterionPoint evaluate(const RateModel &m, double x, double t, const BedCriterion &criterion)
{
    if (!(x < 1.0))
        return {false, 0.0, 0.0, 0.0};
    if (criterion.coldAir) {
        const RatePoint p = evaluateColdAirTerms(m, x, t, criterion.coldAirT);
        return {p.rate > 0.0 && p.pO2 > p.eqTerm && std::isfinite(p.airCriterion), p.rate, p.invRate, p.airCriterion};
    }
    const RatePoint p = evaluateRateSlope(m, x, t);
    return {p.rate > 0.0 && p.pO2 > p.eqTerm && std::isfinite(p.dInvRateDT), p.rate, p.invRate, p.dInvRateDT};
}

// 1/W along an adiabatic line; remembers when a point lies at or past
// equilibrium, where 1/W has no meaning.
class InverseRate {
public:
    InverseRate(const RateModel &m, const AdiabaticLine &line) : m_model(m), m_line(line) {}
    double operator()(double x)
    {
        ++calls;
        if (!(x < 1.0)) {
            valid = false;
            return 0.0;
        }
        const RatePoint p = evaluateRate(m_model, x, m_line.at(x));
        if (!reactsForward(p)) {
            valid = false;
            return 0.0;
        }
        return 1.0 / p.rate;
    }
    bool valid = true;
    int calls = 0;

private:
    const RateModel &m_model;
    const AdiabaticLine &m_line;
};

double adaptiveSimpson(InverseRate &f, double a, double b, double fa, double fm, double fb, double whole,
                       double tolerance, int depth)
{
    const double m = (a + b) / 2.0;
    const double fl = f((a + m) / 2.0);
    const double fr = f((m + b) / 2.0);
    const double left = (m - a) / 6.0 * (fa + 4.0 * fl + fm);
    const double right = (b - m) / 6.0 * (fm + 4.0 * fr + fb);
    const double delta = left + right - whole;
    if (!f.valid || f.calls > maxIntegrandCalls || depth <= 0 || std::fabs(delta) <= 15.0 * tolerance)
        return left + right + delta / 15.0;
    return adaptiveSimpson(f, a, m, fa, fl, fm, left, tolerance / 2.0, depth - 1) +
           adaptiveSimpson(f, m, b, fm, fr, fb, right, tolerance / 2.0, depth - 1);
}

}  // namespace

common::Notice optimisationFailed(const QString &reason)
{
    return {QStringLiteral("Решение не найдено: измените исходные данные\n") + reason, QStringLiteral("Оптимизация")};
}

namespace refusalReason {
QString unreachable() { return QStringLiteral("Хк не достигается с этим числом слоев: добавьте слой или снизьте Хк."); }
QString tooManyBeds() { return QStringLiteral("Хк достигается меньшим числом слоев: уберите слой или повысьте Хк."); }
QString noBed() { return QStringLiteral("Слой катализатора не рассчитывается на этих данных."); }
QString notMet()
{
    return QStringLiteral("Выход последнего слоя перескакивает через Хк: измените Хк или число слоев.");
}
}  // namespace refusalReason

bool belowEquilibrium(const RateModel &m, double x, double t)
{
    if (!(x < 1.0))
        return false;
    return reactsForward(evaluateRate(m, x, t));
}

std::optional<double> accurateContactTime(const RateModel &m, const AdiabaticLine &line, double from, double to)
{
    if (!(to > from))
        return 0.0;
    InverseRate f(m, line);
    // Eight panels first, so that no feature of 1/W hides between samples.
    constexpr std::size_t panels = 8;
    constexpr int maxDepth = 40;
    const double width = (to - from) / panels;
    double coarse = 0.0;
    std::array<double, 2 * panels + 1> values{};
    for (std::size_t k = 0; k <= 2 * panels; ++k)
        values[k] = f(from + double(k) * width / 2.0);
    if (!f.valid)
        return std::nullopt;
    for (std::size_t p = 0; p < panels; ++p)
        coarse += width / 6.0 * (values[2 * p] + 4.0 * values[2 * p + 1] + values[2 * p + 2]);
    const double tolerance = 1e-6 * std::fabs(coarse) / panels;
    double total = 0.0;
    for (std::size_t p = 0; p < panels; ++p) {
        const double a = from + double(p) * width;
        const double whole = width / 6.0 * (values[2 * p] + 4.0 * values[2 * p + 1] + values[2 * p + 2]);
        total += adaptiveSimpson(f, a, a + width, values[2 * p], values[2 * p + 1], values[2 * p + 2], whole, tolerance,
                                 maxDepth);
    }
    if (!f.valid || f.calls > maxIntegrandCalls || !std::isfinite(total))
        return std::nullopt;
    return total;
}

double checkedContactTime(double fixedStepValue, std::optional<double> accurate)
{
    if (!accurate)
        return fixedStepValue;
    if (std::fabs(fixedStepValue - *accurate) <= 0.002 * std::fabs(*accurate))
        return fixedStepValue;
    return *accurate;
}

double firstBedContactTime(const RateModel &m, const AdiabaticLine &line, double x1End)
{
    const double simpson = contactTime(m, line, line.inletX, x1End, firstBedSimpsonSteps);
    return checkedContactTime(simpson, accurateContactTime(m, line, line.inletX, x1End));
}

double contactTime(const RateModel &m, const AdiabaticLine &line, double from, double to, int steps,
                   const StepObserver &onStep)
{
    const double h = (to - from) / steps;
    double x = from;
    double w = rateAt(m, x, line.at(x));
    double tau = 0.0;
    for (int step = 1; step <= steps; ++step) {
        double sum = 1.0 / w;
        x += h / 2.0;
        w = rateAt(m, x, line.at(x));
        sum += 4.0 / w;
        x += h / 2.0;
        w = rateAt(m, x, line.at(x));
        tau += (sum + 1.0 / w) * h / 6.0;
        if (onStep)
            onStep(step, tau, x, line.at(x));
    }
    return tau;
}

double firstBedEquilibriumEnd(const RateModel &m, const AdiabaticLine &line)
{
    const double oxygenLimit = 2.0 * m.gasO2 / m.gasSO2;
    double lowerX = 0.0;
    double upperX = oxygenLimit < 1.0 ? oxygenLimit : 1.0;
    double rateAtUpper = -1.0;
    double rateAtLower = 1.0;
    while (std::fabs(upperX - lowerX) >= equilibriumBracket) {
        const double x = (lowerX + upperX) / 2.0;
        const double w = rateAt(m, x, line.at(x));
        if (w < 0.0) {
            upperX = x;
            rateAtUpper = w;
        } else {
            lowerX = x;
            rateAtLower = w;
        }
    }
    // The final correction as the designers wrote it: it moves x by less
    // than the last bracket, towards the inlet.
    return lowerX + (upperX - lowerX) * rateAtUpper / (rateAtLower - rateAtUpper);
}

std::optional<double> equalRateTemperature(double outletT, double targetRate,
                                           const std::function<double(double)> &rateAtT)
{
    double dT = -coolingStep;
    double t = outletT - 0.001;
    int steps = 0;
    while (std::fabs(dT) >= coolingResolution) {
        if (++steps > maxSearchSteps)
            return std::nullopt;
        t += dT;
        if (t > outletT) {
            // Heated back past the outlet without regaining the rate: the
            // outlet itself lies at or below the optimum (a bed often ends at
            // the rate maximum of a regime boundary), so it is its own
            // low-side equal-rate point and the gas is not cooled.
            rateAtT(outletT);
            return outletT;
        }
        if (!(t > 0.0))
            return std::nullopt;
        const double w = rateAtT(t);
        if (!std::isfinite(w))
            return std::nullopt;
        if (sign(w - targetRate) * sign(dT) > 0)
            dT = -dT / 2.0;
    }
    return t;
}

std::optional<double> nextBedInletTemperature(const RateModel &m, double x, double outletT)
{
    const double outletRate = rateAt(m, x, outletT);
    if (!(outletRate > 0.0))
        return std::nullopt;
    return equalRateTemperature(outletT, outletRate, [&](double t) { return rateAt(m, x, t); });
}

namespace {

// Where a march of the criterion integral ends a bed: x and the contact time.
struct MarchEnd {
    double x;
    double tau;
};

// Marches the criterion integral (less offset) in Simpson steps of h from
// the inlet until it turns positive, then goes back linearly inside the last
// step. A step that would reach equilibrium (where 1/W and the criterion
// grow without bound) is halved until it stays below it. nullopt when the
// march cannot finish.
std::optional<MarchEnd> marchCriterion(const RateModel &m, const AdiabaticLine &line, double offset,
                                       const BedCriterion &criterion, double h, int maxSteps)
{
    double tau = 0.0;
    double tauPrev = 0.0;
    double integral = 0.0;
    double integralPrev = 0.0;
    double x = line.inletX;
    CriterionPoint start = evaluate(m, x, line.inletT, criterion);
    int steps = 0;
    while (integral - offset <= 0.0) {
        if (++steps > maxSteps)
            return std::nullopt;
        tauPrev = double(float(tau));  // the lab kept the previous time in single precision
        integralPrev = integral - offset;
        CriterionPoint middle{};
        CriterionPoint end{};
        double xEnd = 0.0;
        for (;;) {
            const double xMiddle = x + h / 2.0;
            middle = evaluate(m, xMiddle, line.at(xMiddle), criterion);
            if (middle.valid) {
                xEnd = xMiddle + h / 2.0;
                end = evaluate(m, xEnd, line.at(xEnd), criterion);
                if (end.valid)
                    break;
            }
            h /= 2.0;
            if (h < smallestMarchStep)  // the last point strictly below equilibrium
                return MarchEnd{x, tau};
        }
        tau += h / 6.0 * start.invRate;
        integral += h / 6.0 * start.slope;
        tau += 4.0 * h / 6.0 * middle.invRate;
        integral += 4.0 * h / 6.0 * middle.slope;
        tau += h / 6.0 * end.invRate;
        integral += h / 6.0 * end.slope;
        x = xEnd;
        start = end;
    }
    const double f = double(float((integral - offset) / ((integral - offset) - integralPrev)));
    return MarchEnd{x - f * h, tau - f * (tau - tauPrev)};
}

// The march of the lab steps in hundredths of (1 - Xн); where the criterion
// is steep (a cold inlet far below the optimum) that misses the end, so a
// march twenty times finer checks it.
constexpr double coarseSteps = 100.0;
constexpr int refinement = 20;

// The coarse end stands where it agrees with the fine one to the printed
// digits of x, unless the shift, near equilibrium where 1/W is steep, costs
// both over 1 % of the bed's contact time and over 0,2 s (the lab's own
// designs shift by a few hundredths of a second at most).
constexpr double printedX = 0.0005;
constexpr double shiftShare = 0.01;
constexpr double shiftTime = 0.2;  // s

}  // namespace

std::optional<BedEnd> optimalBedEnd(const RateModel &m, const AdiabaticLine &line, double offset,
                                    const BedCriterion &criterion)
{
    const double h = (1.0 - line.inletX) / coarseSteps;

    auto endAt = [&](double endX, double endTau) -> std::optional<BedEnd> {
        const double endT = line.at(endX);
        if (endX > line.inletX)
            endTau = checkedContactTime(endTau, accurateContactTime(m, line, line.inletX, endX));
        if (!std::isfinite(endX) || !std::isfinite(endT) || !std::isfinite(endTau))
            return std::nullopt;
        return BedEnd{endX, endT, endTau};
    };

    // Inlet at or past equilibrium, or the criterion already met: no bed.
    const CriterionPoint start = evaluate(m, line.inletX, line.inletT, criterion);
    if (!start.valid || offset < 0.0)
        return endAt(line.inletX, 0.0);

    std::optional<MarchEnd> end = marchCriterion(m, line, offset, criterion, h, maxBedSteps);
    if (!end)
        return std::nullopt;
    const std::optional<MarchEnd> fine = marchCriterion(m, line, offset, criterion, h / refinement,
                                                        refinement * maxBedSteps);
    if (fine && fine->x != end->x) {
        const std::optional<double> shiftCost = accurateContactTime(m, line, std::min(fine->x, end->x),
                                                                    std::max(fine->x, end->x));
        const bool costly = shiftCost && *shiftCost > shiftShare * fine->tau && *shiftCost > shiftTime;
        if (std::fabs(fine->x - end->x) > printedX || costly)
            end = fine;
    }
    return endAt(end->x, end->tau);
}

namespace {

// The end of bed 1 starts at equilibrium and first moves by firstBedFirstMove; the
// passes end when the last outlet and the move are both within
// firstBedPassTolerance.
constexpr double firstBedFirstMove = -0.02;
constexpr double firstBedPassTolerance = 0.0001;

// Where one move of the end of bed 1 left it.
struct FirstBedMove {
    double x1End;
    bool stuck = false;  // no acceptable move: the end stays where it was
    bool lost = false;   // and where it was, bed 1 cannot end either
};

// Moves the end of bed 1 by step. A move into a region where bed 1 could not
// end (below the optimum, past equilibrium, before its inlet) is taken back
// before the step is halved, so retries close in on the last good end instead
// of running away from it.
FirstBedMove moveFirstBedEnd(const RateModel &m, const AdiabaticLine &bed1, double accepted, double &step)
{
    for (;;) {
        const double candidate = accepted + step;
        const RatePoint p = evaluateRateSlope(m, candidate, bed1.at(candidate));
        if (candidate > bed1.inletX && p.rate > 0.0 && p.dInvRateDT > 0.0 && std::isfinite(p.dInvRateDT))
            return {candidate};
        step /= 2.0;
        if (std::fabs(step) <= firstBedPassTolerance) {
            // No acceptable move within the pass tolerance: bed 1 keeps its
            // last end (its optimum line stops it going lower), and the step
            // is now small enough to end the passes.
            const bool lost = !(accepted > bed1.inletX) || !(rateAt(m, accepted, bed1.at(accepted)) > 0.0);
            return {accepted, true, lost};
        }
    }
}

}  // namespace

PassResult passBeds(const RateModel &m, int firstBed, int beds, double xFinal, PassStart start,
                    const BedInletRule &inletOf, const BedRecorder &record, const BedCriterion &criterion)
{
    double xOut = start.xOut;
    double tOut = start.tOut;
    double totalTau = start.totalTau;
    for (int i = firstBed; i <= beds; ++i) {
        const std::optional<BedInlet> inlet = inletOf(i, xOut, tOut);
        if (!inlet)
            return {};
        const std::optional<BedEnd> end = optimalBedEnd(m, inlet->line, inlet->offset, criterion);
        if (!end)
            return {};
        totalTau += end->tau;
        record(i, *inlet, *end);
        xOut = end->x;
        tOut = end->t;
        if (i < beds && xOut > xFinal)
            return {PassOutcome::PassedTarget};
    }
    return {PassOutcome::Complete, xOut, totalTau};
}

PassResult passLaterBeds(const RateModel &m, int beds, double xFinal, PassStart start, const BedInletRule &inletOf,
                         const BedRecorder &record, const BedCriterion &criterion)
{
    return passBeds(m, 2, beds, xFinal, start, inletOf, record, criterion);
}

common::Refusal optimiseFirstBed(RateModel &m, const AdiabaticLine &bed1, double xFinal,
                                 const std::function<PassResult(double x1End)> &runPass)
{
    m.useFeed();
    const double xEq = firstBedEquilibriumEnd(m, bed1);
    if (!std::isfinite(xEq))
        return optimisationFailed(refusalReason::noBed());
    double x1End = xEq;
    double step = firstBedFirstMove;
    bool landed = false;
    for (int pass = 1; pass <= maxPasses; ++pass) {
        m.useFeed();
        const FirstBedMove move = moveFirstBedEnd(m, bed1, x1End, step);
        if (move.lost)
            break;
        x1End = move.x1End;

        const PassResult r = runPass(x1End);
        if (r.outcome == PassOutcome::Failed)
            break;
        if (r.outcome == PassOutcome::PassedTarget) {
            // An earlier bed already passed Хк: bed 1 must end earlier. When
            // it cannot, there are more beds than Хк needs.
            if (move.stuck)
                break;
            if (step > 0.0)
                step = -step / 2.0;
            continue;
        }
        if (!std::isfinite(r.lastX))
            break;
        if (sign(r.lastX - xFinal) * sign(step) > 0)
            step = -step / 2.0;
        if (!(std::fabs(r.lastX - xFinal) > firstBedPassTolerance && std::fabs(step) > firstBedPassTolerance)) {
            landed = std::fabs(r.lastX - xFinal) <= targetTolerance;
            break;
        }
    }
    if (landed)
        return std::nullopt;
    return optimisationFailed(refusalReason::notMet());
}

}  // namespace so2
