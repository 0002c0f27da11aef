#include "window_register_driver.h"

#include "korvel/window_register_location.h"

#include <QFileDialog>
#include <QSettings>

namespace {

using korvel::RegisterLocation;
using testing_support::DialogAnswerer;

// Answers the next folder dialog with `folder`, or cancels it when empty.
void answerFolderDialog(const QString &folder)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, folder] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        poll->stop();
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        static_cast<QDialog *>(dialog)->accept();  // QFileDialog's own accept() is protected
    });
    poll->start(5);
}

class RegisterLocationControl : public korvel_test::TrainerWindowTest {
protected:
    void SetUp() override
    {
        TrainerWindowTest::SetUp();
        korvel_test::writeFile(itog(), "0,\"" + hashOf(QStringLiteral("тренер")).toUtf8() + "\"\r\n");
        settings = std::make_shared<QSettings>(settingsDir.filePath(QStringLiteral("korvel.conf")),
                                               QSettings::IniFormat);
        ASSERT_TRUE(QDir(settingsDir.path()).mkdir(QStringLiteral("shared")));
        shared = QDir::cleanPath(settingsDir.filePath(QStringLiteral("shared")));
    }
    void openWith(RegisterLocation::Source source)
    {
        open();
        korvel::addRegisterLocationControl(*form, RegisterLocation{dir.path(), source}, settings);
    }
    QString line() const { return get<QLabel>("registerFolderLine")->text(); }

    QTemporaryDir settingsDir;
    std::shared_ptr<QSettings> settings;
    QString shared;
};

TEST_F(RegisterLocationControl, PanelNamesTheFolderAndOnlyTheInstructorMayChangeIt)
{
    openWith(RegisterLocation::Source::Default);
    enterAsInstructor(QStringLiteral("не тот"));
    EXPECT_TRUE(line().contains(QDir::toNativeSeparators(dir.path())));
    EXPECT_TRUE(line().contains(QStringLiteral("по умолчанию")));
    EXPECT_FALSE(shown("registerFolder"));
    // Hidden, it does nothing even when clicked.
    get<QPushButton>("registerFolder")->click();
    EXPECT_FALSE(settings->contains(korvel::kRegisterLocationSetting));

    get<QPushButton>("Command13")->click();
    enterAsInstructor(QStringLiteral("тренер"));
    EXPECT_TRUE(shown("registerFolder"));
    EXPECT_TRUE(shown("registerFolderLine"));
    // The frame for a new password takes the line's place while it is typed.
    DialogAnswerer answerer;
    answerer.type(QStringLiteral("новый"));
    get<QRadioButton>("Option11")->click();
    ASSERT_TRUE(shown("Frame12"));
    EXPECT_FALSE(shown("registerFolderLine"));
    get<QPushButton>("Command13")->click();
    enterAsInstructor(QStringLiteral("не тот"));
    EXPECT_FALSE(shown("registerFolder"));
}

TEST_F(RegisterLocationControl, ChosenFolderIsKeptForTheNextStart)
{
    openWith(RegisterLocation::Source::Default);
    enterAsInstructor(QStringLiteral("тренер"));
    DialogAnswerer answerer;
    answerFolderDialog(shared);
    get<QPushButton>("registerFolder")->click();
    EXPECT_EQ(settings->value(korvel::kRegisterLocationSetting).toString(), shared);
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().title, QStringLiteral("Папка итогов"));
    EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("Со следующего запуска")));
    EXPECT_FALSE(answerer.last().text.contains(QStringLiteral("--register")));
    // This start keeps its register where it is; the line tells both.
    EXPECT_TRUE(line().contains(QDir::toNativeSeparators(dir.path())));
    EXPECT_TRUE(line().contains(QDir::toNativeSeparators(shared)));
}

TEST_F(RegisterLocationControl, CancelledDialogChangesNothing)
{
    settings->setValue(korvel::kRegisterLocationSetting, QStringLiteral("/srv/class/itog"));
    openWith(RegisterLocation::Source::Setting);
    EXPECT_TRUE(line().contains(QStringLiteral("выбрана инструктором")));
    enterAsInstructor(QStringLiteral("тренер"));
    DialogAnswerer answerer;
    answerFolderDialog(QString());
    get<QPushButton>("registerFolder")->click();
    EXPECT_EQ(settings->value(korvel::kRegisterLocationSetting).toString(), QStringLiteral("/srv/class/itog"));
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(RegisterLocationControl, CommandLineStaysInForceAndTheMessageSaysSo)
{
    openWith(RegisterLocation::Source::CommandLine);
    EXPECT_TRUE(line().contains(QStringLiteral("--register")));
    enterAsInstructor(QStringLiteral("тренер"));
    DialogAnswerer answerer;
    answerFolderDialog(shared);
    get<QPushButton>("registerFolder")->click();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("--register")));
}

}  // namespace

namespace {

TEST_F(RegisterLocationControl, AServerAddressIsCheckedThenKeptForTheNextStart)
{
    openWith(korvel::RegisterLocation::Source::Default);
    enterAsInstructor(QStringLiteral("не тот"));
    EXPECT_FALSE(shown("registerServer"));
    get<QPushButton>("Command13")->click();
    enterAsInstructor(QStringLiteral("тренер"));
    ASSERT_TRUE(shown("registerServer"));
    {
        DialogAnswerer answerer;
        answerer.type(QStringLiteral("postgresql://teacher:secret@lab/itog"));
        get<QPushButton>("registerServer")->click();
        ASSERT_EQ(answerer.count(), 2);
        EXPECT_TRUE(answerer.seen()[0].inputDialog);
        EXPECT_FALSE(answerer.seen()[0].masked);  // an address holds no secret
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("пароль в адресе")))
            << answerer.last().text.toStdString();
        EXPECT_FALSE(settings->contains(korvel::kRegisterLocationSetting));
    }
    DialogAnswerer answerer;
    answerer.type(QStringLiteral("postgresql://station@lab.school.ru/itog?sslmode=require"));
    get<QPushButton>("registerServer")->click();
    EXPECT_EQ(settings->value(korvel::kRegisterLocationSetting).toString(),
              QStringLiteral("postgresql://station@lab.school.ru/itog?sslmode=require"));
    EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("на сервере")));
    EXPECT_TRUE(line().contains(QStringLiteral("postgresql://station@lab.school.ru/itog")));
}

}  // namespace
