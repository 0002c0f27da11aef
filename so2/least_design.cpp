#include "so2/least_design.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numberformat.h"
#include "so2/box_minimiser.h"
#include "so2/design_store.h"
#include "so2/kinetics.h"
#include "so2/reactors_procedures.h"

namespace so2 {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
// A bed converting less than this is tried away: the design without it is
// shown when it costs at most droppedBedCost more.
constexpr double smallBedConversion = 0.005;
constexpr double droppedBedCost = 0.001;
// A bed of the lab's design converting less than this is empty.
constexpr double emptyBedConversion = 0.0005;
// The lab's design is kept within this share of the least cost.
constexpr double labCostMargin = 0.005;
// Function evaluations of one local search per dimension of its layout, and
// the gain that earns a restart.
constexpr int evaluationsPerDimension = 120;
constexpr double restartGain = 1e-6;

// Beds the search may leave out: never bed 1 where the program fixes its
// inlet, nor bed 2 of the cold-gas converter (the bypass joins there) while
// beds follow it.
bool droppable(const PlugFlowProblem &p, int i)
{
    if (p.program == 9)
        return true;
    // The bypass bed goes only with every bed after it.
    return p.program == 7 ? i >= 3 || (i == 2 && p.beds == 2) : i >= 2;
}

struct Candidate {
    std::vector<double> u;
    double cost = infinity;
};

// Restarts of the quasi-Newton search (a fresh Hessian) share its budget:
// near equilibrium the cost is a narrow curved valley that one run's
// curvature estimate leaves too early.
Candidate searchFrom(const PlugFlowProblem &p, const std::vector<double> &start, int perDimension)
{
    const auto cost = [&](const std::vector<double> &u) { return layoutCost(p, u); };
    int budget = perDimension * std::max(1, int(start.size()));
    Candidate best{start, cost(start)};
    while (budget > 0) {
        const BoxMinimum m = minimiseInUnitBox(cost, best.u, budget);
        budget -= m.evaluations;
        const bool gained = m.value < best.cost * (1.0 - restartGain);
        if (m.value < best.cost)
            best = {m.u, m.value};
        if (!gained)
            break;
    }
    return best;
}

// Every start gets a short search first, the best few then the long one:
// the starts lie in different valleys, and their costs before any search
// say little about where each leads.
constexpr int shortSearchPerDimension = 12;
constexpr std::size_t searchedStarts = 2;

Candidate bestLayout(const PlugFlowProblem &p, const std::vector<std::vector<double>> &starts)
{
    std::vector<Candidate> ranked;
    for (const std::vector<double> &start : starts)
        if (std::isfinite(layoutCost(p, start)))
            ranked.push_back(searchFrom(p, start, shortSearchPerDimension));
    std::sort(ranked.begin(), ranked.end(), [](const Candidate &a, const Candidate &b) { return a.cost < b.cost; });
    if (ranked.size() > searchedStarts)
        ranked.resize(searchedStarts);
    Candidate best;
    for (const Candidate &start : ranked) {
        const Candidate c = searchFrom(p, start.u, evaluationsPerDimension);
        if (c.cost < best.cost)
            best = c;
    }
    return best;
}

std::vector<std::vector<double>> startsOf(const PlugFlowProblem &p, const ConverterDesign *lab)
{
    std::vector<std::vector<double>> starts;
    if (lab && int(lab->beds.size()) == p.beds)
        starts.push_back(layoutOf(p, *lab));
    for (const auto &[warmth, bypass] : {std::pair{0.0, 0.5}, std::pair{0.5, 0.9}, std::pair{0.25, 0.25}})
        if (std::optional<std::vector<double>> u = reachingLayout(p, warmth, bypass))
            starts.push_back(*u);
    for (const auto &[share, warmth] : {std::pair{0.5, 0.0}, std::pair{0.8, 0.0}, std::pair{0.8, 0.3}})
        if (std::optional<std::vector<double>> u = partialLayout(p, share, warmth))
            starts.push_back(*u);
    return starts;
}

// The beds of no length left out: two exchangers (or air injections) in a
// row at one conversion do what one does, so the design is the same.
ConverterDesign withoutEmptyBeds(ConverterDesign d)
{
    for (std::size_t i = d.beds.size(); i-- > 1;) {
        const bool bypassBed = d.program == 7 && i == 1 && d.beds.size() > 2;
        if (!bypassBed && !(d.beds[i].xOut - d.beds[i].xIn > 1e-9)) {
            if (i + 1 < d.beds.size() && !d.mixed())
                d.beds[i + 1].xIn = d.beds[i - 1].xOut;
            d.beds.erase(d.beds.begin() + std::ptrdiff_t(i));
        }
    }
    return d;
}

ConverterDesign withoutBed(const ConverterDesign &d, std::size_t i)
{
    ConverterDesign fewer = d;
    fewer.beds.erase(fewer.beds.begin() + std::ptrdiff_t(i));
    return fewer;
}

}  // namespace

