/*
 * Builds the main window of the SO2 programs and sets its starting look. The constructor builds
 * the start screen first, then the title, the input frames, the result lists with their plots, and
 * the command buttons, all placed in twips through place(). Form_Load then chooses what is visible
 * and fills the catalyst list, so it must run after every build step whose widgets it touches. The
 * input fields are kept in m_fields under their field numbers, so field() can reach them later.
 * The result lists are kept in m_resultLists under program number minus one, and plotView() hands
 * out the three plot views.
 */
#include "so2/window.h"

#include "common/form_captions.h"
#include "common/localenumber.h"
#include "common/form_scaling.h"
#include "common/twips.h"
#include "common/figure_view.h"
#include "so2/programs.h"
#include "so2/window_bed_scheme.h"
#include "so2/window_fields.h"
#include "so2/window_heading.h"
#include "so2/window_program_views.h"
#include "so2/window_widgets.h"

#include <QComboBox>
#include <cmath>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QUrl>

namespace so2 {

namespace {

// Window and its parts, in twips.
constexpr double windowWidth = 15360;
// The window measures 15360 by 10440 twips; every position below is in the same unit, relative to
// the widget's parent.
constexpr double windowHeight = 10440;
constexpr double leftColumn = 120;
constexpr double columnWidth = 6600;
// The input column spans 120 to 6720 (leftColumn plus columnWidth), and the results start at 7000;
// the divider in buildTop stands between the two at 6800.
constexpr double resultsLeft = 7000;
// All three plot views share this origin; the axis labels in buildResults are placed from it.
constexpr double plotLeft = 7700;
constexpr double plotTop = 3700;
constexpr double fieldWidth = 950;
constexpr double fieldHeight = 300;
constexpr double captionHeight = 250;

// Every widget is positioned through this helper: the twip rectangle is converted at the layout
// DPI and applied as geometry inside the widget's parent.
void place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(common::twipsRect(left, top, width, height, common::layoutDpi()));
}

// Object names are formed as kind plus number, e.g. numbered("List", 3) gives "List3" and
// numbered("Text", n) names the field with number n.
QString numbered(const char *kind, int n) { return QString::fromLatin1(kind) + QString::number(n); }

// A fixed-width font at the default point size, so the lines that listLines pads with runs of
// blanks line up in columns under their headings.
QFont tableFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(QFont().pointSizeF());
    return font;
}

}  // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    // What can be seen is checked once, on the finished window, not at every control built.
    const common::CoverGuard::Hold building;
    setWindowTitle(QStringLiteral("Vendara - окисление SO2"));
    resize(common::twipsRect(0, 0, windowWidth, windowHeight, common::layoutDpi()).size());
    // The start screen is built first so that it leads the Tab chain; it is
    // raised over the calculation view when shown.
    buildStartScreen();
    // The title, input, result and command builders must all run before Form_Load, which hides,
    // shows and fills widgets that they create.
    buildTop();
    buildInputs();
    buildResults();
    buildCommands();
    Form_Load();
    buildExportActions();
    buildKeys();
    rememberInputs();
    // Created last, once every control of the window exists.
    new common::ScaledForm(this);
}

Form1::~Form1() = default;

// The field number of the input indexes m_fields; an entry is stored only by addField in
// buildInputs.
QLineEdit *Form1::field(Input input) const { return m_fields[std::size_t(fieldNumber(input))]; }

common::FigureView *Form1::plotView(PlotArea area) const
{
    // Each plot area has its own view; nullptr is reached only for a value outside the three
    // areas.
    switch (area) {
    case PlotArea::Picture1: return m_temperatureConversionPlot;
    case PlotArea::Picture2: return m_ratePlot;
    case PlotArea::Picture3: return m_contactTimePlot;
    }
    return nullptr;
}

