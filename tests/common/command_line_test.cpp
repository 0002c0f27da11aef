/*
 * Checks the shared command-line parser with one program identity and its single value option. The
 * checks cover which action and exit status each argument list gives, how option values are
 * stored, and what the help, version and error texts say in English and Russian. Every case goes
 * through parse, which puts a fixed executable path in front of the arguments as argv[0] would;
 * the texts are expected to show that path's base name as the command name. Separate groups test
 * the help layout helpers (word wrapping and the option table) and how the console language is
 * chosen from locale variables.
 */
#include "common/application.h"
#include "common/command_line_help.h"

#include <QProcessEnvironment>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Action = common::CommandLine::Action;
using common::help::Language;

// The identity used by every test; its title is what the Russian help is checked to contain, while
// the English help is checked for a Latin form of it.
const common::ProgramIdentity kIdentity{QStringLiteral("korvel"), QStringLiteral("Тренажер УКЛ-0,73"),
                                        common::help::kKorvelDescription};
// The one value option this program accepts; passing an empty option list instead makes --register
// an unknown option.
const common::ValueOption kRegister{QStringLiteral("register"), common::help::kRegisterValueName,
                                    common::help::kRegisterDescription};

// Prepends a fixed executable path as the first argument and converts each C string from UTF-8 so
// Cyrillic arguments survive; by default it parses in Russian with only --register known.
common::CommandLine parse(std::vector<const char *> arguments, const QList<common::ValueOption> &options = {kRegister},
                          Language language = Language::Russian)
{
    QStringList list{QStringLiteral("/usr/bin/chemlab-korvel")};
    for (const char *argument : arguments)
        list << QString::fromUtf8(argument);
    return common::parseCommandLine(list, kIdentity, options, language);
}

// Shorthand for the language tests, which always keep the default option list.
common::CommandLine parseIn(Language language, std::vector<const char *> arguments)
{
    return parse(std::move(arguments), {kRegister}, language);
}

// True when every UTF-16 unit is below 0x80; an empty string therefore counts as ASCII.
bool isAscii(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// One row of the action table: a label that becomes the test's name, the arguments, and the
// expected action and exit status.
struct ArgumentsCase {
    const char *label;
    std::vector<const char *> arguments;
    Action action;
    int exitStatus;
};

class CommandLineActions : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLineActions, ActionAndExitStatus)
{
    const ArgumentsCase &c = GetParam();
    const common::CommandLine result = parse(c.arguments);
    // The parser's output is printed on failure, so a message shows why an unexpected action was
    // chosen.
    EXPECT_EQ(result.action, c.action) << result.output.toStdString();
    EXPECT_EQ(result.exitStatus(), c.exitStatus);
}

