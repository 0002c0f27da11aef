// Results out: the attempts of a run and its grade to the clipboard, a CSV
// file, a PDF page or the printer; the register to CSV for the instructor.

#include "korvel/register.h"
#include "korvel/scoring.h"
#include "korvel/window.h"

#include "common/dialogs.h"
#include "common/export_actions.h"
#include "common/export_file.h"
#include "common/table_copy.h"

#include <QAction>
#include <QFileInfo>
#include <QTableWidget>
#include <QTreeWidget>

namespace korvel {

namespace {

// Title of every message box that the saving commands in this file show.
const QString saveTitle = QStringLiteral("Сохранение");

// The attempts of the last run: its number and the ten regulator settings.
std::optional<common::TextTable> attemptsTable(const State &s)
{
    // Only a finished run has a table; before the finish phase the callers get nothing: saving
    // says so, and the report comes out empty.
    if (s.run.phase != RunPhase::Finish)
        return std::nullopt;
    common::TextTable t;
    t.headings << QStringLiteral("Попытка");
    for (int j = 1; j <= 10; ++j)
        t.headings << QStringLiteral("Рег. %1").arg(j);
    // The attempt table comes as CRLF-separated lines; empty lines are dropped, each other line is
    // split into columns, and a line that gives no cells adds no row.
    for (const QString &line :
         attemptsTableText(s.results.attemptTable).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList cells = common::splitColumns(line);
        if (!cells.isEmpty())
            t.rows << cells;
    }
    // There are eleven headings, the attempt number plus ten regulators; rows are not padded or
    // cut to that width.
    return t;
}

// Gives one page or none, and none exactly when attemptsTable gives nothing, so the PDF and the
// table actions agree on whether there are results.
std::vector<common::ReportPage> resultsPages(const State &s)
{
    const auto table = attemptsTable(s);
    if (!table)
        return {};
    common::ReportPage page;
    page.program = QStringLiteral("Тренажер оператора УКЛ-0,73: результаты регулирования");
    const bool control = s.run.mode == TrainerMode::Control;
    page.variant = control ? QStringLiteral("Контрольный режим") : QStringLiteral("Режим обучения");
    // Name and group appear only in control mode, taken from the current record.
    if (control) {
        page.inputs.push_back({QStringLiteral("Фамилия И.О."), s.records.currentRecord[RecordName], {}});
        page.inputs.push_back({QStringLiteral("Группа"), s.records.currentRecord[RecordGroup], {}});
    }
    page.inputs.push_back({QStringLiteral("Попыток"), QString::number(s.results.attemptCount), {}});
    page.inputs.push_back({QStringLiteral("Нарушение"), s.panel.report.unitName, {}});
    page.tableTitle = QStringLiteral("Установки регуляторов по попыткам");
    page.table = *table;
    // The verdict goes on the page only in control mode, the only mode in which the grade is set.
    if (control)
        page.notes << verdictSentence(s.results.grade);
    page.when = QDateTime::currentDateTime();
    return {page};
}

// One row per record, from 1 to count, bounded also by the table's size, so a count larger than
// the table does not read past it.
common::TextTable registerTable(const State &s)
{
    common::TextTable t;
    t.headings = {QStringLiteral("Дата"),
                  QStringLiteral("Время"),
                  QStringLiteral("Фамилия И.О."),
                  QStringLiteral("Группа"),
                  QStringLiteral("Балл"),
                  QStringLiteral("Попытки"),
                  QStringLiteral("Время регулирования"),
                  QStringLiteral("Примечания")};
    // A class register's records name their stations.
    bool stations = false;
    // The station column is added when any record in range has a station; with stations "" and
    // "B2", both rows get the column and the first cell stays empty.
    for (int i = 1; i <= s.records.count && std::size_t(i) < s.records.table.size(); ++i)
        stations = stations || !s.records.table[std::size_t(i)][RecordStation].isEmpty();
    if (stations)
        t.headings << QStringLiteral("Станция");
    // Row 0 holds the count and the password: it never leaves the program.
    for (int i = 1; i <= s.records.count && std::size_t(i) < s.records.table.size(); ++i) {
        const RecordFields &r = s.records.table[std::size_t(i)];
        QStringList row;
        // Fields from RecordDate to RecordNote are copied in enum order, which must match the
        // seven headings from "Дата" to "Примечания".
        for (int f = RecordDate; f <= RecordNote; ++f)
            row << r[std::size_t(f)];
        if (stations)
            row << r[RecordStation];
        t.rows << row;
    }
    return t;
}

}  // namespace

// The lambdas read state_ when they are triggered, so every export takes the run as it is at that
// moment, not as it was when the actions were built.
void Form1::buildExportActions()
{
    common::ExportSources sources;
    sources.baseName = QStringLiteral("korvel-results");
    sources.title = QStringLiteral("Результаты регулирования");
    sources.table = [this] { return attemptsTable(state_); };
    sources.report = [this] { return resultsPages(state_); };
    auto *actions = new common::ExportActions(this, std::move(sources));
    actions->attachToTable(Text12);

    auto *results = new QAction(QStringLiteral("Сохранить результаты…"), this);
    results->setObjectName(QStringLiteral("saveResultsAction"));
    connect(results, &QAction::triggered, this, &Form1::saveRunResults);
    Text12->addAction(results);

    auto *registerOut = new QAction(QStringLiteral("Сохранить журнал (CSV)…"), this);
    registerOut->setObjectName(QStringLiteral("exportRegisterAction"));
    connect(registerOut, &QAction::triggered, this, &Form1::exportRegister);
    // With this policy the added action becomes the list's right-click menu.
    List3->setContextMenuPolicy(Qt::ActionsContextMenu);
    List3->addAction(registerOut);
    // The register leaves the program, also by the clipboard, only for the instructor.
    common::attachTableCopy(List3, [this]() -> std::optional<common::TextTable> {
        if (!login_.entered())
            return std::nullopt;
        // Refreshing first puts other stations' records into the copy; this may also store this
        // copy's unsaved changes.
        showStoredRegister();
        return registerTable(state_);
    });
}

void Form1::saveRunResults()
{
    const auto table = attemptsTable(state_);
    if (!table) {
        common::showMessage(this, QStringLiteral("Результатов пока нет: прогон не закончен."), saveTitle);
        return;
    }
    // Taken before the dialog: the end-of-run display may close while it is
    // open, and the run's results must still be what is saved.
    const std::vector<common::ReportPage> report = resultsPages(state_);
    // The CSV carries the verdict as a one-cell last row in control mode; the PDF carries it as a
    // note instead.
    common::TextTable withGrade = *table;
    if (state_.run.mode == TrainerMode::Control)
        withGrade.rows << QStringList{verdictSentence(state_.results.grade)};
    const QString path = common::chooseSaveFile(
        this, QStringLiteral("Сохранить результаты"),
        {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("Таблица CSV (*.csv)")},
        QStringLiteral("korvel-results.pdf"));
    if (path.isEmpty())
        return;
    // The format follows the suffix, whatever its case: "Итоги.PDF" gives a PDF, and any suffix
    // other than pdf or csv is refused with a message and nothing is written.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("pdf")) {
        bytes = common::reportPdf(report, QStringLiteral("Результаты регулирования"));
    } else if (suffix == QLatin1String("csv")) {
        bytes = common::toCsv(withGrade);
    } else {
        common::showMessage(this,
                            QStringLiteral("Файл «%1» не записан: формат определяется расширением .pdf или .csv.")
                                .arg(QFileInfo(path).fileName()),
                            saveTitle);
        return;
    }
    common::saveWithMessage(this, path, bytes);
}

void Form1::exportRegister()
{
    // The register leaves the program only for the instructor.
    if (!login_.entered()) {
        // The message asks for the password and then returns without showing the save dialog.
        common::showMessage(this, QStringLiteral("Журнал сохраняет только инструктор: введите пароль."), saveTitle);
        return;
    }
    const QString path = common::chooseSaveFile(this, QStringLiteral("Сохранить журнал"),
                                                {QStringLiteral("Таблица CSV (*.csv)")},
                                                QStringLiteral("korvel-register.csv"));
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    // Other stations may have stored records since the panel was opened.
    showStoredRegister();
    // The table is built after the refresh, so the file holds the register as it is stored now.
    common::saveWithMessage(this, path, common::toCsv(registerTable(state_)));
}

}  // namespace korvel