void Form1::buildTop()
{
    auto label = [this](const char *name, const QString &caption, double l, double t, double w, double h) {
        auto *lbl = new QLabel(caption, this);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setAlignment(Qt::AlignCenter);
        place(lbl, l, t, w, h);
        return lbl;
    };
    // The title spans the whole window width and is drawn at 1.5 times the default font size in
    // bold.
    m_title = label("Label1", QStringLiteral("ПРОЦЕССЫ  И  РЕАКТОРЫ  ОКИСЛЕНИЯ SO2"), 0, 60, windowWidth, 420);
    QFont big = m_title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_title->setFont(big);
    m_programTitle = label("Label2", QStringLiteral("Программа"), leftColumn, 500, windowWidth - 2 * leftColumn, 300);
    QFont bold = m_programTitle->font();
    bold.setBold(true);
    m_programTitle->setFont(bold);
    m_inputsHeading = label("Label10", QStringLiteral("И с х о д н ы е     д в н н ы е"), leftColumn, 860, columnWidth,
                            captionHeight);
    m_resultsHeading = label("Label11", QStringLiteral("Р е з у л ь т а т ы   р а с ч е т а"), resultsLeft, 860, 8200,
                             captionHeight);

    m_divider = new QFrame(this);
    m_divider->setObjectName(QStringLiteral("Line1"));
    m_divider->setFrameShape(QFrame::VLine);
    m_divider->setFrameShadow(QFrame::Sunken);
    // The vertical divider starts at 860, the top of the headings, and runs 8900 twips down beside
    // the input column.
    place(m_divider, 6800, 860, 60, 8900);
}

