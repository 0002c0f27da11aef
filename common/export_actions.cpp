/*
 * Builds a window's export actions from the sources it supplies: each available source (table,
 * figure, report) adds its actions. The same QAction objects then serve context menus, menus and a
 * button row. When triggered, an action asks its source for current data. An empty answer shows
 * the "no results yet" message; otherwise the data are copied, printed or saved through the shared
 * file and figure helpers.
 */
#include "common/export_actions.h"

#include "common/dialogs.h"
#include "common/export_figure.h"
#include "common/export_file.h"
#include "common/table_copy.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QMenu>
#include <QWidget>

namespace common {

// Parented to window, so this object is destroyed together with the window.
ExportActions::ExportActions(QWidget *window, ExportSources sources)
    : QObject(window), m_window(window), m_sources(std::move(sources))
{
    if (m_sources.table) {
        add("copyTableAction", QStringLiteral("Копировать таблицу"), &ExportActions::copyTable);
        add("saveTableAction", QStringLiteral("Сохранить таблицу…"), &ExportActions::saveTable);
    }
    if (m_sources.figure) {
        add("copyPlotAction", QStringLiteral("Копировать график"), &ExportActions::copyPlot);
        add("savePlotAction", QStringLiteral("Сохранить график…"), &ExportActions::savePlot);
    }
    // One print action serves both sources: print() uses the report when there is one and falls
    // back to the figure.
    if (m_sources.figure || m_sources.report)
        add("printAction", QStringLiteral("Печать…"), &ExportActions::print);
    if (m_sources.report)
        add("saveReportAction", QStringLiteral("Отчёт (PDF)…"), &ExportActions::saveReport);
}

QAction *ExportActions::add(const char *objectName, const QString &text, void (ExportActions::*slot)())
{
    // Actions are parented to the window, not to this object. m_actions keeps them in the order
    // added, which sets the order of menu items and buttons.
    auto *action = new QAction(text, m_window);
    action->setObjectName(QString::fromLatin1(objectName));
    connect(action, &QAction::triggered, this, slot);
    m_actions.push_back(action);
    return action;
}

void ExportActions::attachTo(QWidget *widget) const
{
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction *a : m_actions)
        widget->addAction(a);
}

void ExportActions::attachToTable(QWidget *view) const
{
    attachTo(view);
    if (m_sources.table)
        attachTableCopy(view, m_sources.table);
}

QMenu *ExportActions::menu(QWidget *parent) const
{
    // The menu belongs to parent; the same actions can sit in several menus at once.
    auto *menu = new QMenu(parent);
    for (QAction *a : m_actions)
        menu->addAction(a);
    return menu;
}

QWidget *ExportActions::buttonRow(QWidget *parent) const
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("exportButtons"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QAction *a : m_actions) {
        auto *button = new QPushButton(a->text(), row);
        // Example: "copyTableAction" becomes "copyTableButton".
        button->setObjectName(a->objectName().replace(QLatin1String("Action"), QLatin1String("Button")));
        // Keeps these buttons from becoming the default button that Enter presses in a dialog.
        button->setAutoDefault(false);
        // A click triggers the action itself, so buttons, menus and context menus all run the same
        // slot.
        connect(button, &QPushButton::clicked, a, &QAction::trigger);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return row;
}

void ExportActions::nothingYet() const
{
    showMessage(m_window, QStringLiteral("Результатов пока нет: сначала выполните расчет."),
                QStringLiteral("Сохранение"));
}

void ExportActions::copyTable()
{
    const auto table = m_sources.table();
    // An empty result from the source means no calculation has run yet; nothingYet returns void,
    // so its call can be returned directly.
    if (!table)
        return nothingYet();
    QGuiApplication::clipboard()->setText(toClipboardText(*table));
}

void ExportActions::saveTable()
{
    const auto table = m_sources.table();
    if (!table)
        return nothingYet();
    const QString path = chooseSaveFile(m_window, QStringLiteral("Сохранить таблицу"),
                                        {QStringLiteral("Таблица CSV (*.csv)")},
                                        m_sources.baseName + QStringLiteral(".csv"));
    // An empty path means the file dialog was cancelled, so nothing is written.
    if (!path.isEmpty())
        saveWithMessage(m_window, path, toCsv(*table));
}

void ExportActions::copyPlot()
{
    const auto figure = m_sources.figure();
    if (!figure)
        return nothingYet();
    copyFigure(*figure);
}

void ExportActions::savePlot()
{
    const auto figure = m_sources.figure();
    if (!figure)
        return nothingYet();
    const QString path = chooseSaveFile(m_window, QStringLiteral("Сохранить график"),
                                        {QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("Рисунок SVG (*.svg)"),
                                         QStringLiteral("Документ PDF (*.pdf)")},
                                        m_sources.baseName + QStringLiteral(".png"));
    if (path.isEmpty())
        return;
    // An empty result means the figure could not be rendered for this path; the message blames an
    // extension other than .png, .svg or .pdf.
    const QByteArray bytes = figureFile(*figure, path, m_sources.title);
    if (bytes.isEmpty()) {
        showMessage(m_window,
                    QStringLiteral("Файл «%1» не записан: формат определяется расширением .png, .svg или .pdf.")
                        .arg(QFileInfo(path).fileName()),
                    QStringLiteral("Сохранение"));
        return;
    }
    saveWithMessage(m_window, path, bytes);
}

void ExportActions::print()
{
    if (m_sources.report) {
        const std::vector<ReportPage> pages = m_sources.report();
        if (pages.empty())
            return nothingYet();
        printReport(m_window, pages, m_sources.title);
        return;
    }
    const auto figure = m_sources.figure();
    if (!figure)
        return nothingYet();
    printFigure(m_window, *figure, m_sources.title);
}

void ExportActions::saveReport()
{
    // Called without a null check: the constructor adds saveReport only when a report source
    // exists.
    const std::vector<ReportPage> pages = m_sources.report();
    if (pages.empty())
        return nothingYet();
    const QString path = chooseSaveFile(m_window, QStringLiteral("Сохранить отчёт"),
                                        {QStringLiteral("Документ PDF (*.pdf)")},
                                        m_sources.baseName + QStringLiteral(".pdf"));
    if (!path.isEmpty())
        saveWithMessage(m_window, path, reportPdf(pages, m_sources.title));
}

}  // namespace common
