#include "common/application.h"
#include "common/form_scaling.h"
#include "korvel/register_location.h"
#include "korvel/window.h"
#include "korvel/window_register_location.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <memory>

int main(int argc, char **argv)
{
    const common::ProgramIdentity identity{
        QStringLiteral("korvel"), QStringLiteral("Тренажер УКЛ-0,73"),
        QStringLiteral("тренажер оператора производства азотной кислоты с журналом итогов.")};
    const common::ValueOption registerOption{
        QStringLiteral("register"), QStringLiteral("папка"),
        QStringLiteral("Папка журнала итогов (файл ITOG), например общая папка группы; "
                       "главнее папки, выбранной инструктором.")};
    common::CommandLine commandLine;
    if (const auto exitStatus = common::answerCommandLine(argc, argv, identity, {registerOption}, commandLine))
        return *exitStatus;
    QApplication app(argc, argv);
    common::prepareApplication(app, identity);

    // The instructor's choice, and the administrator's in /etc/xdg/chemlab/korvel.conf.
    auto settings = std::make_shared<QSettings>();
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const korvel::RegisterLocation location = korvel::chooseRegisterLocation(
        commandLine.values.value(registerOption.name), *settings,
        korvel::defaultRegisterFolder(common::runsAsInstalledCommand(identity), QCoreApplication::applicationDirPath(),
                                      userData));
    if (location.source == korvel::RegisterLocation::Source::Default)
        QDir().mkpath(location.folder);
    korvel::Form1 window(location.folder);
    korvel::addRegisterLocationControl(window, location, settings);
    common::openWindow(&window);
    return app.exec();
}
