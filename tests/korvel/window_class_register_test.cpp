#include "class_register_fixture.h"
#include "window_register_driver.h"

#include "common/settings.h"
#include "korvel/record_id.h"
#include "korvel/register.h"
#include "korvel/register_server.h"
#include "support/file_dialog_driver.h"

#include <QAction>
#include <QHeaderView>
#include <QStandardPaths>

// The trainer window on a class register: the whole class in the panel, the
// server deciding who may delete, and no record lost while it is away.
namespace {

using testing_support::DialogAnswerer;

class ClassRegisterWindow : public korvel_test::TrainerWindowTest, public korvel_test::ClassRegisterServer {
protected:
    static void SetUpTestSuite() { startCluster(); }
    static void TearDownTestSuite() { stopCluster(); }
    void SetUp() override
    {
        TrainerWindowTest::SetUp();
        makeRegister();
        // The queue and a local results file go to a data folder of this test.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(false);
        common::appSettings()->setValue(QStringLiteral("register/station"), QStringLiteral("st-window"));
    }
    void TearDown() override
    {
        TrainerWindowTest::TearDown();
        if (!cluster->running())
            cluster->start();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }
    void openAt(const QString &location)
    {
        form = std::make_unique<korvel::Form1>(location);
        form->timeOfDay = [] { return 0.5; };
        form->randomDraw = [] { return 26.5 / 28; };
    }
    // What the server holds, set up by the instructor's and another station's programs.
    void serverHolds(int otherRecords)
    {
        QTemporaryDir queue;
        korvel::RegisterServer teacher(addressOf("teacher"), queue.path());
        teacher.load();
        korvel::RegisterChanges changes{{}, {}, hashOf(QStringLiteral("тренер")), {}};
        for (int i = 0; i < otherRecords; ++i) {
            korvel::RecordFields r;
            r[korvel::RecordId] = korvel::newRecordId(QDateTime::currentMSecsSinceEpoch() - 60000 * (i + 1));
            r[korvel::RecordStation] = QStringLiteral("st-other");
            r[korvel::RecordName] = QStringLiteral("Другой-%1 Д.Д.").arg(i + 1);
            const char *fields[] = {"13.12.2026", "9:05:30", "", "ХТ-21", "5", "2", "0:01:00", "-"};
            for (int f = korvel::RecordDate; f <= korvel::RecordNote; ++f)
                if (f != korvel::RecordName)
                    r[std::size_t(f)] = QString::fromUtf8(fields[f - korvel::RecordDate]);
            changes.added << r;
        }
        ASSERT_EQ(teacher.saveMerged(changes).failure, std::nullopt);
    }
    qint64 records() const { return count(QStringLiteral("SELECT count(*) FROM korvel.records")); }
    QString status() const { return get<QLabel>("registerStatus")->text(); }

    QTemporaryDir dataHome;
    QByteArray savedDataHome;
};

TEST_F(ClassRegisterWindow, PanelListsEveryStationNewestFirstAndTheExportHasThem)
{
    serverHolds(2);
    openAt(uri("teacher"));
    finishedRun(QStringLiteral("Аннов А.А."));
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records WHERE station = 'st-window'")), 1);

    enterAsInstructor(QStringLiteral("тренер"));
    ASSERT_TRUE(shown("Option9"));
    auto *list = get<QTreeWidget>("List3");
    EXPECT_EQ(list->headerItem()->text(list->columnCount() - 1), QStringLiteral("Станция"));
    const QStringList lines = registerLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QDate::currentDate().toString(QLocale().dateFormat(QLocale::ShortFormat))) ||
                lines[0].contains(QStringLiteral("Аннов А.А.")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Аннов А.А.")) && lines[0].endsWith(QStringLiteral("st-window")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Другой-1")) && lines[1].endsWith(QStringLiteral("st-other")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("Другой-2")));

    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("class.csv"));
    {
        testing_support::FileDialogDriver driver(csv);
        form->findChild<QAction *>(QStringLiteral("exportRegisterAction"))->trigger();
    }
    const QString text = QString::fromUtf8(korvel_test::readFile(csv));
    EXPECT_TRUE(text.contains(QStringLiteral("Станция"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("st-other")), 2);
    EXPECT_EQ(text.count(QStringLiteral("st-window")), 1);
}

// A trainee's login cannot read the password item: the station shows the
// list without the options that the server would refuse anyway.
TEST_F(ClassRegisterWindow, ATraineeStationShowsTheRegisterWithoutOptions)
{
    serverHolds(2);
    openAt(uri("trainee1"));
    enterAsInstructor(QStringLiteral("тренер"));
    EXPECT_FALSE(shown("Option9"));
    EXPECT_FALSE(shown("Option10"));
    EXPECT_EQ(registerLines().size(), 2);
    EXPECT_TRUE(status().contains(QStringLiteral("korvel_instructor"))) << status().toStdString();
    EXPECT_EQ(records(), 2);
    // Nothing waits to be retried: leaving asks nothing.
    DialogAnswerer answerer;
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(answerer.count(), 0);
}

