#include "common/application.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Action = common::CommandLine::Action;

const common::ProgramIdentity kIdentity{QStringLiteral("korvel"), QStringLiteral("Тренажер УКЛ-0,73"),
                                        QStringLiteral("тренажер оператора.")};
const common::ValueOption kRegister{QStringLiteral("register"), QStringLiteral("папка"),
                                    QStringLiteral("Папка журнала итогов.")};

common::CommandLine parse(std::vector<const char *> arguments, const QList<common::ValueOption> &options = {kRegister})
{
    QStringList list{QStringLiteral("/usr/bin/chemlab-korvel")};
    for (const char *argument : arguments)
        list << QString::fromUtf8(argument);
    return common::parseCommandLine(list, kIdentity, options);
}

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
    EXPECT_EQ(result.action, c.action) << result.output.toStdString();
    EXPECT_EQ(result.exitStatus(), c.exitStatus);
}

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
    const common::CommandLine result = parse({"--register", "/srv/класс 3/итоги"});
    EXPECT_EQ(result.values.value(QStringLiteral("register")), QStringLiteral("/srv/класс 3/итоги"));
    EXPECT_TRUE(parse({}).values.isEmpty());
}

TEST(CommandLine, OptionOfAnotherProgramIsUnknown)
{
    const common::CommandLine result = parse({"--register", "/srv"}, {});
    EXPECT_EQ(result.action, Action::Error);
    EXPECT_TRUE(result.output.contains(QStringLiteral("register")));
}

TEST(CommandLine, VersionLineNamesTheCommandAndSuiteVersion)
{
    EXPECT_EQ(parse({"--version"}).output, QStringLiteral("chemlab-korvel %1\n").arg(common::suiteVersion()));
    EXPECT_FALSE(common::suiteVersion().isEmpty());
}

TEST(CommandLine, HelpListsTheProgramsOptionsButNotQtOnes)
{
    const QString help = parse({"--help"}).output;
    for (const char *shown : {"--help", "--version", "--register", "Тренажер УКЛ-0,73"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(shown))) << shown << "\n" << help.toStdString();
    for (const char *hidden : {"platform", "stylesheet", "qwindowtitle"})
        EXPECT_FALSE(help.contains(QString::fromUtf8(hidden))) << hidden;
}

TEST(CommandLine, ErrorNamesTheOptionAndPointsToHelp)
{
    const QString error = parse({"--bogus"}).output;
    EXPECT_TRUE(error.startsWith(QStringLiteral("chemlab-korvel: "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("bogus")));
    EXPECT_TRUE(error.contains(QStringLiteral("chemlab-korvel --help")));
    EXPECT_TRUE(parse({"ITOG"}).output.contains(QStringLiteral("ITOG")));
}

}  // namespace
