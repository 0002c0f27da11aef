#pragma once

#include "reactor/state.h"

namespace reactor {

// Rate constant at Tc from its value Kz at Tz (Arrhenius; with Ej = -Qp the
// van 't Hoff law of an equilibrium constant). Ej in kJ/mol, temperatures in K.
void K_react(const State &s, double &Ks, double Tc, double Tz, double Kz, double Ej);

// Rate of the simple irreversible reaction at conversion Xs.
void Rirr(const State &s, double &Rs, double Ks, double Xs);

// Rate of the simple reversible reaction at conversion Xs, Kps the equilibrium
// constant at the current temperature.
void Rrev(const State &s, double &Rs, double Ks, double Kps, double Xs);

// Distance from equilibrium 1 - Q eqFactor/Kp of the reversible reaction at
// conversion Xs, in double precision throughout (the exact model behind the
// single-precision arithmetic of Rrev): positive short of equilibrium, zero
// at it, negative beyond. Where B or A is used up (or Kp is 0) the quotient
// has no finite value and the distance is -hugeValue.
double equilibriumDistance(const State &s, double Kps, double Xs);

// Rate of one step of the complex reaction: Ks * Zs^ns.
void Rcom(double &Rs, double Ks, double ns, double Zs);

}  // namespace reactor
