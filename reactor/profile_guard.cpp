#include "reactor/profile_guard.h"

#include <algorithm>
#include <cmath>

#include "reactor/kinetics_guards.h"
#include "reactor/physical_bounds.h"
#include "reactor/plug_march.h"
#include "reactor/plug_models.h"

namespace reactor {

namespace {

// The tolerances of the table, less a little for the error of the refined
// solution itself.
constexpr double fractionTolerance = 0.005 * 0.999;
constexpr double tempTolerance = 1.5 * 0.999;   // K
constexpr double timeTolerance = 0.01 * 0.999;  // relative

// Numerical noise allowed on the bounds: the march's rounding, the refined
// solution's tolerance.
constexpr double marchSlack = 1e-9;
constexpr double refinedSlack = 1e-6;

using Selectivities = std::array<float, plotPoints>;

Profile profileOf(const SolverRun &s)
{
    Profile p;
    std::copy_n(s.tauArr.begin(), profilePoints, p.tau.begin());
    std::copy_n(s.convArr.begin(), profilePoints, p.conv.begin());
    std::copy_n(s.yieldArr.begin(), profilePoints, p.yield.begin());
    std::copy_n(s.tempArr.begin(), profilePoints, p.temp.begin());
    // What the march of the variant leaves unwritten.
    if (s.thermalRegime == ThermalRegime::IT)
        p.temp.fill(s.inletTemp);
    if (s.reactionKind != ReactionKind::COMP)
        p.yield.fill(0.0);
    return p;
}

// Selectivity of R: at the inlet the differential (r1 - r3)/(r1 + r2), further
// on the integral (Y - Y0)/(X - X0). Where R fed with the feed is destroyed
// faster than it forms, both are negative, and shown so.
float selectivity(double gainR, double lossA) { return toSingle(ratioOrZero(gainR, lossA)); }

Selectivities selectivities(const SolverRun &s, const Profile &p, float inlet)
{
    Selectivities out{};
    out[0] = inlet;
    for (int i = 1; i < profilePoints; ++i)
        out[i] = selectivity(p.yield[i] - s.inletYield, p.conv[i] - s.inletConv);
    return out;
}

float refinedInletSelectivity(const SolverRun &s)
{
    ComplexRates r = complexRatesAt(s, s.inletConv, s.inletYield, s.inletTemp);
    if (!(s.inletYield > 0.0))
        r.r3 = 0.0;  // no R in the feed: nothing to turn into S yet
    return selectivity(r.r1 - r.r3, r.r1 + r.r2);
}

bool near(double march, double refined, QStringView pattern, double tolerance)
{
    return std::fabs(shownValue(march, pattern) - refined) <= tolerance;
}

bool timeNear(double march, double refined)
{
    return std::fabs(shownValue(march, timePattern) - refined) <= timeTolerance * std::fabs(refined) ||
           formatTime(march) == formatTime(refined);
}

bool closeEnough(const SolverRun &s, const Profile &march, const Selectivities &marchS, const Profile &fine,
                 const Selectivities &fineS)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool thermal = s.thermalRegime != ThermalRegime::IT;
    const bool timeFound = s.calcMode == CalcMode::TayX;
    for (int i = 0; i < profilePoints; ++i) {
        if (!near(march.conv[i], fine.conv[i], fractionPattern, fractionTolerance))
            return false;
        if (timeFound && !timeNear(march.tau[i], fine.tau[i]))
            return false;
        if (complex && (!near(march.yield[i], fine.yield[i], fractionPattern, fractionTolerance) ||
                        !near(marchS[i], fineS[i], fractionPattern, fractionTolerance)))
            return false;
        if (thermal && !near(march.temp[i], fine.temp[i], tempPattern, tempTolerance))
            return false;
    }
    return true;
}

// A refined value a hair beyond a bound that holds exactly is put on it: the
// overshoot is the integration's own noise, far below anything printed.
void settleOnBounds(const SolverRun &s, Profile &p)
{
    for (int i = 0; i < profilePoints; ++i) {
        if (p.conv[i] > 1.0 && p.conv[i] <= 1.0 + refinedSlack)
            p.conv[i] = 1.0;
        if (s.reactionKind == ReactionKind::COMP) {
            if (p.yield[i] < 0.0 && p.yield[i] >= -refinedSlack)
                p.yield[i] = 0.0;
            if (p.yield[i] > p.conv[i] && p.yield[i] <= p.conv[i] + refinedSlack)
                p.yield[i] = p.conv[i];
        }
    }
}

// First interior maximum: a point not below the one before it and above the
// one after it. The inlet never counts.
int interiorMaximum(const std::array<double, profilePoints> &v)
{
    for (int m = 1; m < profilePoints - 1; ++m)
        if (v[m] >= v[m - 1] && v[m + 1] < v[m])
            return m;
    return -1;
}

// Point after which the yield first falls (the inlet included).
int firstFall(const std::array<double, profilePoints> &v)
{
    for (int i = 1; i < profilePoints; ++i)
        if (v[i] < v[i - 1])
            return i - 1;
    return -1;
}

// A maximum smaller than this above the outlet value is the accurate
// solution's own noise on a plateau (the interpolant overshoots a kink by
// about its tolerance), not a maximum (K for T, a fraction for Y).
constexpr double tempNoise = 1e-4;
constexpr double yieldNoise = 1e-6;

// The row marked as a maximum: the table point the fixed-step rule marks where
// its value lies within the printed tolerance of the true maximum, otherwise
// the true maximum itself (between table points, or before the first).
// Nothing where the accurate profile has no maximum short of the outlet (for
// the temperature: none past the inlet either).
struct MarkedRow {
    int point = -1;                // a table point, or
    std::optional<TableRow> peak;  // the true maximum between points
};

MarkedRow markedRow(const SolverRun &s, int partsPoint, const std::array<double, profilePoints> &chosen,
                    const std::optional<MarchPoint> &truePeak, double denseValue, double outletValue, bool isTemp)
{
    if (!truePeak)
        return {};
    // Whether there is a maximum short of the outlet: the dense value, on the
    // same footing as the outlet's.
    const double noise = isTemp ? tempNoise : yieldNoise;
    if (!(denseValue > outletValue + noise))
        return {};
    if (isTemp && !(truePeak->tau > 0.0 && denseValue > s.inletTemp + noise))
        return {};
    const double peakValue = isTemp ? truePeak->temp : truePeak->yield;
    const QStringView pattern = isTemp ? QStringView(tempPattern) : QStringView(fractionPattern);
    const double tolerance = isTemp ? tempTolerance : fractionTolerance;
    if (partsPoint >= 0 && near(chosen[std::size_t(partsPoint)], peakValue, pattern, tolerance))
        return {partsPoint, std::nullopt};
    TableRow row{truePeak->tau, truePeak->conv, truePeak->yield, 0.0, truePeak->temp};
    const bool atInlet = truePeak->tau <= 0.0;
    row.select = atInlet ? double(s.selectArr[0])
                         : double(selectivity(truePeak->yield - s.inletYield, truePeak->conv - s.inletConv));
    return {-1, row};
}

// Rows every 20 points and the marked rows in their places: a marked table
// point right after its own row (or where it falls between rows), a true
// maximum between the points that enclose it.
void writeTable(SolverRun &s, ProfileColumns columns, const MarkedRow &hotSpot, const MarkedRow &yieldPeak)
{
    s.columns = columns;
    s.rows.clear();
    auto marked = [](TableRow row, RowMark mark) {
        row.mark = mark;
        return row;
    };
    const bool byConversion = s.calcMode == CalcMode::TayX;
    auto positionOf = [&](const TableRow &row) { return byConversion ? row.conv : row.tau; };
    auto pointPosition = [&](int i) { return byConversion ? s.convArr[std::size_t(i)] : s.tauArr[std::size_t(i)]; };
    // A true maximum goes after the last point not beyond it.
    auto peakDueAfter = [&](const MarkedRow &m, int i) {
        if (!m.peak)
            return false;
        const double at = positionOf(*m.peak);
        return pointPosition(i) <= at && (i == profilePoints - 1 || pointPosition(i + 1) > at);
    };
    for (int i = 0; i < profilePoints; ++i) {
        if (i % marchStepsPerBlock == 0)
            s.rows.push_back(pointRow(s, i));
        if (i == hotSpot.point)
            s.rows.push_back(marked(pointRow(s, i), RowMark::HotSpot));
        if (i == yieldPeak.point)
            s.rows.push_back(marked(pointRow(s, i), RowMark::MaxYield));
        // Between two table points the peak rows follow the block row they come after.
        const bool hotHere = peakDueAfter(hotSpot, i), yieldHere = peakDueAfter(yieldPeak, i);
        if (hotHere && yieldHere && positionOf(*yieldPeak.peak) < positionOf(*hotSpot.peak)) {
            s.rows.push_back(marked(*yieldPeak.peak, RowMark::MaxYield));
            s.rows.push_back(marked(*hotSpot.peak, RowMark::HotSpot));
            continue;
        }
        if (hotHere)
            s.rows.push_back(marked(*hotSpot.peak, RowMark::HotSpot));
        if (yieldHere)
            s.rows.push_back(marked(*yieldPeak.peak, RowMark::MaxYield));
    }
}

}  // namespace