// Exit status is 0 for run, help and version and 2 for every error. The cases fix the precedence:
// help wins over version in either order, an unknown option wins over a later --version, and Qt's
// own options pass through without changing the action. --register needs a non-blank value, in
// either the separate or the joined form, while a flag such as --version refuses any value.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineActions,
    ::testing::Values(ArgumentsCase{"nothing", {}, Action::Run, 0}, ArgumentsCase{"help", {"--help"}, Action::Help, 0},
                      ArgumentsCase{"shortHelp", {"-h"}, Action::Help, 0},
                      ArgumentsCase{"questionMark", {"-?"}, Action::Help, 0},
                      ArgumentsCase{"version", {"--version"}, Action::Version, 0},
                      ArgumentsCase{"shortVersion", {"-v"}, Action::Version, 0},
                      ArgumentsCase{"helpWinsOverVersion", {"--version", "--help"}, Action::Help, 0},
                      // Qt's own options are QApplication's to read after the parser.
                      ArgumentsCase{"qtPlatform", {"-platform", "offscreen"}, Action::Run, 0},
                      ArgumentsCase{
                          "qtPlatformWithVersion", {"-platform", "offscreen", "--version"}, Action::Version, 0},
                      ArgumentsCase{"qtStyleJoined", {"-style=fusion"}, Action::Run, 0},
                      ArgumentsCase{"qtReverse", {"-reverse"}, Action::Run, 0},
                      ArgumentsCase{"register", {"--register", "/srv/itog"}, Action::Run, 0},
                      ArgumentsCase{"registerJoined", {"--register=/srv/itog"}, Action::Run, 0},
                      ArgumentsCase{"unknownLong", {"--bogus"}, Action::Error, 2},
                      ArgumentsCase{"unknownShort", {"-x"}, Action::Error, 2},
                      ArgumentsCase{"unknownBeforeVersion", {"--bogus", "--version"}, Action::Error, 2},
                      ArgumentsCase{"positional", {"ITOG"}, Action::Error, 2},
                      ArgumentsCase{"registerWithoutValue", {"--register"}, Action::Error, 2},
                      ArgumentsCase{"registerEmpty", {"--register="}, Action::Error, 2},
                      ArgumentsCase{"registerBlank", {"--register", "  "}, Action::Error, 2},
                      ArgumentsCase{"valueOfFlag", {"--version=2"}, Action::Error, 2}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

TEST(CommandLine, RegisterValueIsKeptAsGiven)
{
    // The value is stored verbatim under the option's long name, spaces and Cyrillic included, and
    // an empty argument list stores no values at all.
    const common::CommandLine result = parse({"--register", "/srv/класс 3/итоги"});
    EXPECT_EQ(result.values.value(QStringLiteral("register")), QStringLiteral("/srv/класс 3/итоги"));
    EXPECT_TRUE(parse({}).values.isEmpty());
}

TEST(CommandLine, OptionOfAnotherProgramIsUnknown)
{
    // Options belong to a program: with an empty option list the same arguments become an error
    // whose message names the option.
    const common::CommandLine result = parse({"--register", "/srv"}, {});
    EXPECT_EQ(result.action, Action::Error);
    EXPECT_TRUE(result.output.contains(QStringLiteral("register")));
}

TEST(CommandLine, VersionLineNamesTheCommandAndSuiteVersion)
{
    for (const Language language : {Language::English, Language::Russian}) {
        const QStringList lines = parseIn(language, {"--version"}).output.split(QLatin1Char('\n'));
        EXPECT_EQ(lines.first(), QStringLiteral("chemlab-korvel %1").arg(common::suiteVersion()));
        EXPECT_TRUE(lines.value(1).startsWith(QStringLiteral("Copyright (C) 2"))) << lines.value(1).toStdString();
    }
    // Guards against the first-line check passing when the version string is empty.
    EXPECT_FALSE(common::suiteVersion().isEmpty());
}

// Under LANG=C the console may not show Cyrillic: every English answer is ASCII.
TEST(CommandLine, EnglishAnswersAreAsciiAndRussianOnesRussian)
{
    // One argument list for each kind of answer: help, version, unknown option, stray positional
    // argument and empty value.
    const std::vector<std::vector<const char *>> commands{
        {"--help"}, {"--version"}, {"--bogus"}, {"ITOG"}, {"--register="}};
    for (const auto &arguments : commands) {
        const QString english = parseIn(Language::English, arguments).output;
        const QString russian = parseIn(Language::Russian, arguments).output;
        EXPECT_TRUE(isAscii(english)) << arguments.front() << "\n" << english.toStdString();
        // Requiring the two texts to differ shows that each language has its own wording for every
        // kind of answer.
        EXPECT_NE(english, russian) << arguments.front();
    }
    EXPECT_TRUE(parseIn(Language::English, {"--help"}).output.startsWith(QStringLiteral("Usage: chemlab-korvel ")));
    EXPECT_TRUE(
        parseIn(Language::Russian, {"--help"}).output.startsWith(QStringLiteral("Использование: chemlab-korvel ")));
    EXPECT_TRUE(parseIn(Language::English, {"--version"}).output.contains(QStringLiteral("License GPLv3+")));
    EXPECT_TRUE(parseIn(Language::Russian, {"--version"}).output.contains(QStringLiteral("Лицензия GPLv3+")));
}

TEST(CommandLine, HelpListsTheProgramsOptionsAndTheUsefulQtOnes)
{
    for (const Language language : {Language::English, Language::Russian}) {
        const QString help = parseIn(language, {"--help"}).output;
        // Each substring is the start of an option's column entry; the trailing " <" checks that a
        // value option shows a placeholder after its name.
        for (const char *shown : {"-h, --help, -?", "-v, --version", "--register <", "-platform <", "-style <",
                                  "-stylesheet <", "-display <"})
            EXPECT_TRUE(help.contains(QString::fromUtf8(shown))) << shown << "\n" << help.toStdString();
        // Accepted, but of no use to a student or an administrator.
        for (const char *hidden : {"qwindowtitle", "qmljsdebugger", "widgetcount"})
            EXPECT_FALSE(help.contains(QString::fromUtf8(hidden))) << hidden;
    }
    EXPECT_TRUE(parseIn(Language::Russian, {"--help"}).output.contains(QStringLiteral("Тренажер УКЛ-0,73")));
    EXPECT_TRUE(parseIn(Language::English, {"--help"}).output.contains(QStringLiteral("UKL-0.73")));
}

// A terminal of 80 columns shows the help unbroken; the man page generator
// reads an option's description from the column where the first one starts.
TEST(CommandLine, HelpFitsEightyColumnsWithDescriptionsInOneColumn)
{
    // Lines of at most 79 characters leave the 80th column of the terminal free, and no line may
    // end in a blank.
    for (const Language language : {Language::English, Language::Russian}) {
        const QString help = parseIn(language, {"--help"}).output;
        for (const QString &line : help.split(QLatin1Char('\n'))) {
            EXPECT_LE(line.size(), 79) << line.toStdString();
            EXPECT_FALSE(line.endsWith(QLatin1Char(' '))) << line.toStdString();
        }
    }
}

TEST(HelpLayout, WrapFoldsAtSpacesAndKeepsLongWordsWhole)
{
    // With indent 2 and width 7, "  aa bb" is exactly 7 characters, so "cc" moves to a new
    // indented line; every output line ends in a newline.
    EXPECT_EQ(common::help::wrapped(QStringLiteral("aa bb cc"), 2, 7), QStringLiteral("  aa bb\n  cc\n"));
    // A run of spaces between words collapses to one.
    EXPECT_EQ(common::help::wrapped(QStringLiteral("aa  bb"), 0, 79), QStringLiteral("aa bb\n"));
    const QString url = QStringLiteral("postgresql://[user@]host[:port]/dbname");
    // The 38-character address is wider than width 20, yet it is neither split nor joined to its
    // neighbours: it takes an indented line of its own.
    EXPECT_EQ(common::help::wrapped(QStringLiteral("at ") + url + QStringLiteral(" now"), 4, 20),
              QStringLiteral("    at\n    ") + url + QStringLiteral("\n    now\n"));
}

TEST(HelpLayout, TableAlignsDescriptionsAndPutsALongNameOnItsOwnLine)
{
    // A 40-character name would push the description column too far, so it stands alone and its
    // description starts on the next line.
    const QString longName(40, QLatin1Char('x'));
    const QString table = common::help::optionTable({{QStringLiteral("-a"), QStringLiteral("first")},
                                                     {QStringLiteral("--bb <c>"), QStringLiteral("second one")},
                                                     {longName, QStringLiteral("third")}},
                                                    79);
    // Descriptions start two columns after the widest short name: "--bb <c>" is 8 wide, so after
    // the indent of 2 every description starts at column 12, the long name's one included.
    EXPECT_EQ(table, QStringLiteral("  -a        first\n"
                                    "  --bb <c>  second one\n"
                                    "  ") +
                         longName + QStringLiteral("\n            third\n"));
}

struct LocaleCase {
    const char *label;
    std::vector<std::pair<const char *, const char *>> variables;
    Language language;
};

class ConsoleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ConsoleLanguage, FollowsTheLocaleAsGettextDoes)
{
    // The empty environment holds only the listed variables, so nothing leaks in from the
    // environment the test runs in.
    QProcessEnvironment environment;
    for (const auto &[name, value] : GetParam().variables)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    EXPECT_EQ(common::help::languageOf(environment), GetParam().language);
}

