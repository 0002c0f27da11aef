/*
 * Maps each parameter input to the line edit that shows it. InputFields::holding compares the
 * input's member pointer against a fixed table of 28 pairs, one for each field of InputFields. A
 * caller holding an InputInfo from the inputs list can therefore reach its widget without naming
 * the field.
 */
#include "reactor/window_controls.h"

#include "reactor/inputs.h"

#include <QtGlobal>
#include <utility>

namespace reactor {

// The fields must already be built, since the table copies the current widget pointers on each
// call.
QLineEdit *InputFields::holding(const InputInfo &input) const
{
    using Member = decltype(InputInfo::member);
    // The key has the same type as InputInfo::member, so each entry compares directly with the
    // input's member pointer.
    const std::pair<Member, QLineEdit *> fields[] = {
        {&Inputs::inletTemp, inletTemp},
        {&Inputs::inletConv, inletConv},
        {&Inputs::inletYield, inletYield},
        {&Inputs::finalTime, finalTime},
        {&Inputs::finalConv, finalConv},
        {&Inputs::adiabRise1, adiabaticRise[0]},
        {&Inputs::adiabRise2, adiabaticRise[1]},
        {&Inputs::heatExchB, heatExchange},
        {&Inputs::coolantTemp, coolantTemp},
        {&Inputs::refTemp, refTemp},
        {&Inputs::k1Ref, rateConstants[0]},
        {&Inputs::k2Ref, rateConstants[1]},
        {&Inputs::k3Ref, rateConstants[2]},
        {&Inputs::actEnergy1, activationEnergies[0]},
        {&Inputs::actEnergy2, activationEnergies[1]},
        {&Inputs::actEnergy3, activationEnergies[2]},
        {&Inputs::coefA, coefA},
        {&Inputs::coefB, coefB},
        {&Inputs::order1, orders[0]},
        {&Inputs::order2, orders[1]},
        {&Inputs::order3, orders[2]},
        {&Inputs::kpRef, equilibriumConst},
        {&Inputs::heatOfReaction, heatOfReaction},
        {&Inputs::nuB, stoichiometry[0]},
        {&Inputs::nuR, stoichiometry[1]},
        {&Inputs::nuS, stoichiometry[2]},
        {&Inputs::conc0A, initialFractions[0]},
        {&Inputs::conc0B, initialFractions[1]},
    };
    // Linear scan over the 28 pairs; the first entry with the same member wins.
    for (const auto &[member, field] : fields)
        if (member == input.member)
            return field;
    // Q_ASSERT_X stops only debug builds; in a release build an input with no entry falls through
    // and returns null.
    Q_ASSERT_X(false, "InputFields::holding", "an input without a field");
    return nullptr;
}

}  // namespace reactor
