#include "so2/window_program_views.h"

#include <array>

namespace so2 {

namespace {

// Frame4 captions shared by the bed programs 4 and 5.
const QString bedHeader = QStringLiteral(" Tau      X      T");
const QString rangeT = QStringLiteral("Tн      Tк");
const QString stepT = QStringLiteral("                      Шаг по Т");
const QString rangeX = QStringLiteral(" Хн          Xк");

ProgramView conditionsView(QString title)
{
    ProgramView v{};
    v.title = std::move(title);
    v.conditionsFrame = true;
    return v;
}

ProgramView reactorView(QString title)
{
    ProgramView v{};
    v.title = std::move(title);
    v.adRiseField = true;
    v.catalystFrame = true;
    v.reactorFrame = true;
    return v;
}

std::array<ProgramView, 9> makeViews()
{
    std::array<ProgramView, 9> views;

    ProgramView &p1 = views[0] = conditionsView(QStringLiteral("Равновесные степени превращения Xр(Т)"));
    p1.label5 = rangeT;
    p1.text6 = p1.text22 = true;
    p1.label6 = stepT;
    p1.text10 = true;
    p1.label14 = QStringLiteral(" T, K      Xp     Kp");

    ProgramView &p2 = views[1] = conditionsView(QStringLiteral("Скорость реакции W(T) при степени превращения х"));
    p2.catalystFrame = true;
    p2.label4 = QStringLiteral("  Х");
    p2.text5 = true;
    p2.label5 = rangeT;
    p2.text6 = p2.text22 = true;
    p2.label6 = stepT;
    p2.text10 = true;
    p2.label14 = QStringLiteral("T, K      W");

    ProgramView &p3 = views[2] = conditionsView(QStringLiteral("Оптимальные температуры Топт(х)"));
    p3.catalystFrame = true;
    p3.label4 = rangeX;
    p3.text5 = p3.text7 = true;
    p3.label6 = QStringLiteral("Шаг по Х");
    p3.text9 = true;
    p3.label14 = QStringLiteral("   X      Topt     W");

    ProgramView &p4 = views[3] = conditionsView(
        QStringLiteral("Время контакта в слое tay(х) (режимы идеального вытеснения и смешения)"));
    p4.adRiseField = p4.catalystFrame = p4.flowFrame = true;
    p4.label4 = rangeX;
    p4.text5 = p4.text7 = true;
    p4.label5 = QStringLiteral("Tн");
    p4.text6 = true;
    p4.label14 = bedHeader;

    ProgramView &p5 = views[4] = conditionsView(
        QStringLiteral("Степень превращения в слое Х(tay) (режимы идеального вытеснения и смешения)"));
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

}  // namespace so2
