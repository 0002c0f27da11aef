#pragma once

#include <vector>

#include <QString>

#include "so2/state.h"

namespace so2 {

// One bed of a converter design, as every view of it (list, table, export,
// report, T-X staircase) shows it.
struct DesignBed {
    double xIn = 0.0;
    double xOut = 0.0;
    double tIn = 0.0;     // K
    double tOut = 0.0;    // K; a mixed bed works at tIn = tOut
    double tau = 0.0;     // s, integral of dx / W over the bed
    double share = 1.0;   // cold gas: the share of the feed that passes the bed
    double volume = 1.0;  // cold air: gas volume relative to the feed
    double a = 0.0;       // SO2 fraction of the gas in the bed
    double b = 0.0;       // O2 fraction
    double rate = 0.0;    // mixed bed: W at its working point
};

// A converter design of programs 6 to 9.
struct ConverterDesign {
    int program = 0;
    FlowMode flowMode = FlowMode::None;  // program 6
    double xStart = 0.0;                 // conversion of the gas entering bed 1
    int bedsAsked = 0;                   // the bed count typed; beds.size() may be fewer
    std::vector<DesignBed> beds;

    bool mixed() const { return program == 6 && flowMode == FlowMode::IdealMixing; }
    // The catalyst the design needs, per feed flow: bed 1 of the cold-gas
    // converter carries only its share of the feed.
    double cost() const
    {
        double total = 0.0;
        for (const DesignBed &bed : beds)
            total += bed.share * bed.tau;
        return total;
    }
};

// A design of `program` with no beds yet, for the inputs `in`.
inline ConverterDesign emptyDesign(int program, FlowMode flowMode, const ProgramInputs &in)
{
    ConverterDesign d;
    d.program = program;
    d.flowMode = flowMode;
    d.xStart = in.x1Start;
    d.bedsAsked = in.beds;
    return d;
}

// A bed on the gas of `model`.
inline DesignBed plugFlowBed(const RateModel &model, double xIn, double xOut, double tIn, double tOut, double tau)
{
    DesignBed bed;
    bed.xIn = xIn;
    bed.xOut = xOut;
    bed.tIn = tIn;
    bed.tOut = tOut;
    bed.tau = tau;
    bed.a = model.gasSO2;
    bed.b = model.gasO2;
    return bed;
}

// The line under the table when fewer beds than asked reach Хк (empty otherwise).
QString fewerBedsNote(const ConverterDesign &design);

}  // namespace so2
