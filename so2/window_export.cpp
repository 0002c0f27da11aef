// Results out: the list of the program and its plot to the clipboard, to
// CSV, PNG, SVG and PDF files, to the printer, and a report page per run.

#include "so2/figure.h"
#include "common/figure_view.h"
#include "so2/window.h"
#include "so2/window_program_views.h"
#include "so2/window_widgets.h"

#include "common/export_actions.h"
#include "common/twips.h"

#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace so2 {

namespace {

// The program's title from its view, trimmed with inner runs of whitespace folded to one space;
// empty when program k has no view.
QString programTitle(int k)
{
    const ProgramView *v = programView(k);
    return v ? v->title.simplified() : QString();
}

}  // namespace

// Keeps the curve just drawn as data, taken from the shown program's last completed run so that
// inputs edited since do not alter it; when the area was renewed, the curves drawn before are
// dropped first.
void Form1::recordPlottedCurve(PlotArea area, bool renewed)
{
    auto &curves = m_plotted[std::size_t(area)];
    if (renewed)
        curves.clear();
    const int k = m_state.programNo;
    const State &run = shownRun();
    curves.push_back({k, run.programInputs[std::size_t(k)], run.catalystNo, run.flowMode, run});
}

void Form1::buildExportActions()
{
    // True only for a program number 1 to 9 whose list holds at least one row; the table, figure
    // and report all return nothing without it.
    auto hasResults = [this] {
        const int k = m_state.programNo;
        return k >= 1 && k <= 9 && !m_state.listRows[std::size_t(k)].empty();
    };
    // The curves of the area the program draws into; before any plot, the
    // curve of the last run alone.
    auto figure = [this, hasResults]() -> std::optional<common::Figure> {
        const auto area = plot::areaOf(m_state.programNo);
        if (!area)
            return std::nullopt;
        // A copy, so the curve added below for a run not yet plotted never enters m_plotted.
        std::vector<PlottedCurve> curves = m_plotted[std::size_t(*area)];
        double tauLength = m_tauAxisLength;
        if (curves.empty()) {
            if (!hasResults())
                return std::nullopt;
            const State &run = shownRun();
            // With no curve recorded, the contact-time axis comes from the run itself: 1.1 times
            // its largest plotted contact time, so 2.0 gives an axis of 2.2.
            if (*area == PlotArea::Picture3)
                tauLength = 1.1 * double(run.results.plotTauMax);
            const int k = m_state.programNo;
            curves.push_back({k, run.programInputs[std::size_t(k)], run.catalystNo, run.flowMode, run});
        }
        return plotFigure(*area, curves, tauLength);
    };

    common::ExportSources sources;
    sources.baseName = QStringLiteral("so2");
    sources.title = QStringLiteral("Окисление SO2");
    sources.table = [this, hasResults]() -> std::optional<common::TextTable> {
        if (!hasResults())
            return std::nullopt;
        return programTable(m_state, m_state.programNo);
    };
    sources.figure = figure;
    // One page for the shown program only, or none when it has no results; its inputs and table
    // come from the completed run, not from the current fields.
    sources.report = [this, hasResults, figure] {
        std::vector<common::ReportPage> pages;
        if (!hasResults())
            return pages;
        const int k = m_state.programNo;
        const State &run = shownRun();
        common::ReportPage page;
        page.program = QStringLiteral("Окисление SO2: программа %1").arg(k);
        page.variant = programTitle(k);
        // Only programs 4 to 6 have the choice between plug flow and mixing, so only their variant
        // names the flow mode.
        if (k >= 4 && k <= 6)
            page.variant += run.flowMode == FlowMode::IdealMixing ? QStringLiteral(" (идеальное смешение)")
                                                                  : QStringLiteral(" (идеальное вытеснение)");
        for (const NamedInput &in : programInputsList(run, k))
            page.inputs.push_back({in.name, in.value, in.unit});
        page.tableTitle = QStringLiteral("Результаты расчета");
        page.table = programTable(run, k);
        // The same figure as the figure source, so the page shows what the plot area holds.
        page.figure = figure();
        page.when = QDateTime::currentDateTime();
        pages.push_back(page);
        return pages;
    };
    auto *actions = new common::ExportActions(this, std::move(sources));
    for (QListWidget *list : m_resultLists) {
        // Ctrl+A takes every row, Ctrl+C the whole table with its headings.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        actions->attachToTable(list);
    }
    // Each plot view gets the export actions for the figure of the program shown.
    for (PlotArea area : {PlotArea::Picture1, PlotArea::Picture2, PlotArea::Picture3})
        actions->attachTo(plotView(area));

    auto *button = new QPushButton(QStringLiteral("Файл и печать"), this);
    button->setObjectName(QStringLiteral("exportMenuButton"));
    // Placed in twips, converted for the layout's DPI like the other controls of the window.
    button->setGeometry(common::twipsRect(5000, 9880, 2400, 450, common::layoutDpi()));
    button->setMenu(actions->menu(button));
    new VisibilityFollower(m_plotCommand, button);
}

}  // namespace so2
