// A run cannot be gamed with the controls it covers. The cheats measured on
// the trainer: pressing "Пуск !", "Тренировка", "Контроль", "Тренер" or
// "Что это ?" under the scheme panel during a run, and reading the
// description (with the normal values) in a control run. Pressed in any way,
// they change nothing until the run is stopped.

#include "window_register_driver.h"

#include "korvel/register.h"

#include <QTimer>
#include <tuple>

namespace korvel_test {
namespace {

// Everything a cheat could change: the run, the record, the register and
// what the trainee sees of the run.
struct RunSnapshot {
    korvel::State state;
    std::array<bool, 7> shown{};
    bool timer1 = false, timer2 = false;

    auto key() const
    {
        const korvel::State &s = state;
        return std::tie(s.run.mode, s.run.active, s.run.phase, s.results.endCause, s.results.attemptCount,
                        s.run.variant, s.run.regulator, s.clock.phaseClockMs, s.results.grade, s.records.count,
                        s.records.table, s.records.currentRecord, shown, timer1, timer2);
    }
    bool operator==(const RunSnapshot &other) const { return key() == other.key(); }
};

constexpr const char *watchedPanels[] = {"Frame7", "Frame9", "Command9", "Frame2", "Frame5", "Frame11", "Text1"};

class RunLock : public TrainerWindowTest {
protected:
    RunSnapshot snapshot() const
    {
        RunSnapshot s{form->state()};
        for (std::size_t i = 0; i < s.shown.size(); ++i)
            s.shown[i] = shown(watchedPanels[i]);
        s.timer1 = get<QTimer>("Timer1")->isActive();
        s.timer2 = get<QTimer>("Timer2")->isActive();
        return s;
    }
    void startTraining()
    {
        get<QPushButton>("Command3")->click();
        get<QPushButton>("Command8")->click();
    }
    void reach(const char *stage, bool control)
    {
        if (control)
            startControlRun();
        else
            startTraining();
        if (QByteArray(stage) == "BEGIN")
            return;
        for (int tick = 0; tick < 251; ++tick)
            form->Timer1_Timer();
        if (QByteArray(stage) == "CONTROL")
            return;
        press(QStringLiteral("4"), QStringLiteral("1"));
    }
};

struct Stage {
    const char *phase;
    bool control;
};

korvel::RunPhase phaseNamed(QByteArrayView name)
{
    if (name == "BEGIN")
        return korvel::RunPhase::Begin;
    return name == "CONTROL" ? korvel::RunPhase::Control : korvel::RunPhase::Finish;
}

TEST_F(RunLock, CoveredButtonsChangeNothingAtAnyStageOfARun)
{
    const Stage stages[] = {{"BEGIN", false}, {"CONTROL", false}, {"FINISH", false},
                            {"BEGIN", true},  {"CONTROL", true},  {"FINISH", true}};
    for (const Stage &stage : stages) {
        const std::vector<const char *> cheats =
            stage.control ? std::vector{"Command8", "Command3", "Command4", "Command5", "Command2", "Command7"}
                          : std::vector{"Command8", "Command3", "Command4", "Command5", "Command2"};
        for (const char *cheat : cheats) {
            SCOPED_TRACE(std::string(stage.control ? "control " : "training ") + stage.phase + ", " + cheat);
            // Training variant 8 and control variant 27 put no unit out of
            // band: one accepted press ends the run.
            open(stage.control ? 26.5 / 28 : 0.37);
            reach(stage.phase, stage.control);
            ASSERT_EQ(form->state().run.phase, phaseNamed(stage.phase));
            testing_support::DialogAnswerer answers;
            const RunSnapshot before = snapshot();
            get<QPushButton>(cheat)->click();
            EXPECT_TRUE(snapshot() == before);
            EXPECT_EQ(answers.count(), 0);
        }
    }
}

// The grade of the measured cheat: a control run restarted with every
// regulator normal and finished with one press. Refused, the run goes on, and
// stopping it still records the refusal.
TEST_F(RunLock, ARestartedControlRunCannotReplaceTheRefusal)
{
    open(0.0);
    startControlRun(QStringLiteral("Сидоров С.С."), QStringLiteral("ХТ-22"));
    reachDisturbance();
    const int records = form->state().records.count;
    const auto variant = form->state().run.variant;
    for (const char *cheat : {"Command4", "Command8", "Command3", "Command8"})
        get<QPushButton>(cheat)->click();
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::Control);
    EXPECT_EQ(form->state().run.variant, variant);
    EXPECT_EQ(form->state().records.count, records);

    get<QPushButton>("Command9")->click();
    ASSERT_EQ(form->state().records.count, records);  // counted at "Пуск !"
    const korvel::RecordFields &record = form->state().records.table[1];
    EXPECT_EQ(record[korvel::RecordName], QStringLiteral("Сидоров С.С."));
    EXPECT_EQ(record[korvel::RecordGrade], QStringLiteral("0"));
    EXPECT_EQ(record[korvel::RecordNote], QStringLiteral("Отказ"));
}

// "Тренер" used to bring back "Описание" in a control run; the description's
// "Закрыть" then took away the control panel and "Останов" while the clock ran.
TEST_F(RunLock, AControlRunGivesNoWayIntoTheDescription)
{
    open(0.0);
    startControlRun();
    reachDisturbance();
    for (const char *cheat : {"Command5", "Command7", "Option7"})
        get<QPushButton>(cheat)->click();
    EXPECT_FALSE(shown("Frame5"));
    EXPECT_FALSE(shown("Command7"));
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_TRUE(shown("Command9"));
    EXPECT_TRUE(get<QTimer>("Timer2")->isActive());

    // Stopped, the run leaves the mode chosen and the description open to all.
    get<QPushButton>("Command9")->click();
    get<QPushButton>("Command7")->click();
    EXPECT_TRUE(shown("Frame5"));
}

// In training the description stays open to the trainee during a run.
TEST_F(RunLock, ATrainingRunKeepsTheDescription)
{
    open(0.22);
    startTraining();
    reachDisturbance();
    get<QPushButton>("Command7")->click();
    EXPECT_TRUE(shown("Frame5"));
    get<QPushButton>("Option7")->click();
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_TRUE(shown("Command9"));
}

}  // namespace
}  // namespace korvel_test
