// The choice of the variant: option clicks and the pictures of the variant.

#include "reactor/window.h"

#include "common/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reactor {

// Each option handler stores one choice of the variant in m_state and then reshapes the input page
// to match it. Variant_process is the step they share: it redraws the pictures for the current
// flow regime, thermal regime and reaction kind, and it rewrites the initial-state caption. The
// regime and reaction-kind handlers call it first and then adjust their own fields. Option5 and
// Option6 only swap the end-point field. Every handler leaves m_resultsButton hidden, so results
// from an earlier variant cannot be opened after a change.
void Form2::Variant_process()
{
    // Everything is hidden first, so no picture of the previous variant stays on screen beside the
    // new one.
    for (const VariantPictures::OfRegime &regime : m_pictures.regimes)
        setShown({regime.scheme, regime.simpleModel, regime.complexModel}, false);
    for (QWidget *kinetics : m_pictures.kinetics)
        kinetics->hide();

    const bool complex = m_state.reactionKind == ReactionKind::COMP;
    for (const VariantPictures::OfRegime &regime : m_pictures.regimes) {
        // Only a regime entry whose flow and thermal regime both match the state is shown, with
        // either its complex or its simple model picture.
        if (regime.flow == m_state.flowRegime && regime.thermal == m_state.thermalRegime)
            setShown({regime.scheme, complex ? regime.complexModel : regime.simpleModel}, true);
    }
    // The kinetics pictures are indexed by the integer value of ReactionKind, so their order must
    // follow the order of that enum.
    m_pictures.kinetics[std::size_t(m_state.reactionKind)]->show();

    const bool isothermal = m_state.thermalRegime == ThermalRegime::IT;
    QLabel *caption = m_captions.initialState;
    // Isothermal runs have a fixed T, and the other regimes have an inlet Tн. The complex reaction
    // adds the inlet yield Yн, whose field is shown just below only in that case.
    if (complex)
        caption->setText(isothermal ? QStringLiteral(" T      Xн      Yн") : QStringLiteral("Tн     Xн      Yн"));
    else
        caption->setText(isothermal ? QStringLiteral(" T      Xн") : QStringLiteral("Tн     Xн"));
    m_fields.inletYield->setVisible(complex);
}

void Form2::Option1_Click()
{
    m_state.flowRegime = FlowRegime::DIS;
    Variant_process();
    m_resultsButton->hide();
}

void Form2::Option2_Click()
{
    m_state.flowRegime = FlowRegime::MIX;
    Variant_process();
    m_resultsButton->hide();
}

void Form2::Option3_Click()
{
    m_state.thermalRegime = ThermalRegime::IT;
    Variant_process();
    // Isothermal needs no heat parameters, so the whole frame is hidden.
    m_heatParameters->hide();
    m_resultsButton->hide();
}

void Form2::Option4_Click()
{
    m_state.thermalRegime = ThermalRegime::PT;
    Variant_process();
    // Polytropic shows the frame together with the heat-exchange caption, the heat-exchange field
    // and the coolant temperature field.
    setShown({m_heatParameters, m_captions.heatExchange, m_fields.heatExchange, m_fields.coolantTemp}, true);
    m_resultsButton->hide();
}

void Form2::Option10_Click()
{
    m_state.thermalRegime = ThermalRegime::AD;
    Variant_process();
    m_heatParameters->show();
    // Adiabatic keeps the frame but drops heat exchange and coolant, and it hides the results
    // button in the same call.
    setShown({m_captions.heatExchange, m_fields.heatExchange, m_fields.coolantTemp, m_resultsButton}, false);
}

void Form2::Option5_Click()
{
    m_state.calcMode = CalcMode::XTay;
    m_captions.endPoint->setText(QStringLiteral(" tay"));
    // XTay ends at a given residence time and TayX at a given conversion, so exactly one end-point
    // field is visible.
    m_fields.finalConv->hide();
    m_fields.finalTime->show();
    m_resultsButton->hide();
}

void Form2::Option6_Click()
{
    m_state.calcMode = CalcMode::TayX;
    m_captions.endPoint->setText(QStringLiteral("                    Xк"));
    m_fields.finalTime->hide();
    m_fields.finalConv->show();
    m_resultsButton->hide();
}

// The complex reaction has a second temperature rise, K2, K3, E2 and E3;
// the factors a and b are the simple reactions' own.
void Form2::showComplexReactionFields(bool complex)
{
    const InputFields &f = m_fields;
    // Index 0 of each array serves every reaction kind, and indices 1 and 2 belong only to the
    // complex reaction.
    setShown(
        {f.adiabaticRise[1], f.rateConstants[1], f.rateConstants[2], f.activationEnergies[1], f.activationEnergies[2]},
        complex);
    setShown({m_captions.rateFactors, f.coefA, f.coefB}, !complex);
}

// The simple reactions: one constant, one energy, a and b, one rise.
void Form2::simpleReactionFields()
{
    m_captions.adiabaticRise->setText(QStringLiteral("  Tад"));
    m_captions.rateConstants->setText(QStringLiteral(" T*          K"));
    m_captions.activationEnergies->setText(QStringLiteral("  E"));
    showComplexReactionFields(false);
    m_resultsButton->hide();
}

// Frame8 covers the parameters of the reversible reaction at left 0 and
// uncovers them at left 6000, beyond the right edge of Frame7; the covered
// controls are hidden as well, so they are visible exactly for "SREV".
void Form2::coverReversibleParameters(bool covered)
{
    // The rectangle has zero size and is built only to turn the twips position into a pixel point.
    m_reversibleCover->move(common::twipsRect(covered ? 0 : 6000, 1800, 0, 0, common::layoutDpi()).topLeft());
    const FieldCaptions &c = m_captions;
    const InputFields &f = m_fields;
    setShown({c.stoichiometryHeading, c.fractionsHeading, c.equilibriumConst, c.heatOfReaction, c.nu, c.stoichiometry,
              c.initialFractions, f.equilibriumConst, f.heatOfReaction, f.stoichiometry[0], f.stoichiometry[1],
              f.stoichiometry[2], f.initialFractions[0], f.initialFractions[1]},
             !covered);
}

void Form2::Option7_Click()
{
    m_state.reactionKind = ReactionKind::SIRR;
    Variant_process();
    // Only Option8 (SREV) uncovers the reversible parameters. Option7 and Option9 cover them.
    coverReversibleParameters(true);
    simpleReactionFields();
}

void Form2::Option8_Click()
{
    m_state.reactionKind = ReactionKind::SREV;
    Variant_process();
    coverReversibleParameters(false);
    simpleReactionFields();
}

void Form2::Option9_Click()
{
    m_state.reactionKind = ReactionKind::COMP;
    Variant_process();
    coverReversibleParameters(true);
    // These captions name three constants and two rises; showComplexReactionFields(true) shows the
    // matching fields.
    m_captions.adiabaticRise->setText(QStringLiteral("Tад1      Tад2"));
    m_captions.rateConstants->setText(QStringLiteral(" T*        K1  K2  K3"));
    m_captions.activationEnergies->setText(QStringLiteral("E1  E2  E3"));
    showComplexReactionFields(true);
    m_resultsButton->hide();
}

}  // namespace reactor
