// The trainer from the keyboard: settings marked as typed, Enter for the
// command of the panel shown, F1 for the description, tables copied whole.

#include "window_fixture.h"
#include "window_register_driver.h"

#include "common/number_field.h"
#include "support/dialog_answerer.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace korvel::testing_window {
namespace {

constexpr double variant5 = 0.22;  // training: r3 = 1,5, the compressor reported

// Shows and activates the window before each test, because QTest key clicks only arrive at an
// active window; the ASSERT stops the test if activation never comes.
class TrainerKeys : public TrainerWindow {
protected:
    void SetUp() override
    {
        TrainerWindow::SetUp();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
};

TEST_F(TrainerKeys, EnterStartsTheRunAndSetsTheRegulators)
{
    draw = variant5;
    click("Command3");                            // "Тренировка"
    QTest::keyClick(form.get(), Qt::Key_Return);  // "Пуск !"
    EXPECT_TRUE(running("Timer1"));
    ticks1(251);
    ASSERT_TRUE(shown("Frame9"));

    auto *action = child<QLineEdit>("Text8");
    // DialogAnswerer counts the message boxes raised while it lives; this setting must go through
    // with none.
    testing_support::DialogAnswerer answers;
    QTest::keyClicks(child<QLineEdit>("Text5"), QStringLiteral("3"));
    QTest::keyClicks(action, QStringLiteral("0.5"));
    // The point the trainee types is shown as a comma under the Russian locale that the fixture
    // sets.
    EXPECT_EQ(action->text(), QStringLiteral("0,5"));
    EXPECT_EQ(answers.count(), 0);
    QTest::keyClick(action, Qt::Key_Return);  // "Установить"
    EXPECT_EQ(answers.count(), 0);
    // Regulator 3 starts at 1,5 in this variant and the action multiplies it: 1,5 × 0,5 = 0,75.
    EXPECT_DOUBLE_EQ(form->state().run.regulator[3], 0.75);
    // The accepted press is the run's first attempt.
    EXPECT_EQ(form->state().results.attemptCount, 1);
}

TEST_F(TrainerKeys, ActionThatIsNoNumberIsMarkedThenRefusedAtTheCommand)
{
    disturbTraining(variant5);
    auto *regulator = child<QLineEdit>("Text5");
    auto *action = child<QLineEdit>("Text8");
    EXPECT_FALSE(common::isMarkedAsNotNumber(action));  // empty is no error yet
    testing_support::DialogAnswerer answers;
    QTest::keyClicks(regulator, QStringLiteral("3"));
    // A second comma makes the text no number; it is marked with a tooltip at once, but no modal
    // dialog opens while typing.
    QTest::keyClicks(action, QStringLiteral("0,5,"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(common::isMarkedAsNotNumber(action));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Вводите цифры! Десятичное число через запятую или точку!"));
    EXPECT_EQ(answers.count(), 0);
    // Focus is moved off the field so that the check below shows the refusal handing it back to
    // Text8.
    regulator->setFocus();
    click("Command10");
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().title, QStringLiteral("Ошибка записи числа!"));
    EXPECT_EQ(form->focusWidget(), action);
}

TEST_F(TrainerKeys, F1OpensTheDescriptionWhereItIsOpenToTheTrainee)
{
    // At the start view, with no run yet, F1 is sent to the form itself.
    QTest::keyClick(form.get(), Qt::Key_F1);
    EXPECT_TRUE(shown("Frame6"));  // the page area of the description
}

// A mode chosen with the mouse puts the cursor where the trainee goes on.
TEST_F(TrainerKeys, ChosenModeTakesTheCursorToItsFirstStep)
{
    const struct {
        const char *mode, *focused;
    } cases[] = {
        {"Command3", "Command8"},  // "Тренировка": "Пуск !"
        {"Command4", "Text2"},     // "Контроль": the name
        {"Command5", "Text1"},     // "Тренер": the password
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        QTest::mouseClick(child<QPushButton>(c.mode), Qt::LeftButton);
        QWidget *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QString::fromLatin1(c.focused));
    }
}

TEST_F(TrainerKeys, EnterAfterChoosingTrainingStartsTheRun)
{
    draw = variant5;
    QTest::mouseClick(child<QPushButton>("Command3"), Qt::LeftButton);
    // Enter goes to whatever widget took the focus, which the previous test shows is Command8.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(running("Timer1"));
}

TEST_F(TrainerKeys, EnterAfterChoosingControlAsksForTheTraineesData)
{
    QTest::mouseClick(child<QPushButton>("Command4"), Qt::LeftButton);
    testing_support::DialogAnswerer answers;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // "Пуск !" with no name yet
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Введите свои данные"));
    // Without a name and group the run must not start.
    EXPECT_FALSE(running("Timer1"));
}

TEST_F(TrainerKeys, AfterASettingTheCursorIsInTheFirstRegulator)
{
    disturbTraining(variant5);
    QTest::keyClicks(child<QLineEdit>("Text5"), QStringLiteral("3"));
    QTest::keyClicks(child<QLineEdit>("Text8"), QStringLiteral("0,5"));
    QTest::mouseClick(child<QPushButton>("Command10"), Qt::LeftButton);  // "Установить"
    ASSERT_EQ(form->state().results.attemptCount, 1);
    ASSERT_TRUE(shown("Frame9"));
    // After the press the focus goes back to Text5, even though the mouse clicked Command10.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("Text5"));
}

TEST_F(TrainerKeys, EnterInTheGroupFieldStartsTheControlRun)
{
    click("Command4");  // "Контроль"
    type("Text2", QStringLiteral("Иванов И.И."));
    type("Text3", QStringLiteral("ХТ-21"));
    // Return in the group field, the last one the trainee fills, starts the run without a click on
    // Command8.
    QTest::keyClick(child<QLineEdit>("Text3"), Qt::Key_Return);
    EXPECT_TRUE(running("Timer1"));
    EXPECT_EQ(form->state().run.active, true);
}

}  // namespace
}  // namespace korvel::testing_window

namespace {

// Built on the register driver fixture, which supplies the default control draw and the press
// helper.
class AttemptsCopy : public korvel_test::TrainerWindowTest {};

TEST_F(AttemptsCopy, TableCopiesWholeWithItsHeadings)
{
    open();
    startControlRun();
    reachDisturbance();
    // Regulator 4 with action 1 changes nothing, and with the default variant the run ends on this
    // first attempt.
    press(QStringLiteral("4"), QStringLiteral("1"));
    get<QPushButton>("Command11")->click();
    auto *table = get<QTableWidget>("Text12");
    // Two rows: the starting positions as attempt 0 and the accepted press as attempt 1.
    ASSERT_EQ(table->rowCount(), 2);
    table->setFocus();
    // Cleared first so that text left over from an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One heading line plus the two rows; SkipEmptyParts drops a trailing newline.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Попытка\tРег. 1\t")));
    for (int r = 0; r < 2; ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        // Each copied line must equal that row's cells joined by tabs, in column order.
        EXPECT_EQ(lines[r + 1], cells.join(u'\t'));
    }
}

}  // namespace
