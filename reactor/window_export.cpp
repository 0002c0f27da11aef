// Results out: the table and the plot of the results page to the clipboard,
// to CSV, PNG, SVG and PDF files, to the printer, and one report page per run.

#include "reactor/figure.h"
#include "reactor/inputs.h"
#include "reactor/solvers_table.h"
#include "common/figure_view.h"
#include "reactor/window.h"

#include "common/export_actions.h"
#include "common/table_copy.h"
#include "common/twips.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace reactor {

namespace {

// Until a solver writes its table the page shows the window's initial one.
bool hasResults(const State &s) { return reportText(s) != reportText(Results()); }

// The same run: the same variant, inputs and table.
bool sameRun(const State &a, const State &b)
{
    if (reportText(a) != reportText(b) || variantText(a) != variantText(b))
        return false;
    for (const InputInfo &in : allInputs())
        if (inputValue(a, in) != inputValue(b, in))
            return false;
    return true;
}

common::ReportPage reportPage(const State &run, const QDateTime &when, const common::Figure &figure)
{
    common::ReportPage page;
    page.program = QStringLiteral("Реакторы: профиль реактора");
    page.variant = variantText(run);
    for (const InputInfo &in : inputsOfVariant(run))
        page.inputs.push_back({in.symbol, inputValueText(inputValue(run, in)), in.unit});
    page.tableTitle = QStringLiteral("Результаты расчета");
    page.table = resultTable(run);
    page.figure = figure;
    page.when = when;
    return page;
}

}  // namespace

void Form2::recordPlottedRun()
{
    // A new plot starts a new comparison; drawing over adds the run to it.
    if (m_state.plotAnswer == PlotAnswer::NewPlot) {
        m_plottedRuns.clear();
        m_plottedAt.clear();
    }
    m_plottedRuns.push_back(m_state);
    m_plottedAt.push_back(QDateTime::currentDateTime());
}

void Form2::buildExportActions()
{
    // The runs the plot shows; before any plot, the last calculation.
    auto figureRuns = [this] {
        std::vector<State> runs = m_plottedRuns;
        if (runs.empty() && hasResults(m_state))
            runs.push_back(m_state);
        return runs;
    };
    common::ExportSources sources;
    sources.baseName = QStringLiteral("reactor");
    sources.title = QStringLiteral("Реакторы");
    sources.table = [this]() -> std::optional<common::TextTable> {
        if (!hasResults(m_state))
            return std::nullopt;
        return resultTable(m_state);
    };
    sources.figure = [figureRuns]() -> std::optional<common::Figure> {
        const std::vector<State> runs = figureRuns();
        if (runs.empty())
            return std::nullopt;
        return profileFigure(runs, runLabels(runs));
    };
    sources.report = [this, figureRuns] {
        std::vector<common::ReportPage> pages;
        std::vector<State> runs = figureRuns();
        std::vector<QDateTime> times = m_plottedAt;
        // The last calculation, not yet plotted, gets a page of its own.
        if (hasResults(m_state) && (runs.empty() || !sameRun(runs.back(), m_state))) {
            runs = {m_state};
            times.clear();
        }
        const common::Figure figure = profileFigure(runs, runLabels(runs));
        for (std::size_t i = 0; i < runs.size(); ++i)
            pages.push_back(reportPage(runs[i], i < times.size() ? times[i] : QDateTime::currentDateTime(), figure));
        return pages;
    };
    auto *actions = new common::ExportActions(this, std::move(sources));
    // The table scrolls sideways under its heading rather than breaking its rows.
    QPlainTextEdit *table = m_results.table;
    table->setLineWrapMode(QPlainTextEdit::NoWrap);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    common::keepHeadingOverColumns(m_results.tableHeading, table);
    actions->attachToTable(table);
    actions->attachTo(m_results.plot);

    auto *series = new QAction(QStringLiteral("Серия…"), this);
    series->setObjectName(QStringLiteral("seriesAction"));
    connect(series, &QAction::triggered, this, &Form2::openSeriesDialog);
    m_results.plot->addAction(series);

    // One button on the results page opens all of them.
    auto *button = new QPushButton(QStringLiteral("Файл и печать"), m_results.page);
    button->setObjectName(QStringLiteral("exportMenuButton"));
    button->setGeometry(common::twipsRect(9100, 7000, 2600, 560, common::layoutDpi()));
    QMenu *menu = actions->menu(button);
    menu->addSeparator();
    menu->addAction(series);
    button->setMenu(menu);

    rememberInputs();
}

}  // namespace reactor
