#include "so2/kinetics.h"

#include <cmath>
#include <limits>

#include "so2/messages.h"
#include "so2/table_line.h"

namespace so2 {

namespace {

constexpr double kpSlope = 4905.0;  // K, from log10 Kp = 4905/T - 4.6455
constexpr double kpIntercept = 4.6455;
constexpr double airOxygen = 0.21;  // oxygen fraction of air

double square(double v) { return v * v; }

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace

double equilibriumConstant(double temperature) { return std::pow(10.0, kpSlope / temperature - kpIntercept); }

double oxygenPressure(const State &state, double conversion)
{
    const double half = 0.5 * state.gasSO2 * conversion;
    return double(state.pressure) * (state.gasO2 - half) / (1.0 - half);
}

void computeBoundaryConstants(State &state)
{
    const double eOverR = double(state.e2) / double(state.gasConst);
    state.k12 = double(state.kStar) * std::exp(eOverR * (1.0 / double(state.tStar) - 1.0 / double(state.t12)));
    state.k23 = double(state.kStar) * std::exp(eOverR * (1.0 / double(state.tStar) - 1.0 / double(state.t23)));
}

void evaluateRate(State &s)
{
    const double x = s.conv;
    const double t = s.temp;
    const double r = double(s.gasConst);
    s.eqConst = equilibriumConstant(t);

    // Three Arrhenius regimes, each anchored where it joins its neighbour so
    // that k has no jump at T12 and T23.
    double e;
    if (t > double(s.t23)) {
        e = double(s.e3);
        s.rateConst = s.k23 * std::exp((e / r) * (1.0 / double(s.t23) - 1.0 / t));
    } else if (t > double(s.t12)) {
        e = double(s.e2);
        s.rateConst = double(s.kStar) * std::exp((e / r) * (1.0 / double(s.tStar) - 1.0 / t));
    } else {
        e = double(s.e1);
        s.rateConst = s.k12 * std::exp((e / r) * (1.0 / double(s.t12) - 1.0 / t));
    }
    s.eOverR = e / r;

    s.pO2 = oxygenPressure(s, x);
    s.eqTerm = square(x / ((1.0 - x) * s.eqConst));
    s.rate = (s.rateConst / double(s.feedSO2)) * ((1.0 - x) / (1.0 - 0.2 * x)) * (s.pO2 - s.eqTerm);
}

void evaluateRateSlope(State &s)
{
    evaluateRate(s);
    if (s.rate == 0.0) {
        // At equilibrium 1/W has no value: a large stand-in, and no slope.
        s.invRate = 100000000.0;
        s.dInvRateDT = 0.0;
        return;
    }
    s.invRate = 1.0 / s.rate;
    // ln W moves with T through E/(R T^2) and, through Kp, through y.
    const double kpLogSlope = 2.0 * std::log(10.0) * kpSlope;
    s.dInvRateDT = (kpLogSlope * s.eqTerm / (s.pO2 - s.eqTerm) - s.eOverR) / s.rate / s.temp / s.temp;
}

void evaluateColdAirTerms(State &s)
{
    evaluateRateSlope(s);
    const double pressure = double(s.pressure);
    const double coldAirT = double(s.programInputs[8].coldT);
    s.airTerm = ((s.pO2 - airOxygen * pressure) / s.rate) / (s.pO2 - s.eqTerm) / (1.0 - 0.5 * s.gasSO2 * s.conv);
    s.airCriterion = s.dInvRateDT * (s.temp - coldAirT) - s.airTerm;
}

double rateAt(State &s, double conversion, double temperature)
{
    s.conv = conversion;
    s.temp = temperature;
    evaluateRate(s);
    return s.rate;
}

int rangeCount(double start, double end, double step, int limit)
{
    if (!(end >= start))
        return 0;
    if (!(step > 0.0))
        return limit + 1;
    const double steps = std::floor((end - start) / step + 1e-4);
    if (!(steps < double(limit)))
        return limit + 1;
    return int(steps) + 1;
}

double rangeLast(double start, double end, double step)
{
    const int count = rangeCount(start, end, step, std::numeric_limits<int>::max() - 1);
    return start + double(count - 1) * step;
}

void prepareOptimum(State &s)
{
    s.optA = 2.0 * std::log(10.0) * kpSlope;
    s.optB = 2.0 * std::log(10.0) * kpIntercept;
}

std::optional<double> optimalTemperature(const State &s, double x)
{
    const double pO2 = oxygenPressure(s, x);
    const double yPrime = square(x / (1.0 - x));
    const double r = double(s.gasConst);
    // dW/dT = 0 inside one Arrhenius regime of activation energy e.
    auto topt = [&](double e) -> std::optional<double> {
        const double argument = ((s.optA / e) * r + 1.0) * yPrime / pO2;
        if (!(argument > 0.0) || !std::isfinite(argument))
            return std::nullopt;
        const double denominator = s.optB + std::log(argument);
        if (!(denominator > 0.0))
            return std::nullopt;
        return s.optA / denominator;
    };
    const double t12 = double(s.t12);
    const double t23 = double(s.t23);

    auto first = topt(double(s.e1));
    if (!first)
        return std::nullopt;
    if (*first < t12)
        return first;
    auto middle = topt(double(s.e2));
    if (!middle)
        return std::nullopt;
    if (*middle < t12)
        return t12;
    if (*middle < t23)
        return middle;
    if (s.e3 == 0.0f)
        return t23;
    auto upper = topt(double(s.e3));
    if (!upper)
        return std::nullopt;
    return *upper < t23 ? t23 : *upper;
}

void tabulateEquilibrium(State &s)
{
    s.runNotice.reset();
    ProgramInputs &in = s.programInputs[1];
    const int count = rangeCount(in.tStart, in.tEnd, in.tStep, maxTableRows);
    if (count > maxTableRows) {
        s.runNotice = messages::range;
        return;
    }
    const double a = s.gasSO2;
    const double b = s.gasO2;
    // Past x = 2b/a no oxygen is left to oxidise more SO2.
    const double oxygenLimit = 2.0 * b / a < 1.0 ? 2.0 * b / a : 1.0;

    QStringList lines;
    auto table = s.eqTable;
    for (int row = 1; row <= count; ++row) {
        const double t = double(in.tStart) + double(row - 1) * double(in.tStep);
        s.temp = t;
        s.eqConst = equilibriumConstant(t);
        s.lowerX = 0.0;
        s.upperX = oxygenLimit;
        double x;
        for (;;) {
            x = (s.lowerX + s.upperX) / 2.0;
            if (std::fabs(s.upperX - s.lowerX) <= 0.00005)
                break;
            s.pO2 = oxygenPressure(s, x);
            s.eqTerm = square(x / ((1.0 - x) * s.eqConst));
            if (s.pO2 < s.eqTerm)
                s.upperX = x;  // beyond equilibrium
            else
                s.lowerX = x;
        }
        s.conv = x;
        if (!allFinite({x, s.eqConst})) {
            s.runNotice = messages::range;
            return;
        }
        table(0, row) = t;
        table(1, row) = x;
        table(2, row) = s.eqConst;
        lines << tableLine({{0, t, u"000.0"}, {3, x, u"0.0000"}, {3, s.eqConst, u"0.00"}});
    }
    s.eqTable = std::move(table);
    s.eqCount = count;
    s.listLines[1] = lines;
}

void tabulateRate(State &s)
{
    s.runNotice.reset();
    ProgramInputs &in = s.programInputs[2];
    const int count = rangeCount(in.tStart, in.tEnd, in.tStep, maxTableRows);
    const double x = double(in.x);

    QStringList lines;
    auto table = s.rateTable;
    int rows = 0;
    for (int k = 0; k < count; ++k) {
        if (rows == maxTableRows) {
            s.runNotice = messages::range;
            return;
        }
        const double t = double(in.tStart) + double(k) * double(in.tStep);
        const double w = rateAt(s, x, t);
        if (!allFinite({w})) {
            s.runNotice = messages::range;
            return;
        }
        ++rows;
        table(0, rows) = t;
        table(1, rows) = w;
        lines << tableLine({{0, t, u"000.0"}, {3, w, u"0.0000"}});
        if (w < 0.0)
            break;  // the first temperature past equilibrium ends the table
    }
    s.rateTable = std::move(table);
    s.rateCount = rows;
    s.listLines[2] = lines;
}

void tabulateOptimum(State &s)
{
    s.runNotice.reset();
    ProgramInputs &in = s.programInputs[3];
    const int count = rangeCount(in.xStart, in.xEnd, in.xStep, maxTableRows);
    if (count > maxTableRows) {
        s.runNotice = messages::range;
        return;
    }
    prepareOptimum(s);

    QStringList lines;
    auto table = s.toptTable;
    for (int row = 1; row <= count; ++row) {
        const double x = double(in.xStart) + double(row - 1) * double(in.xStep);
        const std::optional<double> t = optimalTemperature(s, x);
        const double w = t ? rateAt(s, x, *t) : 0.0;
        if (!t || !allFinite({*t, w})) {
            s.runNotice = messages::range;
            return;
        }
        table(0, row) = x;
        table(1, row) = *t;
        table(2, row) = w;
        lines << tableLine({{0, x, u"0.0000"}, {3, *t, u"000.00"}, {3, w, u"0.000"}});
    }
    s.toptTable = std::move(table);
    s.toptCount = count;
    s.listLines[3] = lines;
}

}  // namespace so2
