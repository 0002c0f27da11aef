/*
 * Builds once, on first use, the fixed description of what each of the nine programs shows in the
 * calculation view, and hands out pointers to it. Programs 1 to 5 start from a conditions view
 * with only Frame4 on. Programs 6 to 9 start from a reactor view with the adiabatic rise field,
 * the catalyst frame and the reactor frame on. Each program then adds its captions, condition
 * fields and table headings. Program 6's bed heading and inlet caption are left empty here; they
 * come from program6FlowView according to the flow mode.
 */
#include "so2/window_program_views.h"

#include <array>

namespace so2 {

namespace {

// Frame4 captions shared by the bed programs 4 and 5.
const QString bedHeader = QStringLiteral(" Tau      X      T");
const QString rangeT = QStringLiteral("Tн      Tк");
const QString stepT = QStringLiteral("                      Шаг по Т");
const QString rangeX = QStringLiteral(" Хн          Xк");

// Value-initialised, so every flag starts false and every caption starts hidden; only the
// conditions frame is switched on.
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

// Index k-1 holds program k. A condition field that a program does not list is hidden by
// configureView.
std::array<ProgramView, 9> makeViews()
{
    std::array<ProgramView, 9> views;

    ProgramView &p1 = views[0] = conditionsView(QStringLiteral("Равновесные степени превращения Xр(Т)"));
    p1.tCaption = rangeT;
    p1.stepCaption = stepT;
    p1.conditionFields = {Input::TStart, Input::TEnd, Input::TStep};
    p1.listHeading = QStringLiteral(" T, K      Xp     Kp");

    ProgramView &p2 = views[1] = conditionsView(QStringLiteral("Скорость реакции W(T) при степени превращения х"));
    p2.catalystFrame = true;
    p2.xCaption = QStringLiteral("  Х");
    p2.tCaption = rangeT;
    p2.stepCaption = stepT;
    // Input::Conversion shares the Хн field, so program 2 shows that field under its "  Х"
    // caption.
    p2.conditionFields = {Input::Conversion, Input::TStart, Input::TEnd, Input::TStep};
    p2.listHeading = QStringLiteral("T, K      W");

    ProgramView &p3 = views[2] = conditionsView(QStringLiteral("Оптимальные температуры Топт(х)"));
    p3.catalystFrame = true;
    p3.xCaption = rangeX;
    p3.stepCaption = QStringLiteral("Шаг по Х");
    p3.conditionFields = {Input::XStart, Input::XEnd, Input::XStep};
    p3.listHeading = QStringLiteral("   X      Topt     W");

    ProgramView &p4 = views[3] = conditionsView(
        QStringLiteral("Время контакта в слое tay(х) (режимы идеального вытеснения и смешения)"));
    // Programs 4 and 5 compute for either flow mode, so both show the flow-mode buttons and the
    // adiabatic rise field.
    p4.adRiseField = p4.catalystFrame = p4.flowFrame = true;
    p4.xCaption = rangeX;
    p4.tCaption = QStringLiteral("Tн");
    p4.conditionFields = {Input::XStart, Input::XEnd, Input::TStart};
    p4.listHeading = bedHeader;

    ProgramView &p5 = views[4] = conditionsView(
        QStringLiteral("Степень превращения в слое Х(tay) (режимы идеального вытеснения и смешения)"));
    p5.adRiseField = p5.catalystFrame = p5.flowFrame = true;
    // One caption stands over both the Хн and the Tay fields, spaced to sit above each.
    p5.xCaption = QStringLiteral(" Хн                     Tay");
    p5.tCaption = QStringLiteral("Tн");
    p5.conditionFields = {Input::XStart, Input::Tau, Input::TStart};
    p5.listHeading = bedHeader;

    ProgramView &p6 = views[5] = reactorView(
        QStringLiteral("Оптимизация многослойного реактора с промежуточными теплообменниками "));
    p6.flowFrame = true;  // Label12, Label13 and the inlet temperature follow the flow mode

    // Bed-table headings stand right-aligned over the values of the lines.
    ProgramView &p7 = views[6] = reactorView(
        QStringLiteral("Оптимизация многослойного реактора с вводом холодного газа после 1-го слоя "));
    p7.bedHeading = QStringLiteral(" Слой        Xiн       Хiк       Tiн       Tiк        Tay       Vгаз");
    // Programs 7 and 8 show the T1н field and the cold gas or air temperature field, under one
    // shared caption.
    p7.inletCaption = QStringLiteral("Т1н       Тхг");
    p7.t1StartField = p7.coldTField = true;

    ProgramView &p8 = views[7] = reactorView(
        QStringLiteral("Оптимизация многослойного реактора с вводом холодного воздуха между слоями катализатора "));
    p8.bedHeading = QStringLiteral(
        " Слой       Xiн       Хiк       Tiн       Tiк        Tay       Vгаз    Tay·V     SO2      O2");
    p8.inletCaption = QStringLiteral("Т1н       Тхв");
    p8.t1StartField = p8.coldTField = true;

    ProgramView &p9 = views[8] = reactorView(QStringLiteral("Оптимизация второй ступени в системе ДК/ДА"));
    // Program 9 sets no inlet caption and no T1н or cold field, so all of them stay hidden.
    p9.bedHeading = QStringLiteral(" Слой       Xiн       Хiк       Tiн       Tiк       Tay");

    return views;
}

}  // namespace

// The table is a function-local static, so the pointers stay valid for the whole run. Any k
// outside 1..9, including 0 before a choice, gives nullptr; callers use this to tell that no
// program is chosen.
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

// Ideal mixing gives one X and T per bed, no inlet caption and a hidden T1н field. Any other mode,
// None included, gives the plug-flow heading with Т1н shown.
FlowModeView program6FlowView(FlowMode flowMode)
{
    if (flowMode == FlowMode::IdealMixing)
        return {QStringLiteral(" Слой         Xi        Ti       Tay"), std::nullopt, false};
    return {QStringLiteral(" Слой        Xiн       Хiк       Tiн       Tiк        Tay"), QStringLiteral("Т1н"), true};
}

}  // namespace so2
