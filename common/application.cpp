/*
 * Handles the command line of the suite's programs before any window exists, and sets up the
 * application object afterwards. answerCommandLine turns argv into text and has parseCommandLine
 * choose between running, help, version and an error. For the last three it prints the text
 * through a console-only QCoreApplication. When it returns nothing, the caller goes on to a
 * QApplication, which prepareApplication then names and equips. Qt's own options are declared to
 * the parser only so that they are accepted; their values are not kept and stay in argv for
 * QApplication.
 */
#include "common/application.h"

#include "common/command_line_help.h"
#include "common/dialogs.h"
#include "common/translations.h"
#include "suite_identity.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QProcessEnvironment>
#include <cstdio>

namespace common {

namespace {

// Options that QApplication takes out of the arguments itself; the parser
// runs before it and must let them pass.
const char *const kQtValueOptions[] = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowicon",
    "icon",       "qwindowtitle",       "title",         "session", "display",         "name",     "style",
    "stylesheet", "qmljsdebugger"};
// The value options above are declared with a value so that the parser consumes the word after
// them, as in -platform offscreen. These flags take none.
const char *const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString installedCommand(const ProgramIdentity &identity)
{
    return QStringLiteral(SUITE_COMMAND_PREFIX) + identity.name;
}

QString helpText(const QString &program, const ProgramIdentity &identity, const QList<ValueOption> &options,
                 help::Language language)
{
    QList<help::OptionRow> rows{{QStringLiteral("-h, --help, -?"), help::kHelpOption.in(language)},
                                {QStringLiteral("-v, --version"), help::kVersionOption.in(language)}};
    for (const ValueOption &option : options)
        rows.append({QStringLiteral("--%1 <%2>").arg(option.name, option.valueName.in(language)),
                     option.description.in(language)});
    QList<help::OptionRow> qtRows;
    for (const help::QtOption &option : help::listedQtOptions())
        qtRows.append({QStringLiteral("-%1 <%2>").arg(QString::fromLatin1(option.name), option.valueName.in(language)),
                       option.description.in(language)});
    // The help reads: usage line, wrapped description, the program's own options after -h and -v,
    // then a separate table of Qt's options written with a single dash.
    return help::kUsage.in(language).arg(program) + QLatin1Char('\n') +
           help::wrapped(identity.description.in(language), 0) + QLatin1Char('\n') +
           help::kOptionsHeading.in(language) + QLatin1Char('\n') + help::optionTable(rows) + QLatin1Char('\n') +
           help::kQtOptionsHeading.in(language) + QLatin1Char('\n') + help::optionTable(qtRows);
}

void print(std::FILE *stream, const QString &text)
{
    // The text is encoded for the local terminal and flushed at once, so it is out before the
    // process exits.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

QString suiteVersion() { return QStringLiteral(SUITE_VERSION); }

CommandLine parseCommandLine(const QStringList &arguments, const ProgramIdentity &identity,
                             const QList<ValueOption> &options, help::Language language)
{
    QCommandLineParser parser;
    // "-platform offscreen" is one option, as QApplication reads it, not -p -l -a …
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const ValueOption &option : options)
        parser.addOption(QCommandLineOption(option.name, QString(), option.valueName.in(language)));
    for (const char *name : kQtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char *name : kQtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    CommandLine result;
    // Error lines name the program as it was started, using the file name of a full path. With no
    // arguments they fall back to the identity's name.
    const QString program = arguments.isEmpty() ? identity.name : QFileInfo(arguments.first()).fileName();
    // refuse marks the result as an error with a line of the form "name: reason" plus the pointer
    // to the help. It hands back a copy for the caller to return.
    const auto refuse = [&](const QString &why) {
        result.action = CommandLine::Action::Error;
        result.output = QStringLiteral("%1: %2\n%3\n").arg(program, why, help::kSeeHelp.in(language).arg(program));
        return result;
    };
    if (!parser.parse(arguments)) {
        // Qt's text is in the language of whatever translator the process has.
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option is reported in the chosen language. Other parse failures, such as a
        // missing value, fall back to Qt's own text.
        return refuse(unknown.isEmpty() ? parser.errorText() : help::kUnknownOption.in(language).arg(unknown.first()));
    }
    // The programs take no positional arguments, so the first one found is refused.
    if (!parser.positionalArguments().isEmpty())
        return refuse(help::kExtraArgument.in(language).arg(parser.positionalArguments().first()));
    // Help is checked before version, so asking for both prints the help.
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::Help;
        result.output = helpText(program, identity, options, language);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.output = QStringLiteral("%1 %2\n%3\n")
                            .arg(program, suiteVersion(),
                                 help::kVersionNotice.in(language).arg(QStringLiteral(SUITE_COPYRIGHT_YEARS),
                                                                       QStringLiteral(SUITE_COPYRIGHT_HOLDER)));
        return result;
    }
    for (const ValueOption &option : options) {
        if (!parser.isSet(option.name))
            continue;
        const QString value = parser.value(option.name);
        // A value that is empty or only whitespace is refused; any other value is stored
        // untrimmed.
        if (value.trimmed().isEmpty())
            return refuse(help::kEmptyValue.in(language).arg(option.name));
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
    const help::Language language = help::languageOf(QProcessEnvironment::systemEnvironment());
    commandLine = parseCommandLine(arguments, identity, options, language);
    // When the program is to run, no application object is made here, so main can still create its
    // own QApplication.
    if (commandLine.action == CommandLine::Action::Run)
        return std::nullopt;

    // Help, version or a refusal: no window, so no display is needed. Qt's
    // own error texts ("Missing value after …") are read again in Russian.
    QCoreApplication console(argc, argv);
    if (language == help::Language::Russian) {
        installRussianQtTranslations();
        commandLine = parseCommandLine(arguments, identity, options, language);
    }
    // Errors go to standard error and exit with 2; help and version go to standard output and exit
    // with 0.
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
    // The icon is set only when the program's resources carry one at :/name/icon.svg.
    if (QFile::exists(icon))
        app.setWindowIcon(QIcon(icon));
    installRussianQtTranslations();
}

bool runsAsInstalledCommand(const ProgramIdentity &identity)
{
    // Only the file name is compared, against the suite's command prefix put before the program's
    // name.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() == installedCommand(identity);
}

}  // namespace common
