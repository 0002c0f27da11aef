#include "so2/window.h"

#include "common/form_captions.h"
#include "common/form_scaling.h"
#include "common/twips.h"
#include "common/figure_view.h"
#include "so2/programs.h"
#include "so2/window_heading.h"
#include "so2/window_program_views.h"
#include "so2/window_widgets.h"

#include <QComboBox>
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
constexpr double windowHeight = 10440;
constexpr double leftColumn = 120;
constexpr double columnWidth = 6600;
constexpr double resultsLeft = 7000;
constexpr double plotLeft = 7700;
constexpr double plotTop = 3700;
constexpr double fieldWidth = 950;
constexpr double fieldHeight = 300;
constexpr double captionHeight = 250;

void place(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(common::twipsRect(left, top, width, height, common::layoutDpi()));
}

QString numbered(const char *kind, int n) { return QString::fromLatin1(kind) + QString::number(n); }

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
    buildTop();
    buildInputs();
    buildResults();
    buildCommands();
    Form_Load();
    buildExportActions();
    buildKeys();
    rememberInputs();
    new common::ScaledForm(this);
}

Form1::~Form1() = default;

void Form1::buildTop()
{
    auto label = [this](int n, const QString &caption, double l, double t, double w, double h) {
        auto *lbl = new QLabel(caption, this);
        lbl->setObjectName(numbered("Label", n));
        lbl->setAlignment(Qt::AlignCenter);
        place(lbl, l, t, w, h);
        m_label[n] = lbl;
        return lbl;
    };
    QLabel *title = label(1, QStringLiteral("ПРОЦЕССЫ  И  РЕАКТОРЫ  ОКИСЛЕНИЯ SO2"), 0, 60, windowWidth, 420);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    QLabel *programTitle = label(2, QStringLiteral("Программа"), leftColumn, 500, windowWidth - 2 * leftColumn, 300);
    QFont bold = programTitle->font();
    bold.setBold(true);
    programTitle->setFont(bold);
    label(10, QStringLiteral("И с х о д н ы е     д в н н ы е"), leftColumn, 860, columnWidth, captionHeight);
    label(11, QStringLiteral("Р е з у л ь т а т ы   р а с ч е т а"), resultsLeft, 860, 8200, captionHeight);

    m_line1 = new QFrame(this);
    m_line1->setObjectName(QStringLiteral("Line1"));
    m_line1->setFrameShape(QFrame::VLine);
    m_line1->setFrameShadow(QFrame::Sunken);
    place(m_line1, 6800, 860, 60, 8900);
}

