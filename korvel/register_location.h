#pragma once

#include "common/notice.h"

#include <QString>

class QSettings;

// Where the trainer keeps its results register. The location is a plain
// string: a folder, or the address of a class register on a server.
namespace korvel {

inline const QString kRegisterLocationSetting = QStringLiteral("register/location");

struct RegisterLocation {
    enum class Source { CommandLine, Setting, Default };
    QString folder;
    Source source = Source::Default;
};

// The command line (--register) overrides the instructor's setting, which
// overrides the default. A relative folder on the command line is taken
// from the current directory.
RegisterLocation chooseRegisterLocation(const QString &commandLine, const QSettings &settings,
                                        const QString &defaultFolder);

// The default: beside the program in a build tree, as the register always
// was; the user's data folder for the installed command, whose folder
// belongs to the system (even root must not write there).
QString defaultRegisterFolder(bool installedCommand, const QString &programFolder, const QString &userDataFolder);

// Keeps the instructor's choice for the next starts, or says why it was not kept.
common::Refusal storeRegisterLocation(QSettings &settings, const QString &folder);

}  // namespace korvel
