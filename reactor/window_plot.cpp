// "График": scales and legend around Picture1, then the curves of every run
// drawn since the last new plot.

#include "reactor/figure.h"
#include "reactor/plot.h"
#include "common/figure_view.h"
#include "reactor/window.h"

#include "common/dialogs.h"
#include "common/numberformat.h"

#include <QLabel>

namespace reactor {

namespace {

QString previousRunNote() { return QStringLiteral("График прежнего расчёта: «График» нарисует новый."); }

}  // namespace

void Form2::markPlotOfPreviousRun()
{
    if (!m_results.plot->figure().size.isEmpty())
        m_results.plot->setNote(previousRunNote());
}

void Form2::Command7_Click()
{
    if (const auto refusal = plotRefusal(m_state)) {
        common::showNotice(this, *refusal);
        return;
    }

    if (m_state.plotAnswer == PlotAnswer::NotAsked)
        m_state.plotAnswer = PlotAnswer::NewPlot;
    else
        m_state.plotAnswer = common::askYesNo(this, QStringLiteral("Обновить график?"), QStringLiteral("График"),
                                              common::redrawAnswers())
                                 ? PlotAnswer::NewPlot
                                 : PlotAnswer::DrawOver;

    const PlotLabels labels = preparePlot(m_state);
    const ResultsPage &r = m_results;
    if (labels.clearPicture) {
        setShown({r.yieldLegend, r.convMinusYieldLegend, r.selectLegend, r.tempAxisMax, r.tempLegend, r.tempAxisMin,
                  r.coolantLegend},
                 false);
    }
    if (labels.showTauCaption) {
        r.tauAxisEnd->show();
        if (labels.tauCaption)
            r.tauAxisEnd->setText(*labels.tauCaption);
    }
    if (labels.showYieldLegend)
        setShown({r.yieldLegend, r.convMinusYieldLegend, r.selectLegend}, true);
    if (labels.showTempAxis) {
        setShown({r.tempAxisMax, r.tempLegend, r.tempAxisMin}, true);
        r.tempAxisMin->setText(labels.tempMinCaption);
        r.tempAxisMax->setText(labels.tempMaxCaption);
    }
    if (labels.showCoolantLegend)
        r.coolantLegend->show();

    recordPlottedRun();
    // The runs are kept as data: all of them are drawn again, on scales that
    // grow when a run drawn over reaches beyond them.
    const common::Figure figure = profileFigure(m_plottedRuns, runLabels(m_plottedRuns));
    r.plot->setFigure(figure);
    // Drawn over: the captions of the ends of the axes follow the grown scales.
    if (m_plottedRuns.size() > 1) {
        if (const auto caption = tauAxisCaption(figure.x.max))
            r.tauAxisEnd->setText(*caption);
        if (figure.y2) {
            r.tempAxisMin->setText(common::formatNumber(figure.y2->min, u"000"));
            r.tempAxisMax->setText(common::formatNumber(figure.y2->max, u"000"));
        }
    }
}

}  // namespace reactor