void Form1::buildInputs()
{
    // Frames all share the left column and its width; only their top and height differ.
    auto frame = [this](const char *name, const QString &caption, double top, double height) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        place(box, leftColumn, top, columnWidth, height);
        return box;
    };
    auto label = [](const char *name, QWidget *parent, const QString &caption, double l, double t, double w) {
        auto *lbl = new QLabel(caption, parent);
        lbl->setObjectName(QString::fromLatin1(name));
        place(lbl, l, t, w, captionHeight);
        return lbl;
    };
    // Each field is stored in m_fields under its field number and named "Text" plus that number;
    // the default width is fieldWidth, and narrower fields pass their own width.
    auto addField = [this](Input input, QWidget *parent, double l, double t, double w = fieldWidth) {
        const int n = fieldNumber(input);
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(numbered("Text", n));
        place(edit, l, t, w, fieldHeight);
        m_fields[std::size_t(n)] = edit;
        return edit;
    };

    // The gas frame ends at 2090 (1140 + 950); the next frames start at 2190.
    m_gasFrame = frame("Frame3", QStringLiteral("Реакционный газ"), 1140, 950);
    m_gasCaption = label("Label3", m_gasFrame, gasCaption(true), 150, 280, 6300);
    addField(Input::So2Fraction, m_gasFrame, 800, 560);
    addField(Input::O2Fraction, m_gasFrame, 1850, 560);
    addField(Input::Pressure, m_gasFrame, 3000, 560);
    addField(Input::AdiabaticRise, m_gasFrame, 4500, 560);

    // The conditions frame and the reactor frame occupy the same rectangle (top 2190, height
    // 2500), and Form_Load hides both.
    m_conditionsFrame = frame("Frame4", QStringLiteral("Условия расчета"), 2190, 2500);
    m_xCaption = label("Label4", m_conditionsFrame, QStringLiteral(" Хн          Xк         Tay"), 150, 320, 3600);
    addField(Input::XStart, m_conditionsFrame, 150, 600);
    addField(Input::XEnd, m_conditionsFrame, 1250, 600);
    addField(Input::Tau, m_conditionsFrame, 2350, 600);
    m_tCaption = label("Label5", m_conditionsFrame, QStringLiteral("Tн      Tк"), 3900, 320, 2600);
    addField(Input::TStart, m_conditionsFrame, 3900, 600);
    addField(Input::TEnd, m_conditionsFrame, 5000, 600);
    m_stepCaption = label("Label6", m_conditionsFrame, QStringLiteral("Шаг по Х        Шаг по Т  "), 150, 1150, 6300);
    addField(Input::XStep, m_conditionsFrame, 150, 1430);
    addField(Input::TStep, m_conditionsFrame, 1250, 1430);

    m_reactorFrame = frame("Frame7", QStringLiteral("Реактор"), 2190, 2500);
    m_bedsCaption = label("Label8", m_reactorFrame, QStringLiteral("Число слоев катализатора"), 150, 340, 2750);
    addField(Input::Beds, m_reactorFrame, 2920, 310, 400);
    m_reactorXCaption = label("Label9", m_reactorFrame, QStringLiteral("Х1н        Хк "), 150, 850, 2500);
    addField(Input::X1Start, m_reactorFrame, 150, 1120);
    addField(Input::XFinal, m_reactorFrame, 1250, 1120);
    m_inletCaption = label("Label13", m_reactorFrame, QStringLiteral("Т1н       Тхг"), 150, 1600, 2500);
    addField(Input::T1Start, m_reactorFrame, 150, 1870);
    addField(Input::ColdT, m_reactorFrame, 1250, 1870);
    // Program 6's scheme shows the beds chosen, as they are typed.
    auto *bedScheme = new BedSchemePicture(assetPath(QStringLiteral("Image2.svg")), m_reactorFrame);
    bedScheme->setObjectName(QStringLiteral("Image2"));
    // The scheme changes only for a whole number from 1 to maxBeds: "3" draws three beds, while
    // "2.5", "0" or text that does not parse leaves the previous picture.
    connect(field(Input::Beds), &QLineEdit::textChanged, bedScheme, [bedScheme](const QString &text) {
        if (const auto beds = common::parseLocaleDouble(text);
            beds && *beds == std::round(*beds) && *beds >= 1 && *beds <= BedSchemePicture::maxBeds)
            bedScheme->setBeds(int(*beds));
    });
    // Slot 0 holds the bed scheme; each further slot i gets the picture named Image(i + 2), e.g.
    // slot 1 is "Image3", and all of them are stacked on the same rectangle.
    m_schemePictures[0] = bedScheme;
    for (std::size_t i = 1; i < m_schemePictures.size(); ++i)
        m_schemePictures[i] = namedPicture(numbered("Image", int(i) + 2), m_reactorFrame);
    for (SvgPicture *scheme : m_schemePictures)
        place(scheme, 3350, 250, 3150, 2170);

    // The flow frame starts at 4790, 100 twips below the end of the 2500-high frames; the catalyst
    // frame at 5540 follows the same way (4790 + 650 + 100).
    m_flowFrame = frame("Frame5", QStringLiteral("Режим потока в слое"), 4790, 650);
    m_plugFlowOption = new QRadioButton(QStringLiteral("ИВ"), m_flowFrame);
    m_plugFlowOption->setObjectName(QStringLiteral("Option10"));
    place(m_plugFlowOption, 600, 300, 1600, 280);
    m_mixingOption = new QRadioButton(QStringLiteral("ИС"), m_flowFrame);
    m_mixingOption->setObjectName(QStringLiteral("Option11"));
    place(m_mixingOption, 3000, 300, 1600, 280);
    connect(m_plugFlowOption, &QRadioButton::clicked, this, &Form1::Option10_Click);
    connect(m_mixingOption, &QRadioButton::clicked, this, &Form1::Option11_Click);

    m_catalystFrame = frame("Frame6", QStringLiteral("Катализатор"), 5540, 2700);
    m_catalystList = new QComboBox(m_catalystFrame);
    m_catalystList->setObjectName(QStringLiteral("Combo1"));
    m_catalystList->setPlaceholderText(QStringLiteral("Катализатор"));
    place(m_catalystList, 150, 330, 2800, 330);
    // The connection is already in place when Form_Load fills the list and resets it to -1, so
    // those programmatic changes also reach Combo1_Click.
    connect(m_catalystList, &QComboBox::currentIndexChanged, this, &Form1::Combo1_Click);
    m_constantsCaption = label("Label7", m_catalystFrame, QStringLiteral("  T*   K*        E1  E2  E3      T12 T23"),
                               150, 800, 6300);
    const QString tips[7] = {QStringLiteral("Т-ра, К"),  QStringLiteral("Константа скорости, 1/с"),
                             QStringLiteral("кДж/моль"), QStringLiteral("кДж/моль"),
                             QStringLiteral("кДж/моль"), QStringLiteral("Т-ра, К"),
                             QStringLiteral("Т-ра, К")};
    // The seven constants sit at a 900-twip pitch with a width of 840: the last one (c = 6) starts
    // at 5550 and ends at 6390, inside the 6600-wide frame. Each tooltip gives the unit of its
    // constant.
    for (int c = 0; c < 7; ++c)
        addField(catalystConstant(c), m_catalystFrame, 150 + c * 900, 1080, 840)->setToolTip(tips[c]);
    m_catalystPicture = namedPicture(QStringLiteral("Image1"), m_catalystFrame);
    place(m_catalystPicture, 150, 1480, 6300, 1120);

    // Each caption of a row stands centred over its own field.
    const std::pair<QLabel *, QList<Input>> rows[] = {
        {m_gasCaption, {Input::So2Fraction, Input::O2Fraction, Input::Pressure, Input::AdiabaticRise}},
        {m_xCaption, {Input::XStart, Input::XEnd, Input::Tau}},
        {m_tCaption, {Input::TStart, Input::TEnd}},
        {m_stepCaption, {Input::XStep, Input::TStep}},
        {m_constantsCaption, {Input::TStar, Input::KStar, Input::E1, Input::E2, Input::E3, Input::T12, Input::T23}},
        {m_reactorXCaption, {Input::X1Start, Input::XFinal}},
        {m_inletCaption, {Input::T1Start, Input::ColdT}},
    };
    for (const auto &[caption, inputs] : rows) {
        QList<QWidget *> row;
        for (Input input : inputs)
            row.append(field(input));
        common::captionFields(caption, row);
    }
}

