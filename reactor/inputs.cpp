/*
 * Describes every numeric input of the reactor model, mapping each field name, symbol and unit to
 * the Inputs member that holds it, and determines which inputs a given variant uses. Values are
 * read and written through the stored member pointer, so callers can handle all inputs through one
 * table rather than by name. The remaining functions format an input as symbol, value and unit,
 * and name the variant's four settings in Russian, both as separate parts and as one sentence.
 */
#include "reactor/inputs.h"

#include "common/localenumber.h"

#include <QLocale>

namespace reactor {

const std::vector<InputInfo> &allInputs()
{
    // The table is built once, on the first call. Its order is the order in which callers list the
    // inputs, and Text29 sits beside the other heat-exchange field rather than in numeric order.
    static const std::vector<InputInfo> inputs{
        {"Text1", QStringLiteral("Tн"), QStringLiteral("K"), &Inputs::inletTemp},
        {"Text2", QStringLiteral("Xн"), QString(), &Inputs::inletConv},
        {"Text3", QStringLiteral("Yн"), QString(), &Inputs::inletYield},
        {"Text4", QStringLiteral("τк"), QStringLiteral("с"), &Inputs::finalTime},
        {"Text5", QStringLiteral("Xк"), QString(), &Inputs::finalConv},
        {"Text6", QStringLiteral("ΔTад1"), QStringLiteral("K"), &Inputs::adiabRise1},
        {"Text7", QStringLiteral("ΔTад2"), QStringLiteral("K"), &Inputs::adiabRise2},
        {"Text8", QStringLiteral("B"), QString(), &Inputs::heatExchB},
        {"Text29", QStringLiteral("Tx"), QStringLiteral("K"), &Inputs::coolantTemp},
        {"Text9", QStringLiteral("T*"), QStringLiteral("K"), &Inputs::refTemp},
        {"Text10", QStringLiteral("K1"), QStringLiteral("1/с"), &Inputs::k1Ref},
        {"Text11", QStringLiteral("K2"), QStringLiteral("1/с"), &Inputs::k2Ref},
        {"Text12", QStringLiteral("K3"), QStringLiteral("1/с"), &Inputs::k3Ref},
        {"Text13", QStringLiteral("E1"), QStringLiteral("кДж/моль"), &Inputs::actEnergy1},
        {"Text14", QStringLiteral("E2"), QStringLiteral("кДж/моль"), &Inputs::actEnergy2},
        {"Text15", QStringLiteral("E3"), QStringLiteral("кДж/моль"), &Inputs::actEnergy3},
        {"Text16", QStringLiteral("a"), QString(), &Inputs::coefA},
        {"Text17", QStringLiteral("b"), QString(), &Inputs::coefB},
        {"Text18", QStringLiteral("n1"), QString(), &Inputs::order1},
        {"Text19", QStringLiteral("n2"), QString(), &Inputs::order2},
        {"Text20", QStringLiteral("n3"), QString(), &Inputs::order3},
        {"Text21", QStringLiteral("Kp"), QString(), &Inputs::kpRef},
        {"Text22", QStringLiteral("Qp"), QStringLiteral("кДж/моль"), &Inputs::heatOfReaction},
        {"Text23", QStringLiteral("νB"), QString(), &Inputs::nuB},
        {"Text24", QStringLiteral("νR"), QString(), &Inputs::nuR},
        {"Text25", QStringLiteral("νS"), QString(), &Inputs::nuS},
        {"Text26", QStringLiteral("C0A"), QStringLiteral("мол. доли"), &Inputs::conc0A},
        {"Text27", QStringLiteral("C0B"), QStringLiteral("мол. доли"), &Inputs::conc0B},
    };
    return inputs;
}

namespace {

// Whether the variant of s shows and uses the input field.
bool fieldUsed(const Inputs &s, const QString &field)
{
    const bool complex = s.reactionKind == ReactionKind::COMP;
    const bool heated = s.thermalRegime != ThermalRegime::IT;
    // Field names are tested one group at a time, and the first test that names the field decides
    // the result.
    if (field == QLatin1String("Text3"))
        return complex;
    if (field == QLatin1String("Text4"))
        return s.calcMode == CalcMode::XTay;
    if (field == QLatin1String("Text5"))
        return s.calcMode == CalcMode::TayX;
    if (field == QLatin1String("Text6"))
        return heated;
    if (field == QLatin1String("Text7"))
        return heated && complex;
    if (field == QLatin1String("Text8") || field == QLatin1String("Text29"))
        return s.thermalRegime == ThermalRegime::PT;
    // The orders n2 and n3 belong to every reaction: the simple rate law
    // raises (1 - aX) to n2 and (1 + bX) to n3.
    if (field == QLatin1String("Text11") || field == QLatin1String("Text12") || field == QLatin1String("Text14") ||
        field == QLatin1String("Text15"))
        return complex;
    if (field == QLatin1String("Text16") || field == QLatin1String("Text17"))
        return !complex;
    // Dropping the four-letter prefix gives the field's number; for example, Text23 gives 23.
    // Fields 21 to 27 are used only by a simple reversible reaction, and any other field not named
    // above is always used.
    const int n = field.mid(4).toInt();
    if (n >= 21 && n <= 27)
        return s.reactionKind == ReactionKind::SREV;
    return true;
}

}  // namespace

std::vector<InputInfo> inputsOfVariant(const Inputs &s)
{
    std::vector<InputInfo> out;
    for (const InputInfo &in : allInputs())
        if (fieldUsed(s, QString::fromLatin1(in.field)))
            out.push_back(in);
    return out;
}

double inputValue(const Inputs &s, const InputInfo &input)
{
    // Each alternative of the variant is a pointer to a member of some type, and the member's
    // value is converted to double whatever that type is.
    return std::visit([&](auto member) { return double(s.*member); }, input.member);
}

void setInputValue(Inputs &s, const InputInfo &input, double value)
{
    // Narrowing to float first means the value is stored with float rounding, even if the member
    // is wider.
    const float typed = float(value);
    std::visit([&](auto member) { s.*member = typed; }, input.member);
}

QString inputValueText(double value)
{
    // Through single precision, as typed: 0,1 shows as 0,1 and not 0,100000001.
    return common::typedNumberText(float(value));
}

QString inputText(const InputInfo &input, double value)
{
    // The unit follows after one space. An input without a unit, such as Xн, ends at its value.
    QString text = input.symbol + QStringLiteral(" = ") + inputValueText(value);
    if (!input.unit.isEmpty())
        text += u' ' + input.unit;
    return text;
}

QStringList variantParts(const Inputs &s)
{
    const QString flow = s.flowRegime == FlowRegime::DIS ? QStringLiteral("идеальное вытеснение")
                                                         : QStringLiteral("идеальное смешение");
    const QString thermal = s.thermalRegime == ThermalRegime::IT   ? QStringLiteral("изотермический")
                            : s.thermalRegime == ThermalRegime::PT ? QStringLiteral("политропический")
                                                                   : QStringLiteral("адиабатический");
    const QString mode = s.calcMode == CalcMode::XTay ? QStringLiteral("расчёт X(τ)") : QStringLiteral("расчёт τ(X)");
    const QString reaction = s.reactionKind == ReactionKind::SIRR ? QStringLiteral("простая необратимая реакция")
                             : s.reactionKind == ReactionKind::SREV ? QStringLiteral("простая обратимая реакция")
                                                                    : QStringLiteral("сложная реакция");
    // The order is fixed as flow, thermal regime, mode, then reaction. Run labels compare these
    // parts by position across runs, so both the order and the count must stay as they are.
    return {flow, thermal, mode, reaction};
}

QString variantText(const Inputs &s)
{
    QString text = variantParts(s).join(QStringLiteral(", "));
    // Only the first letter is capitalised, so the sentence opens with the flow regime's name. The
    // joined text is never empty, because all four parts are non-empty.
    text[0] = text[0].toUpper();
    return text;
}

}  // namespace reactor