TEST_F(ClassRegisterWindow, TheInstructorStationDeletesAndClearsOnTheServer)
{
    serverHolds(3);
    openAt(uri("teacher"));
    enterAsInstructor(QStringLiteral("тренер"));
    pickRow(2);
    {
        DialogAnswerer answerer;
        answerer.press(QMessageBox::Yes);
        get<QRadioButton>("Option9")->click();
        EXPECT_EQ(answerer.count(), 1);
    }
    EXPECT_EQ(records(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM korvel.records WHERE trainee = 'Другой-2 Д.Д.'")), 0);
    DialogAnswerer answerer;
    answerer.press(QMessageBox::Yes);
    get<QRadioButton>("Option10")->click();
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(registerLines().size(), 0);
}

TEST_F(ClassRegisterWindow, ServerStoppedInTheMiddleOfARunRecordsWaitAndArriveOnce)
{
    serverHolds(0);
    openAt(uri("trainee1"));
    startControlRun(QStringLiteral("Аннов А.А."));
    reachDisturbance();
    ASSERT_TRUE(cluster->stop());
    {
        DialogAnswerer answerer;
        press(QStringLiteral("4"), QStringLiteral("1"));
        get<QPushButton>("Command9")->click();
        finishedRun(QStringLiteral("Борисов Б.Б."));
        EXPECT_EQ(answerer.count(), 0) << "a queued record is no failure";
    }
    get<QPushButton>("Command5")->click();
    typeAndEnter("Text1", QStringLiteral("не тот"));
    EXPECT_TRUE(status().contains(QStringLiteral("В очереди: 2"))) << status().toStdString();
    EXPECT_EQ(get<QLabel>("Label21")->text(), QStringLiteral("Записей: 2; в очереди: 2"));
    EXPECT_EQ(registerLines().size(), 2);
    get<QPushButton>("Command13")->click();

    // Delivered with the next record once the server is back.
    ASSERT_TRUE(cluster->start());
    finishedRun(QStringLiteral("Вернов В.В."));
    EXPECT_EQ(records(), 3);
    EXPECT_FALSE(status().contains(QStringLiteral("В очереди"))) << status().toStdString();
    get<QPushButton>("Command5")->click();
    typeAndEnter("Text1", QStringLiteral("не тот"));
    EXPECT_EQ(get<QLabel>("Label21")->text(), QStringLiteral("Записей: 3"));
    get<QPushButton>("Command13")->click();

    // Stopped again: the record waits over the end of the program and goes at the next start.
    ASSERT_TRUE(cluster->stop());
    {
        DialogAnswerer answerer;
        finishedRun(QStringLiteral("Гусев Г.Г."));
        form.reset();
    }
    ASSERT_TRUE(cluster->start());
    openAt(uri("trainee1"));
    EXPECT_EQ(records(), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(DISTINCT trainee) FROM korvel.records")), 4);
    EXPECT_EQ(form->state().records.count, 4);
}

TEST_F(ClassRegisterWindow, ADamagedAddressIsSaidAndTheWindowWorksOnTheLocalFile)
{
    {
        DialogAnswerer answerer;
        openAt(QStringLiteral("postgresql://teacher:secret@lab/itog"));
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("не принят"))) << answerer.last().text.toStdString();
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("пароль в адресе")));
        EXPECT_FALSE(answerer.last().text.contains(QStringLiteral("secret:")));
    }
    finishedRun(QStringLiteral("Аннов А.А."));
    const QString local = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath("ITOG");
    EXPECT_TRUE(local.startsWith(dataHome.path()));
    EXPECT_TRUE(korvel_test::readFile(local).contains("Аннов А.А.")) << local.toStdString();
    EXPECT_EQ(form->state().records.count, 1);
}

TEST_F(ClassRegisterWindow, AnUnreachableServerIsSaidAndRecordsWait)
{
    const QString away = QStringLiteral("postgresql://trainee1@%2Fno-such-socket-folder/itog");
    {
        DialogAnswerer answerer;
        openAt(away);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("недоступен"))) << answerer.last().text.toStdString();
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("в очереди")));
    }
    {
        DialogAnswerer answerer;
        finishedRun(QStringLiteral("Аннов А.А."));
        EXPECT_EQ(answerer.count(), 0);
    }
    // The password is not known while the server is away: the list only.
    enterAsInstructor(QStringLiteral("тренер"));
    EXPECT_FALSE(shown("Option9"));
    EXPECT_EQ(registerLines().size(), 1);
    EXPECT_TRUE(status().contains(QStringLiteral("В очереди: 1"))) << status().toStdString();
}

TEST_F(ClassRegisterWindow, AServerAwayAtTheStartIsReadAgainAtTheInstructorsEntry)
{
    serverHolds(1);
    ASSERT_TRUE(cluster->stop());
    {
        DialogAnswerer answerer;
        openAt(uri("teacher"));
        ASSERT_EQ(answerer.count(), 1);
        finishedRun(QStringLiteral("Аннов А.А."));
    }
    ASSERT_TRUE(cluster->start());
    enterAsInstructor(QStringLiteral("тренер"));
    EXPECT_TRUE(shown("Option9"));
    EXPECT_EQ(registerLines().size(), 2);
    EXPECT_EQ(records(), 2);  // the queue went along
    EXPECT_EQ(get<QLabel>("Label21")->text(), QStringLiteral("Записей: 2"));
}

TEST_F(ClassRegisterWindow, APasswordNotInPgpassIsAskedMaskedAndKeptNowhere)
{
    serverHolds(1);
    DialogAnswerer answerer;
    answerer.type(korvel_test::kGuestPassword);
    openAt(uri("guest"));
    ASSERT_EQ(answerer.count(), 1) << answerer.last().text.toStdString();
    EXPECT_TRUE(answerer.last().inputDialog);
    EXPECT_TRUE(answerer.last().masked);
    EXPECT_EQ(form->state().records.count, 1);
    finishedRun(QStringLiteral("Аннов А.А."));
    EXPECT_EQ(records(), 2);
    const QString settingsText = QString::fromUtf8(korvel_test::readFile(common::appSettings()->fileName()));
    EXPECT_FALSE(settingsText.contains(korvel_test::kGuestPassword));
}

}  // namespace
