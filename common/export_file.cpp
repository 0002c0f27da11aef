/*
 * Helpers behind every save and print. They provide a Qt save dialog whose folder is remembered in
 * the application settings, an all-or-nothing file write that returns its failure as text, and the
 * message boxes shown when saving or printing fails. chooseSaveFile both reads the remembered
 * folder through exportFolder and updates it. saveWithMessage wraps writeFileAtomically for
 * callers that need only success or failure.
 */
#include "common/export_file.h"

#include "common/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include "common/settings.h"

namespace common {

namespace {

const QString folderKey = QStringLiteral("export/folder");

}  // namespace

QString exportFolder()
{
    const QString folder = appSettings()->value(folderKey).toString();
    // A remembered folder that no longer exists, or is not a directory, falls back to home.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString chooseSaveFile(QWidget *parent, const QString &title, const QStringList &filters, const QString &suggestedName)
{
    QFileDialog dialog(parent, title, exportFolder());
    dialog.setObjectName(QStringLiteral("exportFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A name typed without an extension gets the one of the chosen filter.
    auto suffixOf = [](const QString &filter) {
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        return star < 0 ? QString() : filter.mid(star + 2).section(u')', 0, 0).section(u' ', 0, 0);
    };
    if (!filters.isEmpty())
        dialog.setDefaultSuffix(suffixOf(filters.first()));
    // Each filter change resets the suffix, so a bare name gets the extension of the filter shown
    // when it is accepted.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString &filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().first();
    // The chosen file's folder is remembered for the next export, not the folder the dialog opened
    // in.
    appSettings()->setValue(folderKey, QFileInfo(path).absolutePath());
    return path;
}

std::optional<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (bytes.isEmpty())
        return QStringLiteral("Файл «%1» не записан: нечего записывать.").arg(shown);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("Файл «%1» не записан: %2").arg(shown, file.errorString());
    // On a short write, the error text is read first and then the QSaveFile is cancelled, so its
    // temporary is dropped and any file already at path stays as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return QStringLiteral("Файл «%1» не записан: %2").arg(shown, why);
    }
    // Only commit puts the new file in place of an existing one.
    if (!file.commit())
        return QStringLiteral("Файл «%1» не записан: %2").arg(shown, file.errorString());
    return std::nullopt;
}

QString printedFile(const QPrinter &printer)
{
    // Only the PDF output format counts as a file; a real printer gives an empty path.
    return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

void reportPrinterFailure(QWidget *parent)
{
    showMessage(parent, QStringLiteral("Печать не выполнена: принтер недоступен."), QStringLiteral("Печать"));
}

bool saveWithMessage(QWidget *parent, const QString &path, const QByteArray &bytes)
{
    if (const auto failure = writeFileAtomically(path, bytes)) {
        showMessage(parent, *failure, QStringLiteral("Сохранение"));
        return false;
    }
    return true;
}

}  // namespace common
