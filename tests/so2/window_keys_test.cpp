// The so2 window from the keyboard: numbers marked as typed, Enter for the
// command of the screen shown, F1 and the help icon, result lists copied whole.

#include "support/dialog_answerer.h"
#include "window_test_support.h"

#include "common/number_field.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>

namespace so2::testing {
namespace {

// Shows and activates the form before each test and fails the test if it never becomes the active
// window. The focus checks below rely on this, such as form.focusWidget() after a refused run and
// the Return key reaching the field that has the focus.
class KeysTest : public WindowTest {
protected:
    KeysTest()
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    // Closes every other visible top-level window a test left open, such as the rules or help
    // windows, so none of them outlives the form into the next test.
    ~KeysTest() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &form && w->isVisible())
                w->close();
    }
    // Clicks the radio button of program k on the start screen and also gives it the focus, so
    // that a following Return key is pressed on the screen that has this choice made.
    void choose(int k)
    {
        auto *option = get<QRadioButton>(QStringLiteral("Option%1").arg(k));
        option->click();
        option->setFocus();
    }
    // Looks the window up among the form's children by object name. It returns null when the form
    // never created it, which the help tests assert against before using the window.
    QWidget *window(const QString &name) { return form.findChild<QWidget *>(name); }
};

TEST_F(KeysTest, EnterOpensTheProgramThenRunsIt)
{
    testing_support::DialogAnswerer answers;
    choose(1);
    // Return on the chosen option acts as the start command: the calculation view opens and
    // Frame1, the start screen, is hidden.
    QTest::keyClick(get<QRadioButton>("Option1"), Qt::Key_Return);  // "Начнем, пожалуй...."
    ASSERT_TRUE(shown("Command4"));
    EXPECT_FALSE(get("Frame1")->isVisible());
    auto *field = get<QLineEdit>("Text22");
    field->setFocus();
    // Return in an input field runs the shown program. Program 1's defaults give 21 rows, 700 to
    // 900 K by 10, and no dialog is asked.
    QTest::keyClick(field, Qt::Key_Return);  // "ПУСК !"
    EXPECT_EQ(get<QListWidget>("List1")->count(), 21);
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(KeysTest, TypingMarksAndTheRunRefusesWithTheFieldFocused)
{
    choose(1);
    get<QPushButton>("Command3")->click();
    auto *field = get<QLineEdit>("Text10");
    testing_support::DialogAnswerer answers;
    // Both decimal separators are accepted while typing. The field shows the comma form, with no
    // mark and no dialog.
    for (const QString &typed : {QStringLiteral("1.5"), QStringLiteral("1,5")}) {
        field->clear();
        QTest::keyClicks(field, typed);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("1,5"));
        EXPECT_FALSE(common::isMarkedAsNotNumber(field));
    }
    // Appending ".2" gives "1,5,2", which is no number. The field is marked and its tooltip says
    // how to type a number, but still no dialog opens until a run.
    QTest::keyClicks(field, QStringLiteral(".2"));  // "1,5,2"
    EXPECT_TRUE(common::isMarkedAsNotNumber(field));
    EXPECT_EQ(field->toolTip(),
              QStringLiteral("Вводите цифры! Десятичное число через запятую или точку! Пример: 12,3!"));
    EXPECT_EQ(answers.count(), 0);

    // The focus is moved to another field first. The refused run must answer with one dialog,
    // bring the focus back to the bad field and leave List1 empty.
    get<QLineEdit>("Text1")->setFocus();
    get<QPushButton>("Command4")->click();
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().title, QStringLiteral("Ошибка записи числа!"));
    EXPECT_EQ(form.focusWidget(), field);
    EXPECT_EQ(get<QListWidget>("List1")->count(), 0);
}

