// The controls of the reactor window and their places, in twips from the top
// left corner of their container.

#include "reactor/plot.h"
#include "common/figure_view.h"
#include "reactor/window.h"

#include "common/form_captions.h"
#include "common/form_scaling.h"
#include "common/picture_view.h"
#include "common/twips.h"

#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace reactor {

namespace {

enum class Kind { Label, Frame, Panel, Option, Field, Button, Image, Table, Picture, Icon };

struct Placement {
    const char *name;
    Kind kind;
    const char *parent;  // nullptr: the window itself
    int left, top, width, height;
    const char *text = "";
};

// Window of 14880 x 9930 twips: title strip, then the input page in three
// columns (variant, pictures, parameters), a strip for help and exit at the
// bottom; the results page covers the middle band.
const Placement placements[] = {
    {"Label1", Kind::Label, nullptr, 2800, 100, 9300, 560, "Р  Е  А  К  Т  О  Р"},

    // I. The process and the reactor: the variant.
    {"Label5", Kind::Label, nullptr, 240, 780, 8600, 300, "I. Процесс и реактор"},
    {"Frame1", Kind::Frame, nullptr, 240, 1140, 2900, 960, "1. Движения потока"},
    {"Option1", Kind::Option, "Frame1", 180, 310, 2650, 285, "Идеальное вытеснение"},
    {"Option2", Kind::Option, "Frame1", 180, 610, 2650, 285, "Идеальное смешение"},
    {"Frame2", Kind::Frame, nullptr, 240, 2200, 2900, 1260, "2. Тепловой режим"},
    {"Option3", Kind::Option, "Frame2", 180, 310, 2650, 285, "Изотермический"},
    {"Option4", Kind::Option, "Frame2", 180, 610, 2650, 285, "Политропический"},
    {"Option10", Kind::Option, "Frame2", 180, 910, 2650, 285, "Адиабатический"},
    {"Frame3", Kind::Frame, nullptr, 240, 3560, 2900, 960, "3. Расчет"},
    {"Option5", Kind::Option, "Frame3", 180, 310, 2650, 285, "X(Tay)"},
    {"Option6", Kind::Option, "Frame3", 180, 610, 2650, 285, "Tay(X)"},
    {"Frame4", Kind::Frame, nullptr, 240, 4620, 2900, 1260, "4. Реакция"},
    {"Option7", Kind::Option, "Frame4", 180, 310, 2650, 285, "Простая необратимая"},
    {"Option8", Kind::Option, "Frame4", 180, 610, 2650, 285, "Простая обратимая"},
    {"Option9", Kind::Option, "Frame4", 180, 910, 2650, 285, "Сложная"},

    // The pictures of the variant: one of each group is shown at a time.
    {"Label2", Kind::Label, nullptr, 3350, 1140, 5500, 270, "Схема реактора"},
    {"Image3", Kind::Image, nullptr, 3350, 1420, 5500, 2200},
    {"Image7", Kind::Image, nullptr, 3350, 1420, 5500, 2200},
    {"Image8", Kind::Image, nullptr, 3350, 1420, 5500, 2200},
    {"Image9", Kind::Image, nullptr, 3350, 1420, 5500, 2200},
    {"Image10", Kind::Image, nullptr, 3350, 1420, 5500, 2200},
    {"Image11", Kind::Image, nullptr, 3350, 1420, 5500, 2200},
    {"Label3", Kind::Label, nullptr, 3350, 3690, 5500, 270, "Математическая модель"},
    {"Image4", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image12", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image13", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image14", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image15", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image16", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image17", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image18", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image19", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image20", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image21", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Image22", Kind::Image, nullptr, 3350, 3970, 5500, 2600},
    {"Label4", Kind::Label, nullptr, 3350, 6640, 5500, 270, "Кинетическое уравнение"},
    {"Image1", Kind::Image, nullptr, 3350, 6920, 5500, 2080},
    {"Image5", Kind::Image, nullptr, 3350, 6920, 5500, 2080},
    {"Image6", Kind::Image, nullptr, 3350, 6920, 5500, 2080},

    // II. The parameters of the process.
    {"Label17", Kind::Label, nullptr, 9000, 780, 5450, 300, "II. Параметры процесса"},
    {"Label18", Kind::Label, nullptr, 9000, 1080, 5450, 270, "T[K};     E, Qp [кДж/моль]"},
    {"Frame5", Kind::Frame, nullptr, 9000, 1400, 5450, 1020, "5. Условия процесса"},
    {"Label6", Kind::Label, "Frame5", 150, 300, 2500, 255, "Тн    Хн    Yн"},
    {"Text1", Kind::Field, "Frame5", 150, 560, 700, 330},
    {"Text2", Kind::Field, "Frame5", 900, 560, 700, 330},
    {"Text3", Kind::Field, "Frame5", 1650, 560, 700, 330},
    {"Label7", Kind::Label, "Frame5", 2950, 300, 2500, 255, "   tк              Xк"},
    {"Text4", Kind::Field, "Frame5", 2950, 560, 900, 330},
    {"Text5", Kind::Field, "Frame5", 4150, 560, 900, 330},
    {"Frame6", Kind::Frame, nullptr, 9000, 2500, 5450, 1020, "6. Параметры тепловые"},
    {"Label8", Kind::Label, "Frame6", 150, 300, 2600, 255, "Тад1    Тад2"},
    {"Text6", Kind::Field, "Frame6", 150, 560, 700, 330},
    {"Text7", Kind::Field, "Frame6", 900, 560, 700, 330},
    {"Label9", Kind::Label, "Frame6", 2950, 300, 2500, 255, "  В Tx"},
    {"Text8", Kind::Field, "Frame6", 2950, 560, 700, 330},
    {"Text29", Kind::Field, "Frame6", 3700, 560, 700, 330},
    {"Frame7", Kind::Frame, nullptr, 9000, 3600, 5450, 2880, "7. Параметры кинетической модели"},
    {"Label10", Kind::Label, "Frame7", 150, 300, 3000, 255, "T*     K1  K2  K3"},
    {"Text9", Kind::Field, "Frame7", 150, 560, 650, 330},
    {"Text10", Kind::Field, "Frame7", 850, 560, 650, 330},
    {"Text11", Kind::Field, "Frame7", 1550, 560, 650, 330},
    {"Text12", Kind::Field, "Frame7", 2250, 560, 650, 330},
    {"Label12", Kind::Label, "Frame7", 3450, 300, 1900, 255, "n1 n2 n3"},
    {"Text18", Kind::Field, "Frame7", 3450, 560, 560, 330},
    {"Text19", Kind::Field, "Frame7", 4050, 560, 560, 330},
    {"Text20", Kind::Field, "Frame7", 4650, 560, 560, 330},
    {"Label11", Kind::Label, "Frame7", 850, 940, 2100, 255, "E1  E2  E3"},
    {"Text13", Kind::Field, "Frame7", 850, 1180, 650, 330},
    {"Text14", Kind::Field, "Frame7", 1550, 1180, 650, 330},
    {"Text15", Kind::Field, "Frame7", 2250, 1180, 650, 330},
    {"Label23", Kind::Label, "Frame7", 3450, 940, 1900, 255, "a b"},
    {"Text16", Kind::Field, "Frame7", 3450, 1180, 560, 330},
    {"Text17", Kind::Field, "Frame7", 4050, 1180, 560, 330},
    // The parameters of the reversible reaction, from 1800 twips down.
    {"Label19", Kind::Label, "Frame7", 150, 1545, 5150, 255, "Для обратимой реакции"},
    {"Label22", Kind::Label, "Frame7", 1550, 1840, 1700, 255, "Стех. коэфф."},
    {"Label16", Kind::Label, "Frame7", 3250, 1840, 2150, 255, "Нач. конц. Co      [доли]"},
    {"Label13", Kind::Label, "Frame7", 150, 2090, 650, 255, "Kp"},
    {"Label14", Kind::Label, "Frame7", 850, 2090, 650, 255, "Qp"},
    {"Label20", Kind::Label, "Frame7", 1550, 2090, 250, 255, "ν"},
    {"Label21", Kind::Label, "Frame7", 1800, 2090, 1400, 255, "B  R  S"},
    {"Label15", Kind::Label, "Frame7", 3700, 2090, 1500, 255, "A   B "},
    {"Text21", Kind::Field, "Frame7", 150, 2350, 650, 330},
    {"Text22", Kind::Field, "Frame7", 850, 2350, 650, 330},
    {"Text23", Kind::Field, "Frame7", 1550, 2350, 520, 330},
    {"Text24", Kind::Field, "Frame7", 2110, 2350, 520, 330},
    {"Text25", Kind::Field, "Frame7", 2670, 2350, 520, 330},
    {"Text26", Kind::Field, "Frame7", 3700, 2350, 650, 330},
    {"Text27", Kind::Field, "Frame7", 4400, 2350, 650, 330},
    {"Frame8", Kind::Panel, "Frame7", 0, 1800, 5895, 1080},

    {"Command3", Kind::Button, nullptr, 9000, 6950, 3000, 620, "РАСЧЕТ"},
    {"Command5", Kind::Button, nullptr, 12200, 6950, 1300, 620, ">>>"},

    // Results page.
    {"Frame9", Kind::Frame, nullptr, 25500, 720, 14400, 8340, "Результаты расчета"},
    {"Label24", Kind::Label, "Frame9", 150, 330, 5900, 280, "  t        X         Y         S        T"},
    {"Text28", Kind::Table, "Frame9", 150, 630, 6050, 7500, "0,000   0,0000   0,0000   0,000   0000,00 max"},
    {"Picture1", Kind::Picture, "Frame9", 6500, 420, 7515, 5370},
    {"Label37", Kind::Label, "Frame9", 6230, 330, 230, 260, "1"},
    {"Label36", Kind::Label, "Frame9", 6230, 5560, 230, 260, "0"},
    {"Label30", Kind::Label, "Frame9", 14040, 330, 340, 260},
    {"Label31", Kind::Label, "Frame9", 14040, 5560, 340, 260},
    {"Label34", Kind::Label, "Frame9", 6460, 5830, 400, 260, "0"},
    {"Label29", Kind::Label, "Frame9", 9800, 5830, 900, 260, "Tay"},
    {"Label32", Kind::Label, "Frame9", 13150, 5830, 800, 260},
    {"Label26", Kind::Label, "Frame9", 6600, 6300, 600, 300, "X"},
    {"Label27", Kind::Label, "Frame9", 7300, 6300, 600, 300, "Y"},
    {"Label28", Kind::Label, "Frame9", 8000, 6300, 600, 300, "S"},
    {"Label38", Kind::Label, "Frame9", 8700, 6300, 800, 300, "X-Y"},
    {"Label25", Kind::Label, "Frame9", 9600, 6300, 600, 300, "T"},
    {"Label33", Kind::Label, "Frame9", 10300, 6300, 1600, 300, "- - -    Tx"},
    {"Command7", Kind::Button, "Frame9", 6500, 7000, 2400, 560, "График"},
    {"Command6", Kind::Button, "Frame9", 12600, 7000, 1400, 560, "<<<"},

    // Help and exit, reachable from both pages.
    {"OLE1", Kind::Icon, nullptr, 240, 9180, 620, 620},
    {"Label39", Kind::Label, nullptr, 900, 9300, 1300, 380, " SOS!"},
    {"Command4", Kind::Button, nullptr, 13250, 9220, 1400, 520, "Выход"},
};

QWidget *makeControl(const Placement &p, QWidget *parent)
{
    const QString text = QString::fromUtf8(p.text);
    switch (p.kind) {
    case Kind::Label: return new QLabel(text, parent);
    case Kind::Frame: {
        // Opaque, so that the results page hides the input page beneath it.
        auto *frame = new QGroupBox(text, parent);
        frame->setAutoFillBackground(true);
        return frame;
    }
    case Kind::Panel: return new QWidget(parent);
    case Kind::Option: return new QRadioButton(text, parent);
    case Kind::Field: return new QLineEdit(parent);
    case Kind::Button: return new QPushButton(text, parent);
    case Kind::Image:
        // The picture of an image control is the resource named after it;
        // a missing one leaves the control empty.
        return new common::SvgPicture(QStringLiteral(":/reactor/%1.svg").arg(QLatin1String(p.name)), parent);
    case Kind::Table: {
        auto *table = new QPlainTextEdit(text, parent);
        table->setReadOnly(true);
        table->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return table;
    }
    case Kind::Picture: return new common::FigureView(parent);
    case Kind::Icon: {
        auto *icon = new QLabel(parent);
        icon->setAlignment(Qt::AlignCenter);
        return icon;
    }
    }
    return nullptr;
}

}  // namespace

void Form2::buildControls()
{
    const double dpi = common::layoutDpi();
    setWindowTitle(QStringLiteral("Реакторы"));
    resize(common::twipsRect(0, 0, 14880, 9930, dpi).size());

    auto place = [&](const Placement &p) {
        QWidget *parent = p.parent ? control(QString::fromLatin1(p.parent)) : this;
        QWidget *w = makeControl(p, parent);
        w->setObjectName(QString::fromLatin1(p.name));
        w->setGeometry(common::twipsRect(p.left, p.top, p.width, p.height, dpi));
        return w;
    };
    for (const Placement &p : placements)
        place(p);

    m_picture = findChild<common::FigureView *>(QStringLiteral("Picture1"));
    // The covering panel lies over the reversible-reaction parameters.
    control(QStringLiteral("Frame8"))->raise();
    control(QStringLiteral("Frame9"))->raise();

    // Looks: the title and the help in red, tables in a fixed-pitch font so
    // their columns line up, legend labels in the colours of their curves.
    QFont titleFont = font();
    titleFont.setPointSizeF(font().pointSizeF() * 1.7);
    titleFont.setBold(true);
    auto *title = static_cast<QLabel *>(control(QStringLiteral("Label1")));
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto red = [](QWidget *w) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        w->setPalette(p);
    };
    red(title);

