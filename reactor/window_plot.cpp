// "График": scales and legend around Picture1, then the curves of every run
// drawn since the last new plot.

#include "reactor/figure.h"
#include "reactor/plot.h"
#include "common/figure_view.h"
#include "reactor/window.h"

#include "common/dialogs.h"
#include "common/numberformat.h"

namespace reactor {

void Form2::Command7_Click()
{
    if (const auto refusal = plotRefusal(m_state)) {
        common::showNotice(this, *refusal);
        return;
    }

    if (m_state.plotAnswer == PlotAnswer::NotAsked)
        m_state.plotAnswer = PlotAnswer::NewPlot;
    else
        m_state.plotAnswer = common::askYesNo(this, QStringLiteral("Обновить график?"), QStringLiteral("График"))
                                 ? PlotAnswer::NewPlot
                                 : PlotAnswer::DrawOver;

    const PlotLabels labels = preparePlot(m_state);
    if (labels.clearPicture) {
        setShown({"Label27", "Label38", "Label28", "Label30", "Label25", "Label31", "Label33"}, false);
    }
    if (labels.showTauCaption) {
        setShown({"Label32"}, true);
        if (labels.tauCaption)
            setCaption("Label32", *labels.tauCaption);
    }
    if (labels.showYieldLegend)
        setShown({"Label27", "Label38", "Label28"}, true);
    if (labels.showTempAxis) {
        setShown({"Label30", "Label25", "Label31"}, true);
        setCaption("Label31", labels.tempMinCaption);
        setCaption("Label30", labels.tempMaxCaption);
    }
    if (labels.showCoolantLegend)
        setShown({"Label33"}, true);

    recordPlottedRun();
    // The runs are kept as data: all of them are drawn again, on scales that
    // grow when a run drawn over reaches beyond them.
    const common::Figure figure = profileFigure(m_plottedRuns, runLabels(m_plottedRuns));
    m_picture->setFigure(figure);
    // Drawn over: the captions of the ends of the axes follow the grown scales.
    if (m_plottedRuns.size() > 1) {
        if (const auto caption = tauAxisCaption(figure.x.max))
            setCaption("Label32", *caption);
        if (figure.y2) {
            setCaption("Label31", common::formatNumber(figure.y2->min, u"000"));
            setCaption("Label30", common::formatNumber(figure.y2->max, u"000"));
        }
    }
}

}  // namespace reactor
