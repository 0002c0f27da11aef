/*
 * Opens a help HTML resource in a reusable window of its own. The first call builds a dialog with
 * a text browser and stores it in the caller's QPointer. Later calls only retitle, show, raise and
 * scroll it.
 */
#include "common/dialogs_help.h"

#include "common/twips.h"

#include <QDialog>
#include <QFile>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace common {

void showHelpDocument(QPointer<QWidget> &viewer, QWidget *owner, const HelpDocument &document)
{
    if (!viewer) {
        auto *dialog = new QDialog(owner, Qt::Window);
        dialog->setObjectName(document.windowName);
        // The dialog is destroyed when closed, which nulls the QPointer, so the next call builds a
        // fresh one.
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto *browser = new QTextBrowser(dialog);
        browser->setObjectName(document.browserName);
        browser->setOpenExternalLinks(false);
        if (QFile::exists(document.path))
            browser->setSource(QUrl(QStringLiteral("qrc") + document.path));
        else
            browser->setPlainText(QStringLiteral("Документ помощи не найден."));
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        dialog->resize(twipsRect(0, 0, 11000, 9000, layoutDpi()).size());
        viewer = dialog;
    }
    viewer->setWindowTitle(document.title);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    // The anchor is applied on every call, so a reused window jumps to the place newly asked for.
    if (!document.anchor.isEmpty())
        if (auto *browser = viewer->findChild<QTextBrowser *>())
            browser->scrollToAnchor(document.anchor);
}

}  // namespace common
