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
    case 1: Equlibrim(s); break;
    case 2: Rate_T(s); break;
    case 3: T_optimum(s); break;
    case 4: Bed_Tay_X(s); break;
    case 5: Bed_X_Tay(s); break;
    case 6: {
        // The bed runs in the flow mode the check has just stored with the program.
        const QString &mode = s.programInputs[6].flowMode;
        if (mode == u"IF")
            ReactorTO(s);
        else if (mode == u"FM")
            ReactorTO_FM(s);
        break;
    }
    case 7: ReactorCG(s); break;
    case 8: ReactorCA(s); break;
    case 9: ReactorII_DK(s); break;
    default: break;
    }
    return s.runNotice;
}

}  // namespace so2