    QFont headingFont = font();
    headingFont.setBold(true);
    for (const char *name : {"Label5", "Label17", "Label19"})
        control(QString::fromLatin1(name))->setFont(headingFont);
    for (const char *name : {"Label2", "Label3", "Label4"}) {
        auto *label = static_cast<QLabel *>(control(QString::fromLatin1(name)));
        label->setFont(headingFont);
        label->setAlignment(Qt::AlignCenter);
    }
    static_cast<QLabel *>(control(QStringLiteral("Label19")))->setAlignment(Qt::AlignCenter);

    QFont buttonFont = font();
    buttonFont.setBold(true);
    buttonFont.setPointSizeF(font().pointSizeF() * 1.2);
    control(QStringLiteral("Command3"))->setFont(buttonFont);
    control(QStringLiteral("Command5"))->setToolTip(QStringLiteral("Результаты  расчета"));
    control(QStringLiteral("Command6"))->setToolTip(QStringLiteral("Исходные данные"));

    auto *sos = static_cast<QLabel *>(control(QStringLiteral("Label39")));
    QFont sosFont = headingFont;
    sosFont.setPointSizeF(font().pointSizeF() * 1.4);
    sos->setFont(sosFont);
    red(sos);
    auto *ole = static_cast<QLabel *>(control(QStringLiteral("OLE1")));
    common::setScalableIcon(ole, style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ole->setCursor(Qt::PointingHandCursor);
    for (QWidget *w : {static_cast<QWidget *>(sos), static_cast<QWidget *>(ole)})
        w->setToolTip(QStringLiteral("Помощь. Двойной клик на иконке."));

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    control(QStringLiteral("Label24"))->setFont(fixed);
    control(QStringLiteral("Text28"))->setFont(fixed);

    const std::pair<const char *, QColor> legend[] = {
        {"Label26", convColor()},           {"Label27", yieldColor()},   {"Label28", selectColor()},
        {"Label38", convMinusYieldColor()}, {"Label25", tempColor()},    {"Label30", tempColor()},
        {"Label31", tempColor()},           {"Label33", coolantColor()},
    };
    for (const auto &[name, color] : legend) {
        QWidget *w = control(QString::fromLatin1(name));
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, color);
        w->setPalette(p);
        w->setFont(headingFont);
    }
    for (const char *name : {"Label37", "Label36"})
        static_cast<QLabel *>(control(QString::fromLatin1(name)))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static_cast<QLabel *>(control(QStringLiteral("Label32")))->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static_cast<QLabel *>(control(QStringLiteral("Label29")))->setAlignment(Qt::AlignCenter);
    captionTheFields();
}

