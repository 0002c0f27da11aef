// "График": scales and legend around Picture1, then the curves of the last run.

#include "reactor/plot.h"
#include "reactor/plot_view.h"
#include "reactor/window.h"

#include "common/dialogs.h"

namespace reactor {

void Form2::Command7_Click()
{
    if (const auto refusal = plotRefusal(m_state)) {
        common::showNotice(this, *refusal);
        return;
    }

    if (m_state.plotAnswer == QLatin1String("100"))
        m_state.plotAnswer = QStringLiteral("6");
    else
        m_state.plotAnswer = common::askYesNo(this, QStringLiteral("Обновить график?"), QStringLiteral("График"))
                                 ? QStringLiteral("6")
                                 : QStringLiteral("7");

    const PlotLabels labels = preparePlot(m_state);
    if (labels.clearPicture) {
        m_picture->clear();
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

    m_picture->draw(plotLines(m_state));
    recordPlottedRun();
}

}  // namespace reactor
