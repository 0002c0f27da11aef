// The choice of the variant: option clicks and the pictures of the variant.

#include "reactor/window.h"

#include <QLabel>
#include <QRect>

#include "common/twips.h"

namespace reactor {

namespace {

const char *const allPictures[] = {"Image1",  "Image3",  "Image4",  "Image5",  "Image6",  "Image7",  "Image8",
                                   "Image9",  "Image10", "Image11", "Image12", "Image13", "Image14", "Image15",
                                   "Image16", "Image17", "Image18", "Image19", "Image20", "Image21", "Image22"};

struct VariantPictures {
    FlowRegime flow;
    ThermalRegime thermal;
    const char *scheme;
    const char *simpleModel;  // "SIRR" and "SREV" share the model
    const char *complexModel;
};

const VariantPictures variantPictures[] = {
    {FlowRegime::DIS, ThermalRegime::IT, "Image3", "Image4", "Image14"},
    {FlowRegime::DIS, ThermalRegime::AD, "Image7", "Image12", "Image15"},
    {FlowRegime::DIS, ThermalRegime::PT, "Image8", "Image13", "Image16"},
    {FlowRegime::MIX, ThermalRegime::IT, "Image9", "Image17", "Image20"},
    {FlowRegime::MIX, ThermalRegime::AD, "Image10", "Image18", "Image21"},
    {FlowRegime::MIX, ThermalRegime::PT, "Image11", "Image19", "Image22"},
};

const char *kineticsPicture(ReactionKind kind)
{
    switch (kind) {
    case ReactionKind::SIRR: return "Image1";
    case ReactionKind::SREV: return "Image5";
    case ReactionKind::COMP: return "Image6";
    }
    return "Image1";
}

}  // namespace

void Form2::Variant_process()
{
    for (const char *name : allPictures)
        setShown({name}, false);

    const bool complex = m_state.reactionKind == ReactionKind::COMP;
    for (const VariantPictures &v : variantPictures) {
        if (v.flow == m_state.flowRegime && v.thermal == m_state.thermalRegime)
            setShown({v.scheme, complex ? v.complexModel : v.simpleModel}, true);
    }
    setShown({kineticsPicture(m_state.reactionKind)}, true);

    const bool isothermal = m_state.thermalRegime == ThermalRegime::IT;
    if (complex)
        setCaption("Label6", isothermal ? QStringLiteral(" T      Xн      Yн") : QStringLiteral("Tн     Xн      Yн"));
    else
        setCaption("Label6", isothermal ? QStringLiteral(" T      Xн") : QStringLiteral("Tн     Xн"));
    setShown({"Text3"}, complex);
}

void Form2::Option1_Click()
{
    m_state.flowRegime = FlowRegime::DIS;
    Variant_process();
    setShown({"Command5"}, false);
}

void Form2::Option2_Click()
{
    m_state.flowRegime = FlowRegime::MIX;
    Variant_process();
    setShown({"Command5"}, false);
}

void Form2::Option3_Click()
{
    m_state.thermalRegime = ThermalRegime::IT;
    Variant_process();
    setShown({"Frame6"}, false);
    setShown({"Command5"}, false);
}

void Form2::Option4_Click()
{
    m_state.thermalRegime = ThermalRegime::PT;
    Variant_process();
    setShown({"Frame6", "Label9", "Text8", "Text29"}, true);
    setShown({"Command5"}, false);
}

void Form2::Option10_Click()
{
    m_state.thermalRegime = ThermalRegime::AD;
    Variant_process();
    setShown({"Frame6"}, true);
    setShown({"Label9", "Text8", "Text29", "Command5"}, false);
}

void Form2::Option5_Click()
{
    m_state.calcMode = CalcMode::XTay;
    setCaption("Label7", QStringLiteral(" tay"));
    setShown({"Text5"}, false);
    setShown({"Text4"}, true);
    setShown({"Command5"}, false);
}

void Form2::Option6_Click()
{
    m_state.calcMode = CalcMode::TayX;
    setCaption("Label7", QStringLiteral("                    Xк"));
    setShown({"Text4"}, false);
    setShown({"Text5"}, true);
    setShown({"Command5"}, false);
}

// The simple reactions: one constant, one energy, a and b, one rise.
void Form2::simpleReactionFields()
{
    setCaption("Label8", QStringLiteral("  Tад"));
    setCaption("Label10", QStringLiteral(" T*          K"));
    setCaption("Label11", QStringLiteral("  E"));
    setShown({"Text7", "Text11", "Text12", "Text14", "Text15"}, false);
    setShown({"Label23", "Text16", "Text17"}, true);
    setShown({"Command5"}, false);
}

// Frame8 covers the parameters of the reversible reaction at left 0 and
// uncovers them at left 6000, beyond the right edge of Frame7; the covered
// controls are hidden as well, so they are visible exactly for "SREV".
void Form2::coverReversibleParameters(bool covered)
{
    QWidget *cover = control(QStringLiteral("Frame8"));
    cover->move(common::twipsRect(covered ? 0 : 6000, 1800, 0, 0, common::layoutDpi()).topLeft());
    setShown({"Label22", "Label16", "Label13", "Label14", "Label20", "Label21", "Label15", "Text21", "Text22", "Text23",
              "Text24", "Text25", "Text26", "Text27"},
             !covered);
}

void Form2::Option7_Click()
{
    m_state.reactionKind = ReactionKind::SIRR;
    Variant_process();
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
    setCaption("Label8", QStringLiteral("Tад1      Tад2"));
    setCaption("Label10", QStringLiteral(" T*        K1  K2  K3"));
    setCaption("Label11", QStringLiteral("E1  E2  E3"));
    setShown({"Text7", "Text11", "Text12", "Text14", "Text15"}, true);
    setShown({"Label23", "Text16", "Text17"}, false);
    setShown({"Command5"}, false);
}

}  // namespace reactor
