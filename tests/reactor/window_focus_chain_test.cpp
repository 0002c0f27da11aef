// The keyboard on both pages of the reactor window: the results page lies
// over the input page, and nothing under it may take the focus or a key.

#include "window_test_fixture.h"

#include "support/dialog_answerer.h"
#include "support/focus_walk.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace {

using testing_support::focusFaults;
using testing_support::pressKey;

// Clicks the button with this object name under the form; the name must match a button there.
void click(reactor::Form2 &form, const char *name)
{
    form.findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
}

// Creates a form, shows it as the active window through showActive, then runs drive on it, so each
// page state is reached by the same clicks a user would make; the shared pointer keeps the form
// alive for the caller.
std::shared_ptr<reactor::Form2> openReactor(const std::function<void(reactor::Form2 &)> &drive)
{
    auto form = std::make_shared<reactor::Form2>();
    testing_support::showActive(form.get());
    drive(*form);
    return form;
}

// A named way of bringing a freshly opened window to one page state; the name labels failures
// through SCOPED_TRACE.
struct PageState {
    const char *name;
    std::function<void(reactor::Form2 &)> drive;
};

// Covers the input page in several variants, the results page with and without Command7, the way
// back by Command6 and forward again by Command5.
const PageState pageStates[] = {
    {"input page as opened", [](reactor::Form2 &) {}},
    {"input page, reversible, polytropic, time for a conversion, mixing",
     [](reactor::Form2 &f) {
         for (const char *option : {"Option8", "Option4", "Option6", "Option2"})
             click(f, option);
     }},
    {"input page, complex, adiabatic",
     [](reactor::Form2 &f) {
         click(f, "Option9");
         click(f, "Option10");
     }},
    {"results page", [](reactor::Form2 &f) { click(f, "Command3"); }},
    {"results page with the plot",
     [](reactor::Form2 &f) {
         click(f, "Command3");
         click(f, "Command7");
     }},
    {"input page back from the results",
     [](reactor::Form2 &f) {
         click(f, "Command3");
         click(f, "Command6");
     }},
    {"results page again by >>>",
     [](reactor::Form2 &f) {
         click(f, "Command3");
         click(f, "Command6");
         click(f, "Command5");
     }},
};

TEST(ReactorFocusChain, EveryStopIsInSightAndKeysNeverReachThePageBeneath)
{
    RussianLocaleScope russian;
    for (const PageState &state : pageStates) {
        SCOPED_TRACE(state.name);
        // focusFaults receives a factory, each call of which opens a new window in this state; the
        // Form2 pointer converts to a shared_ptr<QWidget> that shares ownership.
        const QStringList faults = focusFaults([&] { return std::shared_ptr<QWidget>(openReactor(state.drive)); });
        // Each entry focusFaults returns is printed, one per line, when the list is not empty.
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// The measured fault: from the results page, Tab went on into the input page,
// where typing changed the inlet temperature and Down the flow regime.
TEST(ReactorFocusChain, TypingAnywhereOnTheResultsPageLeavesTheInputsAlone)
{
    RussianLocaleScope russian;
    testing_support::DialogAnswerer answers;
    const auto form = openReactor([](reactor::Form2 &f) { click(f, "Command3"); });
    auto *temperature = form->findChild<QLineEdit *>(QStringLiteral("Text1"));
    const QString typed = temperature->text();
    // Sixty rounds of Tab, a digit and Down: focus that slipped onto the input page would change
    // Text1's text or move the regime option, and the results page must stay visible after every
    // round.
    for (int press = 0; press < 60; ++press) {
        pressKey(form.get(), Qt::Key_Tab);
        pressKey(form.get(), Qt::Key_9);
        pressKey(form.get(), Qt::Key_Down);
        ASSERT_TRUE(form->findChild<QWidget *>(QStringLiteral("Frame9"))->isVisible()) << press;
    }
    EXPECT_EQ(temperature->text(), typed);
    // Option1 stays checked and the state keeps FlowRegime::DIS, so Down never reached the regime
    // options.
    EXPECT_TRUE(form->findChild<QRadioButton *>(QStringLiteral("Option1"))->isChecked());
    EXPECT_EQ(form->state().flowRegime, reactor::FlowRegime::DIS);
}

// Back from the results the focus returns to the button that led there.
TEST(ReactorFocusChain, LeavingTheResultsGivesTheFocusBackToTheCalculateButton)
{
    RussianLocaleScope russian;
    testing_support::DialogAnswerer answers;
    const auto form = openReactor([](reactor::Form2 &) {});
    auto *calculate = form->findChild<QWidget *>(QStringLiteral("Command3"));
    calculate->setFocus();
    // Space presses the focused button the way the keyboard would; the focus must then land inside
    // Frame9.
    pressKey(form.get(), Qt::Key_Space);
    ASSERT_TRUE(form->findChild<QWidget *>(QStringLiteral("Frame9"))->isVisible());
    QWidget *onResults = QApplication::focusWidget();
    ASSERT_NE(onResults, nullptr);
    EXPECT_TRUE(form->findChild<QWidget *>(QStringLiteral("Frame9"))->isAncestorOf(onResults));

    form->findChild<QWidget *>(QStringLiteral("Command6"))->setFocus();
    pressKey(form.get(), Qt::Key_Space);
    EXPECT_FALSE(form->findChild<QWidget *>(QStringLiteral("Frame9"))->isVisible());
    // After Command6 the focus goes back to Command3, not to the now hidden back button.
    EXPECT_EQ(QApplication::focusWidget(), calculate);
}

}  // namespace