void Form1::buildInputs()
{
    auto frame = [this](int n, const QString &caption, double top, double height) {
        auto *box = new QGroupBox(caption, this);
        box->setObjectName(numbered("Frame", n));
        place(box, leftColumn, top, columnWidth, height);
        m_frame[n] = box;
        return box;
    };
    auto label = [this](int n, QWidget *parent, const QString &caption, double l, double t, double w) {
        auto *lbl = new QLabel(caption, parent);
        lbl->setObjectName(numbered("Label", n));
        place(lbl, l, t, w, captionHeight);
        m_label[n] = lbl;
    };
    auto field = [this](int n, QWidget *parent, double l, double t, double w = fieldWidth) {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(numbered("Text", n));
        place(edit, l, t, w, fieldHeight);
        m_text[n] = edit;
        return edit;
    };

    QGroupBox *gas = frame(3, QStringLiteral("Реакционный газ"), 1140, 950);
    label(3, gas, gasCaption(true), 150, 280, 6300);
    field(1, gas, 800, 560);
    field(2, gas, 1850, 560);
    field(3, gas, 3000, 560);
    field(4, gas, 4500, 560);

    QGroupBox *conditions = frame(4, QStringLiteral("Условия расчета"), 2190, 2500);
    label(4, conditions, QStringLiteral(" Хн          Xк         Tay"), 150, 320, 3600);
    field(5, conditions, 150, 600);
    field(7, conditions, 1250, 600);
    field(8, conditions, 2350, 600);
    label(5, conditions, QStringLiteral("Tн      Tк"), 3900, 320, 2600);
    field(6, conditions, 3900, 600);
    field(22, conditions, 5000, 600);
    label(6, conditions, QStringLiteral("Шаг по Х        Шаг по Т  "), 150, 1150, 6300);
    field(9, conditions, 150, 1430);
    field(10, conditions, 1250, 1430);

    QGroupBox *reactor = frame(7, QStringLiteral("Реактор"), 2190, 2500);
    label(8, reactor, QStringLiteral("Число слоев катализатора"), 150, 340, 2750);
    field(11, reactor, 2920, 310, 400);
    label(9, reactor, QStringLiteral("Х1н        Хк "), 150, 850, 2500);
    field(12, reactor, 150, 1120);
    field(23, reactor, 1250, 1120);
    label(13, reactor, QStringLiteral("Т1н       Тхг"), 150, 1600, 2500);
    field(13, reactor, 150, 1870);
    field(14, reactor, 1250, 1870);
    for (int n = 2; n <= 5; ++n) {
        m_image[n] = namedPicture(numbered("Image", n), reactor);
        place(m_image[n], 3350, 250, 3150, 2170);
    }

    QGroupBox *flow = frame(5, QStringLiteral("Режим потока в слое"), 4790, 650);
    m_option[10] = new QRadioButton(QStringLiteral("ИВ"), flow);
    m_option[11] = new QRadioButton(QStringLiteral("ИС"), flow);
    for (int n : {10, 11}) {
        m_option[n]->setObjectName(numbered("Option", n));
        place(m_option[n], n == 10 ? 600 : 3000, 300, 1600, 280);
    }
    connect(m_option[10], &QRadioButton::clicked, this, &Form1::Option10_Click);
    connect(m_option[11], &QRadioButton::clicked, this, &Form1::Option11_Click);

    QGroupBox *catalyst = frame(6, QStringLiteral("Катализатор"), 5540, 2700);
    m_combo1 = new QComboBox(catalyst);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setPlaceholderText(QStringLiteral("Катализатор"));
    place(m_combo1, 150, 330, 2800, 330);
    connect(m_combo1, &QComboBox::currentIndexChanged, this, &Form1::Combo1_Click);
    label(7, catalyst, QStringLiteral("  T*   K*        E1  E2  E3      T12 T23"), 150, 800, 6300);
    const QString tips[7] = {QStringLiteral("Т-ра, К"),  QStringLiteral("Константа скорости, 1/с"),
                             QStringLiteral("кДж/моль"), QStringLiteral("кДж/моль"),
                             QStringLiteral("кДж/моль"), QStringLiteral("Т-ра, К"),
                             QStringLiteral("Т-ра, К")};
    for (int c = 0; c < 7; ++c)
        field(15 + c, catalyst, 150 + c * 900, 1080, 840)->setToolTip(tips[c]);
    m_image[1] = namedPicture(QStringLiteral("Image1"), catalyst);
    place(m_image[1], 150, 1480, 6300, 1120);

    // Each caption of a row stands centred over its own field.
    const std::pair<int, QList<int>> rows[] = {
        {3, {1, 2, 3, 4}}, {4, {5, 7, 8}}, {5, {6, 22}}, {6, {9, 10}}, {7, {15, 16, 17, 18, 19, 20, 21}},
        {9, {12, 23}},     {13, {13, 14}},
    };
    for (const auto &[caption, fields] : rows) {
        QList<QWidget *> row;
        for (int n : fields)
            row.append(m_text[n]);
        common::captionFields(m_label[caption], row);
    }
}

