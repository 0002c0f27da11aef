#pragma once

#include <functional>
#include <optional>

#include "common/notice.h"
#include "so2/state.h"

namespace so2 {

// The notice of an optimisation that found no design, with a second line
// that says why.
common::Notice optimisationFailed(const QString &reason);

// Why a multi-bed optimisation found no design.
namespace refusalReason {
QString unreachable();  // Хк lies beyond what these beds can give
QString tooManyBeds();  // fewer beds already pass Хк
QString noBed();        // a bed cannot be computed on these data
QString notMet();       // the last outlet jumps over Хк
}  // namespace refusalReason

// Temperature along an adiabatic bed: T(x) = inletT + rise * (x - inletX).
struct AdiabaticLine {
    double inletX;
    double inletT;
    double rise;  // K per unit of conversion
    double at(double x) const { return inletT + rise * (x - inletX); }
};

// Contact time of a plug-flow bed from x = from to x = to along `line`:
// `steps` Simpson steps of dx / W, each with its midpoint. onStep, when
// given, sees the running (step number from 1, tau, x, T) after each step.
using StepObserver = std::function<void(int step, double tau, double x, double t)>;
double contactTime(const RateModel &model, const AdiabaticLine &line, double from, double to, int steps,
                   const StepObserver &onStep = {});

// Contact time of a plug-flow bed to about a millionth: adaptive Simpson of
// dx / W, refining where 1/W is steep (near equilibrium). nullopt when the
// line meets equilibrium (W <= 0) or x >= 1 inside the interval.
std::optional<double> accurateContactTime(const RateModel &model, const AdiabaticLine &line, double from, double to);

// A contact time of the fixed-step rules, kept when it lies within 0,2 % of
// the accurate integral (their digits are what the lab prints), otherwise
// the accurate value.
double checkedContactTime(double fixedStepValue, std::optional<double> accurate);

// Bed 1 of the plug-flow reactors: Simpson's rule with 50 intervals from the
// inlet to x1End, checked against the accurate integral.
inline constexpr int firstBedSimpsonSteps = 50;
double firstBedContactTime(const RateModel &model, const AdiabaticLine &line, double x1End);

// True where the rate model has a meaning and the gas still reacts forward:
// x below 1 and the oxygen term above the equilibrium term. Evaluates the
// rate at (x, T).
bool belowEquilibrium(const RateModel &model, double x, double t);

// Equilibrium conversion at the end of bed 1 on its adiabatic line,
// searched below the smaller of 1 and the oxygen limit 2b/a.
double firstBedEquilibriumEnd(const RateModel &model, const AdiabaticLine &line);

// Cooling of the gas leaving a bed at outletT until the rate regains
// targetRate on the low-temperature side of the optimum. rateAtT(T) gives
// the rate of the cooled gas at T. Steps of 20 K, reversed and halved at
// every crossing, down to 0,01 K. When the outlet itself lies at or below
// the optimum the answer is outletT (no cooling). nullopt when no such
// temperature exists (the gas would have to cool to nothing, the rate is
// not finite).
std::optional<double> equalRateTemperature(double outletT, double targetRate,
                                           const std::function<double(double)> &rateAtT);

// Inlet temperature of the next bed at constant conversion x after a
// heat exchanger that follows a bed ending at outletT.
std::optional<double> nextBedInletTemperature(const RateModel &model, double x, double outletT);

// The integrand whose integral over a bed decides where the bed ends:
// d(1/W)/dT for indirect cooling, the cold-air criterion for air injected
// at coldAirT between beds.
struct BedCriterion {
    bool coldAir = false;
    double coldAirT = 0.0;  // K
    static BedCriterion invRateSlope() { return {}; }
    static BedCriterion coldAirInjection(double coldAirT) { return {true, coldAirT}; }
};

struct BedEnd {
    double x;
    double t;
    double tau;  // s
};

// End of a plug-flow bed where the criterion integral (less offset)
// turns positive, marching from the bed's own inlet in 100ths of (1 - Xн);
// a march twenty times finer replaces that end where the two differ in the
// printed digits of x or the shift costs much contact time (a cold inlet
// far below the optimum, an end close to equilibrium).
// A bed whose criterion is met at its inlet has zero length; a bed never
// reaches equilibrium: a step that would meet it (or x = 1) is halved and
// the march goes on with the shorter step, so the bed ends strictly below
// equilibrium. The contact time is checked against the accurate integral.
// nullopt when the march cannot finish.
std::optional<BedEnd> optimalBedEnd(const RateModel &model, const AdiabaticLine &line, double offset,
                                    const BedCriterion &criterion = BedCriterion::invRateSlope());

// What one pass over the beds after bed 1 came to.
enum class PassOutcome {
    Complete,      // every bed computed; lastX is the outlet of the last bed
    PassedTarget,  // a bed before the last already ended above Хк
    Failed,        // no design with this bed 1
};

struct PassResult {
    PassOutcome outcome = PassOutcome::Failed;
    double lastX = 0.0;     // outlet of the last bed (Complete)
    double totalTau = 0.0;  // s, what the design costs (Complete)
};

// Bed i of a pass after bed 1: its adiabatic line and the offset of its end
// criterion.
struct BedInlet {
    AdiabaticLine line;
    double offset = 0.0;
};

// Where one pass stands after bed 1: its outlet and the contact time so far.
struct PassStart {
    double xOut;
    double tOut;
    double totalTau;  // s
};

// Beds firstBed..beds of one pass (passLaterBeds: from bed 2): inletOf(i, xOut, tOut) gives bed i's inlet from
// the outlet of bed i - 1 (nullopt: none), the bed ends at optimalBedEnd, and
// record(i, inlet, end) keeps it. A bed before the last that already passes
// xFinal ends the pass.
using BedInletRule = std::function<std::optional<BedInlet>(int i, double xOut, double tOut)>;
using BedRecorder = std::function<void(int i, const BedInlet &inlet, const BedEnd &end)>;
PassResult passBeds(const RateModel &model, int firstBed, int beds, double xFinal, PassStart start,
                    const BedInletRule &inletOf, const BedRecorder &record,
                    const BedCriterion &criterion = BedCriterion::invRateSlope());
PassResult passLaterBeds(const RateModel &model, int beds, double xFinal, PassStart start, const BedInletRule &inletOf,
                         const BedRecorder &record, const BedCriterion &criterion = BedCriterion::invRateSlope());

// The first six columns of bed i's row in a converter's table: the bed,
// its inlet and outlet conversion, its inlet and outlet temperature, its
// contact time.
template <class Table>
void recordBed(Table &table, int i, const BedInlet &inlet, const BedEnd &end)
{
    table(0, i) = i;
    table(1, i) = inlet.line.inletX;
    table(2, i) = end.x;
    table(3, i) = inlet.line.inletT;
    table(4, i) = end.t;
    table(5, i) = end.tau;
}

// The outlet of the last bed may miss Хк by this much in a design shown.
inline constexpr double targetTolerance = 0.001;

// Passes of the multi-bed plug-flow optimisations: bed 1 ends at X1к, which
// starts at the equilibrium end of bed 1 and moves by a step of -0,02 that
// is reversed and halved whenever the last outlet crosses Хк. runPass(X1к)
// computes the reactor for one X1к and leaves its tables filled; the gas of
// `model` is back at the feed before each pass. When these passes do not
// land on Хк (the last outlet jumps as X1к moves, or Хк lies out of reach),
// X1к is scanned between the optimum line and equilibrium, every crossing of
// Хк bracketed and bisected, and the cheapest design that meets Хк taken.
// On success the tables hold that design; otherwise the refusal says why
// none was found.
common::Refusal optimiseFirstBed(RateModel &model, const AdiabaticLine &bed1, double xFinal,
                                 const std::function<PassResult(double x1End)> &runPass);

// Passes at most, for every optimisation: the lab's passes land in about
// thirty where they land at all (the step halves from 0,02 to 0,0001); past
// this the least-cost search takes over.
inline constexpr int maxPasses = 60;

}  // namespace so2