void Form1::buildResults()
{
    // The headings and all nine lists share one fixed-width font, so heading columns match row
    // columns.
    const QFont mono = tableFont();
    auto header = [&mono](const char *name, QWidget *parent) {
        auto *lbl = new QLabel(parent);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setFont(mono);
        return lbl;
    };
    // Each heading lies in a strip as wide as its lists, which clips it and
    // moves it with the shown list's horizontal scroll: the tables of
    // programs 1 to 5 under Label14, the bed tables under Label12.
    m_listHeading = header("Label14", this);
    m_listHeaderStrip = new ListHeading(m_listHeading, this);
    place(m_listHeaderStrip, resultsLeft, 1140, 5800, captionHeight);
    m_bedHeading = header("Label12", this);
    m_bedHeaderStrip = new ListHeading(m_bedHeading, this);
    place(m_bedHeaderStrip, resultsLeft, 1140, 8200, captionHeight);

    const QString tips[9] = {QStringLiteral("Xp(T)"),    QStringLiteral("W(T)"),   QStringLiteral("Topt"),
                             QStringLiteral("x,T(Tay)"), QStringLiteral("X(tay)"), QStringLiteral("P-p TO"),
                             QStringLiteral("P-p ХГ"),   QStringLiteral("P-p XB"), QStringLiteral("II-ДК.ДА")};
    // Lists 1 to 5 are 5800 twips wide and follow the Label14 strip; the bed tables 6 to 9 are
    // 8200 wide and follow the Label12 strip. All nine lie at the same place and start hidden.
    // Both the list and its tooltip are taken at index k - 1.
    for (int k = 1; k <= 9; ++k) {
        const bool bedTable = k >= 6;
        auto *list = new QListWidget(this);
        list->setObjectName(numbered("List", k));
        list->setToolTip(tips[k - 1]);
        list->setFont(mono);
        place(list, resultsLeft, 1420, bedTable ? 8200 : 5800, 2100);
        list->hide();
        m_resultLists[std::size_t(k - 1)] = list;
        (bedTable ? m_bedHeaderStrip : m_listHeaderStrip)->follow(list);
    }

    // The three views are stacked at one place with the plot area's size and start hidden.
    auto plot = [this](const char *name, const QString &tip) {
        auto *view = new common::FigureView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setToolTip(tip);
        place(view, plotLeft, plotTop, plot::areaWidth, plot::areaHeight);
        view->hide();
        return view;
    };
    m_temperatureConversionPlot = plot("Picture1", QStringLiteral("T-X"));
    m_ratePlot = plot("Picture2", QStringLiteral("W-T"));
    m_contactTimePlot = plot("Picture3", QStringLiteral("x,T-tay"));

    // Axis labels around the plot area (all three areas lie at the same place).
    // The figures draw their own axes with their numbers where the values
    // are: these keep their texts but are not drawn beside them.
    auto axis = [this](const char *name, const QString &caption, double l, double t, double w, Qt::Alignment align) {
        auto *lbl = new QLabel(caption, this);
        lbl->setObjectName(QString::fromLatin1(name));
        lbl->setAlignment(align | Qt::AlignVCenter);
        common::paintedElsewhere(lbl);
        place(lbl, l, t, w, captionHeight);
        return lbl;
    };
    // The T labels stand 20 twips below the bottom edge of the plot area.
    const double below = plotTop + plot::areaHeight + 20;
    // The X labels are right-aligned in a 650-wide column, from 7000 to 7650, which ends just left
    // of the plot at 7700.
    m_yAxisTop = axis("Label16", QStringLiteral(" X 1"), resultsLeft, plotTop - 30, 650, Qt::AlignRight);
    m_yAxisBottom = axis("Label17", QStringLiteral("0"), resultsLeft, plotTop + plot::areaHeight - 220, 650,
                         Qt::AlignRight);
    // Each label is centred on its mark by starting half its width before it: a mark 500 twips
    // into the plot with a width of 1000 starts at plotLeft + 0, and the mark at 3000 starts at
    // plotLeft + 2500.
    m_xAxisLeft = axis("Label15", QStringLiteral(" 700"), plotLeft + 500 - 500, below, 1000, Qt::AlignHCenter);
    m_xAxisMiddle = axis("Label18", QStringLiteral("800"), plotLeft + 3000 - 500, below, 1000, Qt::AlignHCenter);
    // This label is left-aligned and starts 350 twips before the mark at 5500, so its wider text
    // extends to the right.
    m_xAxisRight = axis("Label19", QStringLiteral("900 T,K"), plotLeft + 5500 - 350, below, 1500, Qt::AlignLeft);
    // The second temperature scale stands 60 twips to the right of the plot area; Form_Load hides
    // both of its labels.
    m_tAxisTop = axis("Label20", QStringLiteral("T  870"), plotLeft + plot::areaWidth + 60, plotTop - 30, 1000,
                      Qt::AlignLeft);
    m_tAxisBottom = axis("Label21", QStringLiteral("670"), plotLeft + plot::areaWidth + 60,
                         plotTop + plot::areaHeight - 220, 1000, Qt::AlignLeft);
}

