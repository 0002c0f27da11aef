/*
 * Checks how the reactor window reports problems to the student. A field whose text is not a
 * number is marked in place as it is typed, with a frame and the message as tooltip, while only
 * the calculate button raises a box for it and then focuses the field. The checks of a calculation
 * arrive as separate boxes with OK only, in order and with the titles the tests compare, and the
 * help icon answers a double click. A DialogAnswerer records each box's text, title, icon and
 * buttons, so the tests can count and compare the boxes with no one to close them.
 */
#include "window_test_fixture.h"

#include "common/number_field.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QTest>

namespace {

// Text of the box and of the tooltip given to a field that is not a number.
const QString numberError = QStringLiteral("Ошибка записи числа");

// A text that is not a number marks its field as it is typed (a frame and
// the message as tooltip); no box opens to take the next keystroke. A point
// and a comma are both the decimal separator, shown as the locale writes it.
struct FieldText {
    const char *text;
    // Whether the text must be read as a number, so that the field stays unmarked.
    bool number;
};

class FieldChange : public ReactorWindow, public ::testing::WithParamInterface<FieldText> {};

TEST_P(FieldChange, MarksTextsThatAreNotNumbersInPlace)
{
    testing_support::DialogAnswerer answers;
    const QString text = QString::fromUtf8(GetParam().text);
    auto *field = ctl<QLineEdit>(QStringLiteral("Text13"));
    type(QStringLiteral("Text13"), text);
    const QString point = QLocale().decimalPoint();
    // The field shows the typed text with every point and comma replaced by the locale's
    // separator: under a comma locale "12.3" reads "12,3".
    EXPECT_EQ(field->text(), QString(text).replace(QStringLiteral("."), point).replace(QStringLiteral(","), point));
    EXPECT_EQ(answers.count(), 0);
    // A text that is not a number is marked and gets the message as its tooltip; a number gets
    // neither.
    EXPECT_EQ(common::isMarkedAsNotNumber(field), !GetParam().number);
    EXPECT_EQ(field->toolTip() == numberError, !GetParam().number);
}

// Empty text, a lone minus, trailing letters, an exponent and two separators fail; a decimal with
// either separator, a negative integer and a leading separator pass.
INSTANTIATE_TEST_SUITE_P(Texts, FieldChange,
                         ::testing::Values(FieldText{"", false}, FieldText{"-", false}, FieldText{"12a", false},
                                           FieldText{"1e3", false}, FieldText{"1,2.3", false}, FieldText{"12,3", true},
                                           FieldText{"12.3", true}, FieldText{"-4", true}, FieldText{".5", true}));

TEST_F(RussianReactorWindow, TypedPointOrCommaGivesTheNumber)
{
    // Typed key by key, both give 1,5 with no box at any keystroke, and the
    // calculation reads 1.5.
    for (const QString &typed : {QStringLiteral("1.5"), QStringLiteral("1,5")}) {
        SCOPED_TRACE(typed.toStdString());
        auto *field = ctl<QLineEdit>(QStringLiteral("Text10"));
        field->clear();
        EXPECT_TRUE(common::isMarkedAsNotNumber(field));  // empty
        testing_support::DialogAnswerer answers;
        // One key at a time, with a check after each keystroke that no modal box is open, since a
        // box would take the next key.
        for (const QChar c : typed) {
            QTest::keyClicks(field, QString(c));
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
        EXPECT_EQ(answers.count(), 0);
        // Both inputs are displayed as 1,5 in this Russian-locale fixture.
        EXPECT_EQ(field->text(), QStringLiteral("1,5"));
        EXPECT_FALSE(common::isMarkedAsNotNumber(field));
        click(QStringLiteral("Command3"));
        EXPECT_EQ(answers.count(), 0);
        EXPECT_FLOAT_EQ(form.state().k1Ref, 1.5f);
        // Returns to the inputs before the next separator is tried.
        click(QStringLiteral("Command6"));
    }
}

// The box waits for "РАСЧЕТ", carries the window's own title and puts the
// cursor into the field.
TEST_F(ReactorWindow, NotANumberIsRefusedAtTheCommandWithTheFieldFocused)
{
    // Activated so that the focus moved by the refusal can be checked in a live window.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    testing_support::DialogAnswerer answers;
    auto *field = ctl<QLineEdit>(QStringLiteral("Text9"));
    field->clear();
    // Typing a text that is not a number raises no box by itself; the count stays at zero until
    // Command3.
    QTest::keyClicks(field, QStringLiteral("4o0"));
    EXPECT_EQ(answers.count(), 0);
    click(QStringLiteral("Command3"));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, numberError);
    EXPECT_EQ(answers.last().title, QStringLiteral("Реакторы"));
    // The refusal leaves the cursor in Text9.
    EXPECT_EQ(form.focusWidget(), field);
    EXPECT_FALSE(resultsShown());
}

TEST_F(ReactorWindow, FieldMessageDoesNotStopTheNextCalculation)
{
    testing_support::DialogAnswerer answers;
    // Emptying Text10 marks it; typing 1 must clear the mark so the calculation runs without a
    // box.
    type(QStringLiteral("Text10"), QString());
    type(QStringLiteral("Text10"), QStringLiteral("1"));
    answers.clear();
    click(QStringLiteral("Command3"));
    EXPECT_EQ(answers.count(), 0);
    EXPECT_TRUE(resultsShown());
}

// The checks of the calculate command reach the student as message boxes
// with an OK button, one after another.
TEST_F(ReactorWindow, CheckMessagesComeAsBoxesInOrder)
{
    // Option8 together with the two values typed makes two separate checks fail in one run.
    click(QStringLiteral("Option8"));
    type(QStringLiteral("Text27"), QStringLiteral("0"));
    type(QStringLiteral("Text25"), QStringLiteral("-1"));
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Command3"));
    // Exactly two boxes, with seen() in the order they opened.
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("Реакция не пойдет!"));
    EXPECT_EQ(answers.seen()[1].text, QStringLiteral("Стехиометрические коэффициенты!"));
    for (const auto &box : answers.seen()) {
        EXPECT_EQ(box.title, QStringLiteral("Обратимая реакция"));
        // Plain boxes, with no icon and only the OK button.
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }
    EXPECT_FALSE(resultsShown());
}

TEST_F(ReactorWindow, RefusedVariantNamesItsTitle)
{
    // These three option clicks give a combination the calculation refuses, under a title other
    // than the window's.
    click(QStringLiteral("Option2"));
    click(QStringLiteral("Option10"));
    click(QStringLiteral("Option9"));
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Command3"));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Не предусмотрено расчетом!"));
    EXPECT_EQ(answers.last().title, QStringLiteral("Вариант процесса"));
}

TEST_F(ReactorWindow, DoubleClickOnTheIconOpensTheHelp)
{
    QWidget *icon = ctl(QStringLiteral("OLE1"));
    EXPECT_EQ(icon->toolTip(), QStringLiteral("Помощь. Двойной клик на иконке."));
    EXPECT_EQ(caption(QStringLiteral("Label39")), QStringLiteral(" SOS!"));
    // A synthetic double click sent straight to the icon, five pixels in from its corner in both
    // local and global coordinates.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), icon->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &doubleClick);
    auto *viewer = form.findChild<QWidget *>(QStringLiteral("helpViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Closed so that the viewer does not outlive the test.
    viewer->close();
}

}  // namespace
