/*
 * Computes reference trajectories for the plug-flow models. constantAt gives rate and equilibrium
 * constants at a temperature, and simpleRate and complexRates turn a state (X, Y, T) into rates.
 * rk4 advances a four-component state, and inTime and inConversion chain rk4 calls interval by
 * interval, so each requested point starts from the state reached at the one before. Only
 * inConversion moves the fourth component, tau.
 */
#pragma once

// An accurate solution of the reactor models written apart from the program:
// the rate laws straight from their formulas and classical fourth-order
// Runge-Kutta with steps far finer than the program's.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "reactor/state.h"

namespace reactor_test::reference {

using reactor::ReactionKind;
using reactor::State;
using reactor::ThermalRegime;

// Arrhenius form about refTemp: at T = refTemp it returns kRef exactly. energy is multiplied by
// 1000 and divided by 8.31451, so a positive energy raises the constant above refTemp.
inline double constantAt(const State &s, double kRef, double energy, double T)
{
    return kRef * std::exp(energy * 1000.0 / 8.31451 * (1.0 / s.refTemp - 1.0 / T));
}

// Mole-fraction quotient of A + nuB B <=> nuR R + nuS S over Kp: 1 - Q/Kp.
inline double equilibriumDistance(const State &s, double X, double T)
{
    const double cA = s.conc0A, cB = s.conc0B;
    const double nuB = s.nuB, nuR = s.nuR, nuS = s.nuS;
    const double dNu = nuR + nuS - 1.0 - nuB;
    const double beta = cB / (nuB * cA);
    const double factor = std::pow(nuB, -nuB) * std::pow(cA, dNu) * std::pow(nuR, nuR) * std::pow(nuS, nuS);
    const double q = std::pow(X, nuR + nuS) / ((1.0 - X) * std::pow(beta - X, nuB) * std::pow(1.0 + cA * dNu * X, dNu));
    // Kp uses constantAt with -heatOfReaction as its energy. The result is 0 at equilibrium and
    // positive below it, so a reversible forward rate fades to zero there.
    return 1.0 - q * factor / constantAt(s, s.kpRef, -s.heatOfReaction, T);
}

inline double simpleRate(const State &s, double X, double T)
{
    // Returns no rate at or past complete conversion, which also keeps pow away from a negative
    // base 1 - X.
    if (X >= 1.0)
        return 0.0;
    const double forward = constantAt(s, s.k1Ref, s.actEnergy1, T) * std::pow(1.0 - X, s.order1);
    return s.reactionKind == ReactionKind::SREV ? forward * equilibriumDistance(s, X, T) : forward;
}

struct Rates {
    double r1, r2, r3;
};

inline Rates complexRates(const State &s, double X, double Y, double T)
{
    // r1 and r2 vanish once X reaches 1, and r3 vanishes once no R is left (Y <= 0).
    const double a = std::max(0.0, 1.0 - X);
    return {X < 1.0 ? constantAt(s, s.k1Ref, s.actEnergy1, T) * std::pow(a, s.order1) : 0.0,
            X < 1.0 ? constantAt(s, s.k2Ref, s.actEnergy2, T) * std::pow(a, s.order2) : 0.0,
            Y > 0.0 ? constantAt(s, s.k3Ref, s.actEnergy3, T) * std::pow(Y, s.order3) : 0.0};
}

using Vec = std::array<double, 4>;  // X, Y, T, tau

template <typename F>
Vec rk4(F f, Vec y, double from, double to, int steps)
{
    // For example, from 0 to 1 in 4000 steps gives h = 0.00025. The update is classical RK4 with
    // weights 1, 2, 2, 1 over 6.
    const double h = (to - from) / steps;
    for (int i = 0; i < steps; ++i) {
        const Vec k1 = f(y);
        Vec t;
        for (int j = 0; j < 4; ++j)
            t[j] = y[j] + h / 2 * k1[j];
        const Vec k2 = f(t);
        for (int j = 0; j < 4; ++j)
            t[j] = y[j] + h / 2 * k2[j];
        const Vec k3 = f(t);
        for (int j = 0; j < 4; ++j)
            t[j] = y[j] + h * k3[j];
        const Vec k4 = f(t);
        for (int j = 0; j < 4; ++j)
            y[j] += h / 6 * (k1[j] + 2 * k2[j] + 2 * k3[j] + k4[j]);
    }
    return y;
}

inline double exchange(const State &s, double T)
{
    return s.thermalRegime == ThermalRegime::PT ? s.heatExchB * (T - s.coolantTemp) : 0.0;
}

// Plug flow in time: (X, Y, T) at the given times.
inline std::vector<Vec> inTime(const State &s, const std::vector<double> &times, int stepsPerInterval = 4000)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool isothermal = s.thermalRegime == ThermalRegime::IT;
    // Time derivatives: A is consumed by both r1 and r2, R is formed by r1 and consumed by r3, and
    // the heat of r3 is the difference of the two rises. tau stays 0 because time itself is the
    // variable.
    auto f = [&](const Vec &y) -> Vec {
        if (complex) {
            const Rates r = complexRates(s, y[0], y[1], y[2]);
            const double heat = s.adiabRise1 * r.r1 + s.adiabRise2 * r.r2 + (s.adiabRise2 - s.adiabRise1) * r.r3;
            return {r.r1 + r.r2, r.r1 - r.r3, isothermal ? 0.0 : heat - exchange(s, y[2]), 0.0};
        }
        const double r = simpleRate(s, y[0], y[2]);
        return {r, 0.0, isothermal ? 0.0 : s.adiabRise1 * r - exchange(s, y[2]), 0.0};
    };
    std::vector<Vec> out;
    Vec y{s.inletConv, s.inletYield, s.inletTemp, 0.0};
    // Each interval starts where the last ended, so times must ascend; every interval gets the
    // same step count whatever its length.
    double at = 0.0;
    for (double t : times) {
        y = rk4(f, y, at, t, stepsPerInterval);
        at = t;
        out.push_back(y);
    }
    return out;
}

