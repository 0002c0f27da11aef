#include "reactor/preparing.h"

#include "reactor/kinetics_guards.h"

namespace reactor {

namespace {

// A power that has no real value (only reachable with inputs the checks
// refuse for the reversible reaction) leaves its factor out.
double factor(double base, double exponent) { return safePow(base, exponent).value_or(1.0); }

}  // namespace

Equilibrium equilibriumOf(const Inputs &in)
{
    Equilibrium eq;
    const double cA0 = in.conc0A;
    const double cB0 = in.conc0B;
    eq.nuProducts = in.nuR + in.nuS;
    eq.deltaNu = (in.nuR + in.nuS - 1.0) - in.nuB;  // moles gained per mole of A
    eq.expansionCoef = bounded(cA0 * eq.deltaNu);

    float c = 1.0f;
    eq.convLimitB = 1.0;
    if (cB0 != 0.0) {
        const double powB = factor(in.nuB, in.nuB);
        c = toSingle(ratioOrZero(1.0, powB));
        // Conversion of A at which B is used up; with no A or nuB = 0, B never limits.
        const double denominator = in.nuB * cA0;
        if (denominator != 0.0)
            eq.convLimitB = bounded(cB0 / denominator);
    }
    // With no A and fewer moles of product, CA0^deltaNu has no value: left out.
    eq.eqFactor = toSingle(double(c) * factor(cA0, eq.deltaNu) * factor(in.nuR, in.nuR) * factor(in.nuS, in.nuS));
    return eq;
}

}  // namespace reactor