// Each caption of a row stands centred over its own field.
void Form2::captionTheFields()
{
    const struct {
        const char *label;
        std::initializer_list<const char *> fields;
        const char *symbol = "";
    } rows[] = {
        {"Label6", {"Text1", "Text2", "Text3"}},
        {"Label7", {"Text4", "Text5"}},
        {"Label8", {"Text6", "Text7"}},
        {"Label9", {"Text8", "Text29"}},
        {"Label10", {"Text9", "Text10", "Text11", "Text12"}},
        {"Label11", {"Text13", "Text14", "Text15"}},
        {"Label12", {"Text18", "Text19", "Text20"}},
        {"Label23", {"Text16", "Text17"}},
        {"Label13", {"Text21"}},
        {"Label14", {"Text22"}},
        {"Label21", {"Text23", "Text24", "Text25"}, "ν"},
        {"Label15", {"Text26", "Text27"}},
    };
    for (const auto &row : rows) {
        QList<QWidget *> fields;
        for (const char *name : row.fields)
            fields.append(control(QString::fromLatin1(name)));
        common::captionFields(static_cast<QLabel *>(control(QString::fromLatin1(row.label))), fields,
                              QString::fromUtf8(row.symbol));
    }
    common::paintedElsewhere(static_cast<QLabel *>(control(QStringLiteral("Label20"))));
    for (const char *name : {"Label16", "Label18", "Label22"})
        common::fitHeading(static_cast<QLabel *>(control(QString::fromLatin1(name))));
}

}  // namespace reactor
