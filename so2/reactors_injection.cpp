#include "so2/reactors_injection.h"

#include <cmath>
#include <limits>

#include "so2/kinetics.h"
#include "so2/least_design.h"
#include "so2/reactors_procedures.h"

namespace so2 {

namespace {

constexpr double airOxygen = 0.21;  // oxygen fraction of air
constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

// Feed diluted by air to the volume V (relative to the feed).
void diluteFeed(RateModel &m, double volume)
{
    m.gasSO2 = double(m.feedSO2) / volume;
    m.gasO2 = airOxygen - (airOxygen - double(m.feedO2)) / volume;
}

}  // namespace

common::Refusal coldGasConverter(State &s)
{
    const ProgramInputs &in = s.programInputs[7];
    RateModel m = s.kinetics;
    const int beds = in.beds;
    const double xFinal = double(in.xFinal);
    const double coldGasT = double(in.coldT);
    const AdiabaticLine bed1{in.x1Start, in.t1Start, in.adRise};

    auto table = s.results.bedRecords7;
    common::Refusal refusal = optimiseFirstBed(m, bed1, xFinal, [&](double x1End) -> PassResult {
        const double tau1 = firstBedContactTime(m, bed1, x1End);
        const double t1End = bed1.at(x1End);
        table(0, 1) = 1;
        table(1, 1) = bed1.inletX;
        table(2, 1) = x1End;
        table(3, 1) = bed1.inletT;
        table(4, 1) = t1End;
        table(5, 1) = tau1;

        // Bed 2's inlet: the gas of bed 1 mixed with cold feed until the rate
        // equals bed 1's outlet rate. The heat balance gives the share V of
        // the gas that passed bed 1; the bypassed feed keeps its inlet
        // conversion Х1н.
        const double outletRate = rateAt(m, x1End, t1End);
        double share = 0.0;
        double xIn = 0.0;
        const std::optional<double> tIn = equalRateTemperature(t1End, outletRate, [&](double t) {
            share = (t - coldGasT) / (t1End - coldGasT);
            if (!(share > 0.0))
                return noValue;  // no bed-1 gas left: nothing to mix
            xIn = share * x1End + (1.0 - share) * bed1.inletX;
            return rateAt(m, xIn, t);
        });
        if (!tIn || !(share > 0.0))
            return {};
        table(6, 1) = share;
        const double inletRate = rateAt(m, xIn, *tIn);
        // Optimal share: d(V·τ1 + τ2)/dV = 0 at fixed X1к. More bed-1 gas
        // warms bed 2's whole line by (T1н − Тхг) and raises its inlet by
        // (X1к − Х1н), so bed 2 ends where the integral of d(1/W)/dT reaches
        // ((X1к − Х1н)/W2н − τ1)/(T1н − Тхг). A fresh feed keeps the lab's
        // V·X1к in place of X1к: its designs lie within 0,3 % of the least
        // and its digits are the published ones; with a converted feed it
        // would cost over 1 % more.
        const double bypassGain = bed1.inletX > 0.0 ? x1End - bed1.inletX : xIn;
        const double offset = (bypassGain / inletRate - tau1) / (double(in.t1Start) - coldGasT);
        // Catalyst per feed: bed 1 carries only the share V of the gas.
        const double totalTau = share * tau1;

        // Bed 2 takes the mixed gas with the optimal share's offset; later
        // beds follow heat exchangers.
        const auto inletOf = [&](int i, double xOut, double tOut) -> std::optional<BedInlet> {
            if (i == 2)
                return BedInlet{{xIn, *tIn, in.adRise}, offset};
            const std::optional<double> t = nextBedInletTemperature(m, xOut, tOut);
            if (!t)
                return std::nullopt;
            return BedInlet{{xOut, *t, in.adRise}};
        };
        const auto record = [&](int i, const BedInlet &inlet, const BedEnd &end) {
            recordBed(table, i, inlet, end);
            table(6, i) = 1;
        };
        return passLaterBeds(m, beds, xFinal, {x1End, t1End, totalTau}, inletOf, record);
    });
    std::optional<ConverterDesign> lab;
    if (!refusal) {
        lab = emptyDesign(7, FlowMode::None, in);
        for (int i = 1; i <= beds; ++i) {
            lab->beds.push_back(plugFlowBed(m, table(1, i), table(2, i), table(3, i), table(4, i), table(5, i)));
            lab->beds.back().share = table(6, i);
        }
    }
    return settlePlugFlowDesign(s, plugFlowProblem(s, 7), lab);
}

common::Refusal coldAirConverter(State &s)
{
    const ProgramInputs &in = s.programInputs[8];
    RateModel m = s.kinetics;
    const int beds = in.beds;
    const double xFinal = double(in.xFinal);
    const double coldAirT = double(in.coldT);
    const AdiabaticLine bed1{in.x1Start, in.t1Start, in.adRise};

    auto table = s.results.bedRecords8;
    auto storeBed = [&](int i, const AdiabaticLine &line, const BedEnd &end, double volume) {
        table(0, i) = i;
        table(1, i) = line.inletX;
        table(2, i) = end.x;
        table(3, i) = line.inletT;
        table(4, i) = end.t;
        table(5, i) = end.tau / volume;
        table(6, i) = volume;
        table(7, i) = end.tau;
        table(8, i) = m.gasSO2;
        table(9, i) = m.gasO2;
    };
    // Volume of the gas relative to the feed, growing with each injection.
    double gasVolume = 1.0;
    common::Refusal refusal = optimiseFirstBed(m, bed1, xFinal, [&](double x1End) -> PassResult {
        gasVolume = 1.0;
        diluteFeed(m, 1.0);
        const double tau1 = firstBedContactTime(m, bed1, x1End);
        storeBed(1, bed1, BedEnd{x1End, bed1.at(x1End), tau1}, 1.0);
        // Catalyst per feed: tau_i is taken on the feed's flow.
        // Air at Тхв cools the gas to the equal-rate temperature; the heat
        // balance of the mixing gives the new gas volume.
        const auto inletOf = [&](int, double xOut, double tOut) -> std::optional<BedInlet> {
            const double volumeBefore = gasVolume;
            diluteFeed(m, volumeBefore);
            const double outletRate = rateAt(m, xOut, tOut);
            const std::optional<double> tIn = equalRateTemperature(tOut, outletRate, [&](double t) {
                if (!(t > coldAirT))
                    return noValue;  // air cannot warm the gas
                gasVolume = volumeBefore * (tOut - coldAirT) / (t - coldAirT);
                diluteFeed(m, gasVolume);
                return rateAt(m, xOut, t);
            });
            if (!tIn)
                return std::nullopt;
            // The adiabatic rise is spread over the larger gas volume.
            return BedInlet{{xOut, *tIn, double(in.adRise) / gasVolume}};
        };
        const auto record = [&](int i, const BedInlet &inlet, const BedEnd &end) {
            storeBed(i, inlet.line, end, gasVolume);
        };
        return passLaterBeds(m, beds, xFinal, {x1End, bed1.at(x1End), tau1}, inletOf, record,
                             BedCriterion::coldAirInjection(coldAirT));
    });
    std::optional<ConverterDesign> lab;
    if (!refusal) {
        lab = emptyDesign(8, FlowMode::None, in);
        for (int i = 1; i <= beds; ++i) {
            DesignBed bed;
            bed.xIn = table(1, i);
            bed.xOut = table(2, i);
            bed.tIn = table(3, i);
            bed.tOut = table(4, i);
            bed.volume = table(6, i);
            bed.tau = table(7, i);
            bed.a = table(8, i);
            bed.b = table(9, i);
            lab->beds.push_back(bed);
        }
    }
    return settlePlugFlowDesign(s, plugFlowProblem(s, 8), lab);
}

}  // namespace so2
