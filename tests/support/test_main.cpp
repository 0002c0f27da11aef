#include "common/settings.h"
#include "common/translations.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Remembered inputs and folders of the tests go to a folder of their own,
    // never to the user's settings.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QCoreApplication::setOrganizationName(QStringLiteral("chemlab-tests"));
    // So do the pictures they render.
    QTemporaryDir cacheDir;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheDir.path()));
    common::installRussianQtTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    // Every test starts from a program that remembers nothing.
    struct ForgetSettings : ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo &) override { common::appSettings()->clear(); }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetSettings);
    return RUN_ALL_TESTS();
}