common::Notice accuracyRefusal()
{
    return {QStringLiteral("Не удается рассчитать профиль с нужной точностью! Измените параметры процесса."),
            QStringLiteral("Точность расчета")};
}

Refusal settleProfile(SolverRun &s, ProfileColumns columns, ProfileMarks marks)
{
    const auto fine = refinedProfile(s);
    if (!fine)
        return accuracyRefusal();
    // The accurate solution itself reaches absolute zero: the heat balance
    // has no answer there.
    if (s.thermalRegime != ThermalRegime::IT && !(fine->extremes.coldest > 0.0))
        return zeroKelvinRefusal();
    Profile refined = fine->grid;
    const Profile march = profileOf(s);
    const Selectivities marchS = selectivities(s, march, s.selectArr[0]);
    settleOnBounds(s, refined);
    const Selectivities refinedS = selectivities(s, refined, refinedInletSelectivity(s));

    const bool marchStands = physicallyPossible(s, march, marchS, marchSlack) &&
                             closeEnough(s, march, marchS, refined, refinedS);
    if (!marchStands && !physicallyPossible(s, refined, refinedS, refinedSlack))
        return accuracyRefusal();
    const Profile &chosen = marchStands ? march : refined;
    const Selectivities &chosenS = marchStands ? marchS : refinedS;
    std::copy_n(chosen.tau.begin(), profilePoints, s.tauArr.begin());
    std::copy_n(chosen.conv.begin(), profilePoints, s.convArr.begin());
    std::copy_n(chosen.yield.begin(), profilePoints, s.yieldArr.begin());
    std::copy_n(chosen.temp.begin(), profilePoints, s.tempArr.begin());
    if (s.reactionKind == ReactionKind::COMP)
        std::copy_n(chosenS.begin(), profilePoints, s.selectArr.begin());
    s.lastPoint = profilePoints - 1;
    s.tauLast = s.tauArr[profilePoints - 1];

    const ProfileExtremes &extremes = fine->extremes;
    const MarkedRow hotSpot = marks.hotSpot ? markedRow(s, interiorMaximum(chosen.temp), chosen.temp, extremes.hottest,
                                                        extremes.hottestValue, refined.temp[profilePoints - 1], true)
                                            : MarkedRow{};
    const MarkedRow yieldPeak = marks.yieldPeak
                                    ? markedRow(s, firstFall(chosen.yield), chosen.yield, extremes.highestYield,
                                                extremes.highestYieldValue, refined.yield[profilePoints - 1], false)
                                    : MarkedRow{};
    s.hotSpotReported = hotSpot.point >= 0 || hotSpot.peak;
    s.maxYieldReported = yieldPeak.point >= 0 || yieldPeak.peak;
    if (marks.temperatureRange) {
        const auto [low, high] = std::minmax_element(chosen.temp.begin(), chosen.temp.end());
        s.tempMin = *low;
        s.tempMax = *high;
        if (s.thermalRegime == ThermalRegime::PT) {
            s.tempMin = std::min(s.tempMin, double(s.coolantTemp));
            s.tempMax = std::max(s.tempMax, double(s.coolantTemp));
        }
    }
    writeTable(s, columns, hotSpot, yieldPeak);
    return std::nullopt;
}

}  // namespace reactor