void Form1::buildResults()
{
    const QFont mono = tableFont();
    auto header = [this, &mono](int n, QWidget *parent) {
        auto *lbl = new QLabel(parent);
        lbl->setObjectName(numbered("Label", n));
        lbl->setFont(mono);
        m_label[n] = lbl;
        return lbl;
    };
    // Each heading lies in a strip as wide as its lists, which clips it and
    // moves it with the shown list's horizontal scroll: the tables of
    // programs 1 to 5 under Label14, the bed tables under Label12.
    m_listHeaderStrip = new ListHeading(header(14, this), this);
    place(m_listHeaderStrip, resultsLeft, 1140, 5800, captionHeight);
    m_bedHeaderStrip = new ListHeading(header(12, this), this);
    place(m_bedHeaderStrip, resultsLeft, 1140, 8200, captionHeight);

    const QString tips[10] = {{},
                              QStringLiteral("Xp(T)"),
                              QStringLiteral("W(T)"),
                              QStringLiteral("Topt"),
                              QStringLiteral("x,T(Tay)"),
                              QStringLiteral("X(tay)"),
                              QStringLiteral("P-p TO"),
                              QStringLiteral("P-p ХГ"),
                              QStringLiteral("P-p XB"),
                              QStringLiteral("II-ДК.ДА")};
    for (int n = 1; n <= 9; ++n) {
        auto *list = new QListWidget(this);
        list->setObjectName(numbered("List", n));
        list->setToolTip(tips[n]);
        list->setFont(mono);
        place(list, resultsLeft, 1420, n >= 6 ? 8200 : 5800, 2100);
        list->hide();
        m_list[n] = list;
        (n >= 6 ? m_bedHeaderStrip : m_listHeaderStrip)->follow(list);
    }

    const QString plotTips[3] = {QStringLiteral("T-X"), QStringLiteral("W-T"), QStringLiteral("x,T-tay")};
    for (int i = 0; i < 3; ++i) {
        m_picture[i] = new common::FigureView(this);
        m_picture[i]->setObjectName(numbered("Picture", i + 1));
        m_picture[i]->setToolTip(plotTips[i]);
        place(m_picture[i], plotLeft, plotTop, plot::areaWidth, plot::areaHeight);
        m_picture[i]->hide();
    }

    // Axis labels around the plot area (all three areas lie at the same place).
    auto axis = [this](int n, const QString &caption, double l, double t, double w, Qt::Alignment align) {
        auto *lbl = new QLabel(caption, this);
        lbl->setObjectName(numbered("Label", n));
        lbl->setAlignment(align | Qt::AlignVCenter);
        place(lbl, l, t, w, captionHeight);
        m_label[n] = lbl;
    };
    const double below = plotTop + plot::areaHeight + 20;
    axis(16, QStringLiteral(" X 1"), resultsLeft, plotTop - 30, 650, Qt::AlignRight);
    axis(17, QStringLiteral("0"), resultsLeft, plotTop + plot::areaHeight - 220, 650, Qt::AlignRight);
    axis(15, QStringLiteral(" 700"), plotLeft + 500 - 500, below, 1000, Qt::AlignHCenter);
    axis(18, QStringLiteral("800"), plotLeft + 3000 - 500, below, 1000, Qt::AlignHCenter);
    axis(19, QStringLiteral("900 T,K"), plotLeft + 5500 - 350, below, 1500, Qt::AlignLeft);
    axis(20, QStringLiteral("T  870"), plotLeft + plot::areaWidth + 60, plotTop - 30, 1000, Qt::AlignLeft);
    axis(21, QStringLiteral("670"), plotLeft + plot::areaWidth + 60, plotTop + plot::areaHeight - 220, 1000,
         Qt::AlignLeft);
}

