// The keyboard in every state of the trainer: the start view, the panels
// laid over it and each stage of a run. Nothing under a panel may take the
// focus or a key.

#include "window_register_driver.h"

#include "support/focus_walk.h"

#include <QApplication>
#include <functional>
#include <memory>

namespace korvel_test {
namespace {

using testing_support::focusFaults;
using testing_support::pressKey;

// Looks the button up by object name on the given window and clicks it; these helpers take the
// window as a parameter because every state builds its own Form1.
void click(korvel::Form1 &form, const char *name)
{
    form.findChild<QAbstractButton *>(QString::fromLatin1(name))->click();
}

void ticks(korvel::Form1 &form, int count)
{
    for (int i = 0; i < count; ++i)
        form.Timer1_Timer();
}

void startTraining(korvel::Form1 &form)
{
    click(form, "Command3");
    click(form, "Command8");
}

// The name and group are filled before Command8, since a control start without them only asks for
// the trainee's data and does not run.
void startControl(korvel::Form1 &form)
{
    click(form, "Command4");
    form.findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("Иванов И.И."));
    form.findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("ХТ-21"));
    click(form, "Command8");
}

// 251 Timer1 ticks carry a started run to the disturbance, where the control panel comes up.
void regulateTraining(korvel::Form1 &form)
{
    startTraining(form);
    ticks(form, 251);
}

void regulateControl(korvel::Form1 &form)
{
    startControl(form);
    ticks(form, 251);
}

// One press of "Установить"; with the variants drawn here it ends the run.
void finishByAPress(korvel::Form1 &form)
{
    // Regulator 4 with action 1 leaves the positions unchanged; under the quiet variants below the
    // plant is already in band, so this press finishes the run.
    form.findChild<QLineEdit *>(QStringLiteral("Text5"))->setText(QStringLiteral("4"));
    form.findChild<QLineEdit *>(QStringLiteral("Text8"))->setText(QStringLiteral("1"));
    click(form, "Command10");
}

// One keyboard state: its trace name, the value the window's randomDraw returns, and the steps
// that lead a fresh window into the state.
struct TrainerState {
    const char *name;
    double draw;  // the variant draw
    std::function<void(korvel::Form1 &)> drive;
};

// Training variant 8 and control variant 27 put no unit out of band, so any
// accepted press ends the run.
constexpr double quietTraining = 0.37;
// The same draw that the register driver's open() uses by default.
constexpr double quietControl = 26.5 / 28;

// Each entry is replayed from scratch on a new window, so later states repeat the steps of earlier
// ones rather than continuing from them.
const TrainerState trainerStates[] = {
    {"start view", quietTraining, [](korvel::Form1 &) {}},
    {"training chosen", quietTraining, [](korvel::Form1 &f) { click(f, "Command3"); }},
    {"control chosen", quietControl, [](korvel::Form1 &f) { click(f, "Command4"); }},
    {"instructor entry", quietTraining, [](korvel::Form1 &f) { click(f, "Command5"); }},
    {"\"Что это ?\" panel", quietTraining, [](korvel::Form1 &f) { click(f, "Command2"); }},
    {"description panel", quietTraining, [](korvel::Form1 &f) { click(f, "Command7"); }},
    {"description, page \"Параметры\"", quietTraining,
     [](korvel::Form1 &f) {
         click(f, "Command7");
         click(f, "Option5");
     }},
    {"register panel without the password", quietTraining,
     [](korvel::Form1 &f) {
         click(f, "Command5");
         // Return in Text1 while it is still empty.
         QTest::keyClick(f.findChild<QLineEdit *>(QStringLiteral("Text1")), Qt::Key_Return);
     }},
    {"training run before the disturbance", quietTraining, startTraining},
    {"training run, regulating", quietTraining, regulateTraining},
    {"training run, regulating, description open", quietTraining,
     [](korvel::Form1 &f) {
         regulateTraining(f);
         click(f, "Command7");
     }},
    {"training run ended", quietTraining,
     [](korvel::Form1 &f) {
         regulateTraining(f);
         finishByAPress(f);
     }},
    {"training run ended, results panel", quietTraining,
     [](korvel::Form1 &f) {
         regulateTraining(f);
         finishByAPress(f);
         click(f, "Command11");
     }},
    {"control run before the disturbance", quietControl, startControl},
    {"control run, regulating", quietControl, regulateControl},
    {"control run ended, grade", quietControl,
     [](korvel::Form1 &f) {
         regulateControl(f);
         finishByAPress(f);
     }},
    {"control run ended, results panel", quietControl,
     [](korvel::Form1 &f) {
         regulateControl(f);
         finishByAPress(f);
         click(f, "Command11");
     }},
    {"control run stopped", quietControl,
     [](korvel::Form1 &f) {
         regulateControl(f);
         click(f, "Command9");
     }},
};

// Reuses the register fixture's temporary folder, short password work and Russian locale, but
// builds its windows through openIn instead of open().
class TrainerKeyboard : public TrainerWindowTest {
protected:
    std::shared_ptr<korvel::Form1> openIn(const TrainerState &state)
    {
        // Held by shared_ptr so that the factory below can hand it to focusFaults as a
        // shared_ptr<QWidget>.
        auto window = std::make_shared<korvel::Form1>(dir.path());
        window->timeOfDay = [] { return 0.5; };
        window->randomDraw = [draw = state.draw] { return draw; };
        // The window is shown and made active before the drive steps, so the clicks and focus
        // moves act on a live window.
        testing_support::showActive(window.get());
        state.drive(*window);
        return window;
    }
};

TEST_F(TrainerKeyboard, EveryStopInEveryStateIsInSight)
{
    for (const TrainerState &state : trainerStates) {
        SCOPED_TRACE(state.name);
        // focusFaults gets a factory rather than a window and returns its findings as text lines;
        // an empty list passes.
        const QStringList faults = focusFaults([&] { return std::shared_ptr<QWidget>(openIn(state)); });
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
}

// The measured cheat: Shift+Tab from a field of the control panel reached
// "Пуск !", the mode buttons and "Что это ?" under the scheme panel.
TEST_F(TrainerKeyboard, ShiftTabFromTheControlPanelMeetsNothingUnderTheScheme)
{
    const TrainerState regulating[] = {{"training", quietTraining, regulateTraining},
                                       {"control", quietControl, regulateControl}};
    for (const TrainerState &state : regulating) {
        SCOPED_TRACE(state.name);
        const auto window = openIn(state);
        // The ASSERT makes sure the walk really starts from Text5 and not from wherever the drive
        // steps left the focus.
        window->findChild<QWidget *>(QStringLiteral("Text5"))->setFocus();
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Text5"));
        QStringList met;
        for (QWidget *stop : testing_support::focusStops(window.get(), false))
            met << stop->objectName();
        // The walk must still reach the control panel's Command10 and none of the start-view
        // buttons or fields under the scheme.
        EXPECT_TRUE(met.contains(QStringLiteral("Command10"))) << met.join(u' ').toStdString();
        for (const char *under :
             {"Command2", "Command3", "Command4", "Command5", "Command8", "Text1", "Text2", "Text3"})
            EXPECT_FALSE(met.contains(QString::fromLatin1(under))) << under;
    }
}

}  // namespace
}  // namespace korvel_test