TEST_F(KeysTest, F1OpensTheHelpOfTheChosenProgram)
{
    // Before a choice: the rules of work, in a window titled by its document.
    QTest::keyClick(&form, Qt::Key_F1);
    // Before any program is chosen, F1 opens the general rules in the child window named
    // OLE2Document.
    QWidget *rules = window(QStringLiteral("OLE2Document"));
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isVisible());
    EXPECT_EQ(rules->windowTitle(), QStringLiteral("Общие правила работы с программами"));
    rules->close();

    choose(7);
    get<QPushButton>("Command3")->click();
    // F1 inside a field of program 7 opens that program's own help. Its title is built from
    // Label2's text with the whitespace simplified, so it differs from the form's title.
    QTest::keyClick(get<QLineEdit>("Text13"), Qt::Key_F1);
    QWidget *help = window(QStringLiteral("programHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Помощь: ") + get<QLabel>("Label2")->text().simplified());
    EXPECT_NE(help->windowTitle(), form.windowTitle());
}

TEST_F(KeysTest, HelpIconOpensOnAClickAndOnEnter)
{
    choose(2);
    get<QPushButton>("Command3")->click();
    // The help icon opens the same rules window on a mouse click and, once it has the focus, on
    // Return.
    auto *icon = get("OLE2");
    QTest::mouseClick(icon, Qt::LeftButton);
    QWidget *rules = window(QStringLiteral("OLE2Document"));
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->isVisible());
    rules->close();
    icon->setFocus();
    ASSERT_EQ(form.focusWidget(), icon);
    QTest::keyClick(icon, Qt::Key_Return);
    EXPECT_TRUE(window(QStringLiteral("OLE2Document"))->isVisible());
    EXPECT_EQ(get<QListWidget>("List2")->count(), 0);  // Enter on the icon runs nothing
}

// Ctrl+A takes every row of a result list and Ctrl+C gives the whole table
// with its headings, tab-separated, numbers as the list shows them.
TEST_F(KeysTest, ResultListCopiesWholeWithHeadings)
{
    // Expected heading lines for each program. nullptr means only the general checks apply, with
    // no exact heading compared.
    const std::pair<int, const char *> programs[] = {{1, "T, K\tXp\tKp, атм^-0,5"},
                                                     {7, nullptr},
                                                     {8, "Слой\tXн\tXк\tTн, K\tTк, K\tτ, с\tVгаз\tτ·V, с\tSO2\tO2"},
                                                     {9, nullptr}};
    for (const auto &[k, headings] : programs) {
        SCOPED_TRACE(k);
        // Each pass goes back to the start screen first, because choose() clicks a start-screen
        // option. It then opens and runs program k, whose results are in List<k>.
        get<QPushButton>("Command2")->click();
        choose(k);
        get<QPushButton>("Command3")->click();
        get<QPushButton>("Command4")->click();
        auto *list = get<QListWidget>(QStringLiteral("List%1").arg(k));
        ASSERT_GT(list->count(), 0);
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(list->selectedItems().size(), list->count());
        // Clearing the clipboard first makes sure the text read afterwards comes from this Ctrl+C
        // and not from the pass of an earlier program.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        // The copy must hold one heading line plus one line per row. Empty parts are dropped, so a
        // trailing newline adds no line.
        const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), list->count() + 1);
        if (headings) {
            EXPECT_EQ(lines[0], QString::fromUtf8(headings));
        }
        EXPECT_GE(lines[0].count(u'\t'), 2);
        // A named heading over every column.
        EXPECT_FALSE(lines[0].split(u'\t').contains(QString()));
        for (int i = 0; i < list->count(); ++i) {
            // Each copied row is the item's text with runs of spaces collapsed to single tabs, and
            // it has as many columns as the heading line.
            EXPECT_EQ(lines[i + 1], list->item(i)->text().simplified().replace(u' ', u'\t'));
            EXPECT_EQ(lines[i + 1].count(u'\t'), lines[0].count(u'\t'));
        }
        // The list also carries the copy command as its first action, under this label.
        EXPECT_EQ(list->actions().value(0)->text(), QStringLiteral("Копировать"));
    }
}

}  // namespace
}  // namespace so2::testing
