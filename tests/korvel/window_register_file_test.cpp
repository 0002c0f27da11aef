#include "window_register_driver.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

using korvel_test::readFile;
using korvel_test::writeFile;
using testing_support::DialogAnswerer;

class RegisterFileMends : public korvel_test::TrainerWindowTest {
protected:
    void SetUp() override
    {
        TrainerWindowTest::SetUp();
        // The user's data folder, where a register falls back, is this test's own.
        savedDataHome_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        TrainerWindowTest::TearDown();
        qputenv("XDG_DATA_HOME", savedDataHome_);
    }
    QString dataFolder() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }
    // Nothing can be written there either: a file in the folder's place.
    void closeTheDataFolder() const
    {
        QDir().mkpath(QFileInfo(dataFolder()).absolutePath());
        writeFile(dataFolder(), "x");
    }

    QTemporaryDir dataHome_;
    QByteArray savedDataHome_;

    QString passwordItemInFile() const
    {
        const QByteArray file = readFile(itog());
        const qsizetype open = file.indexOf('"');
        return QString::fromUtf8(file.mid(open + 1, file.indexOf('"', open + 1) - open - 1));
    }
};

TEST_F(RegisterFileMends, ClearPasswordOfAnOlderFileOpensTheRegisterAndIsWrittenHashed)
{
    writeFile(
        itog(),
        "1,\"учитель\"\r\n\"13.12.2026\",\"9:05:30\",\"Петров П.П.\",\"ХТ-21\",\"5\",\"2\",\"0:01:00\",\"-\"\r\n");
    open();
    enterAsInstructor(QStringLiteral("учитель"));
    EXPECT_TRUE(shown("Option9"));
    get<QPushButton>("Command1")->click();
    const QByteArray file = readFile(itog());
    EXPECT_FALSE(file.contains("учитель"));
    EXPECT_TRUE(korvel::passwordMatches(passwordItemInFile(), QStringLiteral("учитель")));
    EXPECT_TRUE(file.contains("\"Петров П.П.\""));
}

TEST_F(RegisterFileMends, WithoutAFileTheFirstEntryChoosesThePassword)
{
    open();
    {
        DialogAnswerer answerer;
        answerer.type(QStringLiteral("первый"));
        enterAsInstructor(QStringLiteral("что угодно"));
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().inputDialog);
        EXPECT_TRUE(answerer.last().masked);
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("Введите новый пароль")));
    }
    EXPECT_FALSE(shown("Option9"));  // not before the password is confirmed
    EXPECT_TRUE(shown("Frame12"));
    {
        DialogAnswerer answerer;
        answerer.press(QMessageBox::Yes);
        typeAndEnter("Text16", QStringLiteral("первый"));
    }
    EXPECT_TRUE(shown("Option9"));
    get<QPushButton>("Command1")->click();
    EXPECT_FALSE(readFile(itog()).contains("первый"));
    EXPECT_TRUE(readFile(itog()).startsWith("0,\"pbkdf2-sha256$"));
    EXPECT_TRUE(korvel::passwordMatches(passwordItemInFile(), QStringLiteral("первый")));
}

TEST_F(RegisterFileMends, AbandonedFirstPasswordLeavesTheOptionsClosed)
{
    open();
    {
        DialogAnswerer answerer;
        answerer.cancelInput();
        enterAsInstructor(QString());
    }
    EXPECT_TRUE(shown("Frame1"));
    EXPECT_FALSE(shown("Option9"));
    EXPECT_FALSE(shown("Frame12"));
    get<QPushButton>("Command13")->click();
    // An empty entry never matches an empty password: the choice is offered again.
    DialogAnswerer answerer;
    answerer.cancelInput();
    enterAsInstructor(QString());
    EXPECT_EQ(answerer.count(), 1);
}

