/*
 * Shared modal message boxes for the windows. A stored program name overrides Qt's application
 * name. A box with no title borrows its parent window's title, or that name when there is none.
 */
#include "common/dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace common {

namespace {

QString &storedProgramName()
{
    // A function-local static, made on first use and empty until setProgramName is called.
    static QString name;
    return name;
}

// A box without a title of its own carries the title of the window it
// belongs to ("Реакторы"), or the program's name without one.
QString boxTitle(const QWidget *parent, const QString &title)
{
    if (!title.isEmpty())
        return title;
    if (parent && !parent->window()->windowTitle().isEmpty())
        return parent->window()->windowTitle();
    return programName();
}

}  // namespace

void setProgramName(const QString &name) { storedProgramName() = name; }

QString programName()
{
    const QString &name = storedProgramName();
    // An empty stored name, including one set explicitly to empty, falls back to
    // QCoreApplication::applicationName.
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

QString redrawAnswers()
{
    return QStringLiteral("«Да» — новый график только этого расчёта.\n"
                          "«Нет» — этот расчёт рисуется поверх прежних, для сравнения.");
}

void showMessage(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, boxTitle(parent, title), text, QMessageBox::Ok, parent);
    box.exec();
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title, const QString &explanation)
{
    QMessageBox box(QMessageBox::Question, boxTitle(parent, title), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setInformativeText(explanation);
    // Any result other than Yes, including closing the box, counts as false.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace common
