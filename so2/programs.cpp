/*
 * Supplies, for each of programs 1..9, the record it starts from, the plot area it draws on and
 * which inputs it shows with which number pattern, plus the names and fixed constants of the
 * catalyst list. One binding table, built on first use, tags each input with a bitmask of the
 * programs that show it. inputTexts walks that table, keeps the entries whose bit k is set and
 * formats each value read from the record through the entry's pattern. Catalyst constants are kept
 * as decimal-comma texts and get the locale's separator when they are read out.
 */
#include "so2/programs.h"

#include "common/numberformat.h"

#include <QLocale>
#include <array>

namespace so2 {

namespace {

// Folds program numbers into a bitmask at compile time: programs({6, 7}) gives 1<<6 | 1<<7 = 192.
// The numbers used are 1..9, well inside the width of unsigned.
constexpr unsigned programs(std::initializer_list<int> ks)
{
    unsigned mask = 0;
    for (int k : ks)
        mask |= 1u << k;
    return mask;
}

// Seven texts in the order T*, K*, E1, E2, E3, T12, T23 that the header gives; empty for any
// number outside 1..3, so typed catalyst 4 has none.
std::vector<QString> fixedCatalystTexts(int catalystNo)
{
    switch (catalystNo) {
    case 1:
        return {QStringLiteral("753"), QStringLiteral("1,35"), QStringLiteral("176,7"), QStringLiteral("58,6"),
                QStringLiteral("0"),   QStringLiteral("713"),  QStringLiteral("803")};
    case 2:
        return {QStringLiteral("753"), QStringLiteral("1,45"), QStringLiteral("126,4"), QStringLiteral("55,2"),
                QStringLiteral("0"),   QStringLiteral("693"),  QStringLiteral("803")};
    case 3:
        return {QStringLiteral("753"),  QStringLiteral("1,45"), QStringLiteral("58,6"), QStringLiteral("58,6"),
                QStringLiteral("58,6"), QStringLiteral("300"),  QStringLiteral("1100")};
    default: return {};
    }
}

}  // namespace

std::optional<PlotArea> plotAreaOf(int k)
{
    switch (k) {
    case 2: return PlotArea::Picture2;
    case 4:
    case 5: return PlotArea::Picture3;
    // Programs 1, 3, 6, 7, 8 and 9 fall here and draw on Picture1; any k outside 1..9 gets
    // nullopt.
    default: return k >= 1 && k <= 9 ? std::optional(PlotArea::Picture1) : std::nullopt;
    }
}

ProgramInputs defaultInputs(int k)
{
    // Feed fractions 0.1 and pressure 1 are the start for programs 1..5; the converter cases below
    // replace the two fractions with their own values.
    ProgramInputs r;
    r.so2Frac = 0.1f;
    r.o2Frac = 0.1f;
    r.pressure = 1.0f;
    switch (k) {
    case 1:
    case 2:
        r.tStart = 700.0f;
        r.tEnd = 900.0f;
        r.tStep = 10.0f;
        if (k == 2)
            r.x = 0.7f;
        break;
    case 3:
        r.xStart = 0.5f;
        r.xEnd = 0.99f;
        r.xStep = 0.01f;
        break;
    case 4:
    case 5:
        r.adRise = 200.0f;
        r.xStart = 0.0f;
        r.tStart = 720.0f;
        r.flowMode = FlowMode::PlugFlow;
        if (k == 4)
            r.xEnd = 0.6f;
        else
            r.tau = 0.6f;
        break;
    case 6:
    case 7:
        r.so2Frac = 0.075f;
        r.o2Frac = 0.11f;
        r.adRise = 214.0f;
        // Program 6 starts with four beds and program 7 with five.
        r.beds = k == 6 ? 4 : 5;
        r.x1Start = 0.0f;
        r.t1Start = 713.0f;
        r.xFinal = 0.97f;
        r.catalyst = 1;
        if (k == 6)
            r.flowMode = FlowMode::IdealMixing;
        else
            r.coldT = 490.0f;
        break;
    case 8:
        r.so2Frac = 0.085f;
        r.o2Frac = 0.11f;
        r.adRise = 243.0f;
        r.beds = 4;
        r.x1Start = 0.0f;
        r.t1Start = 693.0f;
        r.xFinal = 0.97f;
        r.coldT = 490.0f;
        r.catalyst = 2;
        break;
    // Program 9 sets no t1Start, and its binding below shows no T1Start field.
    case 9:
        r.so2Frac = 0.015f;
        r.o2Frac = 0.06f;
        r.adRise = 43.0f;
        r.beds = 2;
        r.x1Start = 0.0f;
        r.xFinal = 0.9f;
        r.catalyst = 2;
        break;
    default: break;
    }
    return r;
}

const std::vector<InputBinding> &inputBindings()
{
    using R = const ProgramInputs &;
    // Function-local static, so it is built once on the first call; the order of entries is the
    // order of the texts inputTexts returns.
    static const std::vector<InputBinding> bindings{
        {Input::So2Fraction, programs({1, 2, 3, 4, 5, 6, 7, 8, 9}), [](R r) { return double(r.so2Frac); },
         QStringLiteral("0.0000")},
        {Input::O2Fraction, programs({1, 2, 3, 4, 5, 6, 7, 8, 9}), [](R r) { return double(r.o2Frac); },
         QStringLiteral("0.0000")},
        {Input::Pressure, programs({1, 2, 3, 4, 5, 6, 7, 8, 9}), [](R r) { return double(r.pressure); },
         QStringLiteral("0.00")},
        {Input::AdiabaticRise, programs({4, 5, 6, 7, 8, 9}), [](R r) { return double(r.adRise); },
         QStringLiteral("0.0")},
        {Input::Conversion, programs({2}), [](R r) { return double(r.x); }, QStringLiteral("0.0000")},
        {Input::XStart, programs({3, 4, 5}), [](R r) { return double(r.xStart); }, QStringLiteral("0.000")},
        {Input::XEnd, programs({3, 4}), [](R r) { return double(r.xEnd); }, QStringLiteral("0.000")},
        {Input::Tau, programs({5}), [](R r) { return double(r.tau); }, QStringLiteral("0.000")},
        {Input::XStep, programs({3}), [](R r) { return double(r.xStep); }, QStringLiteral("0.000")},
        {Input::TStart, programs({1, 2, 4, 5}), [](R r) { return double(r.tStart); }, QStringLiteral("000.0")},
        {Input::TStep, programs({1, 2}), [](R r) { return double(r.tStep); }, QStringLiteral("0.0")},
        {Input::TEnd, programs({1, 2}), [](R r) { return double(r.tEnd); }, QStringLiteral("000.0")},
        {Input::Beds, programs({6, 7, 8, 9}), [](R r) { return double(r.beds); }, QStringLiteral("0")},
        {Input::X1Start, programs({6, 7, 8, 9}), [](R r) { return double(r.x1Start); }, QStringLiteral("0.000")},
        {Input::T1Start, programs({6, 7, 8}), [](R r) { return double(r.t1Start); }, QStringLiteral("000.0")},
        {Input::ColdT, programs({7, 8}), [](R r) { return double(r.coldT); }, QStringLiteral("000.0")},
        {Input::XFinal, programs({6, 7, 8, 9}), [](R r) { return double(r.xFinal); }, QStringLiteral("0.000")},
    };
    return bindings;
}

std::vector<InputText> inputTexts(int k, const ProgramInputs &record)
{
    std::vector<InputText> texts;
    // A k outside 1..9 gives an empty list instead of testing a bit that no binding sets.
    if (k < 1 || k > 9)
        return texts;
    // For k = 9 the bit test keeps seven entries: SO2, O2, pressure, adiabatic rise, beds, X1Start
    // and XFinal.
    for (const InputBinding &b : inputBindings())
        if (b.programs & (1u << k))
            texts.push_back({b.input, common::formatNumber(b.value(record), b.pattern)});
    return texts;
}

QString catalystName(int catalystNo)
{
    // Catalyst 4 has a name, but catalystConstants gives it no texts because its constants are
    // typed per program.
    switch (catalystNo) {
    case 1: return QStringLiteral("СВД");
    case 2: return QStringLiteral("ИК-4");
    case 3: return QStringLiteral("'Классический'");
    case 4: return QStringLiteral("Новый");
    default: return {};
    }
}

std::vector<QString> catalystConstants(int catalystNo)
{
    std::vector<QString> texts = fixedCatalystTexts(catalystNo);
    // Written with a decimal comma; shown with the separator the user types.
    for (QString &t : texts)
        t.replace(u',', QLocale().decimalPoint());
    return texts;
}

}  // namespace so2
