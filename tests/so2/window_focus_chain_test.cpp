// The keyboard on the start screen and in the calculation view: the start
// screen lies over the calculation view, and nothing under it may take the
// focus or a key.

#include "so2/window.h"
#include "support/dialog_answerer.h"
#include "support/focus_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testing_support::focusFaults;
using testing_support::pressKey;

// The window in the Russian locale, as students use it.
class So2Keyboard : public ::testing::Test {
protected:
    So2Keyboard() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    ~So2Keyboard() override { QLocale::setDefault(QLocale::c()); }
};

void click(so2::Form1 &form, const QString &name) { form.findChild<QAbstractButton *>(name)->click(); }

std::shared_ptr<so2::Form1> openSo2(const std::function<void(so2::Form1 &)> &drive)
{
    auto form = std::make_shared<so2::Form1>();
    testing_support::showActive(form.get());
    drive(*form);
    return form;
}

// Program k chosen on the start screen and its calculation view opened.
void openProgram(so2::Form1 &form, int k)
{
    click(form, QStringLiteral("Option%1").arg(k));
    click(form, QStringLiteral("Command3"));
}

TEST_F(So2Keyboard, FocusStartsOnTheStartScreen)
{
    testing_support::DialogAnswerer answers;
    const auto form = openSo2([](so2::Form1 &) {});
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->objectName(), QStringLiteral("Option1"));
    // Typing at once goes nowhere under the start screen.
    const QString so2Share = form->findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
    for (Qt::Key key : {Qt::Key_7, Qt::Key_Tab, Qt::Key_7, Qt::Key_Tab, Qt::Key_7})
        pressKey(form.get(), key);
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(), so2Share);
}

TEST_F(So2Keyboard, EveryStopOnTheStartScreenIsInSight)
{
    const std::pair<const char *, std::function<void(so2::Form1 &)>> states[] = {
        {"as opened", [](so2::Form1 &) {}},
        {"program 4 chosen", [](so2::Form1 &f) { click(f, QStringLiteral("Option4")); }},
        {"back from program 5",
         [](so2::Form1 &f) {
             openProgram(f, 5);
             click(f, QStringLiteral("Command2"));
         }},
    };
    for (const auto &[name, drive] : states) {
        SCOPED_TRACE(name);
        const QStringList faults = focusFaults([&] { return std::shared_ptr<QWidget>(openSo2(drive)); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST_F(So2Keyboard, EveryStopOfEachProgramViewIsInSight)
{
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        const QStringList faults = focusFaults(
            [k] { return std::shared_ptr<QWidget>(openSo2([k](so2::Form1 &f) { openProgram(f, k); })); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

TEST_F(So2Keyboard, EveryStopAfterARunIsInSight)
{
    const QStringList faults = focusFaults([] {
        return std::shared_ptr<QWidget>(openSo2([](so2::Form1 &f) {
            openProgram(f, 1);
            click(f, QStringLiteral("Command4"));
        }));
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
