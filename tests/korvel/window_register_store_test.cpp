#include "window_register_driver.h"

#include "common/cover_guard.h"
#include "korvel/register_store.h"

#include <QFileInfo>
#include <QStandardPaths>

// The register as the trainer stores it: at once, merged with other copies,
// and never in a way that traps the window or loses a record.
namespace {

using korvel_test::readFile;
using korvel_test::writeFile;
using testing_support::DialogAnswerer;

const QByteArray kPetrov = "\"13.12.2026\",\"9:05:30\",\"Петров П.П.\",\"ХТ-21\",\"5\",\"2\",\"0:01:00\",\"-\"\r\n";

class StoredRegister : public korvel_test::TrainerWindowTest {
protected:
    QByteArray fileWithPassword(const QByteArray &records, int count) const
    {
        return QByteArray::number(count) + ",\"" + hashOf(QStringLiteral("тренер")).toUtf8() + "\"\r\n" + records;
    }
    // Runs `steps` on another window as if it were this test's window.
    void as(std::unique_ptr<korvel::Form1> &other, const std::function<void()> &steps)
    {
        std::swap(form, other);
        steps();
        std::swap(form, other);
    }
    std::unique_ptr<korvel::Form1> secondCopy()
    {
        auto copy = std::make_unique<korvel::Form1>(dir.path());
        copy->timeOfDay = [] { return 0.5; };
        copy->randomDraw = [] { return 26.5 / 28; };
        return copy;
    }
    int timesInFile(const char *name) const { return int(readFile(itog()).count(QByteArray(name))); }
};

TEST_F(StoredRegister, RecordIsOnDiskTheMomentARunEndsOrIsStopped)
{
    open();
    finishedRun(QStringLiteral("Аннов А.А."));
    EXPECT_TRUE(readFile(itog()).startsWith("1,"));
    EXPECT_EQ(timesInFile("\"Аннов А.А.\",\"ХТ-21\",\"5\",\"1\""), 1);

    startControlRun(QStringLiteral("Борисов Б.Б."));
    reachDisturbance();
    get<QPushButton>("Command9")->click();
    form.reset();  // as a kill: no "ВЫХОД", no closing of the window
    EXPECT_TRUE(readFile(itog()).startsWith("2,"));
    EXPECT_EQ(timesInFile("\"Борисов Б.Б.\",\"ХТ-21\",\"0\",\"0\",\"0.00.00\",\"Отказ\""), 1);
}

TEST_F(StoredRegister, TwoCopiesKeepEveryRecordOfBothNoneTwice)
{
    writeFile(itog(), fileWithPassword(kPetrov, 1));
    open();
    auto second = secondCopy();

    // In turns.
    finishedRun(QStringLiteral("Аннов А.А."));
    as(second, [&] { finishedRun(QStringLiteral("Борисов Б.Б.")); });
    // Together: both runs under way at once, ended in the other order.
    startControlRun(QStringLiteral("Вернов В.В."));
    reachDisturbance();
    as(second, [&] {
        startControlRun(QStringLiteral("Гусев Г.Г."));
        reachDisturbance();
        press(QStringLiteral("4"), QStringLiteral("1"));
        // The graded run is over; "Останов" gives the mode buttons back.
        get<QPushButton>("Command9")->click();
    });
    get<QPushButton>("Command9")->click();
    EXPECT_TRUE(readFile(itog()).startsWith("5,"));
    for (const char *name : {"Петров П.П.", "Аннов А.А.", "Борисов Б.Б.", "Вернов В.В.", "Гусев Г.Г."})
        EXPECT_EQ(timesInFile(name), 1) << name;

    // The second copy removes a record the first one made; the first then adds
    // one and changes the password: neither undoes the other.
    as(second, [&] {
        enterAsInstructor(QStringLiteral("тренер"));
        const QStringList lines = registerLines();
        const int row = int(std::find_if(lines.begin(), lines.end(),
                                         [](const QString &l) { return l.contains(QStringLiteral("Аннов")); }) -
                            lines.begin()) +
                        1;
        ASSERT_LE(row, lines.size());
        pickRow(row);
        DialogAnswerer answerer;
        answerer.press(QMessageBox::Yes);
        get<QRadioButton>("Option9")->click();
    });
    finishedRun(QStringLiteral("Дьяков Д.Д."));
    enterAsInstructor(QStringLiteral("тренер"));
    {
        DialogAnswerer answerer;
        answerer.type(QStringLiteral("новый")).press(QMessageBox::Yes);
        get<QRadioButton>("Option11")->click();
        typeAndEnter("Text16", QStringLiteral("новый"));
    }
    as(second, [&] { finishedRun(QStringLiteral("Егоров Е.Е.")); });

    EXPECT_TRUE(readFile(itog()).startsWith("6,"));
    EXPECT_EQ(timesInFile("Аннов"), 0);
    for (const char *name : {"Петров П.П.", "Борисов Б.Б.", "Вернов В.В.", "Гусев Г.Г.", "Дьяков Д.Д.", "Егоров Е.Е."})
        EXPECT_EQ(timesInFile(name), 1) << name;
    const QByteArray file = readFile(itog());
    const QString item = QString::fromLatin1(file.mid(3, file.indexOf("\"\r\n") - 3));
    EXPECT_TRUE(korvel::passwordMatches(item, QStringLiteral("новый"))) << item.toStdString();
    // Each copy shows what the other stored.
    EXPECT_EQ(form->state().records.count, 5);
    as(second, [&] { EXPECT_EQ(form->state().records.count, 6); });
}

// A password changed at one station is the password at every other from
// then on: the old one no longer opens the register there, the new one does.
TEST_F(StoredRegister, PasswordChangedByAnotherCopyIsTheOneAskedFor)
{
    writeFile(itog(), fileWithPassword(kPetrov, 1));
    open();
    auto second = secondCopy();
    enterAsInstructor(QStringLiteral("тренер"));
    {
        DialogAnswerer answerer;
        answerer.type(QStringLiteral("новый")).press(QMessageBox::Yes);
        get<QRadioButton>("Option11")->click();
        typeAndEnter("Text16", QStringLiteral("новый"));
    }
    ASSERT_TRUE(
        korvel::passwordMatches(QString::fromUtf8(readFile(itog())).section(u'"', 1, 1), QStringLiteral("новый")));

    second->show();
    as(second, [&] {
        DialogAnswerer answerer;
        enterAsInstructor(QStringLiteral("тренер"));
        EXPECT_FALSE(get<QRadioButton>("Option9")->isVisible()) << "the old password still opens the options";
        get<QPushButton>("Command13")->click();
        enterAsInstructor(QStringLiteral("новый"));
        EXPECT_TRUE(get<QRadioButton>("Option9")->isVisible()) << "the new password is refused";
    });
}

// The results file as the system reports a read-only one. chmod does not
// stop root and an immutable file cannot be made everywhere, so the store is
// told so instead; the file itself stays writable, and a write that went
// there all the same would show in its bytes.
class ReadOnlyResultsFile {
public:
    explicit ReadOnlyResultsFile(const QString &path) : system_(korvel::RegisterStore::fileWritable)
    {
        korvel::RegisterStore::fileWritable = [closed = QFileInfo(path).absoluteFilePath(),
                                               system = system_](const QFileInfo &file) {
            return file.absoluteFilePath() != closed && system(file);
        };
    }
    ~ReadOnlyResultsFile() { korvel::RegisterStore::fileWritable = system_; }
    ReadOnlyResultsFile(const ReadOnlyResultsFile &) = delete;
    ReadOnlyResultsFile &operator=(const ReadOnlyResultsFile &) = delete;

private:
    std::function<bool(const QFileInfo &)> system_;
};

TEST_F(StoredRegister, ReadOnlyFileInAWritableFolderNeverTrapsTheWindow)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString fallback =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("ITOG"));
    QFile::remove(fallback);
    const QByteArray original = fileWithPassword(kPetrov, 1);
    writeFile(itog(), original);
    const ReadOnlyResultsFile readOnly(itog());
    open();
    form->show();
    startControlRun();
    reachDisturbance();
    get<QPushButton>("Command9")->click();
    enterAsInstructor(QStringLiteral("тренер"));
    EXPECT_TRUE(get<QLabel>("registerStatus")->text().contains(QDir::toNativeSeparators(fallback)));
    EXPECT_EQ(registerLines().size(), 2);
    {
        DialogAnswerer answerer;
        get<QPushButton>("Command1")->click();
        EXPECT_EQ(answerer.count(), 0);
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(readFile(itog()), original);  // the read-only file as it was
    EXPECT_TRUE(readFile(fallback).startsWith("2,"));
    EXPECT_TRUE(readFile(fallback).contains("Петров П.П."));
    QFile::remove(fallback);
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(StoredRegister, PasswordCheckRunsOffTheWindowThreadUnderTheWaitCursor)
{
    // Enough work to be measurable even when the sanitizers slow the hash.
    writeFile(itog(), "0,\"" + korvel::hashPasswordItem(QStringLiteral("тренер"), QByteArray("salt"), 40000).toUtf8() +
                          "\"\r\n");
    open();
    get<QPushButton>("Command5")->click();
    auto *box = get<QLineEdit>("Text1");
    box->setText(QStringLiteral("тренер"));
    QTest::keyClick(box, Qt::Key_Return);
    // Enter has returned: the window is free while the hash is computed.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_FALSE(shown("Frame1"));
    bool eventsHandled = false;
    QTimer::singleShot(0, [&] { eventsHandled = true; });
    waitForPasswordWork();
    EXPECT_TRUE(eventsHandled);
    EXPECT_TRUE(shown("Option9"));
}

// The window is free while the password is checked; a run started in that
// time keeps the window: the register does not open over the running plant.
TEST_F(StoredRegister, RunStartedWhileThePasswordIsCheckedIsNotCoveredByTheRegister)
{
    writeFile(itog(), "0,\"" + korvel::hashPasswordItem(QStringLiteral("тренер"), QByteArray("salt"), 40000).toUtf8() +
                          "\"\r\n");
    open();
    form->show();
    get<QPushButton>("Command5")->click();
    auto *box = get<QLineEdit>("Text1");
    box->setText(QStringLiteral("тренер"));
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    get<QPushButton>("Command3")->click();  // "Тренировка"
    get<QPushButton>("Command8")->click();  // "Пуск !"
    waitForPasswordWork();
    EXPECT_FALSE(shown("Frame1"));
    EXPECT_FALSE(shown("Option10"));
    reachDisturbance();
    EXPECT_TRUE(common::CoverGuard::inSight(get<QPushButton>("Command9")));  // "Останов" in sight
    EXPECT_TRUE(common::CoverGuard::inSight(get<QPushButton>("Command10")));
}

TEST_F(StoredRegister, HashMadeWithLessWorkIsRenewedAtTheNextRightEntry)
{
    writeFile(itog(),
              "0,\"" + korvel::hashPasswordItem(QStringLiteral("тренер"), QByteArray("salt"), 2).toUtf8() + "\"\r\n");
    open();
    enterAsInstructor(QStringLiteral("не тот"));
    EXPECT_TRUE(readFile(itog()).startsWith("0,\"pbkdf2-sha256$2$"));
    get<QPushButton>("Command13")->click();
    enterAsInstructor(QStringLiteral("тренер"));
    const QByteArray file = readFile(itog());
    EXPECT_TRUE(file.startsWith("0,\"pbkdf2-sha256$20$")) << file.toStdString();
    EXPECT_TRUE(korvel::passwordMatches(QString::fromLatin1(file.mid(3, file.indexOf("\"\r\n") - 3)),
                                        QStringLiteral("тренер")));
}

struct LostPassword {
    const char *what;
    QByteArray file;
};

const LostPassword kLostPasswords[] = {
    {"password item removed", "1,\"\"\r\n" + kPetrov},
    {"password item damaged", "1,\"pbkdf2-sha256$0$c2FsdA==$AAAA\"\r\n" + kPetrov},
    {"damaged with no records", "0,\"pbkdf2-sha256$20$c2FsdA==$AAAA\"\r\n"},
};

class PasswordLost : public StoredRegister, public testing::WithParamInterface<LostPassword> {};

TEST_P(PasswordLost, IsSaidPlainlyAndANewOneNeedsTheWarningConfirmed)
{
    writeFile(itog(), GetParam().file);
    open();
    {
        DialogAnswerer answerer;  // "Нет" to the warning
        enterAsInstructor(QString());
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(
            answerer.last().text.contains(QStringLiteral("пароль инструктора удалён или повреждён: журнал мог быть "
                                                         "изменён")));
        EXPECT_FALSE(answerer.last().inputDialog);
    }
    EXPECT_TRUE(get<QLabel>("registerStatus")->text().contains(QStringLiteral("журнал мог быть изменён")));
    EXPECT_FALSE(shown("Option9"));
    EXPECT_TRUE(registerLines().isEmpty());  // «Нет» does not open the register without a password
    get<QPushButton>("Command13")->click();
    DialogAnswerer answerer;
    answerer.press(QMessageBox::Yes).type(QString());
    enterAsInstructor(QString());
    ASSERT_EQ(answerer.count(), 2);
    EXPECT_TRUE(answerer.last().inputDialog);
}

INSTANTIATE_TEST_SUITE_P(Files, PasswordLost, testing::ValuesIn(kLostPasswords));

// A register that never had a password: records of finished runs in it, the
// instructor's first entry chooses the password with no alarm, and the list
// is not shown before it is chosen.
TEST_F(StoredRegister, FirstPasswordOfANewRegisterIsChosenWithoutAnAlarm)
{
    open();
    finishedRun(QStringLiteral("Петров П.П."));
    ASSERT_TRUE(QFileInfo::exists(itog()));
    form = std::make_unique<korvel::Form1>(dir.path());  // the next start reads it from the file
    form->show();
    EXPECT_FALSE(get<QLabel>("registerStatus")->text().contains(QStringLiteral("журнал мог быть изменён")));
    {
        DialogAnswerer answerer;
        answerer.cancelInput();
        enterAsInstructor(QString());
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().inputDialog);
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("ещё не задан")));
    }
    EXPECT_TRUE(registerLines().isEmpty());
    EXPECT_FALSE(shown("Option9"));
    get<QPushButton>("Command13")->click();

    DialogAnswerer answerer;
    answerer.type(QStringLiteral("тренер"));
    enterAsInstructor(QString());
    ASSERT_EQ(answerer.count(), 1);
    answerer.press(QMessageBox::Yes);
    typeAndEnter("Text16", QStringLiteral("тренер"));
    EXPECT_TRUE(shown("Option9"));
    EXPECT_EQ(registerLines().size(), 1);
    EXPECT_TRUE(readFile(itog()).startsWith("1,\"pbkdf2-sha256$20$"));
}

