// What the desktop writes in a window's title bar: the window's own title,
// followed by Qt's display name of the program where one is set and the
// title does not already end with it. Each program's title names it once.

#include "common/application.h"
#include "common/dialogs.h"

#include <QApplication>
#include <QIcon>
#include <gtest/gtest.h>

namespace {

// Qt's rule for the title bar (QPlatformWindow::formatWindowTitle): a
// display name that was never set reads back as the application's name.
QString titleBar(const QString &title)
{
    const QString shownName = QGuiApplication::applicationDisplayName();
    const bool nameSet = shownName != QCoreApplication::applicationName();
    if (!nameSet || title.endsWith(shownName))
        return title;
    return title + QStringLiteral(" \u2014 ") + shownName;
}

// The application-wide names that prepareApplication sets, given back after the test.
class SavedApplicationNames {
public:
    ~SavedApplicationNames()
    {
        QCoreApplication::setOrganizationName(organisation_);
        QCoreApplication::setOrganizationDomain(domain_);
        QCoreApplication::setApplicationName(name_);
        QCoreApplication::setApplicationVersion(version_);
        QGuiApplication::setDesktopFileName(desktop_);
        QApplication::setWindowIcon(icon_);
        common::setProgramName(programName_);
    }

private:
    QString organisation_ = QCoreApplication::organizationName();
    QString domain_ = QCoreApplication::organizationDomain();
    QString name_ = QCoreApplication::applicationName();
    QString version_ = QCoreApplication::applicationVersion();
    QString desktop_ = QGuiApplication::desktopFileName();
    QIcon icon_ = QApplication::windowIcon();
    QString programName_ = common::programName();
};

TEST(WindowTitles, TheTitleBarNamesTheProgramOnce)
{
    // The programs' names and the titles their windows give themselves.
    const struct {
        const char *command;
        QString name;
        QString windowTitle;
    } programs[] = {
        {"reactor", QStringLiteral("Реакторы"), QStringLiteral("Реакторы")},
        {"so2", QStringLiteral("Окисление SO2"), QStringLiteral("Vendara - окисление SO2")},
        {"korvel", QStringLiteral("Тренажер УКЛ-0,73"),
         QStringLiteral("Тренажер оператора производства азотной кислоты УКЛ-0,73")},
    };
    SavedApplicationNames saved;
    for (const auto &program : programs) {
        SCOPED_TRACE(program.command);
        common::prepareApplication(*qApp, {QString::fromLatin1(program.command), program.name, {}});
        EXPECT_EQ(titleBar(program.windowTitle), program.windowTitle);
        // Boxes without a window still carry the program's name.
        EXPECT_EQ(common::programName(), program.name);
    }
}

}  // namespace
