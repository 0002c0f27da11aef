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
    const double a0 = s.kinetics.feedSO2;
    const double b0 = s.kinetics.feedO2;
    auto add = [&](const auto &table, int count, auto gasOf) {
        for (int i = 1; i <= count; ++i) {
            const auto [rise, a, b] = gasOf(i);
            beds.push_back({table(1, i), table(2, i), table(3, i), table(4, i), table(5, i), rise, a, b});
        }
    };
    auto feed = [&](int) { return std::tuple{double(in.adRise), a0, b0}; };
    switch (program) {
    case 6:
        if (s.results.bedFlowMode6 == so2::FlowMode::IdealMixing) {
            // Mixed beds: row i holds Xi, Ti, tau_i, Wi; row 0 the inlet.
            for (int i = 1; i <= s.results.bedCount6; ++i) {
                const double t = s.results.bedRecords6(2, i);
                beds.push_back({s.results.bedRecords6(1, i - 1), s.results.bedRecords6(1, i), t, t,
                                s.results.bedRecords6(3, i), 0.0, a0, b0});
            }
            break;
        }
        add(s.results.bedRecords6, s.results.bedCount6, feed);
        break;
    case 7:
        add(s.results.bedRecords7, s.results.bedCount7, feed);
        if (!beds.empty())
            beds[0].share = s.results.bedRecords7(6, 1);
        break;
    case 9: add(s.results.bedRecords9, s.results.bedCount9, feed); break;
    case 8:
        // tau in column 7; column 5 is tau / V
        add(s.results.bedRecords8, s.results.bedCount8, [&](int i) {
            return std::tuple{double(in.adRise) / s.results.bedRecords8(6, i), s.results.bedRecords8(8, i),
                              s.results.bedRecords8(9, i)};
        });
        for (int i = 1; i <= s.results.bedCount8; ++i)
            beds[i - 1].tau = s.results.bedRecords8(7, i);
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

inline common::Refusal runProgram(so2::State &s)
{
    switch (s.programNo) {
    case 6:
        if (s.programInputs[6].flowMode == so2::FlowMode::IdealMixing)
            return so2::mixedBedExchangerConverter(s);
        return so2::heatExchangerConverter(s);
    case 7: return so2::coldGasConverter(s);
    case 8: return so2::coldAirConverter(s);
    case 9: return so2::secondContactStage(s);
    default: return std::nullopt;
    }
}

}  // namespace so2_testing