std::optional<ConverterDesign> leastPlugFlowDesign(const PlugFlowProblem &p, const ConverterDesign *lab)
{
    PlugFlowProblem problem = p;
    Candidate best = bestLayout(problem, startsOf(problem, lab));
    if (!std::isfinite(best.cost))
        return std::nullopt;
    // Beds that convert next to nothing: the design without them, where it
    // costs about the same. A bed that cannot go alone takes the last bed
    // with it instead.
    if (const std::optional<ConverterDesign> d = layoutDesign(problem, best.u, false)) {
        ConverterDesign fewerBeds = *d;
        int removed = 0;
        for (int i = problem.beds; i >= 1; --i) {
            const DesignBed &bed = d->beds[std::size_t(i - 1)];
            if (bed.xOut - bed.xIn >= smallBedConversion || problem.beds - removed <= 1)
                continue;
            const int gone = droppable(problem, i) ? i : problem.beds - removed;
            fewerBeds = withoutBed(fewerBeds, std::size_t(gone - 1));
            ++removed;
        }
        if (removed > 0) {
            PlugFlowProblem fewer = problem;
            fewer.beds = problem.beds - removed;
            std::vector<std::vector<double>> starts = startsOf(fewer, nullptr);
            starts.push_back(layoutOf(fewer, fewerBeds));
            const Candidate c = bestLayout(fewer, starts);
            if (c.cost <= best.cost * (1.0 + droppedBedCost)) {
                problem = fewer;
                best = c;
            }
        }
    }
    std::optional<ConverterDesign> design = layoutDesign(problem, best.u, true);
    if (!design)
        return std::nullopt;
    design = withoutEmptyBeds(*design);
    design->bedsAsked = p.beds;
    return design;
}