TEST_F(RegisterFileMends, FailedWriteKeepsTheWindowOpenUntilTheLossIsConfirmed)
{
    writeFile(itog(),
              "1,\"" + hashOf(QStringLiteral("тренер")).toUtf8() +
                  "\"\r\n\"13.12.2026\",\"9:05:30\",\"Петров П.П.\",\"ХТ-21\",\"5\",\"2\",\"0:01:00\",\"-\"\r\n");
    closeTheDataFolder();
    open();
    form->show();
    ASSERT_TRUE(QFile::remove(itog()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ITOG")));  // the file's place is taken
    {
        DialogAnswerer answerer;
        startControlRun();
        reachDisturbance();
        get<QPushButton>("Command9")->click();  // the refusal cannot be stored
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().text.contains(QDir::toNativeSeparators(itog())));
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("на месте файла папка")))
            << answerer.last().text.toStdString();
    }
    for (const char *how : {"ВЫХОД", "closing the window"}) {
        DialogAnswerer answerer;  // answers "No": stay
        if (QByteArray(how) == "ВЫХОД")
            get<QPushButton>("Command1")->click();
        else
            form->close();
        ASSERT_EQ(answerer.count(), 1) << how;
        EXPECT_EQ(answerer.last().buttons, QMessageBox::Yes | QMessageBox::No) << how;
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("новых записей: 1"))) << how;
        EXPECT_TRUE(answerer.last().text.contains(QDir::toNativeSeparators(itog()))) << how;
        EXPECT_TRUE(form->isVisible()) << how;
    }
    ASSERT_TRUE(QDir(dir.path()).rmdir(QStringLiteral("ITOG")));
    form->close();
    EXPECT_FALSE(form->isVisible());
    const QByteArray file = readFile(itog());
    EXPECT_TRUE(file.startsWith("2,\"pbkdf2-sha256$"));
    EXPECT_TRUE(file.contains("\"Иванов И.И.\",\"ХТ-21\",\"0\",\"0\",\"0.00.00\",\"Отказ\"\r\n\"13.12.2026\""));
}

TEST_F(RegisterFileMends, NothingWritableLetsTheUserLeaveAfterConfirming)
{
    writeFile(itog(), "0,\"\"\r\n");
    closeTheDataFolder();
    open();
    form->show();
    ASSERT_TRUE(QFile::remove(itog()));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ITOG")));
    {
        DialogAnswerer answerer;
        startControlRun();
        reachDisturbance();
        get<QPushButton>("Command9")->click();
    }
    DialogAnswerer answerer;
    answerer.press(QMessageBox::Yes);
    get<QPushButton>("Command1")->click();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_FALSE(form->isVisible());
}

// A write that fails while the program runs moves the register to the
// user's data folder: every record, the earlier ones too, is kept there.
struct LostFolder {
    const char *what;
    void (*lose)(const QString &folder);
};

const LostFolder kLostFolders[] = {
    {"the file's place taken by a folder",
     [](const QString &folder) {
         QFile::remove(QDir(folder).filePath(QStringLiteral("ITOG")));
         QDir(folder).mkdir(QStringLiteral("ITOG"));
     }},
    {"the folder gone and a file in its place",
     [](const QString &folder) {
         QDir(folder).removeRecursively();
         writeFile(folder, "x");
     }},
};

class FolderLostWhileRunning : public RegisterFileMends, public testing::WithParamInterface<LostFolder> {};

TEST_P(FolderLostWhileRunning, MovesTheRegisterToTheDataFolderAndLosesNothing)
{
    const QString folder = dir.filePath(QStringLiteral("class"));
    ASSERT_TRUE(QDir().mkpath(folder));
    form = std::make_unique<korvel::Form1>(folder);
    form->timeOfDay = [] { return 0.5; };
    form->randomDraw = [] { return 26.5 / 28; };
    finishedRun(QStringLiteral("Петров П.П."));
    GetParam().lose(folder);
    DialogAnswerer answerer;
    finishedRun(QStringLiteral("Сидоров С.С."));
    EXPECT_EQ(answerer.count(), 0) << "nothing to say: the record is stored";
    const QByteArray moved = readFile(QDir(dataFolder()).filePath(QStringLiteral("ITOG")));
    EXPECT_TRUE(moved.startsWith("2,")) << moved.toStdString();
    EXPECT_TRUE(moved.contains("Петров П.П.") && moved.contains("Сидоров С.С.")) << moved.toStdString();
    get<QPushButton>("Command5")->click();
    const QString status = get<QLabel>("registerStatus")->text();
    EXPECT_TRUE(status.contains(QDir::toNativeSeparators(QDir(dataFolder()).filePath(QStringLiteral("ITOG")))))
        << status.toStdString();
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(answerer.count(), 0) << "leaving asks nothing: nothing is lost";
}

