// The controls of the reactor window's input page and their places, in twips
// from the top left corner of their container. Window of 14880 x 9930 twips:
// title strip, then the input page in three columns (variant, pictures,
// parameters), a strip for help and exit at the bottom; the results page
// (window_layout_results.cpp) covers the middle band.

#include "reactor/window.h"
#include "reactor/window_layout.h"

#include "common/form_captions.h"
#include "common/picture_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace reactor {

namespace {

// The picture of an image control is the resource named after it; a missing
// one leaves the control empty.
QWidget *picture(QWidget *parent, const char *name, Twips at)
{
    // The resource path is built from the control's name; for example, "Image3" loads
    // ":/reactor/Image3.svg".
    return place<common::SvgPicture>(parent, name, at, QStringLiteral(":/reactor/%1.svg").arg(QLatin1String(name)));
}

// Shared by the three picture headings and the reversible-reaction heading, which are all centred
// bold labels.
void centredHeading(QLabel *label, const QFont &font)
{
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
}

}  // namespace

// The order of the steps matters. Every control of the input page and the two command buttons
// exist before the results page, so raising that page afterwards lays it over them.
// captionTheFields comes last because it reads the field and caption pointers that the build steps
// store.
void Form2::buildControls()
{
    setWindowTitle(QStringLiteral("Реакторы"));
    // Twips are converted to pixels at the layout resolution; at 96 dpi, 14880 x 9930 twips would
    // be 992 x 662 pixels.
    resize(common::twipsRect(0, 0, 14880, 9930, common::layoutDpi()).size());

    buildVariantChoice();
    buildVariantPictures();
    buildProcessConditions();
    buildKineticParameters();
    // Both command buttons are children of the window itself, not of a frame. They sit at 6950,
    // below Frame7, which ends at 3600 + 2880 = 6480.
    m_calculateButton = place<QPushButton>(this, "Command3", {9000, 6950, 3000, 620}, QStringLiteral("РАСЧЕТ"));
    m_resultsButton = place<QPushButton>(this, "Command5", {12200, 6950, 1300, 620}, QStringLiteral(">>>"));
    buildResultsPage();
    buildHelpAndExit();

    // The covering panel lies over the reversible-reaction parameters.
    m_reversibleCover->raise();
    // Among the window's own children the results page goes on top, so where it covers the middle
    // band it hides the input page.
    m_results.page->raise();

    QFont buttonFont = bold(font());
    // The button font is the window font, bold, at 1.2 times its size; a 9 pt window font gives
    // 10.8 pt.
    buttonFont.setPointSizeF(font().pointSizeF() * 1.2);
    m_calculateButton->setFont(buttonFont);
    m_resultsButton->setToolTip(QStringLiteral("Результаты  расчета"));
    m_results.backButton->setToolTip(QStringLiteral("Исходные данные"));
    // This styles the results page only after buildResultsPage has filled m_results.
    styleResultsPage();
    // Needs the captions and fields set by buildProcessConditions and buildKineticParameters;
    // called earlier it would receive null pointers.
    captionTheFields();
}

