/*
 * Tests for the trainer window's results and register exports. Each test starts from a register
 * file that holds a password item and two records, opens the window, and drives the export actions
 * through answered message boxes and scripted file dialogs. It then reads back the CSV, the PDF
 * text or the clipboard. saveAs points an action's file dialog at a name in the test's own folder.
 * finishControlRun brings a control run to its finish, so there are results to save.
 */
#include "window_register_driver.h"

#include "support/dialog_answerer.h"
#include "support/export_checks.h"
#include "support/file_dialog_driver.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

using namespace testing_support;
using korvel_test::readFile;
using korvel_test::writeFile;

namespace {

class KorvelExport : public korvel_test::TrainerWindowTest {
protected:
    void SetUp() override
    {
        TrainerWindowTest::SetUp();
        // The file starts with a line holding a number and the quoted hash item of the instructor
        // password "тренер", followed by two quoted records with CRLF line ends. The second name
        // contains a semicolon and its note is a refusal.
        writeFile(itog(),
                  "2,\"" + hashOf(QStringLiteral("тренер")).toUtf8() + "\"\r\n" +
                      "\"14.12.2026\",\"10:15:00\",\"Сидоров С.С.\",\"ХТ-22\",\"4\",\"8\",\"0:05:10\",\"-\"\r\n"
                      "\"13.12.2026\",\"9:05:30\",\"Петров; П.П.\",\"ХТ-21\",\"0\",\"2\",\"0:01:00\",\"Отказ\"\r\n");
        open();
    }
    void trigger(const char *action) { triggerAction(*form, action); }
    // Answers the action's file dialog with a name inside out and returns that path. Callers pass
    // 0 where the action is refused with a message before any file is asked for.
    QString saveAs(const char *action, const QString &name, int expectedDialogs = 1)
    {
        return saveThrough(*form, action, out.filePath(name), expectedDialogs);
    }
    // An ASSERT failure in this helper returns only from the helper, so the calling test goes on
    // and fails at its own later checks.
    void finishControlRun()
    {
        startControlRun();
        reachDisturbance();
        press(QStringLiteral("4"), QStringLiteral("1"));
        ASSERT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    }

    QTemporaryDir out;
};

}  // namespace

TEST_F(KorvelExport, EveryResultsActionIsThereWithItsName)
{
    for (const char *name : {"copyTableAction", "saveTableAction", "printAction", "saveReportAction",
                             "saveResultsAction", "exportRegisterAction"})
        EXPECT_NE(form->findChild<QAction *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(KorvelExport, RegisterLeavesOnlyAfterThePassword)
{
    {
        // Before the instructor enters, the export is refused with exactly one message and no file
        // is written.
        DialogAnswerer answers;
        const QString path = saveAs("exportRegisterAction", QStringLiteral("register.csv"), 0);
        EXPECT_EQ(answers.count(), 1);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    enterAsInstructor(QStringLiteral("тренер"));
    const QByteArray csv = readFile(saveAs("exportRegisterAction", QStringLiteral("register.csv")));
    const auto rows = csvRows(csv);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(2), QStringLiteral("Фамилия И.О."));
    EXPECT_EQ(rows[1], QStringList({QStringLiteral("14.12.2026"), QStringLiteral("10:15:00"),
                                    QStringLiteral("Сидоров С.С."), QStringLiteral("ХТ-22"), QStringLiteral("4"),
                                    QStringLiteral("8"), QStringLiteral("0:05:10"), QStringLiteral("-")}));
    EXPECT_EQ(rows[2].value(2), QStringLiteral("Петров; П.П."));                     // quoted, not split
    // The first 20 characters of the item are enough to show that the password line was not copied
    // into the export.
    EXPECT_FALSE(csv.contains(hashOf(QStringLiteral("тренер")).toUtf8().left(20)));  // no password item
}

// The panel stays open while other stations store their runs: what leaves
// the program is the register as stored, not as it was when the panel opened.
TEST_F(KorvelExport, RegisterLeavesWithTheRecordsOtherStationsStoredMeanwhile)
{
    form->show();
    enterAsInstructor(QStringLiteral("тренер"));
    pickRow(1);  // Сидоров
    // A second window on the same folder plays the other station. Its clock and random draw are
    // fixed, so its run goes the same way every time.
    auto station = std::make_unique<korvel::Form1>(dir.path());
    station->timeOfDay = [] { return 0.5; };
    station->randomDraw = [] { return 26.5 / 28; };
    // The swap makes the fixture's helpers drive the second station for one finished run, then
    // gives the test its own window back.
    std::swap(form, station);
    finishedRun(QStringLiteral("Аннов А.А."));
    std::swap(form, station);

    const auto rows = csvRows(readFile(saveAs("exportRegisterAction", QStringLiteral("register.csv"))));
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[1].value(2), QStringLiteral("Аннов А.А."));
    EXPECT_EQ(registerLines().size(), 3);  // the list shows what was exported
    // The record picked before stays picked: "Удалить" names it.
    auto *list = get<QTreeWidget>("List3");
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(2), QStringLiteral("Сидоров С.С."));
    {
        DialogAnswerer answers;
        get<QRadioButton>("Option9")->click();
        ASSERT_EQ(answers.count(), 1);
        EXPECT_TRUE(answers.last().text.contains(QStringLiteral("Сидоров С.С."))) << answers.last().text.toStdString();
    }

    list->setFocus();
    // The copied list holds the new record once, so refreshing the list after the export did not
    // add it twice.
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("Аннов А.А.")), 1);
}

