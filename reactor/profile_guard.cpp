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
// on the integral (Y - Y0)/(X - X0). Where R is destroyed faster than it forms
// no A converted has become R, and the selectivity is 0.
float selectivity(double gainR, double lossA) { return std::max(0.0f, toSingle(ratioOrZero(gainR, lossA))); }

Selectivities selectivities(const SolverRun &s, const Profile &p, float inlet)
{
    Selectivities out{};
    out[0] = std::max(0.0f, inlet);
    for (int i = 1; i < profilePoints; ++i)
        out[i] = selectivity(p.yield[i] - s.inletYield, p.conv[i] - s.inletConv);
    return out;
}

float refinedInletSelectivity(const SolverRun &s)
{
    const ComplexRates r = complexRatesAt(s, s.inletConv, s.inletYield, s.inletTemp);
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
// one after it by more than `noise`. The inlet never counts.
int interiorMaximum(const std::array<double, profilePoints> &v, double noise)
{
    for (int m = 1; m < profilePoints - 1; ++m)
        if (v[m] >= v[m - 1] && v[m + 1] < v[m] - noise)
            return m;
    return -1;
}

// Point after which the yield first falls (the inlet included).
int firstFall(const std::array<double, profilePoints> &v, double noise)
{
    for (int i = 1; i < profilePoints; ++i)
        if (v[i] < v[i - 1] - noise)
            return i - 1;
    return -1;
}

void writeTable(SolverRun &s, ProfileColumns columns, int hotSpot, int yieldPeak)
{
    s.columns = columns;
    s.rows.clear();
    auto marked = [&](int i, RowMark mark) {
        TableRow row = pointRow(s, i);
        row.mark = mark;
        return row;
    };
    for (int i = 0; i < profilePoints; ++i) {
        if (i % marchStepsPerBlock == 0)
            s.rows.push_back(pointRow(s, i));
        if (i == hotSpot)
            s.rows.push_back(marked(i, RowMark::HotSpot));
        if (i == yieldPeak)
            s.rows.push_back(marked(i, RowMark::MaxYield));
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
    Profile refined = *fine;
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

    // A refined profile may wobble by its tolerance on a plateau; that is no maximum.
    const int hotSpot = marks.hotSpot ? interiorMaximum(chosen.temp, marchStands ? 0.0 : 1e-6) : -1;
    const int yieldPeak = marks.yieldPeak ? firstFall(chosen.yield, marchStands ? 0.0 : 1e-9) : -1;
    s.hotSpotReported = hotSpot >= 0;
    s.maxYieldReported = yieldPeak >= 0;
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
