#pragma once

#include "reactor/preparing.h"

namespace reactor {

// Rate constant at t from its value kRef at tRef (Arrhenius; with energy = -Qp
// the van 't Hoff law of an equilibrium constant; Levenspiel, Chemical
// Reaction Engineering, 3rd ed., ch. 2 and 9). energy in kJ/mol,
// temperatures in K.
double rateConstant(double t, double tRef, double kRef, double energy);

// Rate of the simple irreversible reaction at conversion x, rate constant k.
double irreversibleRate(const Model &s, double k, double x);

// Rate of the simple reversible reaction at conversion x, kp the equilibrium
// constant at the current temperature.
double reversibleRate(const Model &s, double k, double kp, double x);

// Distance from equilibrium 1 - Q eqFactor/Kp of the reversible reaction at
// conversion Xs, in double precision throughout (the exact model behind the
// single-precision arithmetic of reversibleRate): positive short of
// equilibrium, zero at it, negative beyond. Where B or A is used up (or Kp is 0) the quotient
// has no finite value and the distance is -hugeValue.
double equilibriumDistance(const Model &s, double Kps, double Xs);

// Rate of one step of the complex reaction: k z^n (0 where the power has no
// real value).
double stepRate(double k, double n, double z);

}  // namespace reactor