TEST_F(KorvelExport, ResultsOfAControlRunGoToCsvPdfAndClipboard)
{
    {
        DialogAnswerer answers;
        saveAs("saveResultsAction", QStringLiteral("none.pdf"), 0);
        EXPECT_EQ(answers.count(), 1);  // nothing to save before a run ends
    }
    finishControlRun();

    trigger("copyTableAction");
    // The copied table is tab-separated, one line per row, and its first line heads the attempt
    // column and the regulators.
    const QStringList clip = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(clip.size(), 2);
    EXPECT_TRUE(clip[0].startsWith(QStringLiteral("Попытка\tРег. 1\t")));

    const auto rows = csvRows(readFile(saveAs("saveResultsAction", QStringLiteral("run.csv"))));
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows.size(), clip.size() + 1);  // the grade under the attempts
    EXPECT_TRUE(rows.last().value(0).contains(QStringLiteral("Отлично")));
    EXPECT_EQ(QLocale().toDouble(rows[2].value(0)), 1.0);

    const QByteArray pdf = readFile(saveAs("saveResultsAction", QStringLiteral("run.pdf")));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    const auto text = pdfText(pdf);
    // pdfText returns nothing when the converter is missing; the test then fails instead of
    // passing unchecked.
    ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
    for (const QString &s :
         {QStringLiteral("Иванов И.И."), QStringLiteral("ХТ-21"), QStringLiteral("Отлично"), QStringLiteral("Рег. 10")})
        EXPECT_TRUE(text->contains(s)) << s.toStdString();
}

TEST_F(KorvelExport, CancelledOrFailedSaveOfResults)
{
    finishControlRun();
    {
        FileDialogDriver driver(std::nullopt);
        trigger("saveResultsAction");
        EXPECT_EQ(driver.opened(), 1);
    }
    EXPECT_TRUE(QDir(out.path()).isEmpty());

    // A plain file named blocker makes blocker/run.csv impossible to create. The save therefore
    // fails, and its message must show that path in native separators.
    const QString blocker = out.filePath(QStringLiteral("blocker"));
    writeFile(blocker, "x");
    DialogAnswerer answers;
    FileDialogDriver driver(blocker + QStringLiteral("/run.csv"));
    trigger("saveResultsAction");
    ASSERT_EQ(answers.count(), 1);
    EXPECT_TRUE(answers.last().text.contains(QDir::toNativeSeparators(blocker)));
}

// The end-of-run display closes 40 s after the run ends, also while the
// trainee is still choosing where to save: what is saved is the run's results.
TEST_F(KorvelExport, ResultsChosenAsTheEndOfRunDisplayClosesAreStillTheRunsResults)
{
    for (const char *name : {"late.pdf", "late.csv"}) {
        finishControlRun();
        get<QPushButton>("Command11")->click();
        const QString path = out.filePath(QString::fromLatin1(name));
        {
            DialogAnswerer answers;
            FileDialogDriver driver(path);
            // The timer ticks run while the dialog is still open, enough for the display to close
            // before the save goes on, as the phase check below confirms.
            driver.whileOpen([this] {
                for (int tick = 0; tick < 2001; ++tick)
                    form->Timer1_Timer();
            });
            trigger("saveResultsAction");
            ASSERT_EQ(driver.opened(), 1);
            EXPECT_EQ(form->state().run.phase, korvel::RunPhase::None);  // the display did close
        }
        const QByteArray bytes = readFile(path);
        const auto text = QString(name).endsWith(QStringLiteral(".pdf"))
                              ? pdfText(bytes)
                              : std::optional<QString>(QString::fromUtf8(bytes));
        ASSERT_TRUE(text.has_value()) << "pdftotext (poppler-utils) is needed";
        for (const QString &s : {QStringLiteral("Рег. 10"), QStringLiteral("Отлично")})
            EXPECT_TRUE(text->contains(s)) << name << ": " << s.toStdString();
    }
}
