#pragma once

// The beds a multi-bed run printed, read back from its table, and a runner
// for programs 6 to 9; shared by the invariant, optimality and sweep tests.

#include <tuple>
#include <vector>

#include "so2/reactors_double_contact.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"
#include "so2/state.h"

namespace so2_testing {

// One bed as a run printed it, with the gas it ran on.
struct PrintedBed {
    double xIn, xOut, tIn, tOut, tau;
    double rise;  // K per unit conversion along this bed
    double a, b;
    double share = 1.0;  // program 7, bed 1: the share of the feed it carries
};

inline std::vector<PrintedBed> printedBeds(const so2::State &s, int program)
{
    std::vector<PrintedBed> beds;
    const so2::ProgramInputs &in = s.programInputs[program];
    const double a0 = s.feedSO2;
    const double b0 = s.feedO2;
    auto add = [&](const auto &table, int count, auto gasOf) {
        for (int i = 1; i <= count; ++i) {
            const auto [rise, a, b] = gasOf(i);
            beds.push_back({table(1, i), table(2, i), table(3, i), table(4, i), table(5, i), rise, a, b});
        }
    };
    auto feed = [&](int) { return std::tuple{double(in.adRise), a0, b0}; };
    switch (program) {
    case 6:
        if (s.bedFlowMode6 == QLatin1String("FM")) {
            // Mixed beds: row i holds Xi, Ti, tau_i, Wi; row 0 the inlet.
            for (int i = 1; i <= s.bedCount6; ++i) {
                const double t = s.bedRecords6(2, i);
                beds.push_back({s.bedRecords6(1, i - 1), s.bedRecords6(1, i), t, t, s.bedRecords6(3, i), 0.0, a0, b0});
            }
            break;
        }
        add(s.bedRecords6, s.bedCount6, feed);
        break;
    case 7:
        add(s.bedRecords7, s.bedCount7, feed);
        if (!beds.empty())
            beds[0].share = s.bedRecords7(6, 1);
        break;
    case 9: add(s.bedRecords9, s.bedCount9, feed); break;
    case 8:
        // tau in column 7; column 5 is tau / V
        add(s.bedRecords8, s.bedCount8, [&](int i) {
            return std::tuple{double(in.adRise) / s.bedRecords8(6, i), s.bedRecords8(8, i), s.bedRecords8(9, i)};
        });
        for (int i = 1; i <= s.bedCount8; ++i)
            beds[i - 1].tau = s.bedRecords8(7, i);
        break;
    }
    return beds;
}

// Catalyst per feed flow: bed 1 of program 7 carries only its share.
inline double totalTau(const std::vector<PrintedBed> &beds)
{
    double total = 0.0;
    for (const PrintedBed &bed : beds)
        total += bed.share * bed.tau;
    return total;
}

inline void runProgram(so2::State &s)
{
    switch (s.programNo) {
    case 6:
        if (s.programInputs[6].flowMode == QLatin1String("FM"))
            so2::mixedBedExchangerConverter(s);
        else
            so2::heatExchangerConverter(s);
        break;
    case 7: so2::coldGasConverter(s); break;
    case 8: so2::coldAirConverter(s); break;
    case 9: so2::secondContactStage(s); break;
    }
}

}  // namespace so2_testing