// I. The process and the reactor: the variant, under the title.
void Form2::buildVariantChoice()
{
    // The title in red.
    auto *title = place<QLabel>(this, "Label1", {2800, 100, 9300, 560}, QStringLiteral("Р  Е  А  К  Т  О  Р"));
    QFont titleFont = bold(font());
    // The title is 1.7 times the window font; 9 pt becomes 15.3 pt.
    titleFont.setPointSizeF(font().pointSizeF() * 1.7);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    colourText(title, Qt::red);

    auto *heading = place<QLabel>(this, "Label5", {240, 780, 8600, 300}, QStringLiteral("I. Процесс и реактор"));
    heading->setFont(bold(font()));

    // The buttons are stored in m_options so that the click handlers and the variant logic can
    // read them after building.
    VariantOptions &o = m_options;
    // The four frames stack down the left column with 100-twip gaps: 1140–2100, 2200–3460,
    // 3560–4520 and 4620–5880. Each QRadioButton is auto-exclusive only among buttons with the
    // same parent, so each frame holds its own independent choice.
    auto *flow = frame(this, "Frame1", {240, 1140, 2900, 960}, QStringLiteral("1. Движения потока"));
    // The option positions are relative to the frame, 300 twips apart: 310, 610 and 910.
    o.plugFlow = place<QRadioButton>(flow, "Option1", {180, 310, 2700, 285}, QStringLiteral("Идеальное вытеснение"));
    o.idealMixing = place<QRadioButton>(flow, "Option2", {180, 610, 2700, 285}, QStringLiteral("Идеальное смешение"));

    auto *thermal = frame(this, "Frame2", {240, 2200, 2900, 1260}, QStringLiteral("2. Тепловой режим"));
    o.isothermal = place<QRadioButton>(thermal, "Option3", {180, 310, 2700, 285}, QStringLiteral("Изотермический"));
    o.polytropic = place<QRadioButton>(thermal, "Option4", {180, 610, 2700, 285}, QStringLiteral("Политропический"));
    o.adiabatic = place<QRadioButton>(thermal, "Option10", {180, 910, 2700, 285}, QStringLiteral("Адиабатический"));

    auto *mode = frame(this, "Frame3", {240, 3560, 2900, 960}, QStringLiteral("3. Расчет"));
    o.conversionAgainstTime = place<QRadioButton>(mode, "Option5", {180, 310, 2700, 285}, QStringLiteral("X(Tay)"));
    o.timeForConversion = place<QRadioButton>(mode, "Option6", {180, 610, 2700, 285}, QStringLiteral("Tay(X)"));

    auto *reaction = frame(this, "Frame4", {240, 4620, 2900, 1260}, QStringLiteral("4. Реакция"));
    o.simpleIrreversible = place<QRadioButton>(reaction, "Option7", {180, 310, 2700, 285},
                                               QStringLiteral("Простая необратимая"));
    o.simpleReversible = place<QRadioButton>(reaction, "Option8", {180, 610, 2700, 285},
                                             QStringLiteral("Простая обратимая"));
    o.complexReaction = place<QRadioButton>(reaction, "Option9", {180, 910, 2700, 285}, QStringLiteral("Сложная"));
}