class InstructorOptions : public StoredRegister {
protected:
    void SetUp() override
    {
        StoredRegister::SetUp();
        writeFile(itog(), fileWithPassword(kPetrov + QByteArray(kPetrov).replace("Петров П.П.", "Сидоров С.С."), 2));
        open();
        form->show();
        enterAsInstructor(QStringLiteral("тренер"));
    }
};

TEST_F(InstructorOptions, ArrowKeysThroughTheOptionsNeverDeleteOrClear)
{
    const QByteArray before = readFile(itog());
    pickRow(1);
    auto *results = get<QRadioButton>("Option8");
    results->setFocus();
    DialogAnswerer answerer;
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up})
        QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(answerer.count(), 0);
    EXPECT_TRUE(results->isChecked());
    EXPECT_EQ(registerLines().size(), 2);
    EXPECT_EQ(readFile(itog()), before);
    QTest::keyClick(results, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), get<QRadioButton>("Option9"));  // the focus did move
}

TEST_F(InstructorOptions, DeleteWithoutAPickedRowAsksForOneAndActsOnTheNextPress)
{
    {
        DialogAnswerer answerer;
        get<QRadioButton>("Option9")->click();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_TRUE(answerer.last().text.contains(QStringLiteral("Выберите запись")));
    }
    EXPECT_TRUE(get<QRadioButton>("Option8")->isChecked());
    pickRow(2);
    DialogAnswerer answerer;
    answerer.press(QMessageBox::Yes);
    get<QRadioButton>("Option9")->click();
    EXPECT_EQ(answerer.last().text, QStringLiteral("Удалить запись: Сидоров С.С., ХТ-21?"));
    EXPECT_EQ(registerLines().size(), 1);
}

TEST_F(InstructorOptions, AnsweringNoDeletesAndClearsNothing)
{
    const QByteArray before = readFile(itog());
    pickRow(1);
    for (const char *option : {"Option9", "Option10"}) {
        DialogAnswerer answerer;
        answerer.press(QMessageBox::No);
        get<QRadioButton>(option)->click();
        ASSERT_EQ(answerer.count(), 1) << option;
        EXPECT_EQ(registerLines().size(), 2) << option;
    }
    EXPECT_EQ(readFile(itog()), before);
}

}  // namespace
