#pragma once

#include <array>

#include "reactor/plug_models.h"
#include "reactor/state.h"

namespace reactor {

// Temperatures the energy balance of the variant allows: the feed temperature
// and the heat the reaction can release or take up at most (for the complex
// reaction over every possible share of the three steps), widened to the
// coolant's temperature in the cooled reactor.
struct TemperatureRange {
    double low = 0;
    double high = 0;
};
TemperatureRange temperatureRange(const Model &s);

// True when X lies more than `slack` beyond the equilibrium of the reversible
// reaction at temperature T.
bool pastEquilibrium(const Model &s, double X, double T, double slack);

// Every point of a plug-flow profile is physically possible: X between its
// inlet value (0 where the reverse reaction may run) and 1, short of the
// point where B is used up and of equilibrium (in the cooled reactor the
// equilibrium moves with T, and only the forward reaction must stay short of it), 0 <= Y <= X, S <= 1 (and S >= 0 where
// no R is fed), T within temperatureRange, times not decreasing. `slack` is the numerical noise allowed on fractions,
// ten thousand times it in kelvin.
bool physicallyPossible(const Model &s, const Profile &p, const std::array<float, plotPoints> &select, double slack);

}  // namespace reactor
