#include "reactor/window.h"

#include "reactor/dispatch.h"
#include "reactor/inputs.h"
#include "common/figure_view.h"
#include "reactor/solvers_table.h"
#include "reactor/solvers_support.h"
#include "reactor/train.h"

#include "common/dialogs.h"
#include "common/dialogs_help.h"
#include "common/form_scaling.h"
#include "common/localenumber.h"
#include "common/number_field.h"
#include "common/twips.h"
#include "common/window_keys.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <vector>

namespace reactor {

namespace {

// The fields in the order the calculate command reads them (by number), so
// the first bad one gets the focus.
std::vector<const InputInfo *> fieldsInReadingOrder()
{
    std::vector<const InputInfo *> fields;
    for (const InputInfo &in : allInputs())
        fields.push_back(&in);
    std::stable_sort(fields.begin(), fields.end(), [](const InputInfo *a, const InputInfo *b) {
        return QByteArray(a->field).mid(4).toInt() < QByteArray(b->field).mid(4).toInt();
    });
    return fields;
}

const QString numberError = QStringLiteral("Ошибка записи числа");

}  // namespace

Form2::Form2(QWidget *parent) : QWidget(parent)
{
    // What can be seen is checked once, on the finished window, not at every control built.
    const common::CoverGuard::Hold building;
    buildControls();
    connectHandlers();
    Form_Load();
    buildExportActions();
    new common::ScaledForm(this);
}

QWidget *Form2::control(const QString &name) const
{
    QWidget *w = findChild<QWidget *>(name);
    Q_ASSERT(w);
    return w;
}

void Form2::setShown(std::initializer_list<const char *> names, bool shown)
{
    for (const char *name : names)
        control(QString::fromLatin1(name))->setVisible(shown);
}

void Form2::setCaption(const char *name, const QString &caption)
{
    static_cast<QLabel *>(control(QString::fromLatin1(name)))->setText(caption);
}

void Form2::connectHandlers()
{
    auto button = [&](const char *name) { return findChild<QAbstractButton *>(QString::fromLatin1(name)); };
    connect(button("Command3"), &QAbstractButton::clicked, this, &Form2::Command3_Click);
    connect(button("Command4"), &QAbstractButton::clicked, this, &Form2::Command4_Click);
    connect(button("Command5"), &QAbstractButton::clicked, this, &Form2::Command5_Click);
    connect(button("Command6"), &QAbstractButton::clicked, this, &Form2::Command6_Click);
    connect(button("Command7"), &QAbstractButton::clicked, this, &Form2::Command7_Click);

    const std::pair<const char *, void (Form2::*)()> options[] = {
        {"Option1", &Form2::Option1_Click},   {"Option2", &Form2::Option2_Click}, {"Option3", &Form2::Option3_Click},
        {"Option4", &Form2::Option4_Click},   {"Option5", &Form2::Option5_Click}, {"Option6", &Form2::Option6_Click},
        {"Option7", &Form2::Option7_Click},   {"Option8", &Form2::Option8_Click}, {"Option9", &Form2::Option9_Click},
        {"Option10", &Form2::Option10_Click},
    };
    for (const auto &[name, handler] : options)
        connect(button(name), &QAbstractButton::clicked, this, handler);

    // A field that does not hold a number is marked as it is typed; the
    // message box waits for "РАСЧЕТ".
    for (const InputInfo &f : allInputs())
        common::watchNumberField(static_cast<QLineEdit *>(control(QString::fromLatin1(f.field))), numberError);

    control(QStringLiteral("OLE1"))->installEventFilter(this);
    auto *keys = new common::WindowKeys(this);
    keys->setMainCommands({button("Command3")});
    keys->setHelp([this] { OLE1_DblClick(); });
    keys->addHelpIcon(control(QStringLiteral("OLE1")), [this] { OLE1_DblClick(); });
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == control(QStringLiteral("OLE1"))) {
        OLE1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::Form_Load()
{
    m_state = State();

    for (const char *name : {"Option1", "Option3", "Option5", "Option7"})
        static_cast<QRadioButton *>(control(QString::fromLatin1(name)))->setChecked(true);
    Option1_Click();
    Option3_Click();
    Option5_Click();
    Option7_Click();
    m_state.flowRegime = FlowRegime::DIS;
    m_state.thermalRegime = ThermalRegime::IT;
    m_state.calcMode = CalcMode::XTay;
    m_state.reactionKind = ReactionKind::SIRR;
    Variant_process();

    // The defaults of the fields are the texts of the state's initial values,
    // so they show the locale's decimal separator.
    const QLocale locale;
    for (const InputInfo &f : allInputs())
        static_cast<QLineEdit *>(control(QString::fromLatin1(f.field)))
            ->setText(locale.toString(inputValue(m_state, f), 'g', 7));

    setShown({"Command5"}, false);
    showResultsPage(false);
    setCaption("Label24", m_state.tableCaption);
    static_cast<QPlainTextEdit *>(control(QStringLiteral("Text28")))->setPlainText(reportText(m_state));

    setShown({"Label32", "Label27", "Label38", "Label28", "Label30", "Label25", "Label31", "Label33"}, false);
}

void Form2::showResultsPage(bool shown)
{
    // Hidden, the results page is parked beyond the right edge of the window.
    QWidget *page = control(QStringLiteral("Frame9"));
    const QRect at = common::twipsRect(shown ? 105 : 25500, 720, 14400, 8340, common::layoutDpi());
    page->move(at.topLeft());
    page->setVisible(shown);
    if (shown)
        page->raise();
}

void Form2::Command3_Click()
{
    // Every field, visible or hidden, goes into a trial copy of the state, so
    // that a refused calculation leaves the window's state as it was.
    State trial = m_state;
    for (const InputInfo *f : fieldsInReadingOrder()) {
        auto *field = static_cast<QLineEdit *>(control(QString::fromLatin1(f->field)));
        const auto typed = common::parseLocaleFloat(field->text());
        if (!typed) {
            common::showMessage(this, numberError, QString());
            field->setFocus();
            return;
        }
        setInputValue(trial, *f, *typed);
    }

    const std::vector<CheckNotice> notices = checkInputs(trial);
    if (!notices.empty()) {
        QString fieldInQuestion;
        for (const CheckNotice &notice : notices) {
            common::showNotice(this, notice);
            if (!notice.field.isEmpty())
                fieldInQuestion = notice.field;
        }
        // The student corrects the field named; it is reachable on the input page only.
        if (!fieldInQuestion.isEmpty() && !control(QStringLiteral("Frame9"))->isVisible())
            control(fieldInQuestion)->setFocus();
        return;
    }

    const common::Refusal refusal = runSolver(trial);
    m_state = trial;
    if (refusal) {
        // The inputs on the page now have no results: no table, nothing to
        // recall or to draw, rather than the previous run's as if it were this one's.
        common::showNotice(this, *refusal);
        dropResults(m_state);
        setShown({"Command5"}, false);
    } else {
        setShown({"Command5"}, true);
        showResultsPage(true);
    }
    setCaption("Label24", m_state.tableCaption);
    static_cast<QPlainTextEdit *>(control(QStringLiteral("Text28")))->setPlainText(reportText(m_state));
}

void Form2::Command4_Click()
{
    QApplication::quit();
    close();
}

void Form2::Command5_Click() { showResultsPage(true); }

void Form2::Command6_Click() { showResultsPage(false); }

void Form2::OLE1_DblClick()
{
    common::showHelpDocument(m_helpViewer, this,
                             {QStringLiteral("helpViewer"), QStringLiteral("helpText"), QStringLiteral("Помощь"),
                              QStringLiteral(":/reactor/OLE1.html")});
}

}  // namespace reactor
