#pragma once

// Random inputs over the regions that the laboratory assignments visit:
// shared by the sweep against the accurate reference and the benchmark of
// the time a random run takes.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>

#include "reactor/state.h"

namespace reactor_test {

using reactor::State;

// Regions of the inputs the assignments visit.
enum class Region { Ordinary, Runaway, NearEquilibrium, Stiff };

inline void randomInputs(State &s, std::mt19937 &gen, Region region)
{
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    auto logUniform = [&](double a, double b) { return std::exp(uniform(std::log(a), std::log(b))); };
    auto pick = [&](std::initializer_list<double> v) {
        return v.begin()[std::uniform_int_distribution<int>(0, int(v.size()) - 1)(gen)];
    };
    s.inletTemp = uniform(300, 700);
    s.refTemp = uniform(300, 600);
    s.inletConv = pick({0.0, 0.0, uniform(0, 0.5)});
    s.inletYield = s.inletConv > 0 ? uniform(0.05, 0.9) * s.inletConv : 0.0;
    s.finalTime = float(logUniform(0.01, 50));
    s.finalConv = float(pick({uniform(0.05, 0.95), 1 - logUniform(1e-4, 0.05)}));
    s.adiabRise1 = uniform(-150, 300);
    s.adiabRise2 = uniform(-150, 300);
    s.heatExchB = logUniform(0.05, 10);
    s.coolantTemp = float(uniform(300, 700));
    s.k1Ref = logUniform(0.01, 10);
    s.k2Ref = pick({0.0, logUniform(0.01, 10)});
    s.k3Ref = pick({0.0, logUniform(0.01, 10)});
    s.actEnergy1 = uniform(0, 100);
    s.actEnergy2 = uniform(0, 100);
    s.actEnergy3 = float(uniform(0, 100));
    s.coefA = pick({0.0, 0.0, uniform(-1, 1)});
    s.coefB = pick({0.0, 0.0, uniform(0, 2)});
    s.order1 = pick({0.0, 0.5, 1.0, 1.0, 2.0});
    s.order2 = pick({0.0, 1.0, 1.0, 2.0});
    s.order3 = float(pick({0.0, 0.5, 1.0, 1.0, 2.0}));
    s.kpRef = logUniform(0.1, 100);
    s.heatOfReaction = uniform(-60, 60);
    s.nuB = pick({0.5, 1.0, 1.0, 2.0});
    s.nuR = pick({1.0, 1.0, 2.0});
    s.nuS = pick({0.0, 1.0});
    s.conc0A = uniform(0.05, 0.4);
    s.conc0B = float(uniform(0.05, 0.5));
    switch (region) {
    case Region::Ordinary: break;
    case Region::Runaway:  // steep kinetics, much heat, a cold coolant or none
        s.actEnergy1 = uniform(80, 160);
        s.actEnergy2 = uniform(40, 160);
        s.adiabRise1 = uniform(150, 450);
        s.adiabRise2 = uniform(50, 450);
        s.coolantTemp = float(uniform(300, 450));
        s.inletTemp = uniform(350, 650);  // up to a feed far hotter than the coolant
        s.refTemp = std::min(s.inletTemp, 450.0) + uniform(-20, 40);
        s.k1Ref = logUniform(0.05, 2);
        s.heatExchB = logUniform(0.5, 10);
        break;
    case Region::NearEquilibrium:  // reversible, long times, Xk close to equilibrium
        s.finalTime = float(logUniform(5, 200));
        s.kpRef = logUniform(0.3, 5);
        s.heatOfReaction = uniform(10, 60);
        s.finalConv = float(uniform(0.2, 0.6));
        break;
    case Region::Stiff:  // fast kinetics against the time asked, strong exchange
        s.k1Ref = logUniform(1, 30);
        s.k3Ref = logUniform(1, 30);
        s.finalTime = float(logUniform(0.01, 1));
        s.heatExchB = logUniform(10, 100);
        break;
    }
}

// The inputs of a run, to find it again.
inline std::string describe(const State &s)
{
    std::ostringstream o;
    o.precision(9);
    o << "Tн=" << s.inletTemp << " Xн=" << s.inletConv << " Yн=" << s.inletYield << " tк=" << s.finalTime
      << " Xк=" << s.finalConv << " Тад1=" << s.adiabRise1 << " Тад2=" << s.adiabRise2 << " B=" << s.heatExchB
      << " Tx=" << s.coolantTemp << " T*=" << s.refTemp << " K=" << s.k1Ref << "," << s.k2Ref << "," << s.k3Ref
      << " E=" << s.actEnergy1 << "," << s.actEnergy2 << "," << s.actEnergy3 << " a=" << s.coefA << " b=" << s.coefB
      << " n=" << s.order1 << "," << s.order2 << "," << s.order3 << " Kp=" << s.kpRef << " Qp=" << s.heatOfReaction
      << " nu=" << s.nuB << "," << s.nuR << "," << s.nuS << " C0=" << s.conc0A << "," << s.conc0B;
    return o.str();
}

}  // namespace reactor_test
