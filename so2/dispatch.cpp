#include "so2/dispatch.h"

#include "so2/kinetics.h"
#include "so2/reactors_bed.h"
#include "so2/reactors_double_contact.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"

namespace so2 {

std::optional<common::Notice> runCalculation(State &s)
{
    s.runNotice.reset();
    switch (s.programNo) {
    case 1: tabulateEquilibrium(s); break;
    case 2: tabulateRate(s); break;
    case 3: tabulateOptimum(s); break;
    case 4: singleBedContactTime(s); break;
    case 5: singleBedConversion(s); break;
    case 6: {
        // The bed runs in the flow mode the check has just stored with the program.
        const QString &mode = s.programInputs[6].flowMode;
        if (mode == u"IF")
            heatExchangerConverter(s);
        else if (mode == u"FM")
            mixedBedExchangerConverter(s);
        break;
    }
    case 7: coldGasConverter(s); break;
    case 8: coldAirConverter(s); break;
    case 9: secondContactStage(s); break;
    default: break;
    }
    return s.runNotice;
}

}  // namespace so2