namespace {

// Largest rate at conversion x over the temperatures from coolestBedInlet to
// equilibrium: a scan, then golden sections round its best point.
struct BestRate {
    double t = 0.0;
    double rate = 0.0;
};

BestRate bestRate(const RateModel &m, double x)
{
    const double tEq = equilibriumTemperature(m, x);
    if (!(tEq > coolestBedInlet))
        return {};
    const double hottest = std::min(tEq, 1400.0);
    auto rate = [&](double t) {
        const RatePoint p = evaluateRate(m, x, t);
        return p.rate > 0.0 && std::isfinite(p.rate) ? p.rate : 0.0;
    };
    constexpr int samples = 24;
    double bestT = coolestBedInlet;
    double bestW = rate(bestT);
    for (int k = 1; k < samples; ++k) {
        const double t = coolestBedInlet + (hottest - coolestBedInlet) * k / samples;
        const double w = rate(t);
        if (w > bestW) {
            bestW = w;
            bestT = t;
        }
    }
    const double spacing = (hottest - coolestBedInlet) / samples;
    double a = std::max(coolestBedInlet, bestT - spacing);
    double b = std::min(hottest, bestT + spacing);
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    double t1 = b - golden * (b - a);
    double t2 = a + golden * (b - a);
    double w1 = rate(t1);
    double w2 = rate(t2);
    while (b - a > 1e-4) {
        if (w1 >= w2) {
            b = t2;
            t2 = t1;
            w2 = w1;
            t1 = b - golden * (b - a);
            w1 = rate(t1);
        } else {
            a = t1;
            t1 = t2;
            w1 = w2;
            t2 = a + golden * (b - a);
            w2 = rate(t2);
        }
    }
    if (w1 > bestW) {
        bestW = w1;
        bestT = t1;
    }
    if (w2 > bestW) {
        bestW = w2;
        bestT = t2;
    }
    // The rise of W up to the coolest temperature itself.
    if (rate(coolestBedInlet) >= bestW)
        return {coolestBedInlet, rate(coolestBedInlet)};
    return {bestT, bestW};
}

struct MixedProblem {
    RateModel model;
    int beds;
    double xStart;
    double xFinal;
};

std::vector<double> mixedOutlets(const MixedProblem &p, const std::vector<double> &u)
{
    std::vector<double> x;
    double before = p.xStart;
    for (int i = 1; i <= p.beds; ++i) {
        const double out = i < p.beds ? before + u[std::size_t(i - 1)] * (p.xFinal - before) : p.xFinal;
        x.push_back(out);
        before = out;
    }
    return x;
}

std::optional<ConverterDesign> mixedDesign(const MixedProblem &p, const std::vector<double> &u)
{
    ConverterDesign d;
    d.program = 6;
    d.flowMode = FlowMode::IdealMixing;
    d.xStart = p.xStart;
    double before = p.xStart;
    for (double x : mixedOutlets(p, u)) {
        const BestRate r = bestRate(p.model, x);
        if (!(r.rate > 0.0))
            return std::nullopt;
        DesignBed bed;
        bed.xIn = before;
        bed.xOut = x;
        bed.tIn = bed.tOut = r.t;
        bed.rate = r.rate;
        bed.tau = (x - before) / r.rate;
        bed.a = p.model.gasSO2;
        bed.b = p.model.gasO2;
        d.beds.push_back(bed);
        before = x;
    }
    return d;
}

std::vector<double> mixedLayoutOf(const MixedProblem &p, const ConverterDesign &d)
{
    std::vector<double> u;
    for (int i = 1; i < p.beds && i <= int(d.beds.size()); ++i) {
        const DesignBed &bed = d.beds[std::size_t(i - 1)];
        const double togo = p.xFinal - bed.xIn;
        u.push_back(togo > 0.0 ? std::clamp((bed.xOut - bed.xIn) / togo, 0.0, 1.0) : 0.0);
    }
    u.resize(std::size_t(std::max(0, p.beds - 1)), 0.5);
    return u;
}

Candidate bestMixed(const MixedProblem &p, const std::vector<std::vector<double>> &starts)
{
    const auto cost = [&](const std::vector<double> &u) {
        const std::optional<ConverterDesign> d = mixedDesign(p, u);
        return d ? d->cost() : infinity;
    };
    Candidate best;
    for (const std::vector<double> &start : starts) {
        if (!std::isfinite(cost(start)))
            continue;
        const BoxMinimum m = minimiseInUnitBox(cost, start, evaluationsPerDimension * std::max(1, int(start.size())));
        if (m.value < best.cost)
            best = {m.u, m.value};
    }
    return best;
}

}  // namespace