void Form1::buildCommands()
{
    // All commands share one row at top 9880, 450 twips high.
    auto command = [this](const char *name, const QString &caption, double left, double width) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        place(button, left, 9880, width, 450);
        return button;
    };
    // With a 1500 width and 120-twip gaps, the buttons start at 120, 1740 and 3360; the exit
    // button ends at 15240, 120 twips from the right edge of the window.
    m_runCommand = command("Command4", QStringLiteral("ПУСК !"), leftColumn, 1500);
    m_plotCommand = command("Command5", QStringLiteral("График"), 1740, 1500);
    m_backCommand = command("Command2", QStringLiteral("В начало"), 3360, 1500);
    m_exitCommand = command("Command1", QStringLiteral("ВЫХОД"), 13440, 1800);
    connect(m_runCommand, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(m_plotCommand, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(m_backCommand, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(m_exitCommand, &QPushButton::clicked, this, &Form1::Command1_Click);
    QFont bold = m_runCommand->font();
    bold.setBold(true);
    m_runCommand->setFont(bold);

    m_helpCaption = new QLabel(QStringLiteral("SOS!!!"), this);
    m_helpCaption->setObjectName(QStringLiteral("Label22"));
    m_helpCaption->setToolTip(QStringLiteral("Помощь. Двойной клик на иконке"));
    m_helpCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(m_helpCaption, 11000, 9980, 1000, captionHeight);
    m_rulesIcon = new DocumentIcon(QStringLiteral("OLE2"), assetPath(QStringLiteral("OLE2.html")),
                                   QStringLiteral("Общие правила работы с программами"), this);
    // The icon repeats the caption's tooltip, so both say how to open help.
    m_rulesIcon->setToolTip(m_helpCaption->toolTip());
    place(m_rulesIcon, 12100, 9840, 560, 560);
}

void Form1::buildStartScreen()
{
    // The start screen spans the full width below the title, over the same area as the divider.
    // Its filled background hides the calculation controls beneath it when it is raised.
    m_startScreen = new QGroupBox(QStringLiteral("             ПРОГРАММЫ"), this);
    m_startScreen->setObjectName(QStringLiteral("Frame1"));
    m_startScreen->setAutoFillBackground(true);
    place(m_startScreen, leftColumn, 860, windowWidth - 2 * leftColumn, 8900);

    const QString names[9] = {QStringLiteral("Равновесие"),
                              QStringLiteral("Скорость реакции"),
                              QStringLiteral("Оптимальные температуры"),
                              QStringLiteral("Время контакта"),
                              QStringLiteral("Степень превращения"),
                              QStringLiteral("Реактор с промежуточными теплообменниками"),
                              QStringLiteral("Реактор с вводом холодного газа после 1-го слоя"),
                              QStringLiteral("Реактор с промежуточным вводом  холодного воздуха"),
                              QStringLiteral("Вторая стадия реактора в схеме ДК/ДА")};
    // The options are spaced 600 twips apart, the ninth at 5100, which leaves room for the begin
    // button at 6100. Each option passes its own program number k to Option_Click.
    for (int k = 1; k <= 9; ++k) {
        auto *option = new QRadioButton(names[k - 1], m_startScreen);
        option->setObjectName(numbered("Option", k));
        place(option, 300, 300 + (k - 1) * 600, 6000, 420);
        connect(option, &QRadioButton::clicked, this, [this, k] { Option_Click(k); });
        m_programOptions[std::size_t(k - 1)] = option;
    }

    m_beginCommand = new QPushButton(QStringLiteral("Начнем, пожалуй...."), m_startScreen);
    m_beginCommand->setObjectName(QStringLiteral("Command3"));
    m_beginCommand->setToolTip(QStringLiteral("Откроется после выбора программы"));
    place(m_beginCommand, 300, 6100, 3200, 500);
    connect(m_beginCommand, &QPushButton::clicked, this, &Form1::Command3_Click);

    m_descriptionViewport = new QFrame(m_startScreen);
    m_descriptionViewport->setObjectName(QStringLiteral("Frame2"));
    m_descriptionViewport->setFrameShape(QFrame::NoFrame);
    place(m_descriptionViewport, 6600, 300, 8300, 8450);
    m_programsDescription = new QTextBrowser(m_descriptionViewport);
    m_programsDescription->setObjectName(QStringLiteral("OLE1"));
    // The browser fills the viewport rectangle as it is when built.
    m_programsDescription->setGeometry(m_descriptionViewport->rect());
    // The introduction is longer than its view: with the bar there from the
    // start it is laid out once, not again when the bar appears.
    m_programsDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The document is loaded only when its asset exists; otherwise the view stays empty.
    const QString document = assetPath(QStringLiteral("OLE1.html"));
    if (QFile::exists(document))
        m_programsDescription->setSource(QUrl(QStringLiteral("qrc") + document));
}

void Form1::Form_Load()
{
    // The start screen is shown and raised over the calculation view, and only the back button is
    // hidden among the navigation controls.
    m_startScreen->show();
    m_startScreen->raise();
    m_backCommand->hide();
    // Nothing to run or plot before a program is chosen.
    m_runCommand->hide();
    m_plotCommand->hide();
    // Begin stays disabled until a program is chosen, as its tooltip says.
    m_beginCommand->setEnabled(false);
    // Catalysts 1 to catalystCount fill the list in order; an index of -1 then leaves none
    // selected and shows the placeholder.
    for (int c = 1; c <= catalystCount; ++c)
        m_catalystList->addItem(catalystName(c));
    m_catalystList->setCurrentIndex(-1);
    // The gas constant is set back to the same value that RateModel starts with.
    m_state.kinetics.gasConst = 0.00819f;
    // Clearing these flags makes each program load its defaults again on its first choice.
    m_state.defaultsLoaded.fill(false);
    // The second temperature scale, the conditions, flow, catalyst and reactor frames, and the bed
    // heading strip all start hidden.
    m_tAxisTop->hide();
    m_tAxisBottom->hide();
    m_conditionsFrame->hide();
    m_flowFrame->hide();
    m_catalystFrame->hide();
    m_reactorFrame->hide();
    m_bedHeaderStrip->hide();
}

}  // namespace so2
