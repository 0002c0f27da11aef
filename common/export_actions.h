#pragma once

#include "common/export_report.h"
#include "common/figure.h"
#include "common/text_table.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace common {

// Where a window's results come from; a source that is not set, or returns
// nothing, has no results yet.
struct ExportSources {
    QString baseName;  // file name suggested in the save dialogs, without extension
    QString title;     // document title of the files
    std::function<std::optional<TextTable>()> table;
    std::function<std::optional<Figure>()> figure;
    std::function<std::vector<ReportPage>()> report;
};

// The actions of a results page: copy and save the table, copy and save the
// plot, print, save the report. Their object names are fixed:
// copyTableAction, saveTableAction, copyPlotAction, savePlotAction,
// printAction, saveReportAction. Actions whose source is not set are not made.
class ExportActions : public QObject {
public:
    ExportActions(QWidget *window, ExportSources sources);

    // Adds the actions to the context menu of a table or plot widget.
    void attachTo(QWidget *widget) const;
    // The same for the result table's view, which also copies as a whole
    // with Ctrl+C and "Копировать" (common/table_copy.h).
    void attachToTable(QWidget *view) const;
    // A menu with every action, for a button.
    QMenu *menu(QWidget *parent) const;
    // A row of push buttons, one per action, for a window with room for them;
    // each is named after its action ("copyTableButton").
    QWidget *buttonRow(QWidget *parent) const;
    const std::vector<QAction *> &actions() const { return m_actions; }

    void copyTable();
    void saveTable();
    void copyPlot();
    void savePlot();
    void print();
    void saveReport();

private:
    QAction *add(const char *objectName, const QString &text, void (ExportActions::*slot)());
    void nothingYet() const;

    QWidget *m_window;
    ExportSources m_sources;
    std::vector<QAction *> m_actions;
};

}  // namespace common
