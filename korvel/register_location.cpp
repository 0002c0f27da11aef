/*
 * Chooses the register location the program uses, and keeps the instructor's choice in QSettings.
 * Precedence runs from the command line, to the stored setting, to the default folder. Storing
 * writes the setting, syncs it at once and maps the settings status to a notice shown under the
 * register title.
 */
#include "korvel/register_location.h"

#include "korvel/register_backend.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace korvel {

RegisterLocation chooseRegisterLocation(const QString &commandLine, const QSettings &settings,
                                        const QString &defaultFolder)
{
    if (!commandLine.isEmpty()) {
        // A string containing "://" is an address and passes through untouched. A relative folder
        // such as "results" becomes an absolute path under the current directory, while "/srv/reg"
        // stays as it is.
        const bool relativeFolder = !commandLine.contains(QStringLiteral("://")) && QDir::isRelativePath(commandLine);
        return {relativeFolder ? QFileInfo(commandLine).absoluteFilePath() : commandLine,
                RegisterLocation::Source::CommandLine};
    }
    const QString stored = settings.value(kRegisterLocationSetting).toString();
    // A setting of only spaces counts as unset. A non-blank setting is returned untrimmed.
    if (!stored.trimmed().isEmpty())
        return {stored, RegisterLocation::Source::Setting};
    return {defaultFolder, RegisterLocation::Source::Default};
}

QString defaultRegisterFolder(bool installedCommand, const QString &programFolder, const QString &userDataFolder)
{
    return installedCommand ? userDataFolder : programFolder;
}

common::Refusal storeRegisterLocation(QSettings &settings, const QString &folder)
{
    settings.setValue(kRegisterLocationSetting, folder);
    // The sync happens before status() is read, so the check below sees the result of this very
    // write.
    settings.sync();
    const QString file = QDir::toNativeSeparators(settings.fileName());
    switch (settings.status()) {
    case QSettings::NoError: return std::nullopt;
    case QSettings::AccessError:
        return common::Notice{QStringLiteral("файл настроек %1 закрыт для записи.").arg(file), kResultsRegisterTitle};
    case QSettings::FormatError:
        return common::Notice{QStringLiteral("файл настроек %1 повреждён.").arg(file), kResultsRegisterTitle};
    }
    // Reached only for a status value outside the three handled above.
    return std::nullopt;
}

}  // namespace korvel
