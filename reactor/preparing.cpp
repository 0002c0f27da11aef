#include "reactor/preparing.h"

#include "reactor/kinetics_guards.h"

namespace reactor {

namespace {

// A power that has no real value (only reachable with inputs the checks
// refuse for the reversible reaction) leaves its factor out.
double factor(double base, double exponent) { return safePow(base, exponent).value_or(1.0); }

}  // namespace

void prepareEquilibrium(State &s)
{
    const double cA0 = s.conc0A;
    const double cB0 = s.conc0B;
    s.nuProducts = s.nuR + s.nuS;
    s.deltaNu = (s.nuR + s.nuS - 1.0) - s.nuB;  // moles gained per mole of A
    s.expansionCoef = bounded(cA0 * s.deltaNu);

    float c = 1.0f;
    s.convLimitB = 1.0;
    if (cB0 != 0.0) {
        const double powB = factor(s.nuB, s.nuB);
        c = toSingle(ratioOrZero(1.0, powB));
        // Conversion of A at which B is used up; with no A or nuB = 0, B never limits.
        const double denominator = s.nuB * cA0;
        if (denominator != 0.0)
            s.convLimitB = bounded(cB0 / denominator);
    }
    // With no A and fewer moles of product, CA0^deltaNu has no value: left out.
    s.eqFactor = toSingle(double(c) * factor(cA0, s.deltaNu) * factor(s.nuR, s.nuR) * factor(s.nuS, s.nuS));
}

}  // namespace reactor
