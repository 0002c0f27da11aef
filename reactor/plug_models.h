#pragma once

#include <array>
#include <optional>

#include "reactor/plug_march.h"
#include "reactor/solvers_support.h"

namespace reactor {

// The 201 points of a plug-flow profile (index 0 to 200).
inline constexpr int profilePoints = 201;
struct Profile {
    std::array<double, profilePoints> tau{};
    std::array<double, profilePoints> conv{};
    std::array<double, profilePoints> yield{};
    std::array<double, profilePoints> temp{};
};

// What the accurate solution shows between its grid points as well: the
// points of the highest temperature and of the highest yield (from the inlet
// to the outlet, ends included) and the lowest temperature.
struct ProfileExtremes {
    std::optional<MarchPoint> hottest;
    std::optional<MarchPoint> highestYield;
    // The largest T and Y as the integration met them, on the same footing
    // as the grid's values (the points above are integrated anew).
    double hottestValue = 0;  // K
    double highestYieldValue = 0;
    double coldest = 0;  // K
};

struct RefinedProfile {
    Profile grid;
    ProfileExtremes extremes;
};

// Rate of the simple reaction at (X, T) as the model means it: nothing reacts
// once A is used up (X = 1) or B is (a X = 1); the reversible rate in double
// precision, negative beyond equilibrium (which always lies short of the
// point where B is used up).
double simpleRateAt(const Model &s, double X, double T);

// Rates r1, r2, r3 of the complex reaction at (X, Y, T); steps 1 and 2 stop
// when A is used up, step 3 when R is (zero order in R: it then keeps pace
// with step 1).
ComplexRates complexRatesAt(const Model &s, double X, double Y, double T);

// Accurate solution of the plug-flow model of the current variant on the grid
// of the fixed-step march already in s: at the times tauArr (X(tau)) or at the
// conversions convArr (tau(X)). Nothing when the adaptive integration cannot
// reach the end within its step budget.
std::optional<RefinedProfile> refinedProfile(const SolverRun &s);

}  // namespace reactor
