/*
 * Checks the trainer window's start screen through the TrainerWindow fixture: the title and every
 * control's exact caption, what is visible and which timers run at start-up, how the three mode
 * buttons swap the fields they show and set the run mode, the masked password box, the "Что это ?"
 * panel, and the control-mode start. That start is refused without a trainee's name and group, and
 * otherwise opens the scheme and takes a record. Tests act only through the fixture's click, type,
 * shown, running and child helpers and read outcomes from form->state().
 */
#include "window_fixture.h"

#include "support/dialog_answerer.h"

#include <QGroupBox>
#include <QLabel>

namespace korvel::testing_window {
namespace {

using StartView = TrainerWindow;

TEST_F(StartView, CaptionIsTheTitle)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Тренажер оператора производства азотной кислоты УКЛ-0,73"));
    // Label1 repeats the window title, so it is compared with the title rather than with a second
    // copy of the string.
    EXPECT_EQ(child<QLabel>("Label1")->text(), form->windowTitle());
}

struct Caption {
    const char *name;
    const char16_t *text;
};

class Captions : public TrainerWindow, public testing::WithParamInterface<Caption> {};

TEST_P(Captions, AreExact)
{
    // ASSERT ends the case on an unknown name, since the casts below would otherwise run on a null
    // widget.
    QWidget *w = child(GetParam().name);
    ASSERT_NE(w, nullptr);
    const QString expected = QString::fromUtf16(GetParam().text);
    // The caption is read from whichever of button, label or group box the widget is; any other
    // kind fails the case instead of passing unchecked.
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        EXPECT_EQ(button->text(), expected);
    else if (auto *label = qobject_cast<QLabel *>(w))
        EXPECT_EQ(label->text(), expected);
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        EXPECT_EQ(box->title(), expected);
    else
        ADD_FAILURE() << "no caption on " << GetParam().name;
}

// Captions are compared exactly, spaces included, as with the padded text of Label7 and Label8;
// repeated captions such as the two "Вернуться" buttons are still checked per control.
INSTANTIATE_TEST_SUITE_P(
    Controls, Captions,
    testing::Values(
        Caption{"Command1", u"ВЫХОД"}, Caption{"Command2", u"Что это ?"}, Caption{"Command3", u"Тренировка"},
        Caption{"Command4", u"Контроль"}, Caption{"Command5", u"Тренер"}, Caption{"Command6", u"Вернуться"},
        Caption{"Command7", u"Описание"}, Caption{"Command8", u"Пуск !"}, Caption{"Command9", u"Останов"},
        Caption{"Command10", u"Установить"}, Caption{"Command11", u"Показать результаты регулирования"},
        Caption{"Command12", u"Закрыть"}, Caption{"Command13", u"Вернуться"}, Caption{"Label2", u"Введите пароль"},
        Caption{"Label3", u"Введите:"}, Caption{"Label4", u"Фамилия И.О."}, Caption{"Label5", u"Группа"},
        Caption{"Label7", u"    РЕЖИМ    НОРМАЛЬНЫЙ    "}, Caption{"Label8", u"    РЕЖИМ    НОРМАЛЬНЫЙ    "},
        Caption{"Label9", u"НАРУШЕНИЕ    РЕЖИМА !"}, Caption{"Label10", u"Нарушение режима"},
        Caption{"Frame7", u"Технологическая схема"}, Caption{"Frame9", u"Пульт управления"},
        Caption{"Frame10", u"Результаты управления"}, Caption{"Frame1", u"ИТОГИ"}, Caption{"Frame12", u"Пароль"},
        Caption{"Frame2", u"Что это ?"}, Caption{"Frame4", u"Технологическая схема"}, Caption{"Frame5", u"Описание"},
        Caption{"Option1", u"Производство"}, Caption{"Option2", u"Аппараты"}, Caption{"Option3", u"Подсистемы"},
        Caption{"Option4", u"Регуляторы"}, Caption{"Option5", u"Параметры"}, Caption{"Option6", u"Инструкция"},
        Caption{"Option7", u"Закрыть"}, Caption{"Option8", u"Результаты"}, Caption{"Option9", u"Удалить"},
        Caption{"Option10", u"Очистить"}, Caption{"Option11", u"Пароль"}));

TEST_F(StartView, OnlyTheModeButtonsAreReachableAtStartUp)
{
    // Command6 is in neither list, so its visibility at start-up is left unchecked.
    for (const char *name : {"Label1", "Command1", "Command2", "Command3", "Command4", "Command5", "Command7"})
        EXPECT_TRUE(shown(name)) << name;
    for (const char *name : {"Command8", "Command9", "Command11", "Text1",  "Text2",   "Text3",  "Text11", "Text13",
                             "Text15",   "Label2",   "Label3",    "Label4", "Label5",  "Frame1", "Frame2", "Frame5",
                             "Frame6",   "Frame7",   "Frame8",    "Frame9", "Frame10", "Frame11"})
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_FALSE(running("Timer1"));
    EXPECT_FALSE(running("Timer2"));
    // Timer1 ticks every 20 ms and Timer2 every 250 ms; both only get their intervals here and are
    // started later.
    EXPECT_EQ(child<QTimer>("Timer1")->interval(), 20);
    EXPECT_EQ(child<QTimer>("Timer2")->interval(), 250);
}

// One mode button with the run mode expected after it and the controls it must show and hide.
struct ModeCase {
    const char *button;
    korvel::TrainerMode mode;  // afterwards
    std::vector<const char *> visible;
    std::vector<const char *> hidden;
};

class ModeButtons : public TrainerWindow, public testing::WithParamInterface<ModeCase> {};

TEST_P(ModeButtons, ShowTheirFields)
{
    const ModeCase &c = GetParam();
    // Every mode button is pressed after another one, so it must hide what that one showed.
    for (const char *before : {"Command3", "Command4", "Command5"}) {
        // Each pass presses one mode button and then the one under test, so the state left by
        // every other mode is overwritten, not just the initial one.
        click(before);
        click(c.button);
        for (const char *name : c.visible)
            EXPECT_TRUE(shown(name)) << before << " then " << c.button << ": " << name;
        for (const char *name : c.hidden)
            EXPECT_FALSE(shown(name)) << before << " then " << c.button << ": " << name;
    }
    // The mode is read once, after the last pass. For Command5 that pass follows two Command5
    // presses preceded by Command4, so the Control mode set by Command4 is the one kept.
    EXPECT_EQ(form->state().run.mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeButtons,
    testing::Values(ModeCase{"Command3",
                             korvel::TrainerMode::Training,
                             {"Command8", "Command7"},
                             {"Label2", "Text1", "Label3", "Label4", "Label5", "Text2", "Text3"}},
                    ModeCase{"Command4",
                             korvel::TrainerMode::Control,
                             {"Command8", "Label3", "Label4", "Label5", "Text2", "Text3"},
                             {"Label2", "Text1", "Command7"}},
                    // "Тренер" keeps the mode chosen before it (here "Тренер" followed "Контроль").
                    ModeCase{"Command5",
                             korvel::TrainerMode::Control,
                             {"Label2", "Text1", "Command7"},
                             {"Command8", "Label3", "Label4", "Label5", "Text2", "Text3"}}));

TEST_F(StartView, PasswordBoxIsMasked)
{
    click("Command5");
    // The box is checked after Command5, the only mode in which it is shown.
    EXPECT_EQ(child<QLineEdit>("Text1")->echoMode(), QLineEdit::Password);
}

TEST_F(StartView, WhatIsItPanelOpensAndCloses)
{
    click("Command2");
    EXPECT_TRUE(shown("Frame2"));
    // Command7 is hidden while the panel is open and comes back when Command6 closes it.
    EXPECT_FALSE(shown("Command7"));
    click("Command6");
    EXPECT_FALSE(shown("Frame2"));
    EXPECT_TRUE(shown("Command7"));
}

// Name and group are UTF-8 text typed into Text2 and Text3 before the start is tried.
struct MissingData {
    const char *name;
    const char *group;
};

class ControlStartRefused : public TrainerWindow, public testing::WithParamInterface<MissingData> {};

TEST_P(ControlStartRefused, AsksForTheTraineesData)
{
    click("Command4");
    type("Text2", QString::fromUtf8(GetParam().name));
    type("Text3", QString::fromUtf8(GetParam().group));
    testing_support::DialogAnswerer answerer;
    click("Command8");
    // Exactly one message box must appear for a refused start, with the question icon.
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Введите свои данные"));
    EXPECT_EQ(answerer.last().title, QStringLiteral("Внимание!"));
    EXPECT_EQ(answerer.last().icon, QMessageBox::Question);
    // A refusal leaves nothing behind: no timer, no scheme, no active run and no record.
    EXPECT_FALSE(running("Timer1"));
    EXPECT_FALSE(shown("Frame7"));
    EXPECT_EQ(form->state().run.active, false);
    EXPECT_EQ(form->state().records.count, 0);
}

// A group of spaces only is refused like an empty one, so blank input counts as missing.
INSTANTIATE_TEST_SUITE_P(Fields, ControlStartRefused,
                         testing::Values(MissingData{"Иванов И.И.", ""}, MissingData{"", "ХТ-31"}, MissingData{"", ""},
                                         MissingData{"Иванов И.И.", "   "}));

TEST_F(StartView, ControlStartWithNameAndGroupTakesTheRecord)
{
    click("Command4");
    type("Text2", QStringLiteral("Иванов И.И."));
    type("Text3", QStringLiteral("ХТ-31"));
    click("Command8");
    EXPECT_TRUE(running("Timer1"));
    EXPECT_TRUE(shown("Frame7"));
    // isVisibleTo is measured relative to the form, so it holds whether or not the form is on
    // screen.
    EXPECT_TRUE(child("Image1")->isVisibleTo(form.get()));
    EXPECT_FALSE(child("Image5")->isVisibleTo(form.get()));
    EXPECT_EQ(form->state().records.count, 1);
    EXPECT_EQ(form->state().run.phase, korvel::RunPhase::Begin);
    // Fields 3 and 4 of the new record hold the typed name and group; fields 1 and 2 are only
    // required to be filled.
    EXPECT_EQ(form->state().records.currentRecord[3], QStringLiteral("Иванов И.И."));
    EXPECT_EQ(form->state().records.currentRecord[4], QStringLiteral("ХТ-31"));
    EXPECT_FALSE(form->state().records.currentRecord[1].isEmpty());
    EXPECT_FALSE(form->state().records.currentRecord[2].isEmpty());
}

}  // namespace
}  // namespace korvel::testing_window