// The pictures of the variant, each kind under its heading: one of each is
// shown at a time. They are made in the order of their numbers.
void Form2::buildVariantPictures()
{
    // clang-format off
    const struct {
        // One row per regime, in the same order as VariantPictures::regimes, which the
        // static_assert below holds to the same length.
        FlowRegime flow;
        ThermalRegime thermal;
        const char *scheme, *simpleModel, *complexModel;
    } regimes[] = {
        {FlowRegime::DIS, ThermalRegime::IT, "Image3", "Image4", "Image14"},
        {FlowRegime::DIS, ThermalRegime::AD, "Image7", "Image12", "Image15"},
        {FlowRegime::DIS, ThermalRegime::PT, "Image8", "Image13", "Image16"},
        {FlowRegime::MIX, ThermalRegime::IT, "Image9", "Image17", "Image20"},
        {FlowRegime::MIX, ThermalRegime::AD, "Image10", "Image18", "Image21"},
        {FlowRegime::MIX, ThermalRegime::PT, "Image11", "Image19", "Image22"},
    };
    // clang-format on
    static_assert(std::size(regimes) == std::tuple_size_v<decltype(VariantPictures::regimes)>);
    // Writes straight into m_pictures.regimes, so index r pairs the table row with the stored
    // regime.
    auto &shown = m_pictures.regimes;

    centredHeading(place<QLabel>(this, "Label2", {3350, 1140, 5500, 270}, QStringLiteral("Схема реактора")),
                   bold(font()));
    // All six schemes share one rectangle and are stacked there. For example, r = 4 records MIX/AD
    // with scheme Image10.
    for (std::size_t r = 0; r < shown.size(); ++r) {
        shown[r].flow = regimes[r].flow;
        shown[r].thermal = regimes[r].thermal;
        // Each picture is a child of the window, not of a frame, so its place is in window twips.
        shown[r].scheme = picture(this, regimes[r].scheme, {3350, 1420, 5500, 2200});
    }

    centredHeading(place<QLabel>(this, "Label3", {3350, 3690, 5500, 270}, QStringLiteral("Математическая модель")),
                   bold(font()));
    const Twips model{3350, 3970, 5500, 2600};
    // Block 0 covers rows 0–2 and block 3 covers rows 3–5. Within a block the simple models come
    // before the complex ones, so the creation order is Image4, 12, 13, then 14, 15, 16, then
    // 17–19 and 20–22. That creation order also sets their stacking among siblings.
    for (std::size_t block = 0; block < shown.size(); block += 3) {  // plug flow, then ideal mixing
        for (std::size_t r = block; r < block + 3; ++r)
            shown[r].simpleModel = picture(this, regimes[r].simpleModel, model);
        for (std::size_t r = block; r < block + 3; ++r)
            shown[r].complexModel = picture(this, regimes[r].complexModel, model);
    }

    centredHeading(place<QLabel>(this, "Label4", {3350, 6640, 5500, 270}, QStringLiteral("Кинетическое уравнение")),
                   bold(font()));
    const Twips kinetics{3350, 6920, 5500, 2080};
    // Index 0, 1 and 2 follow ReactionKind, as the header states; all three share the kinetics
    // rectangle.
    m_pictures.kinetics = {picture(this, "Image1", kinetics), picture(this, "Image5", kinetics),
                           picture(this, "Image6", kinetics)};
}

// II. The parameters of the process: the conditions and the heat parameters.
void Form2::buildProcessConditions()
{
    // The right column starts at x 9000 and is 5450 twips wide for both the headings and the
    // frames below.
    place<QLabel>(this, "Label17", {9000, 780, 5450, 300}, QStringLiteral("II. Параметры процесса"))
        ->setFont(bold(font()));
    common::fitHeading(
        place<QLabel>(this, "Label18", {9000, 1080, 5450, 270}, QStringLiteral("T[K};     E, Qp [кДж/моль]")));

    // The fields and captions go into the window's structs; InputFields::holding and the variant
    // logic find them there later.
    InputFields &f = m_fields;
    FieldCaptions &c = m_captions;
    // Frame5 spans 1400–2420, Frame6 2500–3520 and Frame7 3600–6480 down the right column.
    auto *conditions = frame(this, "Frame5", {9000, 1400, 5450, 1020}, QStringLiteral("5. Условия процесса"));
    // Label6 spans the three 700-wide fields at 150, 900 and 1650. captionTheFields later centres
    // its parts over them.
    c.initialState = place<QLabel>(conditions, "Label6", {150, 300, 2500, 255}, QStringLiteral("Тн    Хн    Yн"));
    f.inletTemp = place<QLineEdit>(conditions, "Text1", {150, 560, 700, 330});
    f.inletConv = place<QLineEdit>(conditions, "Text2", {900, 560, 700, 330});
    f.inletYield = place<QLineEdit>(conditions, "Text3", {1650, 560, 700, 330});
    // Label7 spans the two 900-wide fields at 2950 and 4150, τк first and Xк second.
    c.endPoint = place<QLabel>(conditions, "Label7", {2950, 300, 2500, 255}, QStringLiteral("   tк              Xк"));
    f.finalTime = place<QLineEdit>(conditions, "Text4", {2950, 560, 900, 330});
    f.finalConv = place<QLineEdit>(conditions, "Text5", {4150, 560, 900, 330});

    // Frame6 is kept as a member so that the whole heat block can be changed as one widget.
    m_heatParameters = frame(this, "Frame6", {9000, 2500, 5450, 1020}, QStringLiteral("6. Параметры тепловые"));
    QWidget *heat = m_heatParameters;
    c.adiabaticRise = place<QLabel>(heat, "Label8", {150, 300, 2600, 255}, QStringLiteral("Тад1    Тад2"));
    f.adiabaticRise = {place<QLineEdit>(heat, "Text6", {150, 560, 700, 330}),
                       place<QLineEdit>(heat, "Text7", {900, 560, 700, 330})};
    c.heatExchange = place<QLabel>(heat, "Label9", {2950, 300, 2500, 255}, QStringLiteral("  В Tx"));
    f.heatExchange = place<QLineEdit>(heat, "Text8", {2950, 560, 700, 330});
    // Tx sits beside B in the same row, and both are captioned by Label9.
    f.coolantTemp = place<QLineEdit>(heat, "Text29", {3700, 560, 700, 330});
}

