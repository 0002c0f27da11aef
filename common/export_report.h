#pragma once

#include "common/figure.h"
#include "common/text_table.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace common {

// One input of a run as the report lists it: "Tн" = "400" "K".
struct ReportInput {
    QString name;
    QString value;
    QString unit;
};

// One run on one A4 page: what was computed, from what, and when.
struct ReportPage {
    QString program;  // e.g. "Реакторы"
    QString variant;  // e.g. "Идеальное вытеснение, изотермический, ..."
    std::vector<ReportInput> inputs;
    QString tableTitle;
    TextTable table;
    std::optional<Figure> figure;
    QStringList notes;  // lines under the table (a grade, a remark)
    QDateTime when;
};

// A PDF of the pages, A4 portrait, its text kept as text. A table too long
// for its page continues on the next one under its headings.
QByteArray reportPdf(const std::vector<ReportPage> &pages, const QString &title);

// The same pages on a printer chosen in Qt's print dialog; printed to a file,
// the PDF is written whole or not at all, and a failure is shown.
void printReport(QWidget *parent, const std::vector<ReportPage> &pages, const QString &title = {});

}  // namespace common
