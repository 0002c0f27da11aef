#include "so2/dispatch.h"

#include "so2/kinetics.h"
#include "so2/reactors_bed.h"
#include "so2/reactors_double_contact.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"

namespace so2 {

namespace {

// The gas and catalyst of an accepted run become the program's record.
void keepRunInputs(State &s)
{
    const int k = s.programNo;
    if (k < 1 || k > 9)
        return;
    ProgramInputs &record = s.programInputs[k];
    record.so2Frac = s.kinetics.feedSO2;
    record.o2Frac = s.kinetics.feedO2;
    record.pressure = s.kinetics.pressure;
    if (k >= 2)
        record.catalyst = s.catalystNo;
}

}  // namespace

common::Refusal runCalculation(State &s)
{
    keepRunInputs(s);
    switch (s.programNo) {
    case 1: return tabulateEquilibrium(s);
    case 2: return tabulateRate(s);
    case 3: return tabulateOptimum(s);
    case 4: return singleBedContactTime(s);
    case 5: return singleBedConversion(s);
    case 6:
        // The bed runs in the flow mode the check has just stored with the program.
        switch (s.programInputs[6].flowMode) {
        case FlowMode::PlugFlow: return heatExchangerConverter(s);
        case FlowMode::IdealMixing: return mixedBedExchangerConverter(s);
        case FlowMode::None: break;
        }
        return std::nullopt;
    case 7: return coldGasConverter(s);
    case 8: return coldAirConverter(s);
    case 9: return secondContactStage(s);
    default: return std::nullopt;
    }
}

}  // namespace so2
