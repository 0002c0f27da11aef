#include "so2/kinetics.h"

#include <cmath>
#include <limits>

#include "so2/messages.h"

namespace so2 {

namespace {

// Equilibrium of SO2 + 0.5 O2 = SO3: log10 Kp = 4905/T - 4.6455, Kp in
// atm^-0.5: the correlation of the sulphuric-acid textbooks,
// lg Kp = 4905.5/T - 4.6455, with the slope rounded as the lab's programs
// carry it: the shown digits of Kp and Xp follow it.
constexpr double kpSlope = 4905.0;  // K
constexpr double kpIntercept = 4.6455;
constexpr double airOxygen = 0.21;  // oxygen fraction of air
// Program 1 bisects the equilibrium conversion down to this bracket.
constexpr double equilibriumBracket = 0.00005;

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

double oxygenPressure(const RateModel &m, double conversion)
{
    const double half = 0.5 * m.gasSO2 * conversion;
    return double(m.pressure) * (m.gasO2 - half) / (1.0 - half);
}

void computeBoundaryConstants(RateModel &m)
{
    const double eOverR = double(m.e2) / double(m.gasConst);
    m.k12 = double(m.kStar) * std::exp(eOverR * (1.0 / double(m.tStar) - 1.0 / double(m.t12)));
    m.k23 = double(m.kStar) * std::exp(eOverR * (1.0 / double(m.tStar) - 1.0 / double(m.t23)));
}

RatePoint evaluateRate(const RateModel &m, double x, double t)
{
    RatePoint p;
    const double r = double(m.gasConst);
    p.eqConst = equilibriumConstant(t);

    // Three Arrhenius regimes, each anchored where it joins its neighbour so
    // that k has no jump at T12 and T23.
    double e;
    if (t > double(m.t23)) {
        e = double(m.e3);
        p.rateConst = m.k23 * std::exp((e / r) * (1.0 / double(m.t23) - 1.0 / t));
    } else if (t > double(m.t12)) {
        e = double(m.e2);
        p.rateConst = double(m.kStar) * std::exp((e / r) * (1.0 / double(m.tStar) - 1.0 / t));
    } else {
        e = double(m.e1);
        p.rateConst = m.k12 * std::exp((e / r) * (1.0 / double(m.t12) - 1.0 / t));
    }
    p.eOverR = e / r;

    p.pO2 = oxygenPressure(m, x);
    p.eqTerm = square(x / ((1.0 - x) * p.eqConst));
    p.rate = (p.rateConst / double(m.feedSO2)) * ((1.0 - x) / (1.0 - 0.2 * x)) * (p.pO2 - p.eqTerm);
    return p;
}

RatePoint evaluateRateSlope(const RateModel &m, double x, double t)
{
    RatePoint p = evaluateRate(m, x, t);
    if (p.rate == 0.0) {
        // At equilibrium 1/W has no value: a large stand-in, and no slope.
        p.invRate = 100000000.0;
        p.dInvRateDT = 0.0;
        return p;
    }
    p.invRate = 1.0 / p.rate;
    // ln W moves with T through E/(R T^2) and, through Kp, through y.
    const double kpLogSlope = 2.0 * std::log(10.0) * kpSlope;
    p.dInvRateDT = (kpLogSlope * p.eqTerm / (p.pO2 - p.eqTerm) - p.eOverR) / p.rate / t / t;
    return p;
}

RatePoint evaluateColdAirTerms(const RateModel &m, double x, double t, double coldAirT)
{
    RatePoint p = evaluateRateSlope(m, x, t);
    const double pressure = double(m.pressure);
    p.airTerm = ((p.pO2 - airOxygen * pressure) / p.rate) / (p.pO2 - p.eqTerm) / (1.0 - 0.5 * m.gasSO2 * x);
    p.airCriterion = p.dInvRateDT * (t - coldAirT) - p.airTerm;
    return p;
}

double equilibriumTemperature(const RateModel &m, double conversion)
{
    // pO2 = (x / ((1 - x) Kp))^2 solved for Kp, then lg Kp = slope / T - intercept.
    if (!(conversion > 0.0))
        return std::numeric_limits<double>::infinity();
    const double pO2 = oxygenPressure(m, conversion);
    if (!(pO2 > 0.0) || !(conversion < 1.0))
        return std::numeric_limits<double>::quiet_NaN();
    const double kp = conversion / ((1.0 - conversion) * std::sqrt(pO2));
    const double denominator = std::log10(kp) + kpIntercept;
    return denominator > 0.0 ? kpSlope / denominator : std::numeric_limits<double>::infinity();
}

double rateAt(const RateModel &m, double conversion, double temperature)
{
    return evaluateRate(m, conversion, temperature).rate;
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

std::optional<double> optimalTemperature(const RateModel &m, double x)
{
    // dW/dT = 0 inside one Arrhenius regime: ln Kp enters W twice through y,
    // so the rule carries 2 ln 10 times the slope and intercept of log10 Kp.
    const double optA = 2.0 * std::log(10.0) * kpSlope;
    const double optB = 2.0 * std::log(10.0) * kpIntercept;
    const double pO2 = oxygenPressure(m, x);
    const double yPrime = square(x / (1.0 - x));
    const double r = double(m.gasConst);
    // dW/dT = 0 inside one Arrhenius regime of activation energy e.
    auto topt = [&](double e) -> std::optional<double> {
        const double argument = ((optA / e) * r + 1.0) * yPrime / pO2;
        if (!(argument > 0.0) || !std::isfinite(argument))
            return std::nullopt;
        const double denominator = optB + std::log(argument);
        if (!(denominator > 0.0))
            return std::nullopt;
        return optA / denominator;
    };
    const double t12 = double(m.t12);
    const double t23 = double(m.t23);

    auto first = topt(double(m.e1));
    if (!first)
        return std::nullopt;
    if (*first < t12)
        return first;
    auto middle = topt(double(m.e2));
    if (!middle)
        return std::nullopt;
    if (*middle < t12)
        return t12;
    if (*middle < t23)
        return middle;
    if (m.e3 == 0.0f)
        return t23;
    auto upper = topt(double(m.e3));
    if (!upper)
        return std::nullopt;
    return *upper < t23 ? t23 : *upper;
}

common::Refusal tabulateEquilibrium(State &s)
{
    const ProgramInputs &in = s.programInputs[1];
    const int count = rangeCount(in.tStart, in.tEnd, in.tStep, maxTableRows);
    if (count > maxTableRows)
        return messages::range;
    const RateModel &m = s.kinetics;
    const double a = m.gasSO2;
    const double b = m.gasO2;
    // Past x = 2b/a no oxygen is left to oxidise more SO2.
    const double oxygenLimit = 2.0 * b / a < 1.0 ? 2.0 * b / a : 1.0;

    std::vector<ListRow> listed;
    auto table = s.results.eqTable;
    for (int row = 1; row <= count; ++row) {
        const double t = double(in.tStart) + double(row - 1) * double(in.tStep);
        const double kp = equilibriumConstant(t);
        double lowerX = 0.0;
        double upperX = oxygenLimit;
        double x;
        for (;;) {
            x = (lowerX + upperX) / 2.0;
            if (std::fabs(upperX - lowerX) <= equilibriumBracket)
                break;
            if (oxygenPressure(m, x) < square(x / ((1.0 - x) * kp)))
                upperX = x;  // beyond equilibrium
            else
                lowerX = x;
        }
        if (!allFinite({x, kp}))
            return messages::range;
        table(0, row) = t;
        table(1, row) = x;
        table(2, row) = kp;
        listed.push_back({false, {t, x, kp}});
    }
    s.results.eqTable = std::move(table);
    s.results.eqCount = count;
    s.listRows[1] = std::move(listed);
    return std::nullopt;
}

common::Refusal tabulateRate(State &s)
{
    const ProgramInputs &in = s.programInputs[2];
    const int count = rangeCount(in.tStart, in.tEnd, in.tStep, maxTableRows);
    const double x = double(in.x);

    std::vector<ListRow> listed;
    auto table = s.results.rateTable;
    int rows = 0;
    for (int k = 0; k < count; ++k) {
        if (rows == maxTableRows)
            return messages::range;
        const double t = double(in.tStart) + double(k) * double(in.tStep);
        const double w = rateAt(s.kinetics, x, t);
        if (!allFinite({w}))
            return messages::range;
        ++rows;
        table(0, rows) = t;
        table(1, rows) = w;
        listed.push_back({false, {t, w}});
        if (w < 0.0)
            break;  // the first temperature past equilibrium ends the table
    }
    s.results.rateTable = std::move(table);
    s.results.rateCount = rows;
    s.listRows[2] = std::move(listed);
    return std::nullopt;
}

common::Refusal tabulateOptimum(State &s)
{
    const ProgramInputs &in = s.programInputs[3];
    const int count = rangeCount(in.xStart, in.xEnd, in.xStep, maxTableRows);
    if (count > maxTableRows)
        return messages::range;

    std::vector<ListRow> listed;
    auto table = s.results.toptTable;
    for (int row = 1; row <= count; ++row) {
        const double x = double(in.xStart) + double(row - 1) * double(in.xStep);
        const std::optional<double> t = optimalTemperature(s.kinetics, x);
        const double w = t ? rateAt(s.kinetics, x, *t) : 0.0;
        if (!t || !allFinite({*t, w}))
            return messages::range;
        table(0, row) = x;
        table(1, row) = *t;
        table(2, row) = w;
        listed.push_back({false, {x, *t, w}});
    }
    s.results.toptTable = std::move(table);
    s.results.toptCount = count;
    s.listRows[3] = std::move(listed);
    return std::nullopt;
}

}  // namespace so2
