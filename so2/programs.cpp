#include "so2/programs.h"

#include "common/numberformat.h"

#include <QLocale>
#include <array>

namespace so2 {

namespace {

constexpr unsigned programs(std::initializer_list<int> ks)
{
    unsigned mask = 0;
    for (int k : ks)
        mask |= 1u << k;
    return mask;
}

// Frame4 captions shared by the bed programs 4 and 5.
const QString bedHeader = QStringLiteral(" Tau      X      T");
const QString rangeT = QStringLiteral("Tн      Tк");
const QString stepT = QStringLiteral("                      Шаг по Т");
const QString rangeX = QStringLiteral(" Хн          Xк");

ProgramView conditionsView(QString title, PlotArea plot)
{
    ProgramView v{};
    v.title = std::move(title);
    v.plot = plot;
    v.conditionsFrame = true;
    return v;
}

ProgramView reactorView(QString title)
{
    ProgramView v{};
    v.title = std::move(title);
    v.plot = PlotArea::Picture1;
    v.adRiseField = true;
    v.catalystFrame = true;
    v.reactorFrame = true;
    return v;
}

std::array<ProgramView, 9> makeViews()
{
    std::array<ProgramView, 9> views;

    ProgramView &p1 = views[0] = conditionsView(QStringLiteral("Равновесные степени превращения Xр(Т)"),
                                                PlotArea::Picture1);
    p1.label5 = rangeT;
    p1.text6 = p1.text22 = true;
    p1.label6 = stepT;
    p1.text10 = true;
    p1.label14 = QStringLiteral(" T, K      Xp     Kp");

    ProgramView &p2 = views[1] = conditionsView(QStringLiteral("Скорость реакции W(T) при степени превращения х"),
                                                PlotArea::Picture2);
    p2.catalystFrame = true;
    p2.label4 = QStringLiteral("  Х");
    p2.text5 = true;
    p2.label5 = rangeT;
    p2.text6 = p2.text22 = true;
    p2.label6 = stepT;
    p2.text10 = true;
    p2.label14 = QStringLiteral("T, K      W");

    ProgramView &p3 = views[2] = conditionsView(QStringLiteral("Оптимальные температуры Топт(х)"), PlotArea::Picture1);
    p3.catalystFrame = true;
    p3.label4 = rangeX;
    p3.text5 = p3.text7 = true;
    p3.label6 = QStringLiteral("Шаг по Х");
    p3.text9 = true;
    p3.label14 = QStringLiteral("   X      Topt     W");

    ProgramView &p4 = views[3] = conditionsView(
        QStringLiteral("Время контакта в слое tay(х) (режимы идеального вытеснения и смешения)"), PlotArea::Picture3);
    p4.adRiseField = p4.catalystFrame = p4.flowFrame = true;
    p4.label4 = rangeX;
    p4.text5 = p4.text7 = true;
    p4.label5 = QStringLiteral("Tн");
    p4.text6 = true;
    p4.label14 = bedHeader;

    ProgramView &p5 = views[4] = conditionsView(
        QStringLiteral("Степень превращения в слое Х(tay) (режимы идеального вытеснения и смешения)"),
        PlotArea::Picture3);
    p5.adRiseField = p5.catalystFrame = p5.flowFrame = true;
    p5.label4 = QStringLiteral(" Хн                     Tay");
    p5.text5 = p5.text8 = true;
    p5.label5 = QStringLiteral("Tн");
    p5.text6 = true;
    p5.label14 = bedHeader;

    ProgramView &p6 = views[5] = reactorView(
        QStringLiteral("Оптимизация многослойного реактора с промежуточными теплообменниками "));
    p6.flowFrame = true;
    p6.schemeImage = 2;  // Label12, Label13 and Text13 follow the flow mode

    // Bed-table headings stand right-aligned over the values of the lines.
    ProgramView &p7 = views[6] = reactorView(
        QStringLiteral("Оптимизация многослойного реактора с вводом холодного газа после 1-го слоя "));
    p7.label12 = QStringLiteral(" Слой        Xiн       Хiк       Tiн       Tiк        Tay       Vгаз");
    p7.label13 = QStringLiteral("Т1н       Тхг");
    p7.text13 = p7.text14 = true;
    p7.schemeImage = 3;

    ProgramView &p8 = views[7] = reactorView(
        QStringLiteral("Оптимизация многослойного реактора с вводом холодного воздуха между слоями катализатора "));
    p8.label12 = QStringLiteral(
        " Слой       Xiн       Хiк       Tiн       Tiк        Tay       Vгаз    Tay·V     SO2      O2");
    p8.label13 = QStringLiteral("Т1н       Тхв");
    p8.text13 = p8.text14 = true;
    p8.schemeImage = 4;

    ProgramView &p9 = views[8] = reactorView(QStringLiteral("Оптимизация второй ступени в системе ДК/ДА"));
    p9.label12 = QStringLiteral(" Слой       Xiн       Хiк       Tiн       Tiк       Tay");
    p9.schemeImage = 5;

    return views;
}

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

const ProgramView *programView(int k)
{
    static const std::array<ProgramView, 9> views = makeViews();
    if (k < 1 || k > 9)
        return nullptr;
    return &views[k - 1];
}

QString gasCaption(bool withAdRise)
{
    return withAdRise ? QStringLiteral("Об.доли       SO2         O2                 P,атм                    Тад")
                      : QStringLiteral("Об.доли       SO2         O2                 P,атм");
}

FlowModeView program6FlowView(FlowMode flowMode)
{
    if (flowMode == FlowMode::IdealMixing)
        return {QStringLiteral(" Слой         Xi        Ti       Tay"), std::nullopt, false};
    return {QStringLiteral(" Слой        Xiн       Хiк       Tiн       Tiк        Tay"), QStringLiteral("Т1н"), true};
}

ProgramInputs defaultInputs(int k)
{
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

const std::vector<FieldBinding> &fieldBindings()
{
    using R = const ProgramInputs &;
    static const std::vector<FieldBinding> bindings{
        {1, programs({1, 2, 3, 4, 5, 6, 7, 8, 9}), [](R r) { return double(r.so2Frac); }, QStringLiteral("0.0000")},
        {2, programs({1, 2, 3, 4, 5, 6, 7, 8, 9}), [](R r) { return double(r.o2Frac); }, QStringLiteral("0.0000")},
        {3, programs({1, 2, 3, 4, 5, 6, 7, 8, 9}), [](R r) { return double(r.pressure); }, QStringLiteral("0.00")},
        {4, programs({4, 5, 6, 7, 8, 9}), [](R r) { return double(r.adRise); }, QStringLiteral("0.0")},
        {5, programs({2}), [](R r) { return double(r.x); }, QStringLiteral("0.0000")},
        {5, programs({3, 4, 5}), [](R r) { return double(r.xStart); }, QStringLiteral("0.000")},
        {7, programs({3, 4}), [](R r) { return double(r.xEnd); }, QStringLiteral("0.000")},
        {8, programs({5}), [](R r) { return double(r.tau); }, QStringLiteral("0.000")},
        {9, programs({3}), [](R r) { return double(r.xStep); }, QStringLiteral("0.000")},
        {6, programs({1, 2, 4, 5}), [](R r) { return double(r.tStart); }, QStringLiteral("000.0")},
        {10, programs({1, 2}), [](R r) { return double(r.tStep); }, QStringLiteral("0.0")},
        {22, programs({1, 2}), [](R r) { return double(r.tEnd); }, QStringLiteral("000.0")},
        {11, programs({6, 7, 8, 9}), [](R r) { return double(r.beds); }, QStringLiteral("0")},
        {12, programs({6, 7, 8, 9}), [](R r) { return double(r.x1Start); }, QStringLiteral("0.000")},
        {13, programs({6, 7, 8}), [](R r) { return double(r.t1Start); }, QStringLiteral("000.0")},
        {14, programs({7, 8}), [](R r) { return double(r.coldT); }, QStringLiteral("000.0")},
        {23, programs({6, 7, 8, 9}), [](R r) { return double(r.xFinal); }, QStringLiteral("0.000")},
    };
    return bindings;
}

std::vector<FieldText> fieldTexts(int k, const ProgramInputs &record)
{
    std::vector<FieldText> texts;
    if (k < 1 || k > 9)
        return texts;
    for (const FieldBinding &b : fieldBindings())
        if (b.programs & (1u << k))
            texts.push_back({b.field, common::formatNumber(b.value(record), b.pattern)});
    return texts;
}

QString catalystName(int catalystNo)
{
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
