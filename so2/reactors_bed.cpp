#include "so2/reactors_bed.h"

#include <cmath>

#include "so2/kinetics.h"
#include "so2/messages.h"
#include "so2/reactors_procedures.h"
#include "so2/table_line.h"

namespace so2 {

namespace {

QString bedLine(double tau, double x, double t)
{
    return tableLine({{0, tau, u"0.000"}, {3, x, u"0.0000"}, {3, t, u"000.0"}});
}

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

void singleBedContactTime(State &s)
{
    s.runNotice.reset();
    const ProgramInputs &in = s.programInputs[4];
    const AdiabaticLine line{in.xStart, in.tStart, in.adRise};
    const double xEnd = double(in.xEnd);

    QStringList lines;
    auto table = s.bedTauTable;
    int count = 1;
    double tau = 0.0;
    table(0, 1) = 0.0;
    table(1, 1) = line.inletX;
    table(2, 1) = line.inletT;
    rateAt(s, line.inletX, line.inletT);
    lines << bedLine(0.0, line.inletX, line.inletT);

    if (in.flowMode == QLatin1String("FM")) {
        // A mixed bed works at its outlet state: tau = (Xк - Хн) / W(outlet).
        const double w = rateAt(s, xEnd, line.at(xEnd));
        tau = (xEnd - line.inletX) / w;
        count = 2;
        table(0, 2) = tau;
        table(1, 2) = xEnd;
        table(2, 2) = line.at(xEnd);
        lines << bedLine(tau, xEnd, line.at(xEnd));
    } else if (in.flowMode == QLatin1String("IF")) {
        // 50 Simpson steps of dx/W; a line at every tenth of the interval.
        tau = contactTime(s, line, line.inletX, xEnd, 50, [&](int step, double t, double x, double temp) {
            ++count;
            table(0, count) = t;
            table(1, count) = x;
            table(2, count) = temp;
            if (step % 5 == 0)
                lines << bedLine(t, x, temp);
        });
    }
    if (!rowsPlausible(table, count)) {
        s.runNotice = messages::range;
        return;
    }
    s.tau = tau;
    s.bedTauTable = std::move(table);
    s.bedTauCount = count;
    s.plotTauMax = float(tau);
    s.bedFlowMode4 = in.flowMode;
    s.listLines[4] = lines;
}

void singleBedConversion(State &s)
{
    s.runNotice.reset();
    const ProgramInputs &in = s.programInputs[5];
    const AdiabaticLine line{in.xStart, in.tStart, in.adRise};
    const double tayGiven = double(in.tau);

    QStringList lines;
    auto table = s.bedConvTable;
    int count = s.bedConvCount;
    table(0, 1) = 0.0;
    table(1, 1) = line.inletX;
    table(2, 1) = line.inletT;
    // The inlet line starts with a fixed "0.000", whatever the locale.
    lines << QStringLiteral("0.000") + tableLine({{3, line.inletX, u"0.0000"}, {3, line.inletT, u"000.0"}});

    int rowsWritten = 1;
    if (in.flowMode == QLatin1String("FM")) {
        // Outlet of the mixed bed: x - Хн = Tay W(x, T(x)), by bisection.
        s.lowerX = line.inletX;
        s.upperX = 1.0;
        double x;
        do {
            x = (s.lowerX + s.upperX) / 2.0;
            const double w = rateAt(s, x, line.at(x));
            if (tayGiven * w + line.inletX - x > 0.0)
                s.lowerX = x;
            else
                s.upperX = x;
        } while (std::fabs(s.upperX - s.lowerX) >= 0.0001);
        table(0, 2) = tayGiven;
        table(1, 2) = x;
        table(2, 2) = line.at(x);
        lines << bedLine(tayGiven, x, line.at(x));
        rowsWritten = 2;
    } else if (in.flowMode == QLatin1String("IF")) {
        // Predictor-corrector in 100 steps; the stored temperature is that of
        // the predictor point, and the next step starts from its rate.
        s.stepTau = tayGiven / 100.0;
        const double h = s.stepTau;
        count = 1;
        double x = line.inletX;
        double t = line.inletT;
        double w = rateAt(s, x, t);
        double tau = 0.0;
        for (int step = 1; step <= 100; ++step) {
            s.rateAtUpper = w;
            s.convSaved = x;
            const double predicted = s.convSaved + s.rateAtUpper * h;
            t = line.at(predicted);
            w = rateAt(s, predicted, t);
            x = s.convSaved + (w + s.rateAtUpper) / 2.0 * h;
            tau += h;
            ++count;
            table(0, count) = tau;
            table(1, count) = x;
            table(2, count) = t;
            if (step % 10 == 0)
                lines << bedLine(tau, x, t);
        }
        rowsWritten = count;
    }
    if (!rowsPlausible(table, rowsWritten)) {
        s.runNotice = messages::range;
        return;
    }
    s.bedConvTable = std::move(table);
    s.bedConvCount = count;
    s.plotTauMax = float(tayGiven);
    s.bedFlowMode5 = in.flowMode;
    s.listLines[5] = lines;
}

}  // namespace so2
