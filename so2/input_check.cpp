/*
 * Reads the typed fields of the chosen program into State and checks them, returning the first
 * refusal met. readCheckedInputs keeps a fixed order. The gas fractions and pressure come first
 * and go into the kinetics as each parses. Next, for programs 2 and up, come the catalyst
 * constants, then the program's own fields in its ProgramInputs record. FieldReader parses in the
 * user's locale and remembers the field that failed, so the refusal can point at it. Values are
 * stored as they parse, so State can hold some new values even when a later check refuses.
 */
#include "so2/input_check.h"

#include "common/localenumber.h"
#include "so2/kinetics.h"
#include "so2/messages.h"

#include <cmath>
#include <limits>

namespace so2 {

// E.g. 2.5 gives 2, 3.5 gives 4, and 40000 gives nothing. The range is checked on the double, so
// the cast cannot overflow.
std::optional<std::int16_t> roundBedCount(float typed)
{
    if (!std::isfinite(typed))
        return std::nullopt;
    // nearbyint rounds in the current mode, which is to nearest, ties to even.
    const double rounded = std::nearbyint(double(typed));
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

namespace {

using Refusal = std::optional<messages::InputRefusal>;
using messages::naming;
using messages::plain;

Refusal outOfRange(Input input, const QString &limit) { return naming(messages::range, input, limit); }

// Limit texts quoted in refusals. openUnit describes the open range that outsideUnit rejects, and
// startUnit the half-open range of outsideStart.
QString openUnit(const QString &name) { return name + QStringLiteral(": от 0 до 1, не включая 0 и 1."); }
QString startUnit(const QString &name) { return name + QStringLiteral(": от 0 до 1, не включая 1."); }
QString belowOne(const QString &name) { return name + QStringLiteral(": меньше 1."); }
QString bedsBetween(int lo, int hi) { return QStringLiteral("Число слоев: от %1 до %2.").arg(lo).arg(hi); }

// Reads one field after another; the first text that is not a number in the
// user's locale ends the check.
class FieldReader {
public:
    explicit FieldReader(const InputTexts &texts) : m_texts(texts) {}

    // On failure target keeps its old value. Reads chained with || stop at the first failing
    // field.
    bool read(Input input, float &target) const
    {
        const auto value = common::parseLocaleFloat(m_texts[input]);
        if (value)
            target = *value;
        else
            m_notNumber = input;
        return value.has_value();
    }
    // Checks the text without storing anything, recording the field when it is not a number.
    bool isNumber(Input input) const
    {
        const bool number = common::isLocaleNumber(m_texts[input]);
        if (!number)
            m_notNumber = input;
        return number;
    }
    const QString &text(Input input) const { return m_texts[input]; }
    // The refusal of the last field found not to be a number; it gets the cursor.
    Refusal notNumber() const
    {
        messages::InputRefusal r = plain(messages::number);
        r.input = m_notNumber;
        return r;
    }

private:
    const InputTexts &m_texts;
    // mutable so that the const read and isNumber can record the failing field.
    mutable std::optional<Input> m_notNumber;
};

// Reads the number of beds; a count no 16-bit integer holds is out of range.
Refusal readBeds(const FieldReader &in, std::int16_t &target)
{
    // A typed 2.6 gives 3 beds; each program bounds the count itself afterwards.
    float typed = 0.0f;
    if (!in.read(Input::Beds, typed))
        return in.notNumber();
    const auto beds = roundBedCount(typed);
    if (!beds)
        return outOfRange(Input::Beds, QStringLiteral("Число слоев: целое число от 1 до 6."));
    target = *beds;
    return std::nullopt;
}

// The rate at one point of a bed; a value the rate model cannot give is
// bad input, a rate that is not positive lies at or beyond equilibrium.
Refusal checkBelowEquilibrium(const State &s, double x, double t)
{
    // A non-finite rate is reported as bad input and a rate at or below 0 as equilibrium, in that
    // order.
    const double rate = rateAt(s.kinetics, x, t);
    if (!std::isfinite(rate))
        return plain(messages::check);
    if (rate <= 0)
        return plain(messages::equilibrium);
    return std::nullopt;
}

Refusal readCatalyst(State &s, const FieldReader &in)
{
    const int k = s.programNo;
    // For catalyst 4 the seven constant fields must all be numbers; their texts are kept per
    // program in newCatalystText.
    if (s.catalystNo == 4) {
        for (int c = 0; c < 7; ++c) {
            if (!in.isNumber(catalystConstant(c)))
                return in.notNumber();
            s.newCatalystText[k][c] = in.text(catalystConstant(c));
        }
    }
    RateModel &m = s.kinetics;
    // Pointers in the order of catalystConstant(0) to (6), so each field lands in its constant.
    float *constants[] = {&m.tStar, &m.kStar, &m.e1, &m.e2, &m.e3, &m.t12, &m.t23};
    for (int c = 0; c < 7; ++c)
        if (!in.read(catalystConstant(c), *constants[c]))
            return in.notNumber();

    // The rate model divides by these temperatures.
    if (m.tStar == 0 || m.t12 == 0 || m.t23 == 0)
        return naming(messages::check,
                      m.tStar == 0 ? Input::TStar
                      : m.t12 == 0 ? Input::T12
                                   : Input::T23,
                      QStringLiteral("Температуры T*, T12 и T23 не могут быть нулем."));
    if (s.catalystNo == 4) {
        // A typed catalyst needs a reference point and its three regimes in order.
        if (!(m.tStar > 0))
            return naming(messages::check, Input::TStar, QStringLiteral("T* должна быть больше 0."));
        if (!(m.kStar > 0))
            return naming(messages::check, Input::KStar, QStringLiteral("K* должна быть больше 0."));
        if (!(m.t12 < m.t23))
            return naming(messages::check, Input::T12, QStringLiteral("T12 должна быть меньше T23."));
    }
    // Derives k12 and k23 from the constants just read; the check below needs them.
    computeBoundaryConstants(m);
    // Constants typed for "Новый" can carry the middle regime beyond any number.
    if (!std::isfinite(m.k12) || !std::isfinite(m.k23))
        return naming(messages::check, Input::E2, QStringLiteral("Константы катализатора дают бесконечную скорость."));
    return std::nullopt;
}

Refusal checkTemperatureRange(const ProgramInputs &r)
{
    // tEnd above tStart and a positive step make the tabulation advance; the first failed check
    // names its field.
    if (r.tEnd <= r.tStart)
        return naming(messages::check, Input::TEnd, QStringLiteral("Tк должна быть больше Tн."));
    if (r.tStep <= 0)
        return naming(messages::check, Input::TStep, QStringLiteral("Шаг по Т должен быть больше 0."));
    // Absolute temperatures: at or below 0 K the rate law and Kp have no meaning.
    if (!(r.tStart > 0))
        return outOfRange(Input::TStart, QStringLiteral("Tн: больше 0 K."));
    return std::nullopt;
}

// outsideUnit rejects 0 as well as 1, while outsideStart accepts 0: x = 0 passes as a start value
// but not as a conversion.
bool outsideUnit(float x) { return x <= 0 || x >= 1; }
bool outsideStart(float x) { return x < 0 || x >= 1; }

Refusal program1(const FieldReader &in, ProgramInputs &r)
{
    if (!in.read(Input::TStart, r.tStart) || !in.read(Input::TStep, r.tStep) || !in.read(Input::TEnd, r.tEnd))
        return in.notNumber();
    return checkTemperatureRange(r);
}

Refusal program2(const FieldReader &in, ProgramInputs &r)
{
    if (!in.read(Input::Conversion, r.x) || !in.read(Input::TStart, r.tStart) || !in.read(Input::TStep, r.tStep) ||
        !in.read(Input::TEnd, r.tEnd))
        return in.notNumber();
    if (auto refusal = checkTemperatureRange(r))
        return refusal;
    // Checked after the temperatures, so a bad temperature range is reported first.
    if (outsideUnit(r.x))
        return outOfRange(Input::Conversion, openUnit(QStringLiteral("Х")));
    return std::nullopt;
}

Refusal program3(const FieldReader &in, ProgramInputs &r)
{
    if (!in.read(Input::XStart, r.xStart) || !in.read(Input::XEnd, r.xEnd) || !in.read(Input::XStep, r.xStep))
        return in.notNumber();
    if (r.xEnd <= r.xStart)
        return naming(messages::check, Input::XEnd, QStringLiteral("Xк должна быть больше Хн."));
    if (r.xStep <= 0)
        return naming(messages::check, Input::XStep, QStringLiteral("Шаг по Х должен быть больше 0."));
    if (outsideUnit(r.xStart))
        return outOfRange(Input::XStart, openUnit(QStringLiteral("Хн")));
    if (outsideUnit(r.xEnd))
        return outOfRange(Input::XEnd, openUnit(QStringLiteral("Xк")));
    return std::nullopt;
}

Refusal program4(State &s, const FieldReader &in, ProgramInputs &r)
{
    if (!in.read(Input::AdiabaticRise, r.adRise) || !in.read(Input::XStart, r.xStart) ||
        !in.read(Input::TStart, r.tStart) || !in.read(Input::XEnd, r.xEnd))
        return in.notNumber();
    if (outsideStart(r.xStart))
        return outOfRange(Input::XStart, startUnit(QStringLiteral("Хн")));
    if (outsideStart(r.xEnd))
        return outOfRange(Input::XEnd, startUnit(QStringLiteral("Xк")));
    if (r.xEnd <= r.xStart)
        return naming(messages::check, Input::XEnd, QStringLiteral("Xк должна быть больше Хн."));
    // Both ends of the bed's adiabatic line must lie below equilibrium.
    if (auto refusal = checkBelowEquilibrium(s, r.xStart, r.tStart))
        return refusal;
    // The adiabatic outlet temperature. E.g. Tн 700 K, ΔTад 200 K, Xн 0.1 and Xк 0.6 give 700 +
    // 200·0.5 = 800 K.
    const double tEnd = double(r.tStart) + double(r.adRise) * (double(r.xEnd) - double(r.xStart));
    if (auto refusal = checkBelowEquilibrium(s, r.xEnd, tEnd))
        return refusal;
    // The flow mode joins the record only once every check passes; runCalculation reads the mode
    // of program 6 from there.
    r.flowMode = s.flowMode;
    return std::nullopt;
}

Refusal program5(State &s, const FieldReader &in, ProgramInputs &r)
{
    if (!in.read(Input::AdiabaticRise, r.adRise) || !in.read(Input::XStart, r.xStart) ||
        !in.read(Input::TStart, r.tStart) || !in.read(Input::Tau, r.tau))
        return in.notNumber();
    if (outsideStart(r.xStart))
        return outOfRange(Input::XStart, startUnit(QStringLiteral("Хн")));
    if (auto refusal = checkBelowEquilibrium(s, r.xStart, r.tStart))
        return refusal;
    if (s.flowMode == FlowMode::PlugFlow) {
        // One of the 100 integration steps must not raise x by more than 0.05;
        // the rate a third of the way up the adiabatic line stands for the fastest.
        const double rate = rateAt(s.kinetics, r.xStart, double(r.tStart) + double(r.adRise) / 3.0);
        if (!std::isfinite(rate))
            return plain(messages::check);
        // E.g. rate 0.01 1/s with τ 600 s gives 0.01·600/100 = 0.06, above 0.05, and is refused.
        if (rate * double(r.tau) / 100.0 > 0.05)
            return plain(messages::gradient);
    }
    r.flowMode = s.flowMode;
    return std::nullopt;
}

// The first bed's inlet temperature, K, bounded alike for programs 6, 7 and 8.
bool outsideInletTemperature(float t) { return t < 670 || t > 770; }
QString inletTemperatureLimit() { return QStringLiteral("Т1н: от 670 до 770 K."); }

// Х1н in [0, 1), Хк below 1 and above Х1н (the reactor programs).
Refusal checkConversions(const ProgramInputs &r)
{
    if (outsideStart(r.x1Start))
        return outOfRange(Input::X1Start, startUnit(QStringLiteral("Х1н")));
    if (r.xFinal >= 1)
        return outOfRange(Input::XFinal, belowOne(QStringLiteral("Хк")));
    if (r.xFinal <= r.x1Start)
        return naming(messages::check, Input::XFinal, QStringLiteral("Хк должна быть больше Х1н."));
    return std::nullopt;
}

Refusal program6(State &s, const FieldReader &in, ProgramInputs &r)
{
    // T1н is read only in plug flow: mixed beds run at their optimal temperatures.
    const bool plugFlow = s.flowMode == FlowMode::PlugFlow;
    if (!in.read(Input::AdiabaticRise, r.adRise))
        return in.notNumber();
    if (auto refusal = readBeds(in, r.beds))
        return refusal;
    if (!in.read(Input::X1Start, r.x1Start) || (plugFlow && !in.read(Input::T1Start, r.t1Start)) ||
        !in.read(Input::XFinal, r.xFinal))
        return in.notNumber();
    if (auto refusal = checkConversions(r))
        return refusal;
    // The bed bounds depend on the mode: 2 to 6 beds in plug flow, 2 to 4 in ideal mixing.
    if (plugFlow && (r.beds < 2 || r.beds > 6))
        return outOfRange(Input::Beds, bedsBetween(2, 6));
    if (plugFlow && outsideInletTemperature(r.t1Start))
        return outOfRange(Input::T1Start, inletTemperatureLimit());
    if (s.flowMode == FlowMode::IdealMixing && (r.beds < 2 || r.beds > 4))
        return outOfRange(Input::Beds, bedsBetween(2, 4));
    r.flowMode = s.flowMode;
    return std::nullopt;
}

// Programs 7 (cold gas) and 8 (cold air) read and check the same fields.
Refusal programInjection(const FieldReader &in, ProgramInputs &r, const QString &coldName)
{
    if (!in.read(Input::AdiabaticRise, r.adRise))
        return in.notNumber();
    if (auto refusal = readBeds(in, r.beds))
        return refusal;
    if (!in.read(Input::X1Start, r.x1Start) || !in.read(Input::T1Start, r.t1Start) || !in.read(Input::ColdT, r.coldT) ||
        !in.read(Input::XFinal, r.xFinal))
        return in.notNumber();
    if (outsideStart(r.x1Start))
        return outOfRange(Input::X1Start, startUnit(QStringLiteral("Х1н")));
    if (r.xFinal >= 1)
        return outOfRange(Input::XFinal, belowOne(QStringLiteral("Хк")));
    if (r.beds < 2 || r.beds > 6)
        return outOfRange(Input::Beds, bedsBetween(2, 6));
    if (outsideInletTemperature(r.t1Start))
        return outOfRange(Input::T1Start, inletTemperatureLimit());
    // The cold stream, gas or air, is bounded to 350 to 670 K, with its own name in the message.
    if (r.coldT < 350 || r.coldT > 670)
        return outOfRange(Input::ColdT, coldName + QStringLiteral(": от 350 до 670 K."));
    if (r.xFinal <= r.x1Start)
        return naming(messages::check, Input::XFinal, QStringLiteral("Хк должна быть больше Х1н."));
    return std::nullopt;
}

Refusal program9(const FieldReader &in, ProgramInputs &r)
{
    if (!in.read(Input::AdiabaticRise, r.adRise))
        return in.notNumber();
    if (auto refusal = readBeds(in, r.beds))
        return refusal;
    if (!in.read(Input::X1Start, r.x1Start) || !in.read(Input::XFinal, r.xFinal))
        return in.notNumber();
    if (auto refusal = checkConversions(r))
        return refusal;
    // The second contact stage takes 1 to 3 beds.
    if (r.beds < 1 || r.beds > 3)
        return outOfRange(Input::Beds, bedsBetween(1, 3));
    return std::nullopt;
}

}  // namespace

std::optional<messages::InputRefusal> readCheckedInputs(State &s, const InputTexts &texts)
{
    const FieldReader in(texts);
    const int k = s.programNo;

    // Each value goes into both the feed and the current gas of the kinetics before any check on
    // it runs.
    float so2 = 0.0f, o2 = 0.0f, p = 0.0f;
    if (!in.read(Input::So2Fraction, so2))
        return in.notNumber();
    s.kinetics.feedSO2 = so2;
    s.kinetics.gasSO2 = so2;
    if (!in.read(Input::O2Fraction, o2))
        return in.notNumber();
    s.kinetics.feedO2 = o2;
    s.kinetics.gasO2 = o2;
    if (!in.read(Input::Pressure, p))
        return in.notNumber();
    s.kinetics.pressure = p;

    // Every program but 1 needs a chosen catalyst; this is refused before the gas values are
    // judged.
    if (k > 1 && s.catalystNo == 0)
        return plain(messages::catalyst);
    if (so2 <= 0 || so2 >= 1)
        return naming(messages::check, Input::So2Fraction, openUnit(QStringLiteral("Доля SO2")));
    if (o2 <= 0 || o2 >= 1)
        return naming(messages::check, Input::O2Fraction, openUnit(QStringLiteral("Доля O2")));
    if (p <= 0)
        return naming(messages::check, Input::Pressure, QStringLiteral("P должно быть больше 0."));
    // Fractions of one gas: SO2 and O2 together cannot exceed the whole.
    if (double(so2) + double(o2) > 1.0)
        return naming(messages::check, Input::O2Fraction, QStringLiteral("SO2 + O2 не может быть больше 1."));
    // A program number outside 1 to 9 passes with only the gas checked.
    if (k < 1 || k > 9)
        return std::nullopt;
    if (k > 1)
        if (auto refusal = readCatalyst(s, in))
            return refusal;
    // Programs 4 to 6 need a flow mode, checked after the catalyst has been read.
    if ((k == 4 || k == 5 || k == 6) && s.flowMode == FlowMode::None)
        return plain(messages::flow);

    ProgramInputs &r = s.programInputs[k];
    switch (k) {
    case 1: return program1(in, r);
    case 2: return program2(in, r);
    case 3: return program3(in, r);
    case 4: return program4(s, in, r);
    case 5: return program5(s, in, r);
    case 6: return program6(s, in, r);
    case 7: return programInjection(in, r, QStringLiteral("Тхг"));
    case 8: return programInjection(in, r, QStringLiteral("Тхв"));
    // Only program 9 reaches here, since 1 to 8 have cases and other numbers returned above.
    default: return program9(in, r);
    }
}

}  // namespace so2
