#include "so2/window.h"

#include "common/figure_view.h"
#include "so2/programs.h"
#include "so2/window_heading.h"
#include "so2/window_program_views.h"
#include "so2/window_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <algorithm>

namespace so2 {

namespace {

void showCaption(QLabel *label, const Caption &caption)
{
    if (caption)
        label->setText(*caption);
    label->setVisible(caption.has_value());
}

}  // namespace

void Form1::Option_Click(int k)
{
    const ProgramView *view = programView(k);
    if (!view)
        return;
    m_state.programNo = k;
    m_beginCommand->setEnabled(true);
    m_beginCommand->setToolTip(QString());
    m_programsDescription->scrollToAnchor(QStringLiteral("program%1").arg(k));

    configureView(k);

    ProgramInputs &record = m_state.programInputs[k];
    // The inputs of an earlier session come back when the program is first chosen.
    const bool firstChoice = !m_state.defaultsLoaded[k];
    if (firstChoice) {
        record = defaultInputs(k);
        restoreChoices(record);
        m_state.defaultsLoaded[k] = true;
    }
    showProgramInputs(k, record, firstChoice);

    const bool bedProgram = k == 4 || k == 5 || k == 6;
    if (bedProgram)
        m_state.flowMode = record.flowMode;
    if (k >= 2) {
        m_state.catalystNo = record.catalyst;
        Catalyst();
        const QSignalBlocker quiet(m_catalystList);
        m_catalystList->setCurrentIndex(m_state.catalystNo - 1);
    }
    if (bedProgram)
        showFlowMode();
}

void Form1::configureView(int k)
{
    const ProgramView &v = *programView(k);
    m_programTitle->setText(v.title);
    m_gasCaption->setText(gasCaption(v.adRiseField));
    field(Input::AdiabaticRise)->setVisible(v.adRiseField);
    m_catalystFrame->setVisible(v.catalystFrame);
    m_flowFrame->setVisible(v.flowFrame);
    m_conditionsFrame->setVisible(v.conditionsFrame);
    m_reactorFrame->setVisible(v.reactorFrame);

    if (v.conditionsFrame) {
        showCaption(m_xCaption, v.xCaption);
        showCaption(m_tCaption, v.tCaption);
        showCaption(m_stepCaption, v.stepCaption);
        // A field is shown when it holds one of the program's conditions (the
        // conversion of program 2 shares the field of Хн).
        for (Input input :
             {Input::XStart, Input::XEnd, Input::Tau, Input::TStart, Input::TEnd, Input::XStep, Input::TStep}) {
            QLineEdit *edit = field(input);
            edit->setVisible(std::any_of(v.conditionFields.begin(), v.conditionFields.end(),
                                         [&](Input shown) { return field(shown) == edit; }));
        }
        showCaption(m_listHeading, v.listHeading);
        m_bedHeading->hide();
        m_bedHeaderStrip->hide();
        for (int n = 1; n <= 9; ++n)
            resultList(n)->setVisible(n == k);
    } else {
        m_listHeading->hide();
        m_bedHeading->show();
        m_bedHeaderStrip->show();
        if (v.bedHeading)
            m_bedHeading->setText(*v.bedHeading);
        if (k != 6) {
            showCaption(m_inletCaption, v.inletCaption);
            field(Input::T1Start)->setVisible(v.t1StartField);
        }
        field(Input::ColdT)->setVisible(v.coldTField);
        for (int n = 1; n <= 9; ++n)
            if (n != k)
                resultList(n)->hide();
    }
    // The scheme of each converter (programs 6 to 9).
    for (std::size_t i = 0; i < m_schemePictures.size(); ++i)
        m_schemePictures[i]->setVisible(k == int(i) + 6);
    for (PlotArea area : {PlotArea::Picture1, PlotArea::Picture2, PlotArea::Picture3})
        plotView(area)->setVisible(area == plotAreaOf(k));
}

// Shows the flow mode of a bed program on its buttons and runs the handler
// of the button that is on, so that program 6's headers always follow it.
void Form1::showFlowMode()
{
    const bool plugFlow = m_state.flowMode == FlowMode::PlugFlow;
    const bool mixing = m_state.flowMode == FlowMode::IdealMixing;
    {
        const QSignalBlocker quietPlug(m_plugFlowOption), quietMixing(m_mixingOption);
        // Exclusive buttons cannot both be off while one is checked.
        m_plugFlowOption->setAutoExclusive(false);
        m_mixingOption->setAutoExclusive(false);
        m_plugFlowOption->setChecked(plugFlow);
        m_mixingOption->setChecked(mixing);
        m_plugFlowOption->setAutoExclusive(true);
        m_mixingOption->setAutoExclusive(true);
    }
    if (plugFlow)
        Option10_Click();
    else if (mixing)
        Option11_Click();
}

void Form1::Option10_Click() { setFlowMode(FlowMode::PlugFlow); }

void Form1::Option11_Click() { setFlowMode(FlowMode::IdealMixing); }

// The buttons change only the window's flow mode (the program's record takes
// it at the next accepted run) and, in program 6, the bed table's headers.
void Form1::setFlowMode(FlowMode mode)
{
    m_state.flowMode = mode;
    if (m_state.programNo != 6)
        return;
    const FlowModeView v = program6FlowView(mode);
    showBedHeader6();
    showCaption(m_inletCaption, v.inletCaption);
    field(Input::T1Start)->setVisible(v.t1StartField);
}

// Program 6's heading belongs to the table under it: the flow mode of the
// run shown, or the chosen mode while the list is empty.
void Form1::showBedHeader6()
{
    const bool tableShown = resultList(6)->count() > 0;
    m_bedHeading->setText(program6FlowView(tableShown ? m_state.results.bedFlowMode6 : m_state.flowMode).bedHeading);
}

void Form1::Catalyst()
{
    const int c = m_state.catalystNo;
    std::vector<QString> texts;
    if (c >= 1 && c <= 3) {
        texts = catalystConstants(c);
    } else if (c == 4 && m_state.programNo >= 0 && m_state.programNo <= 10) {
        const auto &typed = m_state.newCatalystText[m_state.programNo];
        texts.assign(typed.begin(), typed.end());
    } else {
        return;
    }
    for (int i = 0; i < 7; ++i) {
        QLineEdit *constant = field(catalystConstant(i));
        constant->setText(texts[std::size_t(i)]);
        constant->setReadOnly(c != 4);
    }
}

void Form1::Combo1_Click(int index)
{
    if (index < 0)
        return;
    m_state.catalystNo = static_cast<std::int16_t>(index + 1);
    Catalyst();
}

void Form1::Command3_Click()
{
    const int k = m_state.programNo;
    if (!programView(k))
        return;
    m_startScreen->hide();
    m_backCommand->show();
    m_runCommand->show();
    m_plotCommand->hide();

    m_yAxisTop->setText(k == 2 ? QStringLiteral("W 1") : QStringLiteral(" X 1"));
    const bool bed = k == 4 || k == 5;
    m_xAxisLeft->setVisible(!bed);
    m_xAxisMiddle->setVisible(!bed);
    m_tAxisTop->setVisible(bed);
    m_tAxisBottom->setVisible(bed);
    if (bed) {
        m_xAxisRight->setText(QStringLiteral("    Tay"));
    } else {
        m_xAxisLeft->setText(QStringLiteral(" 700"));
        m_xAxisMiddle->setText(QStringLiteral("800"));
        m_xAxisRight->setText(QStringLiteral("900 T,K"));
    }

    // The table of an earlier run can still be plotted.
    if (resultList(k)->count() > 0)
        m_plotCommand->show();
    if (k >= 6)
        resultList(k)->show();
}

void Form1::Command2_Click()
{
    m_startScreen->show();
    m_startScreen->raise();
    m_backCommand->hide();
    m_runCommand->hide();
    m_plotCommand->hide();
    for (int n = 6; n <= 9; ++n)
        resultList(n)->hide();
}

}  // namespace so2