// The parameters of the kinetic model; those of the reversible reaction from
// 1800 twips down, under the panel that covers them for the other reactions.
void Form2::buildKineticParameters()
{
    InputFields &f = m_fields;
    FieldCaptions &c = m_captions;
    // The frame's first field row is at y 560 and its second at y 1180. The reversible block
    // starts below 1800.
    auto *kinetic = frame(this, "Frame7", {9000, 3600, 5450, 2880}, QStringLiteral("7. Параметры кинетической модели"));
    c.rateConstants = place<QLabel>(kinetic, "Label10", {150, 300, 3000, 255}, QStringLiteral("T*     K1  K2  K3"));
    f.refTemp = place<QLineEdit>(kinetic, "Text9", {150, 560, 650, 330});
    // The K1..K3 fields step by 700 twips, right after T* at 150.
    f.rateConstants = {place<QLineEdit>(kinetic, "Text10", {850, 560, 650, 330}),
                       place<QLineEdit>(kinetic, "Text11", {1550, 560, 650, 330}),
                       place<QLineEdit>(kinetic, "Text12", {2250, 560, 650, 330})};
    c.orders = place<QLabel>(kinetic, "Label12", {3450, 300, 1900, 255}, QStringLiteral("n1 n2 n3"));
    // The orders sit at the frame's right, on a tighter 600-twip step with 560-wide fields.
    f.orders = {place<QLineEdit>(kinetic, "Text18", {3450, 560, 560, 330}),
                place<QLineEdit>(kinetic, "Text19", {4050, 560, 560, 330}),
                place<QLineEdit>(kinetic, "Text20", {4650, 560, 560, 330})};
    c.activationEnergies = place<QLabel>(kinetic, "Label11", {850, 940, 2100, 255}, QStringLiteral("E1  E2  E3"));
    f.activationEnergies = {place<QLineEdit>(kinetic, "Text13", {850, 1180, 650, 330}),
                            place<QLineEdit>(kinetic, "Text14", {1550, 1180, 650, 330}),
                            place<QLineEdit>(kinetic, "Text15", {2250, 1180, 650, 330})};
    c.rateFactors = place<QLabel>(kinetic, "Label23", {3450, 940, 1900, 255}, QStringLiteral("a b"));
    f.coefA = place<QLineEdit>(kinetic, "Text16", {3450, 1180, 560, 330});
    f.coefB = place<QLineEdit>(kinetic, "Text17", {4050, 1180, 560, 330});

    // At 1545–1800 this heading ends just where the cover begins, so it stays visible for every
    // reaction.
    auto *reversible = place<QLabel>(kinetic, "Label19", {150, 1545, 5150, 255},
                                     QStringLiteral("Для обратимой реакции"));
    centredHeading(reversible, bold(font()));
    c.stoichiometryHeading = place<QLabel>(kinetic, "Label22", {1550, 1840, 1700, 255}, QStringLiteral("Стех. коэфф."));
    c.fractionsHeading = place<QLabel>(kinetic, "Label16", {3250, 1840, 2150, 255},
                                       QStringLiteral("Нач. конц. Co      [доли]"));
    c.equilibriumConst = place<QLabel>(kinetic, "Label13", {150, 2090, 650, 255}, QStringLiteral("Kp"));
    c.heatOfReaction = place<QLabel>(kinetic, "Label14", {850, 2090, 650, 255}, QStringLiteral("Qp"));
    c.nu = place<QLabel>(kinetic, "Label20", {1550, 2090, 250, 255}, QStringLiteral("ν"));
    c.stoichiometry = place<QLabel>(kinetic, "Label21", {1800, 2090, 1400, 255}, QStringLiteral("B  R  S"));
    c.initialFractions = place<QLabel>(kinetic, "Label15", {3700, 2090, 1500, 255}, QStringLiteral("A   B "));
    f.equilibriumConst = place<QLineEdit>(kinetic, "Text21", {150, 2350, 650, 330});
    f.heatOfReaction = place<QLineEdit>(kinetic, "Text22", {850, 2350, 650, 330});
    f.stoichiometry = {place<QLineEdit>(kinetic, "Text23", {1550, 2350, 520, 330}),
                       place<QLineEdit>(kinetic, "Text24", {2110, 2350, 520, 330}),
                       place<QLineEdit>(kinetic, "Text25", {2670, 2350, 520, 330})};
    f.initialFractions = {place<QLineEdit>(kinetic, "Text26", {3700, 2350, 650, 330}),
                          place<QLineEdit>(kinetic, "Text27", {4400, 2350, 650, 330})};
    // The cover reaches from 1800 to the frame's bottom at 2880, spanning Label22, Label16,
    // Label13–15 and Text21–27. Its 5895 width runs past the frame's 5450, so no edge is left
    // uncovered. Made last, it already stacks above those siblings.
    m_reversibleCover = place<QWidget>(kinetic, "Frame8", {0, 1800, 5895, 1080});
}

