#pragma once

#include "reactor/solvers_support.h"
#include "reactor/solvers_table.h"

namespace reactor {

// The special rows a plug-flow table carries.
struct ProfileMarks {
    bool hotSpot = false;           // "maxT": an interior maximum of T
    bool yieldPeak = false;         // "maxY": where Y starts to fall
    bool temperatureRange = false;  // tempMin/tempMax from the profile (widened by Tx when cooled)
};

// Run by each plug-flow solver after its fixed-step march has filled the plot
// arrays. The march stands where every point is physically possible and every
// printed value lies within 0,005 (X, Y, S), 1,5 K (T) and 1 % (tau) of an
// accurate solution of the same model; otherwise the accurate solution takes
// its place on the same grid. Then the marks, tauLast and the table (a row
// every 20 points). Refuses when no accurate solution can be had.
Refusal settleProfile(SolverRun &s, ProfileColumns columns, ProfileMarks marks);

// The refusal of a run whose accurate solution is out of reach.
common::Notice accuracyRefusal();

}  // namespace reactor