std::optional<ConverterDesign> leastMixedDesign(const State &s, const ConverterDesign *lab)
{
    const ProgramInputs &in = s.programInputs[6];
    MixedProblem p{s.kinetics, in.beds, in.x1Start, in.xFinal};
    p.model.useFeed();
    std::vector<std::vector<double>> starts;
    if (lab && int(lab->beds.size()) == p.beds)
        starts.push_back(mixedLayoutOf(p, *lab));
    // Equal shares of what is left, and beds that save the most for the last.
    for (double share : {0.5, 0.7, 0.3}) {
        std::vector<double> u(std::size_t(std::max(0, p.beds - 1)));
        for (std::size_t i = 0; i < u.size(); ++i)
            u[i] = share == 0.5 ? 1.0 / double(p.beds - int(i)) : share;
        starts.push_back(u);
    }
    Candidate best = bestMixed(p, starts);
    if (!std::isfinite(best.cost))
        return std::nullopt;
    if (const std::optional<ConverterDesign> d = mixedDesign(p, best.u)) {
        ConverterDesign fewerBeds = *d;
        int removed = 0;
        for (int i = p.beds; i >= 1; --i)
            if (d->beds[std::size_t(i - 1)].xOut - d->beds[std::size_t(i - 1)].xIn < smallBedConversion &&
                p.beds - removed > 1) {
                fewerBeds = withoutBed(fewerBeds, std::size_t(i - 1));
                ++removed;
            }
        if (removed > 0) {
            MixedProblem fewer = p;
            fewer.beds = p.beds - removed;
            const Candidate c = bestMixed(fewer, {mixedLayoutOf(fewer, fewerBeds)});
            if (c.cost <= best.cost * (1.0 + droppedBedCost)) {
                p = fewer;
                best = c;
            }
        }
    }
    std::optional<ConverterDesign> design = mixedDesign(p, best.u);
    if (!design)
        return std::nullopt;
    design = withoutEmptyBeds(*design);
    design->bedsAsked = in.beds;
    return design;
}

std::optional<ConverterDesign> chooseDesign(const std::optional<ConverterDesign> &lab, double labCost,
                                            const std::optional<ConverterDesign> &least, double xFinal)
{
    auto labFits = [&] {
        if (!lab || lab->beds.empty() || !(std::fabs(lab->beds.back().xOut - xFinal) <= shownTargetTolerance))
            return false;
        for (std::size_t i = 0; i < lab->beds.size(); ++i) {
            const DesignBed &bed = lab->beds[i];
            if (!(bed.xOut - bed.xIn >= emptyBedConversion) || !(bed.tau > 0.0))
                return false;
            const bool typedInlet = i == 0 && lab->program != 9 && !lab->mixed();
            if (!typedInlet && bed.tIn < coolestBedInlet)
                return false;
        }
        return std::isfinite(labCost) && (!least || labCost <= least->cost() * (1.0 + labCostMargin));
    };
    if (labFits())
        return lab;
    return least;
}

common::Notice unreachableRefusal(int beds, double reachable, bool moreBedsReach, bool coolerInletReaches)
{
    // The reach rounded down: a conversion shown is one the beds can approach.
    const double shown = std::floor(reachable * 10000.0) / 10000.0;
    QString text = QStringLiteral("С %1 %2 достижимо не более Х = %3: снизьте Хк")
                       .arg(beds)
                       .arg(beds == 1 ? QStringLiteral("слоем") : QStringLiteral("слоями"))
                       .arg(common::formatNumber(shown, u"0.0000"));
    if (moreBedsReach)
        text += QStringLiteral(" или добавьте слой");
    if (coolerInletReaches)
        text += QStringLiteral(" или снизьте Т1н");
    text += u'.';
    return optimisationFailed(text);
}

QString fewerBedsNote(const ConverterDesign &design)
{
    const int shown = int(design.beds.size());
    if (shown >= design.bedsAsked || shown < 1)
        return {};
    const QString needed = QStringLiteral("Хк достигается %1 %2; ")
                               .arg(shown)
                               .arg(shown == 1 ? QStringLiteral("слоем") : QStringLiteral("слоями"));
    if (design.bedsAsked - shown == 1)
        return needed + QStringLiteral("%1-й слой не нужен").arg(design.bedsAsked);
    return needed + QStringLiteral("%1–%2-й слои не нужны").arg(shown + 1).arg(design.bedsAsked);
}

}  // namespace so2