// Each caption of a row stands centred over its own field.
void Form2::captionTheFields()
{
    const InputFields &f = m_fields;
    const FieldCaptions &c = m_captions;
    // One row for each caption label: the fields it spans left to right, and an optional symbol.
    const struct {
        QLabel *label;
        QList<QWidget *> fields;
        QString symbol;
    } rows[] = {
        {c.initialState, {f.inletTemp, f.inletConv, f.inletYield}, {}},
        {c.endPoint, {f.finalTime, f.finalConv}, {}},
        {c.adiabaticRise, {f.adiabaticRise[0], f.adiabaticRise[1]}, {}},
        {c.heatExchange, {f.heatExchange, f.coolantTemp}, {}},
        {c.rateConstants, {f.refTemp, f.rateConstants[0], f.rateConstants[1], f.rateConstants[2]}, {}},
        {c.activationEnergies, {f.activationEnergies[0], f.activationEnergies[1], f.activationEnergies[2]}, {}},
        {c.orders, {f.orders[0], f.orders[1], f.orders[2]}, {}},
        {c.rateFactors, {f.coefA, f.coefB}, {}},
        {c.equilibriumConst, {f.equilibriumConst}, {}},
        {c.heatOfReaction, {f.heatOfReaction}, {}},
        {c.stoichiometry, {f.stoichiometry[0], f.stoichiometry[1], f.stoichiometry[2]}, QStringLiteral("ν")},
        {c.initialFractions, {f.initialFractions[0], f.initialFractions[1]}, {}},
    };
    // Each label is passed with its own fields. The order of the rows does not matter, since no
    // row depends on another.
    for (const auto &row : rows)
        common::captionFields(row.label, row.fields, row.symbol);
    // Label20 is not in any row. It is handed to paintedElsewhere instead, alongside the ν given
    // to the stoichiometry row.
    common::paintedElsewhere(c.nu);
    // These two headings caption groups rather than single fields, so they are fitted and not
    // split per field.
    for (QLabel *heading : {c.fractionsHeading, c.stoichiometryHeading})
        common::fitHeading(heading);
}

}  // namespace reactor
