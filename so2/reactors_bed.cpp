#include "so2/reactors_bed.h"

#include <cmath>

#include "so2/kinetics.h"
#include "so2/messages.h"
#include "so2/reactors_procedures.h"

namespace so2 {

namespace {

// Integration steps along the bed of program 4 (Simpson) and 5
// (predictor-corrector); the list shows every tenth of them.
constexpr int bedSteps4 = 50;
constexpr int bedSteps5 = 100;

// The outlet of a mixed bed of program 5 is bisected to this bracket of x.
constexpr double mixedOutletBracket = 0.0001;

ListRow bedRow(double tau, double x, double t) { return {false, {tau, x, t}}; }

// Rows (tau, x, T) that can be shown: finite, a conversion between 0 and 1
// and a temperature above absolute zero. Absurd inputs (a huge negative
// adiabatic rise) would otherwise print numbers without meaning.
bool rowsPlausible(const ResultTable<4> &table, int count)
{
    for (int row = 1; row <= count; ++row) {
        const double tau = table(0, row);
        const double x = table(1, row);
        const double t = table(2, row);
        if (!std::isfinite(tau) || !(x >= 0.0 && x <= 1.0) || !(t > 0.0 && std::isfinite(t)))
            return false;
    }
    return true;
}

}  // namespace

common::Refusal singleBedContactTime(State &s)
{
    const ProgramInputs &in = s.programInputs[4];
    const RateModel &m = s.kinetics;
    const AdiabaticLine line{in.xStart, in.tStart, in.adRise};
    const double xEnd = double(in.xEnd);

    std::vector<ListRow> rows;
    auto table = s.results.bedTauTable;
    int count = 1;
    double tau = 0.0;
    table(0, 1) = 0.0;
    table(1, 1) = line.inletX;
    table(2, 1) = line.inletT;
    rows.push_back(bedRow(0.0, line.inletX, line.inletT));

    if (in.flowMode == FlowMode::IdealMixing) {
        // A mixed bed works at its outlet state: tau = (Xк - Хн) / W(outlet).
        const double w = rateAt(m, xEnd, line.at(xEnd));
        tau = (xEnd - line.inletX) / w;
        count = 2;
        table(0, 2) = tau;
        table(1, 2) = xEnd;
        table(2, 2) = line.at(xEnd);
        rows.push_back(bedRow(tau, xEnd, line.at(xEnd)));
    } else if (in.flowMode == FlowMode::PlugFlow) {
        // Simpson steps of dx/W; a line at every tenth of the interval.
        tau = contactTime(m, line, line.inletX, xEnd, bedSteps4, [&](int step, double t, double x, double temp) {
            ++count;
            table(0, count) = t;
            table(1, count) = x;
            table(2, count) = temp;
            if (step % (bedSteps4 / 10) == 0)
                rows.push_back(bedRow(t, x, temp));
        });
    }
    if (!rowsPlausible(table, count))
        return messages::range;
    s.results.bedTauTable = std::move(table);
    s.results.bedTauCount = count;
    s.results.plotTauMax = float(tau);
    s.results.bedFlowMode4 = in.flowMode;
    s.listRows[4] = std::move(rows);
    return std::nullopt;
}

common::Refusal singleBedConversion(State &s)
{
    const ProgramInputs &in = s.programInputs[5];
    const RateModel &m = s.kinetics;
    const AdiabaticLine line{in.xStart, in.tStart, in.adRise};
    const double tayGiven = double(in.tau);

    std::vector<ListRow> rows;
    auto table = s.results.bedConvTable;
    int count = s.results.bedConvCount;
    table(0, 1) = 0.0;
    table(1, 1) = line.inletX;
    table(2, 1) = line.inletT;
    rows.push_back({true, {line.inletX, line.inletT}});

    int rowsWritten = 1;
    if (in.flowMode == FlowMode::IdealMixing) {
        // Outlet of the mixed bed: x - Хн = Tay W(x, T(x)), by bisection.
        double lowerX = line.inletX;
        double upperX = 1.0;
        double x;
        do {
            x = (lowerX + upperX) / 2.0;
            const double w = rateAt(m, x, line.at(x));
            if (tayGiven * w + line.inletX - x > 0.0)
                lowerX = x;
            else
                upperX = x;
        } while (std::fabs(upperX - lowerX) >= mixedOutletBracket);
        table(0, 2) = tayGiven;
        table(1, 2) = x;
        table(2, 2) = line.at(x);
        rows.push_back(bedRow(tayGiven, x, line.at(x)));
        rowsWritten = 2;
    } else if (in.flowMode == FlowMode::PlugFlow) {
        // Predictor-corrector; the stored temperature is that of the
        // predictor point, and the next step starts from its rate.
        const double h = tayGiven / bedSteps5;
        count = 1;
        double x = line.inletX;
        double t = line.inletT;
        double w = rateAt(m, x, t);
        double tau = 0.0;
        for (int step = 1; step <= bedSteps5; ++step) {
            const double stepStartRate = w;
            const double stepStartX = x;
            const double predicted = stepStartX + stepStartRate * h;
            t = line.at(predicted);
            w = rateAt(m, predicted, t);
            x = stepStartX + (w + stepStartRate) / 2.0 * h;
            tau += h;
            ++count;
            table(0, count) = tau;
            table(1, count) = x;
            table(2, count) = t;
            if (step % (bedSteps5 / 10) == 0)
                rows.push_back(bedRow(tau, x, t));
        }
        rowsWritten = count;
    }
    if (!rowsPlausible(table, rowsWritten))
        return messages::range;
    s.results.bedConvTable = std::move(table);
    s.results.bedConvCount = count;
    s.results.plotTauMax = float(tayGiven);
    s.results.bedFlowMode5 = in.flowMode;
    s.listRows[5] = std::move(rows);
    return std::nullopt;
}

}  // namespace so2
