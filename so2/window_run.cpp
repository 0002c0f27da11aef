#include "so2/window.h"

#include "common/dialogs.h"
#include "so2/dispatch.h"
#include "so2/input_check.h"
#include "so2/messages.h"
#include "so2/prechecks.h"
#include "so2/result_lines.h"
#include "common/figure_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace so2 {

namespace {

// The wait cursor while a calculation blocks the window.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { release(); }
    void release()
    {
        if (m_active)
            QApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

}  // namespace

void Form1::Command4_Click()
{
    m_state.msgAnswer = MessageAnswer::None;
    InputTexts texts;
    for (int i = 0; i < inputCount; ++i)
        texts[Input(i)] = field(Input(i))->text();

    WaitCursor wait;
    auto refusal = readCheckedInputs(m_state, texts);
    // Inputs that pass the field checks but that the program cannot compute.
    if (!refusal)
        refusal = checkComputable(m_state);
    if (refusal) {
        wait.release();
        common::showNotice(this, *refusal);
        m_state.msgAnswer = MessageAnswer::Refused;
        // The cursor goes to the field of the input the message names.
        if (refusal->input)
            if (QLineEdit *named = field(*refusal->input); named->isVisibleTo(this))
                named->setFocus();
    }
    if (m_state.msgAnswer == MessageAnswer::Refused) {
        m_state.msgAnswer = MessageAnswer::None;
        return;
    }

    const auto notice = runCalculation(m_state);
    wait.release();
    if (notice) {
        // Nothing half-done is shown: the list and the plot button stay as they were.
        common::showNotice(this, *notice);
        return;
    }
    m_completedRuns[std::size_t(m_state.programNo)] = m_state;
    showList(m_state.programNo);
    if (m_state.programNo == 6)
        showBedHeader6();
    m_plotCommand->show();
}

void Form1::showList(int k)
{
    if (k < 1 || k > 9)
        return;
    resultList(k)->clear();
    resultList(k)->addItems(listLines(m_state, k));
}

void Form1::Command5_Click()
{
    const int k = m_state.programNo;
    const auto area = plot::areaOf(k);
    if (!area)
        return;
    // The contact-time axis has no length before Picture3 is first renewed,
    // and an empty area has nothing to keep: no question then.
    bool renew = (*area == PlotArea::Picture3 && !m_tauAxisSet) || m_plotted[std::size_t(*area)].empty();
    if (!renew) {
        renew = common::askYesNo(this, messages::plotQuestion, messages::plotTitle, common::redrawAnswers());
        m_state.msgAnswer = renew ? MessageAnswer::Yes : MessageAnswer::No;
    }
    if (renew) {
        const plot::Renewal r = plot::renew(*area, shownRun().results.plotTauMax);
        const std::pair<QLabel *, const QString &> captions[] = {{m_yAxisTop, r.labels.label16},
                                                                 {m_xAxisLeft, r.labels.label15},
                                                                 {m_xAxisMiddle, r.labels.label18},
                                                                 {m_xAxisRight, r.labels.label19}};
        for (const auto &[label, text] : captions)
            if (!text.isNull())
                label->setText(text);
        if (r.tauAxisLength) {
            m_tauAxisLength = *r.tauAxisLength;
            m_tauAxisSet = true;
        }
    }
    recordPlottedCurve(*area, renew);
    // Every run on the area is drawn again, on scales that hold them all.
    plotView(*area)->setFigure(plotFigure(*area, m_plotted[std::size_t(*area)], m_tauAxisLength));
}

void Form1::Command1_Click() { QCoreApplication::quit(); }

}  // namespace so2
