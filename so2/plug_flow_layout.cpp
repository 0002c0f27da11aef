#include "so2/plug_flow_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "so2/kinetics.h"
#include "so2/reactors_procedures.h"

namespace so2 {

namespace {

constexpr double airOxygen = 0.21;  // oxygen fraction of air
constexpr double infinity = std::numeric_limits<double>::infinity();
// Air injected at Тхв cools the gas at most to this above Тхв (the heat
// balance divides by the difference).
constexpr double airMargin = 1.0;  // K
// The least share of the feed that passes bed 1 of the cold-gas converter,
// and the least conversion of the bed after the bypass joins.
constexpr double leastShare = 0.01;
constexpr double workingBedConversion = 0.001;

// Beds that always convert: bed 1 where the program fixes its inlet (the
// gas cannot be cooled before it), and program 7's bypass bed (without it
// the mixed gas would go to an exchanger, another scheme) while beds follow.
double leastConversion(const PlugFlowProblem &p, int i)
{
    const bool fixedInlet = i == 1 && p.program != 9 && p.beds > 1;
    const bool bypassBed = p.program == 7 && i == 2 && p.beds > 2;
    return fixedInlet || bypassBed ? workingBedConversion : 0.0;
}

// 8-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 8> gaussNodes = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                                              -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                                              0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> gaussWeights = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                                                0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                                                0.2223810344533745, 0.1012285362903763};
// Panels of the fast quadrature, graded towards the outlet where 1/W grows
// steeply as the gas nears equilibrium.
constexpr std::array<double, 5> panelEdges = {0.0, 0.6, 0.9, 0.98, 1.0};

bool reacts(const RateModel &m, double x, double t, double &rate)
{
    if (!(x < 1.0) || !(t > 0.0))
        return false;
    const RatePoint p = evaluateRate(m, x, t);
    rate = p.rate;
    return p.rate > 0.0 && p.pO2 > p.eqTerm && std::isfinite(p.rate);
}

// Integral of dx / W from `from` to `to` along `line` by the graded
// Gauss-Legendre rule: smooth in the layout, as the search needs. NaN where
// a point has no rate.
double fastContactTime(const RateModel &m, const AdiabaticLine &line, double from, double to)
{
    if (!(to > from))
        return to == from ? 0.0 : std::nan("");
    double w = 0.0;
    if (!reacts(m, to, line.at(to), w))
        return std::nan("");
    double total = 0.0;
    for (std::size_t p = 0; p + 1 < panelEdges.size(); ++p) {
        const double a = from + (to - from) * panelEdges[p];
        const double b = from + (to - from) * panelEdges[p + 1];
        const double half = (b - a) / 2.0;
        for (std::size_t k = 0; k < gaussNodes.size(); ++k) {
            const double x = a + half * (1.0 + gaussNodes[k]);
            if (!reacts(m, x, line.at(x), w))
                return std::nan("");
            total += gaussWeights[k] * half / w;
        }
    }
    return total;
}

// Where the gas entering at `from` on `line` meets equilibrium (the end of a
// bed of unlimited length); `from` when it does not react there.
double equilibriumEnd(const RateModel &m, const AdiabaticLine &line, double from)
{
    double w = 0.0;
    if (!reacts(m, from, line.at(from), w))
        return from;
    double lower = from;
    double upper = std::min(1.0, 2.0 * m.gasO2 / m.gasSO2);
    if (reacts(m, upper, line.at(upper), w))
        return upper;
    for (int k = 0; k < 60 && upper - lower > 1e-12; ++k) {
        const double middle = (lower + upper) / 2.0;
        (reacts(m, middle, line.at(middle), w) ? lower : upper) = middle;
    }
    return lower;
}

void diluteFeed(RateModel &m, double volume)
{
    m.gasSO2 = double(m.feedSO2) / volume;
    m.gasO2 = airOxygen - (airOxygen - double(m.feedO2)) / volume;
}

// How the gas enters bed i (from 1): its line, gas and share.
struct Inlet {
    bool valid = false;
    AdiabaticLine line{0.0, 0.0, 0.0};
    RateModel gas;
    double volume = 1.0;
    double share = 1.0;
};

// The inlet of bed i for the inlet choice s, given the bed before it.
Inlet inletOf(const PlugFlowProblem &p, int i, double s, const DesignBed *before, double volumeBefore)
{
    Inlet in;
    in.gas = p.model;
    in.gas.useFeed();
    if (i == 1) {
        const double t = p.program == 9 ? coolestFirstInlet + s * (hottestFirstInlet - coolestFirstInlet) : p.t1Start;
        in.line = {p.x1Start, t, p.adRise};
        in.valid = true;
        return in;
    }
    const double x = before->xOut;
    const double tOut = before->tOut;
    if (p.program == 7 && i == 2) {
        // Bed 1's gas mixed with the bypassed feed (Х1н, Тхг): heat and
        // conversion balances of the share V that passed bed 1.
        if (!(tOut > p.coldT))
            return in;
        const double lowest = std::clamp((coolestBedInlet - p.coldT) / (tOut - p.coldT), leastShare, 1.0);
        const double share = lowest + s * (1.0 - lowest);
        in.line = {share * x + (1.0 - share) * p.x1Start, share * tOut + (1.0 - share) * p.coldT, p.adRise};
        in.share = share;
        in.valid = true;
        return in;
    }
    const double lowest = p.program == 8 ? std::max(coolestBedInlet, p.coldT + airMargin) : coolestBedInlet;
    if (!(tOut >= lowest))
        return in;
    const double t = lowest + s * (tOut - lowest);
    if (p.program == 8) {
        // Air at Тхв cools the gas: the heat balance gives the new volume.
        in.volume = volumeBefore * (tOut - p.coldT) / (t - p.coldT);
        diluteFeed(in.gas, in.volume);
        in.line = {x, t, p.adRise / in.volume};
    } else {
        in.line = {x, t, p.adRise};
    }
    in.valid = true;
    return in;
}

// Position of bed i's inlet choice in the layout (-1: none).
int inletChoiceIndex(const PlugFlowProblem &p, int i)
{
    if (p.program == 9)
        return p.beds - 1 + (i - 1);
    if (i == 1)
        return -1;
    return p.beds - 1 + (i - 2);
}

DesignBed bedFrom(const Inlet &in, double xOut, double tau)
{
    DesignBed bed;
    bed.xIn = in.line.inletX;
    bed.tIn = in.line.inletT;
    bed.xOut = xOut;
    bed.tOut = in.line.at(xOut);
    bed.tau = tau;
    bed.volume = in.volume;
    bed.a = in.gas.gasSO2;
    bed.b = in.gas.gasO2;
    return bed;
}

// The contact time of the bed entering at `in` and ending at xOut; NaN
// where it has none.
double bedContactTime(const Inlet &in, double xOut, bool accurate)
{
    const double xIn = in.line.inletX;
    if (!(xOut > xIn))
        return 0.0;
    if (!accurate)
        return fastContactTime(in.gas, in.line, xIn, xOut);
    const std::optional<double> exact = accurateContactTime(in.gas, in.line, xIn, xOut);
    return exact ? *exact : std::nan("");
}

}  // namespace

PlugFlowProblem plugFlowProblem(const State &s, int program)
{
    const ProgramInputs &in = s.programInputs[std::size_t(program)];
    PlugFlowProblem p;
    p.program = program;
    p.model = s.kinetics;
    p.model.useFeed();
    p.beds = in.beds;
    p.x1Start = in.x1Start;
    p.t1Start = in.t1Start;
    p.adRise = in.adRise;
    p.xFinal = in.xFinal;
    p.coldT = in.coldT;
    return p;
}

int layoutDimension(const PlugFlowProblem &p) { return 2 * (p.beds - 1) + (p.program == 9 ? 1 : 0); }

std::optional<ConverterDesign> layoutDesign(const PlugFlowProblem &p, const std::vector<double> &u, bool accurate)
{
    if (int(u.size()) != layoutDimension(p) || p.beds < 1)
        return std::nullopt;
    ConverterDesign d;
    d.program = p.program;
    d.flowMode = p.program == 6 ? FlowMode::PlugFlow : FlowMode::None;
    d.xStart = p.x1Start;
    d.bedsAsked = p.beds;
    double volume = 1.0;
    for (int i = 1; i <= p.beds; ++i) {
        const int choice = inletChoiceIndex(p, i);
        const double s = choice >= 0 ? u[std::size_t(choice)] : 0.0;
        Inlet in = inletOf(p, i, s, i > 1 ? &d.beds.back() : nullptr, volume);
        if (!in.valid)
            return std::nullopt;
        const double xIn = in.line.inletX;
        const double least = leastConversion(p, i);
        const double xOut = i < p.beds ? xIn + least + u[std::size_t(i - 1)] * (p.xFinal - xIn - least) : p.xFinal;
        if (!(xOut >= xIn))
            return std::nullopt;
        const double tau = bedContactTime(in, xOut, accurate);
        if (!std::isfinite(tau))
            return std::nullopt;
        if (p.program == 7 && i == 2)
            d.beds.back().share = in.share;
        volume = in.volume;
        d.beds.push_back(bedFrom(in, xOut, tau));
    }
    return d;
}

double layoutCost(const PlugFlowProblem &p, const std::vector<double> &u)
{
    const std::optional<ConverterDesign> d = layoutDesign(p, u, false);
    return d ? d->cost() : infinity;
}

namespace {

// Bed i's inlet choice in a design: where its inlet lies in its range.
double inletChoiceOf(const PlugFlowProblem &p, const ConverterDesign &design, int i)
{
    const DesignBed &bed = design.beds[std::size_t(i - 1)];
    if (i == 1)
        return (bed.tIn - coolestFirstInlet) / (hottestFirstInlet - coolestFirstInlet);
    const DesignBed &before = design.beds[std::size_t(i - 2)];
    if (p.program == 7 && i == 2) {
        const double lowest = std::clamp((coolestBedInlet - p.coldT) / (before.tOut - p.coldT), leastShare, 1.0);
        return lowest < 1.0 ? (before.share - lowest) / (1.0 - lowest) : 1.0;
    }
    const double lowest = p.program == 8 ? std::max(coolestBedInlet, p.coldT + airMargin) : coolestBedInlet;
    return before.tOut > lowest ? (bed.tIn - lowest) / (before.tOut - lowest) : 0.0;
}

}  // namespace

std::vector<double> layoutOf(const PlugFlowProblem &p, const ConverterDesign &design)
{
    std::vector<double> u(std::size_t(layoutDimension(p)), 0.5);
    const int n = std::min<int>(p.beds, int(design.beds.size()));
    for (int i = 1; i <= n; ++i) {
        const DesignBed &bed = design.beds[std::size_t(i - 1)];
        if (i < p.beds) {
            const double least = leastConversion(p, i);
            const double togo = p.xFinal - bed.xIn - least;
            u[std::size_t(i - 1)] = togo > 0.0 ? std::clamp((bed.xOut - bed.xIn - least) / togo, 0.0, 1.0) : 0.0;
        }
        if (const int choice = inletChoiceIndex(p, i); choice >= 0) {
            const double s = inletChoiceOf(p, design, i);
            u[std::size_t(choice)] = std::isfinite(s) ? std::clamp(s, 0.0, 1.0) : 0.5;
        }
    }
    return u;
}

namespace {

// The design whose first `bedsShared` beds each go `share` of the way from
// their inlet to equilibrium (the others all of it), inlets chosen by
// `warmth`; its last outlet (nothing past Хк is cut off). Fills `u` with
// its layout up to the last bed's end.
double proportionalOutlet(const PlugFlowProblem &p, double warmth, double bypass, double share, std::vector<double> *u,
                          int bedsShared)
{
    DesignBed before;
    double volume = 1.0;
    double x = p.x1Start;
    for (int i = 1; i <= p.beds; ++i) {
        const int choice = inletChoiceIndex(p, i);
        const double s = p.program == 7 && i == 2 ? bypass : warmth;
        if (choice >= 0 && u)
            (*u)[std::size_t(choice)] = s;
        Inlet in = inletOf(p, i, s, i > 1 ? &before : nullptr, volume);
        if (!in.valid)
            return x;
        const double end = equilibriumEnd(in.gas, in.line, in.line.inletX);
        x = i <= bedsShared ? in.line.inletX + share * (end - in.line.inletX) : end;
        if (i < p.beds && u) {
            const double least = leastConversion(p, i);
            const double togo = p.xFinal - in.line.inletX - least;
            (*u)[std::size_t(i - 1)] = togo > 0.0 ? std::clamp((x - in.line.inletX - least) / togo, 0.0, 1.0) : 0.0;
        }
        before = bedFrom(in, x, 0.0);
        volume = in.volume;
    }
    return x;
}

}  // namespace

double largestReachable(const PlugFlowProblem &p)
{
    // Each bed to equilibrium from the coolest inlet; the cold-gas share is
    // chosen for the furthest reach.
    if (p.program != 7)
        return proportionalOutlet(p, 0.0, 0.0, 1.0, nullptr, p.beds);
    double best = p.x1Start;
    constexpr int shares = 40;
    for (int k = 0; k <= shares; ++k)
        best = std::max(best, proportionalOutlet(p, 0.0, double(k) / shares, 1.0, nullptr, p.beds));
    return best;
}

std::optional<std::vector<double>> reachingLayout(const PlugFlowProblem &p, double warmth, double bypass)
{
    std::vector<double> u(std::size_t(layoutDimension(p)), 0.0);
    if (!(proportionalOutlet(p, warmth, bypass, 1.0, nullptr, p.beds) > p.xFinal))
        return std::nullopt;
    double lower = 0.0;
    double upper = 1.0;
    for (int k = 0; k < 50; ++k) {
        const double middle = (lower + upper) / 2.0;
        (proportionalOutlet(p, warmth, bypass, middle, nullptr, p.beds) < p.xFinal ? lower : upper) = middle;
    }
    proportionalOutlet(p, warmth, bypass, upper, &u, p.beds);
    if (!std::isfinite(layoutCost(p, u)))
        return std::nullopt;
    return u;
}

}  // namespace so2

namespace so2 {

std::optional<std::vector<double>> partialLayout(const PlugFlowProblem &p, double share, double warmth)
{
    std::vector<double> u(std::size_t(layoutDimension(p)), 0.0);
    if (!(proportionalOutlet(p, warmth, warmth, share, &u, p.beds - 1) > p.xFinal))
        return std::nullopt;
    if (!std::isfinite(layoutCost(p, u)))
        return std::nullopt;
    return u;
}

}  // namespace so2