INSTANTIATE_TEST_SUITE_P(Ways, FolderLostWhileRunning, testing::ValuesIn(kLostFolders));

TEST_F(RegisterFileMends, ClosingTheWindowWritesTheFile)
{
    open();
    form->show();
    startControlRun();
    reachDisturbance();
    form->close();
    // The interrupted run is kept as refused.
    const QByteArray file = readFile(itog());
    EXPECT_TRUE(file.startsWith("1,\"" + korvel::kNoPasswordYetItem.toLatin1() + "\"\r\n"));
    EXPECT_TRUE(file.contains("\"Иванов И.И.\",\"ХТ-21\",\"0\",\"0\",\"0.00.00\",\"Отказ\"\r\n"));
}

TEST_F(RegisterFileMends, DamagedFileIsReportedInThePanelAndCopiedBeforeTheWrite)
{
    const QByteArray damaged = "9,\"" + hashOf(QStringLiteral("тренер")).toUtf8() +
                               "\"\r\n\"13.12.2026\",\"9:05:30\",\"Петров П.П.\",\"ХТ-21\"\r\n\x01\x02\xFF junk\r\n";
    writeFile(itog(), damaged);
    open();
    enterAsInstructor(QStringLiteral("тренер"));
    auto *status = get<QLabel>("registerStatus");
    EXPECT_TRUE(status->isVisibleTo(form.get()));
    EXPECT_TRUE(status->text().contains(QStringLiteral("повреждён")));
    EXPECT_TRUE(status->toolTip().contains(QStringLiteral("указано записей 9, в файле 2")));
    EXPECT_EQ(registerLines().size(), 2);

    // The first change stores the register; the damaged file is kept beside it first.
    pickRow(1);
    {
        DialogAnswerer answerer;
        answerer.press(QMessageBox::Yes);
        get<QRadioButton>("Option9")->click();
    }
    const QStringList copies = QDir(dir.path()).entryList({QStringLiteral("ITOG.damaged-*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(dir.filePath(copies[0])), damaged);
    // The junk line could not be decoded: it stays as it was, and with no UTF-8
    // line left beside it the file is marked as UTF-8.
    EXPECT_TRUE(readFile(itog()).startsWith("\xEF\xBB\xBF"
                                            "1,"))
        << readFile(itog()).toStdString();
    EXPECT_TRUE(readFile(itog()).endsWith("\r\n\x01\x02\xFF junk\r\n"));
}

TEST_F(RegisterFileMends, UnwritableProgramFolderUsesTheApplicationDataFolderAndSaysSo)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFile::remove(QDir(fallback).filePath(QStringLiteral("ITOG")));
    const QString notAFolder = dir.filePath(QStringLiteral("program"));
    writeFile(notAFolder, "x");
    form = std::make_unique<korvel::Form1>(notAFolder);
    {
        DialogAnswerer answerer;
        answerer.cancelInput();
        enterAsInstructor(QString());
    }
    const QString status = get<QLabel>("registerStatus")->text();
    EXPECT_TRUE(status.contains(QDir::toNativeSeparators(QDir(fallback).filePath(QStringLiteral("ITOG")))))
        << status.toStdString();
    get<QPushButton>("Command13")->click();
    startControlRun();
    reachDisturbance();
    get<QPushButton>("Command9")->click();
    EXPECT_TRUE(readFile(QDir(fallback).filePath(QStringLiteral("ITOG")))
                    .startsWith("1,\"" + korvel::kNoPasswordYetItem.toLatin1() + "\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(QDir(notAFolder).filePath(QStringLiteral("ITOG"))));
    QFile::remove(QDir(fallback).filePath(QStringLiteral("ITOG")));
    QStandardPaths::setTestModeEnabled(false);
}

struct QuotedField {
    const char *name;
    const char *group;
    const char *field;
};

const QuotedField kQuotedFields[] = {{"О\"Нил О.", "ХТ-21", "Фамилия И.О."}, {"Иванов И.И.", "ХТ\"21", "Группа"}};

class TraineeWithQuote : public korvel_test::TrainerWindowTest, public testing::WithParamInterface<QuotedField> {};

TEST_P(TraineeWithQuote, IsRefusedAtStartWithTheCharacterNamed)
{
    open();
    DialogAnswerer answerer;
    startControlRun(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().group));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.contains(u'"'));
    EXPECT_TRUE(answerer.last().text.contains(QString::fromUtf8(GetParam().field)));
    EXPECT_EQ(form->state().run.active, false);
    EXPECT_EQ(form->state().records.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Fields, TraineeWithQuote, testing::ValuesIn(kQuotedFields));

TEST_F(RegisterFileMends, ExitDuringAControlRunRecordsTheRefusal)
{
    open(kVariant10);
    startControlRun();
    reachDisturbance();
    unchangedPresses(2);
    refusedPresses(1);
    get<QPushButton>("Command1")->click();
    const QByteArray file = readFile(itog());
    EXPECT_TRUE(file.startsWith("1,"));
    EXPECT_TRUE(file.contains("\"Иванов И.И.\",\"ХТ-21\",\"0\",\"2\",\"0.00.00\",\"Отказ\"\r\n")) << file.toStdString();
}

// What a kill leaves is what is on disk: from the disturbance on, the control
// run's «Отказ» is there; its end puts the real record in that place.
struct RunEnding {
    const char *what;
    int presses;  // accepted presses that leave the plant disturbed
    bool restore;
    const char *line;  // the run's line in the file afterwards
};

const RunEnding kRunEndings[] = {
    {"restored at the 2nd attempt", 1, true, "\"Иванов И.И.\",\"ХТ-21\",\"5\",\"2\",\"0.00.00\",\"-\"\r\n"},
    {"stopped after 2 attempts", 2, false, "\"Иванов И.И.\",\"ХТ-21\",\"0\",\"2\",\"0.00.00\",\"Отказ\"\r\n"},
};

class ControlRunOnDisk : public RegisterFileMends, public testing::WithParamInterface<RunEnding> {};

TEST_P(ControlRunOnDisk, IsARefusalFromItsDisturbanceAndOneRecordAtItsEnd)
{
    writeFile(itog(),
              "1,\"\"\r\n\"12.12.2026\",\"9:00:00\",\"Петров П.П.\",\"ХТ-21\",\"4\",\"7\",\"0:03:00\",\"-\"\r\n");
    open(kVariant10);
    startControlRun();
    EXPECT_TRUE(readFile(itog()).startsWith("1,"));  // before the disturbance the run may be left
    reachDisturbance();
    const QByteArray killed = readFile(itog());
    EXPECT_TRUE(killed.startsWith("2,"));
    EXPECT_TRUE(killed.contains("\"Иванов И.И.\",\"ХТ-21\",\"0\",\"0\",\"0.00.00\",\"Отказ\"\r\n\"12.12.2026\""))
        << killed.toStdString();

    unchangedPresses(GetParam().presses);
    if (GetParam().restore)
        restoreVariant10();
    else
        get<QPushButton>("Command9")->click();
    const QByteArray file = readFile(itog());
    EXPECT_TRUE(file.startsWith("2,")) << file.toStdString();
    EXPECT_TRUE(file.contains(GetParam().line)) << file.toStdString();
    EXPECT_EQ(file.count("Иванов И.И."), 1) << file.toStdString();
    EXPECT_TRUE(file.endsWith("\"Петров П.П.\",\"ХТ-21\",\"4\",\"7\",\"0:03:00\",\"-\"\r\n"));
    EXPECT_EQ(form->state().records.count, 2);
}

INSTANTIATE_TEST_SUITE_P(Endings, ControlRunOnDisk, testing::ValuesIn(kRunEndings));

TEST_F(RegisterFileMends, StopRecordsARefusalOnlyForAnUnfinishedControlRun)
{
    open();
    startControlRun();
    reachDisturbance();
    get<QPushButton>("Command9")->click();
    ASSERT_EQ(form->state().records.count, 1);
    EXPECT_EQ(form->state().records.table[1][5], QStringLiteral("0"));
    EXPECT_EQ(form->state().records.table[1][8], QStringLiteral("Отказ"));

    // A training run adds nothing when stopped.
    get<QPushButton>("Command3")->click();
    get<QPushButton>("Command8")->click();
    reachDisturbance();
    get<QPushButton>("Command9")->click();
    EXPECT_EQ(form->state().records.count, 1);
}

}  // namespace
