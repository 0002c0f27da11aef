#include "window_fixture.h"

#include "common/twips.h"
#include "support/dialog_answerer.h"

#include <QLabel>

namespace korvel::testing_window {
namespace {

using TrainingRun = TrainerWindow;

// u = 0.22 draws training variant floor(20 × 0.22) + 1 = 5: r3 = 1.5, the compressor.
constexpr double variant5 = 0.22;

TEST_F(TrainingRun, PlayedFromTheWindowToTheNormalRegime)
{
    draw = variant5;
    click("Command3");
    click("Command8");
    EXPECT_TRUE(shown("Frame7"));
    EXPECT_TRUE(shown("Frame8"));
    EXPECT_TRUE(child("Image5")->isVisibleTo(form.get()));
    EXPECT_TRUE(shown("Label7"));
    EXPECT_FALSE(shown("Label9"));

    ticks1(250);
    EXPECT_FALSE(shown("Frame9"));
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::Begin);
    ticks1(1);  // the 251st tick brings the disturbance
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_TRUE(shown("Command9"));
    EXPECT_TRUE(shown("Label9"));
    EXPECT_FALSE(shown("Label7"));
    EXPECT_EQ(text("Text11"), QStringLiteral("T-5"));
    EXPECT_EQ(text("Text13"), QStringLiteral("0.00.00"));
    EXPECT_FALSE(running("Timer1"));
    EXPECT_TRUE(running("Timer2"));
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("КОМПРЕССОР"));
    EXPECT_EQ(text("Text4"), QStringLiteral("0,669     54050      65"));  // Tв = 260 - 130 × 1.5

    // One second later the elapsed time replaces the placeholder.
    clock += 1.0 / 86400;
    ticks2(4);
    EXPECT_EQ(text("Text13"), QStringLiteral("0:00:01"));

    // Not enough: r3 = 1.35 gives Tв = 84.5, shown rounded half away from zero.
    press(QStringLiteral("3"), QStringLiteral("0,9"));
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_EQ(child<QLabel>("Label19")->text(), QStringLiteral("1"));
    EXPECT_TRUE(text("Text5").isEmpty());
    EXPECT_TRUE(text("Text8").isEmpty());
    EXPECT_EQ(text("Text4"), QStringLiteral("0,669     54050      85"));

    // r3 = 1.35 × 0.75 = 1.0125: Tв = 128.4, every unit in band.
    press(QStringLiteral("3"), QStringLiteral("0,75"));
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    EXPECT_EQ(form->state().results.endCause, korvel::EndCause::Restored);
    EXPECT_FALSE(shown("Frame9"));
    EXPECT_FALSE(shown("Label9"));
    EXPECT_TRUE(shown("Label7"));
    EXPECT_TRUE(running("Timer1"));
    EXPECT_FALSE(running("Timer2"));

    // The finished display ends by itself on the 2001st tick.
    ticks1(2000);
    EXPECT_TRUE(shown("Frame7"));
    ticks1(1);
    EXPECT_FALSE(shown("Frame7"));
    EXPECT_FALSE(shown("Command9"));
    EXPECT_FALSE(shown("Command8"));
    EXPECT_FALSE(running("Timer1"));
    EXPECT_EQ(form->state().run.active, false);
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::None);
    EXPECT_EQ(form->state().run.mode, korvel::TrainerMode::Training);
}

TEST_F(TrainingRun, WarningBlinksOnceASecond)
{
    disturbTraining(variant5);
    const auto background = [this] { return child("Label9")->palette().color(QPalette::Window); };
    ticks2(1);
    EXPECT_EQ(background(), QColor(255, 192, 192));
    ticks2(1);
    EXPECT_EQ(background(), QColor(255, 0, 0));
    ticks2(3);
    EXPECT_EQ(background(), QColor(255, 192, 192));
}

TEST_F(TrainingRun, MarqueeRunsLeftTenTwipsATick)
{
    click("Command3");
    click("Command8");
    const int before = child("Label7")->x();
    ticks1(144);  // 1440 twips: one inch
    const double dpi = common::layoutDpi();
    EXPECT_NEAR(before - child("Label7")->x(), dpi, 1.0);
}

