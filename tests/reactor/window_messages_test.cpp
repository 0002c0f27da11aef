#include "window_test_fixture.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMouseEvent>

namespace {

const QString numberError = QStringLiteral("Ошибка записи числа");

// The change handler reports a text that is not a number at once and
// leaves the text as typed.
struct FieldText {
    const char *text;
    bool number;
};

class FieldChange : public ReactorWindow, public ::testing::WithParamInterface<FieldText> {};

TEST_P(FieldChange, ReportsTextsThatAreNotNumbers)
{
    testing_support::DialogAnswerer answers;
    const QString text = QString::fromUtf8(GetParam().text).replace(QLatin1Char('#'), QLocale().decimalPoint());
    type(QStringLiteral("Text13"), text);
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text13"))->text(), text);
    if (GetParam().number) {
        EXPECT_EQ(answers.count(), 0);
        return;
    }
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, numberError);
    EXPECT_EQ(answers.last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(answers.last().buttons, QMessageBox::Ok);
}

// '#' stands for the locale's decimal separator.
INSTANTIATE_TEST_SUITE_P(Texts, FieldChange,
                         ::testing::Values(FieldText{"", false}, FieldText{"-", false}, FieldText{"12a", false},
                                           FieldText{"1e3", false}, FieldText{"12#3", true}, FieldText{"-4", true},
                                           FieldText{"#5", true}));

TEST_F(RussianReactorWindow, PointIsNotTheDecimalSeparatorHere)
{
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text5"))->text(), QStringLiteral("0,8"));
    testing_support::DialogAnswerer answers;
    type(QStringLiteral("Text5"), QStringLiteral("0.8"));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, numberError);
    type(QStringLiteral("Text5"), QStringLiteral("0,75"));
    EXPECT_EQ(answers.count(), 1);
}

TEST_F(ReactorWindow, FieldMessageDoesNotStopTheNextCalculation)
{
    testing_support::DialogAnswerer answers;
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
    click(QStringLiteral("Option8"));
    type(QStringLiteral("Text27"), QStringLiteral("0"));
    type(QStringLiteral("Text25"), QStringLiteral("-1"));
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Command3"));
    ASSERT_EQ(answers.count(), 2);
    EXPECT_EQ(answers.seen()[0].text, QStringLiteral("Реакция не пойдет!"));
    EXPECT_EQ(answers.seen()[1].text, QStringLiteral("Стехиометрические коэффициенты!"));
    for (const auto &box : answers.seen()) {
        EXPECT_EQ(box.title, QStringLiteral("Обратимая реакция"));
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    }
    EXPECT_FALSE(resultsShown());
}

TEST_F(ReactorWindow, RefusedVariantNamesItsTitle)
{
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
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), icon->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(icon, &doubleClick);
    auto *viewer = form.findChild<QWidget *>(QStringLiteral("helpViewer"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    viewer->close();
}

}  // namespace
