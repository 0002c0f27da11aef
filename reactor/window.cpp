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
#include <QGroupBox>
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

// The input whose field a notice of the checks names.
const InputInfo *inputOfField(const QString &field)
{
    for (const InputInfo &in : allInputs())
        if (field == QLatin1String(in.field))
            return &in;
    return nullptr;
}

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

void Form2::setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *widget : widgets)
        widget->setVisible(shown);
}

void Form2::connectHandlers()
{
    const std::pair<QAbstractButton *, void (Form2::*)()> buttons[] = {
        {m_calculateButton, &Form2::Command3_Click},
        {m_exitButton, &Form2::Command4_Click},
        {m_resultsButton, &Form2::Command5_Click},
        {m_results.backButton, &Form2::Command6_Click},
        {m_results.plotButton, &Form2::Command7_Click},
        {m_options.plugFlow, &Form2::Option1_Click},
        {m_options.idealMixing, &Form2::Option2_Click},
        {m_options.isothermal, &Form2::Option3_Click},
        {m_options.polytropic, &Form2::Option4_Click},
        {m_options.conversionAgainstTime, &Form2::Option5_Click},
        {m_options.timeForConversion, &Form2::Option6_Click},
        {m_options.simpleIrreversible, &Form2::Option7_Click},
        {m_options.simpleReversible, &Form2::Option8_Click},
        {m_options.complexReaction, &Form2::Option9_Click},
        {m_options.adiabatic, &Form2::Option10_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &QAbstractButton::clicked, this, handler);

    // A field that does not hold a number is marked as it is typed; the
    // message box waits for "РАСЧЕТ".
    for (const InputInfo &f : allInputs())
        common::watchNumberField(m_fields.holding(f), numberError);

    m_helpIcon->installEventFilter(this);
    auto *keys = new common::WindowKeys(this);
    keys->setMainCommands({m_calculateButton});
    keys->setHelp([this] { OLE1_DblClick(); });
    keys->addHelpIcon(m_helpIcon, [this] { OLE1_DblClick(); });
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_helpIcon) {
        OLE1_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::Form_Load()
{
    m_state = State();

    for (QRadioButton *option :
         {m_options.plugFlow, m_options.isothermal, m_options.conversionAgainstTime, m_options.simpleIrreversible})
        option->setChecked(true);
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
    for (const InputInfo &f : allInputs())
        m_fields.holding(f)->setText(inputValueText(inputValue(m_state, f)));

    m_resultsButton->hide();
    showResultsPage(false);
    showTable();

    const ResultsPage &r = m_results;
    setShown({r.tauAxisEnd, r.yieldLegend, r.convMinusYieldLegend, r.selectLegend, r.tempAxisMax, r.tempLegend,
              r.tempAxisMin, r.coolantLegend},
             false);
}

void Form2::showResultsPage(bool shown)
{
    // Hidden, the results page is parked beyond the right edge of the window.
    QWidget *page = m_results.page;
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
        QLineEdit *field = m_fields.holding(*f);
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
        if (const InputInfo *input = inputOfField(fieldInQuestion); input && !m_results.page->isVisible())
            m_fields.holding(*input)->setFocus();
        return;
    }

    const common::Refusal refusal = runSolver(trial);
    m_state = trial;
    markPlotOfPreviousRun();
    if (refusal) {
        // The inputs on the page now have no results: no table, nothing to
        // recall or to draw, rather than the previous run's as if it were this one's.
        common::showNotice(this, *refusal);
        dropResults(m_state);
        m_resultsButton->hide();
    } else {
        m_resultsButton->show();
        showResultsPage(true);
    }
    showTable();
}

void Form2::showTable()
{
    m_results.tableHeading->setText(m_state.tableCaption);
    m_results.table->setPlainText(reportText(m_state));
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