struct Refusal {
    const char *regulator;
    const char *action;
    const char16_t *text;
    const char16_t *title;
};

class RefusedPress : public TrainerWindow, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPress, ShowsTheMessageAndKeepsTheInput)
{
    const Refusal &c = GetParam();
    disturbTraining(variant5);
    testing_support::DialogAnswerer answerer;
    press(QString::fromUtf8(c.regulator), QString::fromUtf8(c.action));
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QString::fromUtf16(c.text));
    EXPECT_EQ(answerer.last().title, QString::fromUtf16(c.title));
    EXPECT_EQ(answerer.last().icon, QMessageBox::NoIcon);
    EXPECT_EQ(text("Text5"), QString::fromUtf8(c.regulator));
    EXPECT_EQ(text("Text8"), QString::fromUtf8(c.action));
    EXPECT_EQ(form->state().results.attemptCount, 0);         // a refused press is no attempt
    EXPECT_TRUE(child<QLabel>("Label19")->text().isEmpty());  // nothing evaluated
}

INSTANTIATE_TEST_SUITE_P(
    Messages, RefusedPress,
    testing::Values(Refusal{"", "0,5", u"Без изменений", u"Изменение режима"},
                    Refusal{"3", "0,5;", u"Вводите цифры! Десятичное число через запятую или точку!",
                            u"Ошибка записи числа!"},
                    Refusal{"12", "0,5", u"Номера регуляторов 1-10", u"Регуляторы режима"},
                    Refusal{"три", "0,5", u"Номера регуляторов 1-10", u"Регуляторы режима"},
                    Refusal{"3", "2", u"Значение регулятора вне интервала 0-2", u"Регуляторы режима"}));

TEST_F(TrainingRun, StopDuringTheControlPhaseReturnsToTheStartView)
{
    disturbTraining(variant5);
    click("Command9");
    for (const char *name : {"Frame7", "Frame8", "Frame9", "Command9", "Command8", "Text11", "Text13"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("Command7"));
    EXPECT_FALSE(running("Timer2"));
    // The mode stays, but a new run needs the mode button again.
    EXPECT_EQ(form->state().run.mode, korvel::TrainerMode::Training);
    click("Command3");
    EXPECT_TRUE(shown("Command8"));
}

TEST_F(TrainingRun, ExplosionEndsTheRun)
{
    disturbTraining(0.0);                               // training 1: r1 = 0.7
    press(QStringLiteral("1"), QStringLiteral("2,1"));  // r1 = 1.47: Cамм above 14
    EXPECT_EQ(form->state().results.endCause, korvel::EndCause::Explosion);
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    EXPECT_FALSE(shown("Frame9"));
}

TEST_F(TrainingRun, VariantWithoutFaultKeepsThePanelAsItWas)
{
    disturbTraining(0.37);  // floor(7.4) + 1 = training 8: every unit stays in band
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_TRUE(shown("Label9"));
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("Нарушение режима"));
    press(QStringLiteral("4"), QStringLiteral("1"));
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    EXPECT_EQ(form->state().results.attemptCount, 1);
}

}  // namespace
}  // namespace korvel::testing_window

namespace korvel::testing_window {
namespace {

using ControlRun = TrainerWindow;

TEST_F(ControlRun, DrawsAControlVariantOnTheRegulatorScheme)
{
    draw = 0.5;  // floor(28 × 0.5) + 1 = control 15: r6 = 0.8, r7 = 1.4, the absorber
    click("Command4");
    type("Text2", QStringLiteral("Петров П.П."));
    type("Text3", QStringLiteral("ХТ-32"));
    click("Command8");
    EXPECT_FALSE(shown("Command7"));  // no description in control mode
    for (int tick = 0; tick < 251; ++tick) {
        form->Timer1_Timer();
        ASSERT_FALSE(running("Timer1") && running("Timer2")) << tick;
    }
    EXPECT_EQ(text("Text11"), QStringLiteral("K-15"));
    EXPECT_TRUE(shown("Image1"));
    EXPECT_FALSE(shown("Image5"));
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("УЗЕЛ  АБСОРБЦИИ"));
    EXPECT_TRUE(running("Timer2"));
    EXPECT_FALSE(running("Timer1"));
}

}  // namespace
}  // namespace korvel::testing_window