namespace so2 {

namespace {

// Bed counts the input check allows at most.
int mostBeds(int program, FlowMode mode)
{
    if (program == 9)
        return 3;
    return program == 6 && mode == FlowMode::IdealMixing ? 4 : 6;
}

// The lowest bed-1 inlet the input check accepts.
constexpr double coolestTypedInlet = 670.0;  // K

// The gas and line of a bed of a plug-flow design.
RateModel gasOf(const PlugFlowProblem &p, const DesignBed &bed)
{
    RateModel m = p.model;
    m.gasSO2 = bed.a;
    m.gasO2 = bed.b;
    return m;
}
AdiabaticLine lineOf(const PlugFlowProblem &p, const DesignBed &bed)
{
    return {bed.xIn, bed.tIn, p.adRise / bed.volume};
}

// What a design's beds need by accurate integrals; infinity when one has none.
double accurateCost(const PlugFlowProblem &p, const ConverterDesign &d)
{
    double total = 0.0;
    for (const DesignBed &bed : d.beds) {
        const std::optional<double> tau = accurateContactTime(gasOf(p, bed), lineOf(p, bed), bed.xIn, bed.xOut);
        if (!tau)
            return infinity;
        total += bed.share * *tau;
    }
    return total;
}

// The lab's design with its last bed ended at Хк where its passes stopped
// beside it (their step, not the outlet, closed the search): the beds before
// keep their digits. nullopt when the last bed cannot reach Хк.
std::optional<ConverterDesign> landedOnTarget(const PlugFlowProblem &p, ConverterDesign d)
{
    if (d.beds.empty())
        return std::nullopt;
    DesignBed &last = d.beds.back();
    if (std::fabs(last.xOut - p.xFinal) <= shownTargetTolerance)
        return d;
    if (!(p.xFinal > last.xIn))
        return std::nullopt;
    const std::optional<double> tau = accurateContactTime(gasOf(p, last), lineOf(p, last), last.xIn, p.xFinal);
    if (!tau)
        return std::nullopt;
    last.xOut = p.xFinal;
    last.tOut = lineOf(p, last).at(p.xFinal);
    last.tau = *tau;
    return d;
}

}  // namespace

common::Refusal settlePlugFlowDesign(State &s, const PlugFlowProblem &p, const std::optional<ConverterDesign> &found)
{
    const double reachable = largestReachable(p);
    const std::optional<ConverterDesign> lab = found ? landedOnTarget(p, *found) : std::nullopt;
    std::optional<ConverterDesign> least;
    if (p.xFinal < reachable)
        least = leastPlugFlowDesign(p, lab ? &*lab : nullptr);
    const std::optional<ConverterDesign> shown = chooseDesign(lab, lab ? accurateCost(p, *lab) : infinity, least,
                                                              p.xFinal);
    if (shown) {
        storeDesign(s, *shown);
        return std::nullopt;
    }
    if (p.xFinal < reachable)
        return optimisationFailed(refusalReason::noBed());
    PlugFlowProblem more = p;
    ++more.beds;
    const bool moreBedsReach = more.beds <= mostBeds(p.program, FlowMode::PlugFlow) &&
                               largestReachable(more) > p.xFinal;
    PlugFlowProblem cooler = p;
    cooler.t1Start = coolestTypedInlet;
    const bool coolerReaches = p.program != 9 && p.t1Start > coolestTypedInlet && largestReachable(cooler) > p.xFinal;
    return unreachableRefusal(p.beds, reachable, moreBedsReach, coolerReaches);
}

common::Refusal settleMixedDesign(State &s, const std::optional<ConverterDesign> &lab)
{
    const ProgramInputs &in = s.programInputs[6];
    RateModel m = s.kinetics;
    m.useFeed();
    // A mixed bed reaches at most the equilibrium of the coolest temperature.
    double lower = in.x1Start;
    double upper = std::min(1.0, 2.0 * m.gasO2 / m.gasSO2);
    for (int k = 0; k < 60; ++k) {
        const double middle = (lower + upper) / 2.0;
        (equilibriumTemperature(m, middle) > coolestBedInlet ? lower : upper) = middle;
    }
    const double reachable = lower;
    std::optional<ConverterDesign> least;
    if (double(in.xFinal) < reachable)
        least = leastMixedDesign(s, lab ? &*lab : nullptr);
    const std::optional<ConverterDesign> shown = chooseDesign(lab, lab ? lab->cost() : infinity, least, in.xFinal);
    if (shown) {
        storeDesign(s, *shown);
        return std::nullopt;
    }
    if (double(in.xFinal) < reachable)
        return optimisationFailed(refusalReason::noBed());
    return unreachableRefusal(in.beds, reachable, false, false);
}

}  // namespace so2
