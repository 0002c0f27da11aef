/*
 * Checks the conversion from twips to pixels and the message and question boxes of common. Each
 * dialog test holds a DialogAnswerer, which presses the buttons queued with press in the order the
 * boxes appear. It also records every box it sees, so the tests read back text, title, icon,
 * buttons and informative text through seen(), last() and count().
 */
#include "common/dialogs.h"
#include "common/twips.h"
#include "support/dialog_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(Twips, ConvertAtTheLogicalDpi)
{
    // 1440 twips make an inch, so 1440 twips at 96 dpi are 96 pixels and 15 twips are one pixel;
    // 14880 twips at 144 dpi are 14880 / 1440 × 144 = 1488 pixels.
    EXPECT_EQ(common::twipsToPixels(1440, 96), 96);
    EXPECT_EQ(common::twipsToPixels(15, 96), 1);
    EXPECT_EQ(common::twipsToPixels(14880, 144), 1488);
    // Neighbouring rectangles meet without gaps or overlaps.
    const QRect a = common::twipsRect(100, 100, 1000, 300, 96);
    // b starts at 100 + 1000 = 1100 twips, where a ends; QRect::right() is left + width - 1, so
    // rectangles that touch differ by exactly one.
    const QRect b = common::twipsRect(1100, 100, 1000, 300, 96);
    EXPECT_EQ(a.right() + 1, b.left());
}

TEST(Dialogs, MessageAndQuestionAreModalWithTitleAndText)
{
    testing_support::DialogAnswerer answerer;
    // The answers are queued in box order: Ok closes the message, No the first question and Yes
    // the second, so askYesNo gives false and then true.
    answerer.press(QMessageBox::Ok).press(QMessageBox::No).press(QMessageBox::Yes);
    common::showMessage(nullptr, QStringLiteral("Ошибка записи числа"), QStringLiteral("Ввод"));
    EXPECT_FALSE(common::askYesNo(nullptr, QStringLiteral("Обновить график?"), QStringLiteral("График")));
    EXPECT_TRUE(common::askYesNo(nullptr, QStringLiteral("Обновить график?"), QStringLiteral("График")));
    ASSERT_EQ(answerer.count(), 3);
    EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("Ошибка записи числа"));
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(answerer.seen()[0].buttons, QMessageBox::Ok);
    EXPECT_EQ(answerer.seen()[1].title, QStringLiteral("График"));
    EXPECT_EQ(answerer.seen()[1].icon, QMessageBox::Question);
}

TEST(Dialogs, QuestionSaysWhatTheAnswersDo)
{
    testing_support::DialogAnswerer answerer;
    common::askYesNo(nullptr, QStringLiteral("Обновить график?"), QStringLiteral("График"),
                     QStringLiteral("«Нет» — наложить"));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Обновить график?"));
    EXPECT_EQ(answerer.last().informativeText, QStringLiteral("«Нет» — наложить"));
}

TEST(Dialogs, UntitledBoxesTakeTheProgramsName)
{
    // The program name is shared state, so it is put back before the assertions; a failing ASSERT
    // then cannot leave it changed for later tests.
    const QString saved = common::programName();
    common::setProgramName(QStringLiteral("Реакторы"));
    testing_support::DialogAnswerer answerer;
    answerer.press(QMessageBox::Ok).press(QMessageBox::Yes).press(QMessageBox::Ok);
    common::showMessage(nullptr, QStringLiteral("Ошибка записи числа"), QString());
    common::askYesNo(nullptr, QStringLiteral("Обновить график?"), QString());
    common::showMessage(nullptr, QStringLiteral("Ошибка записи числа"), QStringLiteral("Ввод"));
    common::setProgramName(saved);
    ASSERT_EQ(answerer.count(), 3);
    EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Реакторы"));
    EXPECT_EQ(answerer.seen()[1].title, QStringLiteral("Реакторы"));
    EXPECT_EQ(answerer.seen()[2].title, QStringLiteral("Ввод"));
}

TEST(Dialogs, UntitledBoxesTakeTheTitleOfTheirWindow)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Реакторы"));
    QWidget field(&window);
    testing_support::DialogAnswerer answerer;
    // The field has no title of its own, so the box takes the title of the top-level window above
    // it.
    common::showMessage(&field, QStringLiteral("Ошибка записи числа"), QString());
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().title, QStringLiteral("Реакторы"));
}

TEST(Dialogs, StandardButtonsSpeakRussian)
{
    testing_support::DialogAnswerer answerer;
    QString yesText;
    // A zero-delay timer fires inside the box's own event loop while the box is the active modal
    // widget, so the button text is read with the box open.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            yesText = box->button(QMessageBox::Yes)->text();
    });
    common::askYesNo(nullptr, QStringLiteral("?"), QStringLiteral("t"));
    EXPECT_EQ(yesText.remove(u'&'), QStringLiteral("Да"));
}

}  // namespace
