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
    m_command[3]->setEnabled(true);
    m_command[3]->setToolTip(QString());
    m_ole1->scrollToAnchor(QStringLiteral("program%1").arg(k));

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
        const QSignalBlocker quiet(m_combo1);
        m_combo1->setCurrentIndex(m_state.catalystNo - 1);
    }
    if (bedProgram)
        showFlowMode();
}

void Form1::configureView(int k)
{
    const ProgramView &v = *programView(k);
    m_label[2]->setText(v.title);
    m_label[3]->setText(gasCaption(v.adRiseField));
    m_text[4]->setVisible(v.adRiseField);
    m_frame[6]->setVisible(v.catalystFrame);
    m_frame[5]->setVisible(v.flowFrame);
    m_frame[4]->setVisible(v.conditionsFrame);
    m_frame[7]->setVisible(v.reactorFrame);

    if (v.conditionsFrame) {
        showCaption(m_label[4], v.label4);
        showCaption(m_label[5], v.label5);
        showCaption(m_label[6], v.label6);
        const std::pair<int, bool> fields[] = {{5, v.text5},   {7, v.text7}, {8, v.text8},  {6, v.text6},
                                               {22, v.text22}, {9, v.text9}, {10, v.text10}};
        for (const auto &[n, shown] : fields)
            m_text[n]->setVisible(shown);
        showCaption(m_label[14], v.label14);
        m_label[12]->hide();
        m_bedHeaderStrip->hide();
        for (int n = 1; n <= 9; ++n)
            m_list[n]->setVisible(n == k);
    } else {
        m_label[14]->hide();
        m_label[12]->show();
        m_bedHeaderStrip->show();
        if (v.label12)
            m_label[12]->setText(*v.label12);
        if (k != 6) {
            showCaption(m_label[13], v.label13);
            m_text[13]->setVisible(v.text13);
        }
        m_text[14]->setVisible(v.text14);
        for (int n = 1; n <= 9; ++n)
            if (n != k)
                m_list[n]->hide();
    }
    for (int n = 2; n <= 5; ++n)
        m_image[n]->setVisible(n == v.schemeImage);
    for (int i = 0; i < 3; ++i)
        m_picture[i]->setVisible(PlotArea(i) == plotAreaOf(k));
}

// Shows the flow mode of a bed program on its buttons and runs the handler
// of the button that is on, so that program 6's headers always follow it.
void Form1::showFlowMode()
{
    const bool plugFlow = m_state.flowMode == FlowMode::PlugFlow;
    const bool mixing = m_state.flowMode == FlowMode::IdealMixing;
    {
        const QSignalBlocker quiet10(m_option[10]), quiet11(m_option[11]);
        // Exclusive buttons cannot both be off while one is checked.
        m_option[10]->setAutoExclusive(false);
        m_option[11]->setAutoExclusive(false);
        m_option[10]->setChecked(plugFlow);
        m_option[11]->setChecked(mixing);
        m_option[10]->setAutoExclusive(true);
        m_option[11]->setAutoExclusive(true);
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
    showCaption(m_label[13], v.label13);
    m_text[13]->setVisible(v.text13);
}

// Program 6's heading belongs to the table under it: the flow mode of the
// run shown, or the chosen mode while the list is empty.
void Form1::showBedHeader6()
{
    const bool tableShown = m_list[6]->count() > 0;
    m_label[12]->setText(program6FlowView(tableShown ? m_state.results.bedFlowMode6 : m_state.flowMode).label12);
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
        m_text[15 + i]->setText(texts[i]);
        m_text[15 + i]->setReadOnly(c != 4);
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
    m_frame[1]->hide();
    m_command[2]->show();
    m_command[4]->show();
    m_command[5]->hide();

    m_label[16]->setText(k == 2 ? QStringLiteral("W 1") : QStringLiteral(" X 1"));
    const bool bed = k == 4 || k == 5;
    m_label[15]->setVisible(!bed);
    m_label[18]->setVisible(!bed);
    m_label[20]->setVisible(bed);
    m_label[21]->setVisible(bed);
    if (bed) {
        m_label[19]->setText(QStringLiteral("    Tay"));
    } else {
        m_label[15]->setText(QStringLiteral(" 700"));
        m_label[18]->setText(QStringLiteral("800"));
        m_label[19]->setText(QStringLiteral("900 T,K"));
    }

    // The table of an earlier run can still be plotted.
    if (m_list[k]->count() > 0)
        m_command[5]->show();
    if (k >= 6)
        m_list[k]->show();
}

void Form1::Command2_Click()
{
    m_frame[1]->show();
    m_frame[1]->raise();
    m_command[2]->hide();
    m_command[4]->hide();
    m_command[5]->hide();
    for (int n = 6; n <= 9; ++n)
        m_list[n]->hide();
}

}  // namespace so2
