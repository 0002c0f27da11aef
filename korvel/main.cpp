/*
 * Starts the trainer. When register initialisation is asked for, it runs without a window and
 * ends. Otherwise it picks the register folder and opens the main window. The folder comes from
 * the register option, the stored settings, or a default; that default depends on whether the
 * program runs as an installed command. Only the default folder is created here.
 */
#include "common/application.h"
#include "common/form_scaling.h"
#include "korvel/register_init_command.h"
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
    const common::ProgramIdentity identity{QStringLiteral("korvel"), QStringLiteral("Тренажер УКЛ-0,73"),
                                           common::help::kKorvelDescription};
    const common::ValueOption registerOption{QStringLiteral("register"), common::help::kRegisterValueName,
                                             common::help::kRegisterDescription};
    const common::ValueOption initOption{QStringLiteral("init-register"), common::help::kInitRegisterValueName,
                                         common::help::kInitRegisterDescription};
    common::CommandLine commandLine;
    // When answerCommandLine returns a status the program ends with it at once; otherwise
    // commandLine holds the parsed option values.
    if (const auto exitStatus = common::answerCommandLine(argc, argv, identity, {registerOption, initOption},
                                                          commandLine))
        return *exitStatus;
    if (commandLine.values.contains(initOption.name)) {
        // Initialisation needs no widgets, so a QCoreApplication is enough and no window is
        // opened.
        QCoreApplication app(argc, argv);
        return korvel::runInitRegister(commandLine.values.value(initOption.name));
    }
    QApplication app(argc, argv);
    common::prepareApplication(app, identity);

    // The instructor's choice, and the administrator's in /etc/xdg/chemlab/korvel.conf.
    auto settings = std::make_shared<QSettings>();
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const korvel::RegisterLocation location = korvel::chooseRegisterLocation(
        commandLine.values.value(registerOption.name), *settings,
        korvel::defaultRegisterFolder(common::runsAsInstalledCommand(identity), QCoreApplication::applicationDirPath(),
                                      userData));
    // Only the default folder is created; a folder named by the option or the settings is used as
    // given.
    if (location.source == korvel::RegisterLocation::Source::Default)
        QDir().mkpath(location.folder);
    korvel::Form1 window(location.folder);
    korvel::addRegisterLocationControl(window, location, settings);
    common::openWindow(&window);
    return app.exec();
}
