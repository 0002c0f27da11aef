#include "common/application.h"

#include "common/dialogs.h"
#include "common/translations.h"
#include "suite_identity.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <cstdio>

namespace common {

namespace {

// Options that QApplication takes out of the arguments itself; the parser
// runs before it and must let them pass.
const char *const kQtValueOptions[] = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowicon",
    "icon",       "qwindowtitle",       "title",         "session", "display",         "name",     "style",
    "stylesheet", "qmljsdebugger"};
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString installedCommand(const ProgramIdentity &identity)
{
    return QStringLiteral(SUITE_COMMAND_PREFIX) + identity.name;
}

void print(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

QString suiteVersion() { return QStringLiteral(SUITE_VERSION); }

CommandLine parseCommandLine(const QStringList &arguments, const ProgramIdentity &identity,
                             const QList<ValueOption> &options)
{
    QCommandLineParser parser;
    // "-platform offscreen" is one option, as QApplication reads it, not -p -l -a …
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(identity.displayName + QStringLiteral(" — ") + identity.description);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                  QStringLiteral("Показать эту справку и выйти."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Показать версию и выйти."));
    parser.addOption(help);
    parser.addOption(version);
    for (const ValueOption &option : options)
        parser.addOption(QCommandLineOption(option.name, option.description, option.valueName));
    for (const char *name : kQtValueOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char *name : kQtFlagOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }

    CommandLine result;
    const QString program = arguments.isEmpty() ? identity.name : QFileInfo(arguments.first()).fileName();
    const auto refuse = [&](const QString &why) {
        result.action = CommandLine::Action::Error;
        result.output = QStringLiteral("%1: %2\nСправка: %1 --help\n").arg(program, why);
        return result;
    };
    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return refuse(QStringLiteral("лишний аргумент «%1».").arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.output = parser.helpText();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.output = QStringLiteral("%1 %2\n").arg(program, suiteVersion());
        return result;
    }
    for (const ValueOption &option : options) {
        if (!parser.isSet(option.name))
            continue;
        const QString value = parser.value(option.name);
        if (value.trimmed().isEmpty())
            return refuse(QStringLiteral("у параметра --%1 пустое значение.").arg(option.name));
        result.values.insert(option.name, value);
    }
    return result;
}

std::optional<int> answerCommandLine(int &argc, char **argv, const ProgramIdentity &identity,
                                     const QList<ValueOption> &options, CommandLine &commandLine)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    commandLine = parseCommandLine(arguments, identity, options);
    if (commandLine.action == CommandLine::Action::Run)
        return std::nullopt;

    // Help, version or a refusal: no window, so no display is needed; Qt's
    // part of the help (usage line, headings) is read again in Russian.
    QCoreApplication console(argc, argv);
    installRussianQtTranslations();
    commandLine = parseCommandLine(arguments, identity, options);
    print(commandLine.action == CommandLine::Action::Error ? stderr : stdout, commandLine.output);
    return commandLine.exitStatus();
}

void prepareApplication(QApplication &app, const ProgramIdentity &identity)
{
    QCoreApplication::setOrganizationName(QStringLiteral(SUITE_ORGANISATION));
    QCoreApplication::setOrganizationDomain(QStringLiteral(SUITE_ORGANISATION_DOMAIN));
    QCoreApplication::setApplicationName(identity.name);
    QCoreApplication::setApplicationVersion(suiteVersion());
    // Not Qt's display name: the desktop would write it after every window's
    // own title, which already names the program.
    setProgramName(identity.displayName);
    // Wayland finds the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(SUITE_DESKTOP_ID_PREFIX) + identity.name);
    const QString icon = QStringLiteral(":/%1/icon.svg").arg(identity.name);
    if (QFile::exists(icon))
        app.setWindowIcon(QIcon(icon));
    installRussianQtTranslations();
}

bool runsAsInstalledCommand(const ProgramIdentity &identity)
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() == installedCommand(identity);
}

}  // namespace common