// Plug flow in conversion: (X, Y, T, tau) at the given conversions, marched in
// u = -ln(1 - X), in which 1/r stays finite up to complete conversion.
inline std::vector<Vec> inConversion(const State &s, const std::vector<double> &conversions,
                                     int stepsPerInterval = 4000)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool adiabatic = s.thermalRegime == ThermalRegime::AD;
    auto f = [&](const Vec &y) -> Vec {
        // Marching in u makes dX/du = 1 - X exact. The other components are multiplied by dt/du =
        // (1 - X)/r to turn their time rates into rates per u.
        const double X = y[0], dXdu = 1.0 - X;
        if (complex) {
            const Rates r = complexRates(s, X, y[1], y[2]);
            const double rA = r.r1 + r.r2;
            const double heat = s.adiabRise1 * r.r1 + s.adiabRise2 * r.r2 + (s.adiabRise2 - s.adiabRise1) * r.r3;
            // Only the adiabatic regime changes T here; otherwise T stays at the inlet
            // temperature.
            return {dXdu, dXdu * (r.r1 - r.r3) / rA, adiabatic ? dXdu * heat / rA : 0.0, dXdu / rA};
        }
        const double r = simpleRate(s, X, y[2]);
        return {dXdu, 0.0, adiabatic ? dXdu * s.adiabRise1 : 0.0, dXdu / r};
    };
    std::vector<Vec> out;
    Vec y{s.inletConv, s.inletYield, s.inletTemp, 0.0};
    // Xн = 0 gives u = 0, and X = 0.5 gives u = ln 2, about 0.693. A requested conversion of 1
    // would make u infinite.
    double u = -std::log(1.0 - s.inletConv);
    for (double x : conversions) {
        const double to = -std::log(1.0 - x);
        y = rk4(f, y, u, to, stepsPerInterval);
        u = to;
        out.push_back(y);
    }
    return out;
}

}  // namespace reactor_test::reference