// Per these cases: LC_ALL wins over LC_MESSAGES, which wins over LANG, and an empty variable
// counts as unset. A LANGUAGE list is read first and its first known entry wins; unknown entries
// are skipped, and a list with none known falls back to the locale. LANGUAGE is ignored under C,
// C.UTF-8 or POSIX. Only the code ru counts as Russian, so rue does not; anything else, or nothing
// set, gives English.
INSTANTIATE_TEST_SUITE_P(
    Environment, ConsoleLanguage,
    ::testing::Values(
        LocaleCase{"nothingSet", {}, Language::English}, LocaleCase{"langC", {{"LANG", "C"}}, Language::English},
        LocaleCase{"langRussian", {{"LANG", "ru_RU.UTF-8"}}, Language::Russian},
        LocaleCase{"bareRu", {{"LANG", "ru"}}, Language::Russian},
        LocaleCase{"russianOfUkraine", {{"LANG", "ru_UA.UTF-8"}}, Language::Russian},
        LocaleCase{"rusynIsNotRussian", {{"LANG", "rue_UA.UTF-8"}}, Language::English},
        LocaleCase{"german", {{"LANG", "de_DE.UTF-8"}}, Language::English},
        LocaleCase{"lcAllWins", {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "C"}}, Language::English},
        LocaleCase{"lcAllRussian", {{"LANG", "C"}, {"LC_ALL", "ru_RU.UTF-8"}}, Language::Russian},
        LocaleCase{"emptyLcAllIsUnset", {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", ""}}, Language::Russian},
        LocaleCase{"lcMessagesOverLang", {{"LANG", "C"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, Language::Russian},
        LocaleCase{"lcMessagesEnglish", {{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::English},
        LocaleCase{
            "lcAllOverLcMessages", {{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, Language::English},
        LocaleCase{"languageListFirst", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:ru"}}, Language::English},
        LocaleCase{"languageListSkipsUnknown", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:ru_RU"}}, Language::Russian},
        LocaleCase{"languageListNoneKnown", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "fr:de"}}, Language::Russian},
        // gettext ignores LANGUAGE under the C locale.
        LocaleCase{"languageIgnoredUnderC", {{"LANG", "C"}, {"LANGUAGE", "ru"}}, Language::English},
        LocaleCase{"languageIgnoredUnderCUtf8", {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "ru"}}, Language::English},
        LocaleCase{"languageIgnoredUnderPosix", {{"LANG", "POSIX"}, {"LANGUAGE", "ru"}}, Language::English}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

TEST(CommandLine, ErrorNamesTheOptionAndPointsToHelp)
{
    // Every error starts with the command name and a colon, names the offending argument and
    // points to the help command; the pointer's label is in the chosen language.
    for (const Language language : {Language::English, Language::Russian}) {
        const QString error = parseIn(language, {"--bogus"}).output;
        EXPECT_TRUE(error.startsWith(QStringLiteral("chemlab-korvel: "))) << error.toStdString();
        EXPECT_TRUE(error.contains(QStringLiteral("bogus")));
        EXPECT_TRUE(error.contains(QStringLiteral("chemlab-korvel --help")));
        EXPECT_TRUE(parseIn(language, {"ITOG"}).output.contains(QStringLiteral("ITOG")));
        EXPECT_TRUE(parseIn(language, {"--register="}).output.contains(QStringLiteral("--register")));
    }
    EXPECT_TRUE(parseIn(Language::English, {"ITOG"}).output.contains(QStringLiteral("Help: chemlab-korvel --help")));
    EXPECT_TRUE(parseIn(Language::Russian, {"ITOG"}).output.contains(QStringLiteral("Справка: chemlab-korvel --help")));
}

}  // namespace
