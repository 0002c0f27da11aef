// The keyboard of the reactor window and its table as the clipboard gets it.

#include "window_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

class ReactorKeys : public ReactorWindow {
protected:
    // Activates the form and waits until it is active so that key clicks reach it, then counts
    // each clicked signal of Command3; keyboard paths that calculate must emit that signal for the
    // count to rise.
    ReactorKeys()
    {
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        QObject::connect(ctl<QAbstractButton>(QStringLiteral("Command3")), &QAbstractButton::clicked, &form,
                         [this] { ++calculations; });
    }
    // Null until the help has been opened; the viewer is looked up by its object name on every
    // call.
    QWidget *helpViewer() { return form.findChild<QWidget *>(QStringLiteral("helpViewer")); }
    // Closes a help viewer a test left open, so it does not outlive that test.
    ~ReactorKeys() override
    {
        if (QWidget *viewer = helpViewer())
            viewer->close();
    }

    // Clicked signals of Command3 since construction, or since a test reset the count.
    int calculations = 0;
};

TEST_F(ReactorKeys, EnterInAFieldCalculates)
{
    testing_support::DialogAnswerer answers;
    auto *field = ctl<QLineEdit>(QStringLiteral("Text4"));
    field->setFocus();
    // Return in a line edit calculates through Command3: one click is counted and the table is
    // filled.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(calculations, 1);
    EXPECT_TRUE(resultsShown());
    EXPECT_FALSE(table().isEmpty());
    // Back on the input page, the keypad's Enter from an option does the same.
    click(QStringLiteral("Command6"));
    auto *option = ctl<QAbstractButton>(QStringLiteral("Option3"));
    option->setFocus();
    // Keypad Enter carries KeypadModifier; pressed on a radio button it must still count as a
    // second calculation.
    QTest::keyClick(option, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(calculations, 2);
    EXPECT_EQ(answers.count(), 0);
}

TEST_F(ReactorKeys, EnterDoesNotPressTheCoveredCommand)
{
    click(QStringLiteral("Command3"));
    ASSERT_TRUE(resultsShown());
    // Reset so that only the key presses below are counted.
    calculations = 0;
    // The results page lies over "РАСЧЕТ": Enter there presses nothing.
    QTest::keyClick(&form, Qt::Key_Return);
    // Text28 is the table on the results page, and Return in it must not calculate either.
    QTest::keyClick(ctl(QStringLiteral("Text28")), Qt::Key_Return);
    EXPECT_EQ(calculations, 0);
    // A focused button is pressed by Enter itself.
    auto *back = ctl<QAbstractButton>(QStringLiteral("Command6"));
    back->setFocus();
    // Return on the focused Command6 presses it and leaves the results, still with no calculation
    // counted.
    QTest::keyClick(back, Qt::Key_Return);
    EXPECT_FALSE(resultsShown());
    EXPECT_EQ(calculations, 0);
}

TEST_F(ReactorKeys, F1AClickAndEnterOnTheIconOpenTheHelp)
{
    // F1 in a field opens the viewer, which is then found by its object name.
    QTest::keyClick(ctl(QStringLiteral("Text1")), Qt::Key_F1);
    ASSERT_NE(helpViewer(), nullptr);
    EXPECT_TRUE(helpViewer()->isVisible());
    EXPECT_EQ(helpViewer()->windowTitle(), QStringLiteral("Помощь"));
    helpViewer()->close();
    // Lets the close take effect before the next way of opening is tried.
    QCoreApplication::processEvents();

    QWidget *icon = ctl(QStringLiteral("OLE1"));
    QTest::mouseClick(icon, Qt::LeftButton);
    ASSERT_NE(helpViewer(), nullptr);
    EXPECT_TRUE(helpViewer()->isVisible());
    helpViewer()->close();
    QCoreApplication::processEvents();

    // The icon takes focus from Tab, so it can be reached and opened from the keyboard.
    EXPECT_TRUE(icon->focusPolicy() & Qt::TabFocus);
    icon->setFocus();
    QTest::keyClick(icon, Qt::Key_Return);
    ASSERT_NE(helpViewer(), nullptr);
    EXPECT_TRUE(helpViewer()->isVisible());
    // Return on the icon opens the help without triggering a calculation.
    EXPECT_EQ(calculations, 0);
}

// Ctrl+C and "Копировать" give the whole table under its headings, tab
// separated, numbers as shown; Ctrl+A selects all of it.
TEST_F(ReactorKeys, TableCopiesWholeWithItsHeadings)
{
    click(QStringLiteral("Command3"));
    auto *text = ctl<QPlainTextEdit>(QStringLiteral("Text28"));
    QStringList rows = table().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 11);  // eleven points along the plug-flow reactor

    // Cleared first, so the check below reads only what Ctrl+C put there.
    QGuiApplication::clipboard()->clear();
    text->setFocus();
    QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A must select every character of the plain text.
    EXPECT_EQ(text->textCursor().selectedText().size(), text->toPlainText().size());
    QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    // One heading line plus one line per table row.
    ASSERT_EQ(copied.size(), rows.size() + 1);
    EXPECT_EQ(copied[0], QStringLiteral("τ, с\tX"));
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(copied[i + 1], rows[i].simplified().replace(u' ', u'\t'));

    QGuiApplication::clipboard()->clear();
    // The first action of the text widget is the copy command; triggering it must give exactly the
    // lines Ctrl+C gave.
    QAction *first = text->actions().value(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("Копировать"));
    first->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts), copied);
}

TEST_F(ReactorKeys, HeadingStandsOverItsColumnsAndScrollsWithThem)
{
    click(QStringLiteral("Option9"));  // the complex reaction: four columns
    click(QStringLiteral("Command3"));
    auto *text = ctl<QPlainTextEdit>(QStringLiteral("Text28"));
    auto *heading = ctl<QLabel>(QStringLiteral("Label24"));
    EXPECT_EQ(heading->font(), text->font());
    // x of the table's first text column in form coordinates: the viewport's left edge plus the
    // document margin, minus the horizontal scroll offset.
    auto textStart = [&] {
        return text->viewport()->mapTo(&form, QPoint(int(text->document()->documentMargin()), 0)).x() -
               text->horizontalScrollBar()->value();
    };
    // x where the heading's text begins: the label's headingTextLeft property mapped to form
    // coordinates.
    auto headingStart = [&] {
        return heading->mapTo(&form, QPoint(heading->property("headingTextLeft").toInt(), 0)).x();
    };
    EXPECT_EQ(headingStart(), textStart());
    // Narrowed, the table scrolls sideways rather than breaking its rows,
    // and the heading goes with it.
    text->setFixedWidth(text->width() / 4);
    QScrollBar *bar = text->horizontalScrollBar();
    // Waits up to 2000 ms for the layout to give the bar a range.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }, 2000));
    bar->setValue(bar->maximum());
    EXPECT_EQ(headingStart(), textStart());
    // As many laid-out lines as blocks means no row wrapped.
    EXPECT_EQ(text->document()->lineCount(), text->document()->blockCount());
}

}  // namespace
