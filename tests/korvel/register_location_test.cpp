/*
 * Tests how the register location is chosen and stored. Each test gets its own temporary INI
 * settings file from the fixture, which can hold the location setting or not.
 * chooseRegisterLocation is given a command-line value, those settings and a default folder, and
 * the cases check that the command line wins over the stored setting, which wins over the default.
 * storeRegisterLocation is checked for writing a value that a later read finds, and for returning
 * a readable failure when the settings file cannot be written.
 */
#include "korvel/register_location.h"
#include "refusal_checks.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using korvel::RegisterLocation;
using Source = RegisterLocation::Source;

class RegisterLocationChoice : public testing::Test {
protected:
    // A null string removes the key, so the default can be reached; any other string, blank
    // included, is stored as given, which lets the blank-setting case reach the reader.
    std::unique_ptr<QSettings> settingsWith(const QString &stored)
    {
        auto settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("korvel.conf")), QSettings::IniFormat);
        if (stored.isNull())
            settings->remove(korvel::kRegisterLocationSetting);
        else
            settings->setValue(korvel::kRegisterLocationSetting, stored);
        return settings;
    }
    // A fresh temporary folder per test, so no settings from an earlier test or case can leak in.
    QTemporaryDir dir;
};

TEST_F(RegisterLocationChoice, CommandLineOverSettingOverDefault)
{
    // Each case lists the inputs and the folder and source expected; a null QString means the
    // value is not given at all.
    const struct {
        const char *label;
        QString commandLine;
        QString stored;
        QString folder;
        Source source;
    } cases[] = {
        {"nothing given", QString(), QString(), QStringLiteral("/home/u/.local/share/chemlab/korvel"), Source::Default},
        {"setting", QString(), QStringLiteral("/srv/class/itog"), QStringLiteral("/srv/class/itog"), Source::Setting},
        {"blank setting", QString(), QStringLiteral("  "), QStringLiteral("/home/u/.local/share/chemlab/korvel"),
         Source::Default},
        {"command line", QStringLiteral("/mnt/share"), QStringLiteral("/srv/class/itog"), QStringLiteral("/mnt/share"),
         Source::CommandLine},
        // Kept as a plain string: a later kind of location is not a folder.
        {"address", QStringLiteral("postgresql://lab/itog"), QString(), QStringLiteral("postgresql://lab/itog"),
         Source::CommandLine},
    };
    for (const auto &c : cases) {
        const auto settings = settingsWith(c.stored);
        // The same default folder is passed in every case, so a case whose expected folder equals
        // it shows the default was taken.
        const RegisterLocation location = korvel::chooseRegisterLocation(
            c.commandLine, *settings, QStringLiteral("/home/u/.local/share/chemlab/korvel"));
        EXPECT_EQ(location.folder, c.folder) << c.label;
        EXPECT_EQ(location.source, c.source) << c.label;
    }
}

TEST_F(RegisterLocationChoice, RelativeCommandLineFolderIsTakenFromTheCurrentDirectory)
{
    const auto settings = settingsWith(QString());
    // With a relative command-line folder and an empty default, the test expects an absolute path
    // under the working directory.
    const RegisterLocation location = korvel::chooseRegisterLocation(QStringLiteral("itog"), *settings, QString());
    EXPECT_EQ(location.folder, QDir::current().absoluteFilePath(QStringLiteral("itog")));
}

// The inner scope destroys the first QSettings, which writes it to disk, so the second object
// reads the file as a new program start would; other/key checks that storing leaves other keys
// alone.
TEST_F(RegisterLocationChoice, StoredChoiceIsReadByTheNextStart)
{
    {
        const auto settings = settingsWith(QString());
        settings->setValue(QStringLiteral("other/key"), 7);
        EXPECT_EQ(korvel::storeRegisterLocation(*settings, QStringLiteral("/srv/class/itog")), std::nullopt);
    }
    QSettings nextStart(dir.filePath(QStringLiteral("korvel.conf")), QSettings::IniFormat);
    EXPECT_EQ(korvel::chooseRegisterLocation(QString(), nextStart, QString()).folder,
              QStringLiteral("/srv/class/itog"));
    EXPECT_EQ(nextStart.value(QStringLiteral("other/key")).toInt(), 7);
}

TEST_F(RegisterLocationChoice, SettingsFileThatCannotBeWrittenIsReported)
{
    // A file where the settings folder should be: no one, root included, can write there.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path runs through a regular file, so the settings folder can never be made and the write
    // must fail.
    QSettings settings(dir.filePath(QStringLiteral("blocker/korvel.conf")), QSettings::IniFormat);
    const QString failure = korvel_test::textOf(
        korvel::storeRegisterLocation(settings, QStringLiteral("/srv/class/itog")));
    EXPECT_TRUE(failure.contains(QStringLiteral("закрыт для записи"))) << failure.toStdString();
}

}  // namespace
