#pragma once

#include "reactor/state.h"

namespace reactor {

// Equilibrium auxiliaries of A + nuB B <=> nuR R + nuS S, derived from the
// stoichiometric coefficients and the initial mole fractions.
struct Equilibrium {
    double nuProducts = 0;     // nuR + nuS
    double deltaNu = 0;        // moles gained per mole of A
    double expansionCoef = 0;  // CA0 deltaNu
    double convLimitB = 1;     // conversion of A at which B is used up
    float eqFactor = 1;        // the constant factors of the reaction quotient
};

Equilibrium equilibriumOf(const Inputs &in);

// What the rate laws need: the inputs and what follows from them.
struct Model : Inputs, Equilibrium {};

inline Model modelOf(const Inputs &in) { return {in, equilibriumOf(in)}; }

}  // namespace reactor
