#include "reactor/solvers_mixing_thermal.h"

#include <algorithm>

#include "reactor/kinetics.h"
#include "reactor/kinetics_guards.h"
#include "reactor/solvers_support.h"
#include "reactor/solvers_table.h"

namespace reactor {

namespace {

constexpr double scanStep = 1.0 / 200.0;

// From X0 = 0 the scan takes 200 points; a feed conversion far below 0 would
// take longer (and one below about -1e13 would not move X at all).
constexpr int maxScanPoints = 200000;

int signOf(double v)
{
    return (v > 0.0) - (v < 0.0);
}

// Temperature of the tank at outlet conversion X. Adiabatic: the adiabatic
// line. Cooled: the operating line of the tank's heat balance,
// (1 + tau B) T = T0 + dTad (X - X0) + tau B Tx, so that the residual below
// vanishes exactly where the material balance X - X0 = tau r(X, T) holds.
struct OperatingLine {
    double t0, x0, rise, tauB, tx;
    bool cooled;

    double at(double x) const
    {
        const double adiabatic = t0 + rise * (x - x0);
        if (!cooled)
            return adiabatic;
        return bounded((adiabatic + tauB * tx) / (1.0 + tauB));
    }
};

Refusal steadyStates(State &s)
{
    const double x0 = s.inletConv;
    const double t0 = s.inletTemp;
    const double rise = s.adiabRise1;
    const double tau = s.finalTime;
    const double tauB = tau * s.heatExchB;
    const double tx = s.coolantTemp;
    const bool cooled = s.thermalRegime == ThermalRegime::PT;
    // With 1 + tau B = 0 the cooled line does not exist; the scan then keeps
    // to the adiabatic line and subtracts the heat removal there.
    const OperatingLine line{t0, x0, rise, tauB, tx, cooled && 1.0 + tauB != 0.0};

    // Heat-balance residual at (X, T), in single precision as the model keeps it.
    auto residual = [&](double r, double T) {
        float f = toSingle(t0 + rise * tau * r - T);
        if (cooled)
            f = toSingle(double(f) - tauB * (T - tx));
        return f;
    };

    s.conv = x0;
    s.temp = t0;
    s.tauArr[0] = 0.0;
    s.convArr[0] = x0;
    s.tempArr[0] = t0;
    s.tau = tau;

    const double inletT = line.at(x0);
    simpleConstantsAt(s, inletT);
    s.rate0 = simpleRate(s, x0);
    if (line.cooled) {
        s.balancePrev = bounded(rise * tau * s.rate0);  // the residual on the line at X0
    } else {
        s.balancePrev = t0 + rise * tau * s.rate0 - t0;
        if (cooled)
            s.balancePrev -= tauB * (t0 - tx);
        s.balancePrev = bounded(s.balancePrev);
    }

    s.tableCaption = QStringLiteral("  t         X          T");
    s.reportText.clear();
    auto row = [&s] {
        appendRow(s.reportText,
                  {{s.tau, timePattern}, {s.conv, fractionPattern}, {s.temp, tempPattern}}, wideGap);
    };
    row();  // the inlet: T0, with tau in the time column

    s.convStep = scanStep;
    int found = 0;
    for (int point = 0; point < maxScanPoints; ++point) {
        s.conv = std::min(s.conv + s.convStep, 1.0);  // the last point stays at X = 1
        s.temp = line.at(s.conv);
        simpleConstantsAt(s, s.temp);
        s.rate0 = simpleRate(s, s.conv);
        s.balanceNow = residual(s.rate0, s.temp);
        if (signOf(s.balancePrev) != signOf(s.balanceNow)) {
            ++found;
            s.tauArr[found] = s.tau;
            s.tempArr[found] = s.temp;
            s.convArr[found] = s.conv;
            row();
        }
        s.balancePrev = s.balanceNow;
        if (s.conv >= 1.0 || s.rate0 <= 0.0 || found == plotPoints - 1)
            break;
    }

    s.tauLast = tau;
    s.pointIndex = found;
    // Ends of the line the scan follows, X - X0 from 0 to 1.
    const double lineStart = line.at(x0);
    const double lineEnd = line.at(x0 + 1.0);
    s.tempMin = std::min(lineStart, lineEnd);
    s.tempMax = std::max(lineStart, lineEnd);
    return std::nullopt;
}

}  // namespace

void Progr13(State &s)
{
    runRefusable(s, steadyStates);
}

}  // namespace reactor
