#include "korvel/register_location.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace korvel {

RegisterLocation chooseRegisterLocation(const QString &commandLine, const QSettings &settings,
                                        const QString &defaultFolder)
{
    if (!commandLine.isEmpty()) {
        const bool relativeFolder = !commandLine.contains(QStringLiteral("://")) && QDir::isRelativePath(commandLine);
        return {relativeFolder ? QFileInfo(commandLine).absoluteFilePath() : commandLine,
                RegisterLocation::Source::CommandLine};
    }
    const QString stored = settings.value(kRegisterLocationSetting).toString();
    if (!stored.trimmed().isEmpty())
        return {stored, RegisterLocation::Source::Setting};
    return {defaultFolder, RegisterLocation::Source::Default};
}

QString defaultRegisterFolder(bool installedCommand, const QString &programFolder, const QString &userDataFolder)
{
    return installedCommand ? userDataFolder : programFolder;
}

QString storeRegisterLocation(QSettings &settings, const QString &folder)
{
    settings.setValue(kRegisterLocationSetting, folder);
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError: return QString();
    case QSettings::AccessError:
        return QStringLiteral("файл настроек %1 закрыт для записи.").arg(QDir::toNativeSeparators(settings.fileName()));
    case QSettings::FormatError:
        return QStringLiteral("файл настроек %1 повреждён.").arg(QDir::toNativeSeparators(settings.fileName()));
    }
    return QString();
}

}  // namespace korvel
