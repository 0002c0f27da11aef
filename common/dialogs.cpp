#include "common/dialogs.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

namespace common {

namespace {

// A box without a title of its own carries the title of the window it
// belongs to ("Реакторы"), or the program's display name without one.
QString boxTitle(const QWidget *parent, const QString &title)
{
    if (!title.isEmpty())
        return title;
    if (parent && !parent->window()->windowTitle().isEmpty())
        return parent->window()->windowTitle();
    return QGuiApplication::applicationDisplayName();
}

}  // namespace

void showMessage(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, boxTitle(parent, title), text, QMessageBox::Ok, parent);
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, boxTitle(parent, title), text, QMessageBox::Yes | QMessageBox::No, parent);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace common
