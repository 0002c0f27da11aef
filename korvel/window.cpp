/*
 * Builds the trainer's main window and wires it to the run logic. Every control is placed in twips
 * through place, scaled by the layout DPI. The controls are grouped into panels that overlap one
 * another and all start hidden. The constructor runs the build steps first, then connectControls,
 * which captures the widget pointers, then the keys and the tab order, and last startUp, which
 * resets the state and loads the register. Every button click passes through one filter that
 * ignores the buttons under the scheme while a run is active. The random draw and the time of day
 * reach the run code only through the two stored functions set here.
 */
#include "korvel/window.h"

#include "common/form_scaling.h"
#include "common/twips.h"
#include "korvel/run.h"
#include "korvel/window_picture.h"
#include "korvel/window_tables.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTimer>
#include <algorithm>
#include <random>

namespace korvel {

namespace {

// Window size and the places that change during a run, in twips.
constexpr int windowWidth = 12600;
// The size is converted with the same twipsRect and dpi_ as every control, so window and contents
// scale together.
constexpr int windowHeight = 8520;

// The font is taken by value, so the caller's font is untouched and a sized copy comes back.
QFont sized(QFont font, double points, bool bold = false)
{
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The system fixed-pitch font keeps columns aligned in the caption, row and register texts that
// use it.
QFont fixedPitch(double points, bool bold = false)
{
    return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), points, bold);
}

// Only WindowText is changed and the palette is returned, not applied, so the caller sets it on
// the label itself.
QPalette textColoured(const QWidget *widget, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// Both the label roles (WindowText, Window) and the edit and list roles (Text, Base) are set, so
// one call colours a QLabel, a QLineEdit or a list; autoFillBackground makes the background
// actually painted.
void setColours(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text})
        palette.setColor(role, text);
    for (auto role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// Every control is made here: the parent owns it, the object name is set for lookup, and the
// geometry converts left, top, width and height from twips with dpi_, which the constructor's
// initializer list sets before any build step runs.
template <class W>
W *Form1::place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(common::twipsRect(left, top, width, height, dpi_));
    return widget;
}

Form1::Form1(const QString &resultsFolder, QWidget *parent)
    : QWidget(parent), resultsFolder_(resultsFolder), dpi_(common::layoutDpi())
{
    // What can be seen is checked once, on the finished window, not at every control built.
    const common::CoverGuard::Hold building;
    // Each start of the program draws its own sequence of variants.
    auto generator = std::make_shared<std::mt19937>(std::uint32_t(QDateTime::currentMSecsSinceEpoch() & 0xffffffffu));
    // The generator is shared with the lambda, so successive draws continue one sequence; the seed
    // is the low 32 bits of the epoch milliseconds, and each draw lies in [0, 1) as Disturb
    // expects of u.
    randomDraw = [generator] { return std::uniform_real_distribution<double>(0.0, 1.0)(*generator); };
    // Milliseconds since midnight over 86400000 give a fraction of a day: 12:00:00 gives 43200000
    // / 86400000 = 0.5.
    timeOfDay = [] { return QTime::currentTime().msecsSinceStartOfDay() / 86400000.0; };

    setObjectName(QStringLiteral("Form1"));
    resize(common::twipsRect(0, 0, windowWidth, windowHeight, dpi_).size());

    buildStartView();
    buildSchemeAndStatus();
    buildControlPanel();
    buildOutcomeWidgets();
    buildRegisterPanel();
    buildHelpPanels();
    buildExportActions();
    // The title is copied from Label1, so buildStartView must have run before this line.
    setWindowTitle(Label1->text());
    // Panels cover the start view: nothing under them may show through.
    for (QWidget *panel : std::initializer_list<QWidget *>{Frame1, Frame2, Frame4, Frame5, Frame6, Frame7, Frame8,
                                                           Frame9, Frame10, Frame11})
        panel->setAutoFillBackground(true);
    // Must follow every build step: the connections capture the widget pointers, which are
    // assigned only there.
    connectControls();
    buildKeys();
    // "ВЫХОД" ends the Tab chain, so that the keyboard meets it last.
    setTabOrder(previousInFocusChain(), Command1);
    // Runs after wiring, so the window comes up with every panel hidden and the timers stopped.
    startUp();
    new common::ScaledForm(this);
}

Form1::~Form1() = default;

void Form1::buildStartView()
{
    Label1 = place<QLabel>(this, "Label1", 200, 120, 10600, 560);
    Label1->setText(QStringLiteral("Тренажер оператора производства азотной кислоты УКЛ-0,73"));
    Label1->setFont(sized(font(), 14, true));
    Label1->setAlignment(Qt::AlignCenter);

    Command1 = place<QPushButton>(this, "Command1", 10950, 150, 1450, 450);
    Command1->setText(QStringLiteral("ВЫХОД"));

    // Four mode buttons share one left edge and are stacked 600 twips apart; each entry holds the
    // address of its member pointer so the loop can assign it.
    const struct {
        QPushButton **button;
        const char *name;
        const char16_t *caption;
        int top;
    } modeButtons[] = {{&Command2, "Command2", u"Что это ?", 1080},
                       {&Command3, "Command3", u"Тренировка", 1680},
                       {&Command4, "Command4", u"Контроль", 2280},
                       {&Command5, "Command5", u"Тренер", 2880}};
    for (const auto &b : modeButtons) {
        *b.button = place<QPushButton>(this, b.name, 480, b.top, 2520, 450);
        (*b.button)->setText(QString::fromUtf16(b.caption));
    }

    // Every prompt label shares left 3600 and a 1750 by 330 size; only the top differs.
    const auto label = [this](const char *name, const char16_t *text, int top) {
        auto *l = place<QLabel>(this, name, 3600, top, 1750, 330);
        l->setText(QString::fromUtf16(text));
        return l;
    };
    Label2 = label("Label2", u"Введите пароль", 2900);
    Text1 = place<QLineEdit>(this, "Text1", 5400, 2880, 2100, 360);
    Label3 = label("Label3", u"Введите:", 2260);
    // Bold at the window font's own size, so only the weight changes.
    Label3->setFont(sized(font(), font().pointSizeF(), true));
    Label4 = label("Label4", u"Фамилия И.О.", 2700);
    Text2 = place<QLineEdit>(this, "Text2", 5400, 2680, 2100, 360);
    Label5 = label("Label5", u"Группа", 3160);
    Text3 = place<QLineEdit>(this, "Text3", 5400, 3140, 2100, 360);

    Command8 = place<QPushButton>(this, "Command8", 480, 3600, 2520, 520);
    Command8->setText(QStringLiteral("Пуск !"));
    Command8->setFont(sized(font(), 11, true));
    Command7 = place<QPushButton>(this, "Command7", 120, 5640, 2400, 420);
    Command7->setText(QStringLiteral("Описание"));

    Text11 = place<QLineEdit>(this, "Text11", 8160, 1400, 1100, 360);
    Text13 = place<QLineEdit>(this, "Text13", 9360, 1400, 1200, 360);
    for (QLineEdit *box : {Text11, Text13}) {
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
    }
    Command9 = place<QPushButton>(this, "Command9", 10700, 1380, 1500, 420);
    Command9->setText(QStringLiteral("Останов"));
    Command11 = place<QPushButton>(this, "Command11", 7680, 1960, 4800, 440);
    Command11->setText(QStringLiteral("Показать результаты регулирования"));

    // A wide read-only white-on-black band in 16-point bold.
    Text15 = place<QLineEdit>(this, "Text15", 120, 6900, 12360, 900);
    Text15->setReadOnly(true);
    Text15->setAlignment(Qt::AlignCenter);
    Text15->setFont(sized(font(), 16, true));
    setColours(Text15, Qt::white, Qt::black);

    // Both timers are made stopped, with the intervals from run.h; startUp stops them again.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(timer1IntervalMs);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(timer2IntervalMs);
}

void Form1::buildSchemeAndStatus()
{
    Frame7 = place<QGroupBox>(this, "Frame7", 120, 760, 7440, 4780);
    Frame7->setTitle(QStringLiteral("Технологическая схема"));
    const struct {
        QWidget **picture;
        const char *name;
    } pictures[] = {{&Image1, "Image1"}, {&Image3, "Image3"}, {&Image4, "Image4"}, {&Image5, "Image5"}};
    // All four pictures share one geometry inside Frame7, so they lie on top of each other; the
    // resource path comes from the name, e.g. Image3 gives ":/korvel/Image3.svg".
    for (const auto &p : pictures) {
        auto *picture = new SvgPicture(QStringLiteral(":/korvel/%1.svg").arg(QLatin1String(p.name)), Frame7);
        picture->setObjectName(QLatin1String(p.name));
        picture->setGeometry(common::twipsRect(80, 260, 7280, 4440, dpi_));
        *p.picture = picture;
    }

    // Status strip: the warning over the running text of the normal regime.
    Frame8 = place<QFrame>(this, "Frame8", 8160, 800, 3585, 480);
    Frame8->setFrameShape(QFrame::Box);
    // Label7 and Label8 carry the same green text and are 3990 twips wide, wider than the
    // 3585-twip strip, so part of the text lies past its edge.
    for (QLabel **marquee : {&Label7, &Label8}) {
        *marquee = place<QLabel>(Frame8, marquee == &Label7 ? "Label7" : "Label8", 0, 60, 3990, 360);
        (*marquee)->setText(QStringLiteral("    РЕЖИМ    НОРМАЛЬНЫЙ    "));
        (*marquee)->setFont(sized(font(), 11, true));
        (*marquee)->setPalette(textColoured(*marquee, QColor(0, 160, 0)));
    }
    // Made after the two marquee labels, so as a later sibling it is stacked above them and covers
    // the whole strip.
    Label9 = place<QLabel>(Frame8, "Label9", 0, 0, 3585, 480);
    Label9->setText(QStringLiteral("НАРУШЕНИЕ    РЕЖИМА !"));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setFont(sized(font(), 11, true));
    setColours(Label9, Qt::white, QColor(255, 0, 0));
}

void Form1::buildControlPanel()
{
    Frame9 = place<QGroupBox>(this, "Frame9", 120, 6120, 12360, 2280);
    Frame9->setTitle(QStringLiteral("Пульт управления"));

    Label10 = place<QLabel>(Frame9, "Label10", 240, 300, 4200, 420);
    Label10->setFrameShape(QFrame::Box);
    Label10->setFont(sized(font(), 11, true));
    Label10->setPalette(textColoured(Label10, QColor(128, 0, 0)));
    Label12 = place<QLabel>(Frame9, "Label12", 1260, 800, 6300, 300);
    Label12->setFont(fixedPitch(10));
    Label11 = place<QLabel>(Frame9, "Label11", 240, 1150, 900, 880);
    Label11->setText(QStringLiteral("Режим\n\nНорма"));
    Text4 = place<QLineEdit>(Frame9, "Text4", 1200, 1130, 6300, 400);
    Text14 = place<QLineEdit>(Frame9, "Text14", 1200, 1610, 6300, 400);
    // Both rows use the same fixed-pitch font so their figures line up column by column with the
    // captions in Label12.
    for (QLineEdit *row : {Text4, Text14}) {
        row->setReadOnly(true);
        row->setFont(fixedPitch(10, true));
    }
    // Only the Norm row gets red text; the Regime row keeps the default palette.
    QPalette red = Text14->palette();
    red.setColor(QPalette::Text, Qt::red);
    Text14->setPalette(red);

    auto *line = place<QFrame>(Frame9, "Line1", 7700, 260, 40, 1900);
    line->setFrameShape(QFrame::VLine);

    Label13 = place<QLabel>(Frame9, "Label13", 7800, 260, 2600, 560);
    Label13->setText(QStringLiteral("ВВОДИТЕ\nРегулятор     Воздействие"));
    Label13->setAlignment(Qt::AlignCenter);
    const char *regulatorNames[] = {"Text5", "Text6", "Text7"};
    const char *actionNames[] = {"Text8", "Text9", "Text10"};
    // Row k sits at top 880 + 440 k (880, 1320, 1760 twips); regulatorFields[k] and
    // actionFields[k] together form one input row.
    for (int k = 0; k < 3; ++k) {
        regulatorFields[k] = place<QLineEdit>(Frame9, regulatorNames[k], 7950, 880 + 440 * k, 1000, 380);
        regulatorFields[k]->setAlignment(Qt::AlignCenter);
        actionFields[k] = place<QLineEdit>(Frame9, actionNames[k], 9100, 880 + 440 * k, 1250, 380);
    }
    Command10 = place<QPushButton>(Frame9, "Command10", 10550, 1300, 1650, 480);
    Command10->setText(QStringLiteral("Установить"));
    Label19 = place<QLabel>(Frame9, "Label19", 10550, 1860, 1650, 300);
    Label19->setAlignment(Qt::AlignCenter);
    Label19->setFont(sized(font(), 8));
}

void Form1::buildOutcomeWidgets()
{
    // The grade panel and its thick border.
    Frame11 = place<QFrame>(this, "Frame11", 7680, 2560, 4800, 1900);
    // Shape1 fills Frame11 and is made before the two labels, so they are stacked above its
    // 3-pixel border.
    Shape1 = place<QFrame>(Frame11, "Shape1", 0, 0, 4800, 1900);
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setLineWidth(3);
    Label17 = place<QLabel>(Frame11, "Label17", 120, 200, 4560, 500);
    Label18 = place<QLabel>(Frame11, "Label18", 120, 760, 4560, 1000);
    for (QLabel *l : {Label17, Label18}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    Label18->setFont(sized(font(), 11, true));
    Label18->setPalette(textColoured(Label18, QColor(Qt::red)));

    Frame10 = place<QGroupBox>(this, "Frame10", 120, 760, 12360, 7640);
    Frame10->setTitle(QStringLiteral("Результаты управления"));
    Label15 = place<QLabel>(Frame10, "Label15", 240, 300, 9000, 300);
    Label15->setText(QStringLiteral("Показатели работы агрегата            Норма     Ваш режим"));
    OLE8 = place<QTextBrowser>(Frame10, "OLE8", 240, 640, 4400, 3000);
    OLE8->setHtml(storedDocument(QStringLiteral(":/korvel/OLE8.html")));
    // List1 and List2 sit beside OLE8 under the Norm and Your-regime headings of Label15.
    List1 = place<QListWidget>(Frame10, "List1", 4700, 640, 1400, 3000);
    List2 = place<QListWidget>(Frame10, "List2", 6200, 640, 1400, 3000);
    Command12 = place<QPushButton>(Frame10, "Command12", 10300, 640, 1800, 440);
    Command12->setText(QStringLiteral("Закрыть"));
    Label16 = place<QLabel>(Frame10, "Label16", 240, 3760, 7400, 300);
    Label16->setAlignment(Qt::AlignCenter);
    Label14 = place<QLabel>(Frame10, "Label14", 240, 4160, 11800, 560);
    Label14->setText(QStringLiteral("Регулятор и положение исп. механизма"));
    Label14->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    Text12 = place<QTableWidget>(Frame10, "Text12", 240, 4760, 11800, 2560);
    // The attempts table gets its columns and look from prepareAttemptsTable.
    prepareAttemptsTable(Text12);
}

void Form1::buildRegisterPanel()
{
    Frame1 = place<QGroupBox>(this, "Frame1", 120, 760, 12360, 7640);
    Frame1->setTitle(QStringLiteral("ИТОГИ"));
    Label21 = place<QLabel>(Frame1, "Label21", 240, 300, 11900, 300);
    List3 = place<QTreeWidget>(Frame1, "List3", 240, 620, 11900, 5600);
    List3->setFont(fixedPitch(8));
    // The register list is grey with black fixed-pitch text, set up by prepareRegisterList.
    setColours(List3, Qt::black, QColor(192, 192, 192));
    prepareRegisterList(List3);

    const struct {
        QRadioButton **option;
        const char *name;
        const char16_t *caption;
        const char16_t *hint;
    } options[] = {{&Option8, "Option8", u"Результаты", u""},
                   {&Option9, "Option9", u"Удалить", u"Удаляет выбранную строчку"},
                   {&Option10, "Option10", u"Очистить", u"Удаляет весь список"},
                   {&Option11, "Option11", u"Пароль", u"Смена пароля"}};
    // The four options sit in one row 2000 twips apart: lefts 240, 2240, 4240 and 6240.
    int left = 240;
    for (const auto &o : options) {
        *o.option = place<QRadioButton>(Frame1, o.name, left, 6380, 1900, 360);
        (*o.option)->setText(QString::fromUtf16(o.caption));
        (*o.option)->setToolTip(QString::fromUtf16(o.hint));
        left += 2000;
    }
    Command13 = place<QPushButton>(Frame1, "Command13", 10300, 6340, 1800, 440);
    Command13->setText(QStringLiteral("Вернуться"));

    Frame12 = place<QGroupBox>(Frame1, "Frame12", 240, 6800, 6000, 740);
    Frame12->setTitle(QStringLiteral("Пароль"));
    Label20 = place<QLabel>(Frame12, "Label20", 120, 320, 2400, 300);
    Text16 = place<QLineEdit>(Frame12, "Text16", 2600, 280, 2400, 360);
    // Echo is hidden like the login password in Text1.
    Text16->setEchoMode(QLineEdit::Password);
}

void Form1::buildHelpPanels()
{
    // Description: the page area with one document at a time, and the page choice.
    Frame6 = place<QFrame>(this, "Frame6", 7680, 700, 4800, 4080);
    Frame6->setFrameShape(QFrame::Box);
    // Six browsers, OLE2 to OLE7, share one place in Frame6, stacked; their own scroll bars are
    // off and links are not followed, so VScroll1 beside them is the only scroll control.
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("OLE%1").arg(i + 2);
        pages[i] = place<QTextBrowser>(Frame6, name.toLatin1().constData(), 0, 0, 4500, 4080);
        pages[i]->setFrameShape(QFrame::NoFrame);
        pages[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pages[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pages[i]->setOpenLinks(false);
        // The document is read when its page is first chosen (Option_Click).
    }
    VScroll1 = place<QScrollBar>(Frame6, "VScroll1", 4500, 0, 300, 4080);
    VScroll1->setOrientation(Qt::Vertical);
    VScroll1->setInvertedAppearance(true);  // 0 at the top, the lower end at the bottom
    VScroll1->setSingleStep(100);
    VScroll1->setPageStep(500);
    // An empty range until a page is chosen.
    VScroll1->setRange(0, 0);

    // Below the page area and clear of the control panel, which a disturbance
    // may bring up while the description is open.
    Frame5 = place<QGroupBox>(this, "Frame5", 7680, 4800, 4800, 1300);
    Frame5->setTitle(QStringLiteral("Описание"));
    const char16_t *pageNames[] = {u"Производство", u"Аппараты",  u"Подсистемы",
                                   u"Регуляторы",   u"Параметры", u"Инструкция"};
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("Option%1").arg(i + 1);
        // Two columns of three: i = 0..2 at left 150, i = 3..5 at 1980; tops 280, 620 and 960, so
        // i = 4 goes to 1980, 620.
        pageOptions[i] = place<QRadioButton>(Frame5, name.toLatin1().constData(), 150 + 1830 * (i / 3),
                                             280 + 340 * (i % 3), 1800, 320);
        pageOptions[i]->setText(QString::fromUtf16(pageNames[i]));
    }
    Option7 = place<QPushButton>(Frame5, "Option7", 3560, 520, 1140, 440);
    Option7->setText(QStringLiteral("Закрыть"));

    // "Что это ?": the plain scheme beside the introduction.
    Frame2 = place<QGroupBox>(this, "Frame2", 120, 760, 12360, 7640);
    Frame2->setTitle(QStringLiteral("Что это ?"));
    Frame4 = place<QGroupBox>(Frame2, "Frame4", 240, 300, 6600, 6600);
    Frame4->setTitle(QStringLiteral("Технологическая схема"));
    auto *scheme = new SvgPicture(QStringLiteral(":/korvel/Image2.svg"), Frame4);
    scheme->setObjectName(QStringLiteral("Image2"));
    scheme->setGeometry(common::twipsRect(100, 260, 6400, 6240, dpi_));
    Image2 = scheme;
    Frame3 = place<QFrame>(Frame2, "Frame3", 6960, 380, 5160, 6520);
    Frame3->setFrameShape(QFrame::Box);
    // OLE1 is inset 40 twips inside Frame3's box so the border stays visible.
    OLE1 = place<QTextBrowser>(Frame3, "OLE1", 40, 40, 5080, 6440);
    OLE1->setFrameShape(QFrame::NoFrame);
    Command6 = place<QPushButton>(Frame2, "Command6", 10320, 7020, 1800, 440);
    Command6->setText(QStringLiteral("Вернуться"));
}

void Form1::connectControls()
{
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    // Every button is routed through one lambda, so the refusal rule is applied before any handler
    // runs.
    const struct {
        QPushButton *button;
        void (Form1::*handler)();
    } clicks[] = {{Command1, &Form1::Command1_Click},   {Command2, &Form1::Command2_Click},
                  {Command3, &Form1::Command3_Click},   {Command4, &Form1::Command4_Click},
                  {Command5, &Form1::Command5_Click},   {Command6, &Form1::Command6_Click},
                  {Command7, &Form1::Command7_Click},   {Command8, &Form1::Command8_Click},
                  {Command9, &Form1::Command9_Click},   {Command10, &Form1::Command10_Click},
                  {Command11, &Form1::Command11_Click}, {Command12, &Form1::Command12_Click},
                  {Command13, &Form1::Command13_Click}, {Option7, &Form1::Option7_Click}};
    // A run keeps its mode: "Что это ?", the mode buttons and "Пуск !" lie
    // under the scheme panel and do nothing until the run is stopped, however
    // they are pressed; a control run gives no way into the description.
    const std::array<const QPushButton *, 5> underTheScheme{Command2, Command3, Command4, Command5, Command8};
    // With no active run nothing is refused; during a run "Описание" is refused only in control
    // mode and the five buttons in underTheScheme always, so "Тренировка" pressed mid-run does
    // nothing.
    const auto refused = [this, underTheScheme](const QPushButton *button) {
        if (!state_.run.active)
            return false;
        if (button == Command7)
            return state_.run.mode == TrainerMode::Control;
        return std::find(underTheScheme.begin(), underTheScheme.end(), button) != underTheScheme.end();
    };
    for (const auto &c : clicks)
        connect(c.button, &QPushButton::clicked, this, [this, c, refused] {
            if (!refused(c.button))
                (this->*c.handler)();
        });
    for (int i = 0; i < 6; ++i)
        connect(pageOptions[i], &QRadioButton::clicked, this, [this, i] { Option_Click(i + 1); });
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form1::VScroll1_Change);

    // Register panel: Enter in the two password boxes, the list, and the four
    // options, each acting when it becomes chosen (also by the program).
    connect(Text1, &QLineEdit::returnPressed, this, &Form1::Text1_KeyPress);
    connect(Text16, &QLineEdit::returnPressed, this, &Form1::Text16_KeyPress);
    // currentItemChanged fires also when the program changes the current item, not just on a
    // click.
    connect(List3, &QTreeWidget::currentItemChanged, this, &Form1::List3_Click);
    const struct {
        QRadioButton *option;
        void (Form1::*handler)();
    } options[] = {{Option8, &Form1::Option8_Click},
                   {Option9, &Form1::Option9_Click},
                   {Option10, &Form1::Option10_Click},
                   {Option11, &Form1::Option11_Click}};
    for (const auto &o : options)
        connect(o.option, &QRadioButton::toggled, this, [this, handler = o.handler](bool chosen) {
            if (chosen)
                (this->*handler)();
        });
}

void Form1::startUp()
{
    // Hides the login fields, the run buttons and the result band; only "Описание" is shown again.
    for (QWidget *w : std::initializer_list<QWidget *>{Text1, Text2, Text3, Text13, Text11, Label2, Label3, Label4,
                                                       Label5, Command9, Command8, Command11, Text15})
        w->hide();
    Command7->show();
    for (QWidget *panel : std::initializer_list<QWidget *>{Frame1, Frame2, Frame5, Frame6, Frame7, Frame8, Frame9,
                                                           Frame10, Frame11, Frame12})
        panel->hide();
    Text1->setEchoMode(QLineEdit::Password);
    // Starts from the default unit name "Нарушение режима".
    Label10->setText(state_.panel.report.unitName);

    state_.run.active = false;
    // The count is cleared before loadRegister fills it.
    state_.records.count = 0;
    marquee_ = Marquee{};
    // The marquee state is reset first so placeMarquee starts from its initial position.
    placeMarquee();
    Timer1->stop();
    Timer2->stop();
    // The penalty is set back to 0.15 points per attempt at every start-up.
    state_.results.attemptPenalty = 0.15f;
    // The variant tables must be filled before any run starts, since a disturbance takes its
    // positions from them.
    FillTables(state_);
    loadRegister();
}

}  // namespace korvel
