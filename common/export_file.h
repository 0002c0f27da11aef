#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;
class QWidget;

namespace common {

// Qt's own save dialog (never the native one), opened in the last export
// folder with `suggestedName`; the filters name the formats, e.g.
// "Таблица CSV (*.csv)". The dialog itself asks before replacing a file.
// Empty when cancelled; the chosen folder is remembered.
QString chooseSaveFile(QWidget *parent, const QString &title, const QStringList &filters, const QString &suggestedName);

// Writes the whole file or nothing (a temporary file renamed into place);
// the reason of a failure, naming the path, or nothing.
std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

// Writes and shows a failure in a message box titled "Сохранение".
bool saveWithMessage(QWidget *parent, const QString &path, const QByteArray &bytes);

// Where a print dialog's printer goes, when it is a PDF file rather than a
// printer: its path, or empty.
QString printedFile(const QPrinter &printer);

// Shows that the printer could not be used, in a message box titled "Печать".
void reportPrinterFailure(QWidget *parent);

// Where the save dialog opens: the last folder a file was saved to, or home.
QString exportFolder();

}  // namespace common