void Form1::buildCommands()
{
    auto command = [this](int n, const QString &caption, double left, double width) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(numbered("Command", n));
        place(button, left, 9880, width, 450);
        m_command[n] = button;
        return button;
    };
    connect(command(4, QStringLiteral("ПУСК !"), leftColumn, 1500), &QPushButton::clicked, this,
            &Form1::Command4_Click);
    connect(command(5, QStringLiteral("График"), 1740, 1500), &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(command(2, QStringLiteral("В начало"), 3360, 1500), &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(command(1, QStringLiteral("ВЫХОД"), 13440, 1800), &QPushButton::clicked, this, &Form1::Command1_Click);
    QFont bold = m_command[4]->font();
    bold.setBold(true);
    m_command[4]->setFont(bold);

    auto *sos = new QLabel(QStringLiteral("SOS!!!"), this);
    sos->setObjectName(QStringLiteral("Label22"));
    sos->setToolTip(QStringLiteral("Помощь. Двойной клик на иконке"));
    sos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(sos, 11000, 9980, 1000, captionHeight);
    m_label[22] = sos;
    m_ole2 = new DocumentIcon(QStringLiteral("OLE2"), assetPath(QStringLiteral("OLE2.html")),
                              QStringLiteral("Общие правила работы с программами"), this);
    m_ole2->setToolTip(sos->toolTip());
    place(m_ole2, 12100, 9840, 560, 560);
}

void Form1::buildStartScreen()
{
    auto *start = new QGroupBox(QStringLiteral("             ПРОГРАММЫ"), this);
    start->setObjectName(QStringLiteral("Frame1"));
    start->setAutoFillBackground(true);
    place(start, leftColumn, 860, windowWidth - 2 * leftColumn, 8900);
    m_frame[1] = start;

    const QString names[10] = {{},
                               QStringLiteral("Равновесие"),
                               QStringLiteral("Скорость реакции"),
                               QStringLiteral("Оптимальные температуры"),
                               QStringLiteral("Время контакта"),
                               QStringLiteral("Степень превращения"),
                               QStringLiteral("Реактор с промежуточными теплообменниками"),
                               QStringLiteral("Реактор с вводом холодного газа после 1-го слоя"),
                               QStringLiteral("Реактор с промежуточным вводом  холодного воздуха"),
                               QStringLiteral("Вторая стадия реактора в схеме ДК/ДА")};
    for (int k = 1; k <= 9; ++k) {
        m_option[k] = new QRadioButton(names[k], start);
        m_option[k]->setObjectName(numbered("Option", k));
        place(m_option[k], 300, 300 + (k - 1) * 600, 6000, 420);
        connect(m_option[k], &QRadioButton::clicked, this, [this, k] { Option_Click(k); });
    }

    auto *go = new QPushButton(QStringLiteral("Начнем, пожалуй...."), start);
    go->setObjectName(QStringLiteral("Command3"));
    go->setToolTip(QStringLiteral("Откроется после выбора программы"));
    place(go, 300, 6100, 3200, 500);
    connect(go, &QPushButton::clicked, this, &Form1::Command3_Click);
    m_command[3] = go;

    m_frame2 = new QFrame(start);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setFrameShape(QFrame::NoFrame);
    place(m_frame2, 6600, 300, 8300, 8450);
    m_ole1 = new QTextBrowser(m_frame2);
    m_ole1->setObjectName(QStringLiteral("OLE1"));
    m_ole1->setGeometry(m_frame2->rect());
    // The introduction is longer than its view: with the bar there from the
    // start it is laid out once, not again when the bar appears.
    m_ole1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QString document = assetPath(QStringLiteral("OLE1.html"));
    if (QFile::exists(document))
        m_ole1->setSource(QUrl(QStringLiteral("qrc") + document));
}

void Form1::Form_Load()
{
    m_frame[1]->show();
    m_frame[1]->raise();
    m_command[2]->hide();
    // Nothing to run or plot before a program is chosen.
    m_command[4]->hide();
    m_command[5]->hide();
    m_command[3]->setEnabled(false);
    for (int c = 1; c <= catalystCount; ++c)
        m_combo1->addItem(catalystName(c));
    m_combo1->setCurrentIndex(-1);
    m_state.kinetics.gasConst = 0.00819f;
    m_state.defaultsLoaded.fill(false);
    m_label[20]->hide();
    m_label[21]->hide();
    m_frame[4]->hide();
    m_frame[5]->hide();
    m_frame[6]->hide();
    m_frame[7]->hide();
    m_bedHeaderStrip->hide();
}

}  // namespace so2
