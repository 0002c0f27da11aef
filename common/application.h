#pragma once

#include "common/command_line_texts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QApplication;

namespace common {

// Who a program of the suite is.
struct ProgramIdentity {
    QString name;            // "reactor": the build-tree program, installed as "chemlab-reactor"
    QString displayName;     // the Russian name of menus, window and message-box titles
    help::Text description;  // the line under the usage line of --help
};

// An option of one program that takes a value, e.g. korvel's --register PATH.
struct ValueOption {
    QString name;
    help::Text valueName;
    help::Text description;
};

// What the command line asks for.
struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QHash<QString, QString> values;  // value options that were given, by name
    QString output;                  // the help text, the version line or the error

    // The exit status when the program ends without a window: 0 or 2 (usage error).
    int exitStatus() const { return action == Action::Error ? 2 : 0; }
};

// Reads the arguments (the program's path first). Qt's own options of a
// GUI program (-platform, -style, …) pass as accepted for QApplication.
// The help, the version and errors are written in `language`.
CommandLine parseCommandLine(const QStringList &arguments, const ProgramIdentity &identity,
                             const QList<ValueOption> &options, help::Language language);

// For main(), before any QApplication: answers --help and --version, or
// refuses an unknown option, printing what it says without opening a
// window or needing a display, in the language of the user's locale. Returns the exit status when the program is
// to end there; otherwise the options given are in `commandLine`.
std::optional<int> answerCommandLine(int &argc, char **argv, const ProgramIdentity &identity,
                                     const QList<ValueOption> &options, CommandLine &commandLine);
inline std::optional<int> answerCommandLine(int &argc, char **argv, const ProgramIdentity &identity)
{
    CommandLine ignored;
    return answerCommandLine(argc, argv, identity, {}, ignored);
}

// The suite's version, one for the three programs.
QString suiteVersion();

// Names, version, desktop entry, window icon and Qt's Russian texts for
// standard buttons: what every program's main() sets before it opens its window.
void prepareApplication(QApplication &app, const ProgramIdentity &identity);

// True when the running program is the installed command ("chemlab-korvel"),
// false for the program of a build tree ("korvel").
bool runsAsInstalledCommand(const ProgramIdentity &identity);

}  // namespace common
