#include "window_register_driver.h"

namespace {

using korvel_test::readFile;
using korvel_test::writeFile;
using testing_support::DialogAnswerer;

class RegisterPanel : public korvel_test::TrainerWindowTest {
protected:
    void SetUp() override
    {
        TrainerWindowTest::SetUp();
        writeFile(itog(),
                  "3,\"" + hashOf(QStringLiteral("тренер")).toUtf8() + "\"\r\n" +
                      "\"14.12.2026\",\"10:15:00\",\"Сидоров С.С.\",\"ХТ-22\",\"4\",\"8\",\"0:05:10\",\"-\"\r\n"
                      "\"13.12.2026\",\"9:05:30\",\"Петров П.П.\",\"ХТ-21\",\"0\",\"2\",\"0:01:00\",\"Отказ\"\r\n"
                      "\"12.12.2026\",\"16:40:02\",\"Константинопольский-Задунайский К.\",\"ХТ-21\",\"1\",\"3\","
                      "\"0:00:40\",\"Взрыв!\"\r\n");
        open();
    }
    bool optionsShown() const { return shown("Option8") && shown("Option9") && shown("Option10") && shown("Option11"); }
    QStringList namesInFile() const
    {
        QStringList names;
        for (const char *name : {"Сидоров", "Петров", "Константинопольский"})
            if (readFile(itog()).contains(name))
                names << QString::fromUtf8(name);
        return names;
    }
};

TEST_F(RegisterPanel, ListShowsTheFileNewestFirstAfterAnyEntry)
{
    enterAsInstructor(QStringLiteral("не тот"));
    EXPECT_TRUE(shown("Frame1"));
    EXPECT_FALSE(optionsShown());  // a wrong password: no options, no message
    const QStringList lines = registerLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("14.12.2026 | 10:15:00 | Сидоров С.С. | ХТ-22 | 4 | 8 | 0:05:10 | -"));
    EXPECT_EQ(lines[2], QStringLiteral("12.12.2026 | 16:40:02 | Константинопольский-Задунайский К. | ХТ-21 | 1 | 3 | "
                                       "0:00:40 | Взрыв!"));
    EXPECT_EQ(get<QLabel>("Label21")->text(), QStringLiteral("Записей: 3"));
    EXPECT_FALSE(shown("Command7"));
    // Without the password no row can be picked.
    pickRow(2);
    EXPECT_EQ(form->state().records.selectedRow, 0);
}

TEST_F(RegisterPanel, DeletingTheMiddleRowLeavesTheOthersAndTheFileCountsTwo)
{
    enterAsInstructor(QStringLiteral("тренер"));
    ASSERT_TRUE(optionsShown());
    pickRow(2);
    {
        DialogAnswerer answerer;
        answerer.press(QMessageBox::Yes);
        get<QRadioButton>("Option9")->click();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, QStringLiteral("Удалить запись: Петров П.П., ХТ-21?"));
    }
    const QStringList lines = registerLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("Сидоров")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Константинопольский")));
    EXPECT_TRUE(get<QRadioButton>("Option8")->isChecked());

    get<QPushButton>("Command1")->click();
    EXPECT_TRUE(readFile(itog()).startsWith("2,\""));
    EXPECT_EQ(namesInFile(), (QStringList{QStringLiteral("Сидоров"), QStringLiteral("Константинопольский")}));
    // Cut in the list, whole in the file.
    EXPECT_TRUE(readFile(itog()).contains("\"Константинопольский-Задунайский К.\""));
}

TEST_F(RegisterPanel, ClearingThenExitWritesOnlyTheCountAndThePassword)
{
    const QByteArray firstLine = readFile(itog()).left(readFile(itog()).indexOf("\r\n") + 2);
    enterAsInstructor(QStringLiteral("тренер"));
    {
        DialogAnswerer answerer;
        answerer.press(QMessageBox::Yes);
        get<QRadioButton>("Option10")->click();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().text, QStringLiteral("Удалить все 3 записей?"));
    }
    EXPECT_TRUE(registerLines().isEmpty());
    // Stored at once, before any exit.
    EXPECT_EQ(readFile(itog()), "0" + firstLine.mid(1));
    get<QPushButton>("Command1")->click();
    EXPECT_EQ(readFile(itog()), "0" + firstLine.mid(1));
}

TEST_F(RegisterPanel, ReturnClosesThePanelAndForgetsTheEntry)
{
    enterAsInstructor(QStringLiteral("тренер"));
    get<QPushButton>("Command13")->click();
    EXPECT_FALSE(shown("Frame1"));
    EXPECT_FALSE(shown("Text1"));
    EXPECT_TRUE(get<QLineEdit>("Text1")->text().isEmpty());
    EXPECT_TRUE(shown("Command7"));
    EXPECT_FALSE(get<QRadioButton>("Option8")->isChecked());
}

struct PasswordChange {
    const char *what;
    QString answer;                     // typed into the masked input box
    QString repetition;                 // typed into Text16
    QMessageBox::StandardButton reply;  // to the question or the error
    bool frame12StaysShown;
    const char *passwordAfter;  // the one that opens the options afterwards
};

const PasswordChange kPasswordChanges[] = {
    {"confirmed with Yes", QStringLiteral("новый"), QStringLiteral("новый"), QMessageBox::Yes, false, "новый"},
    {"declined with No", QStringLiteral("новый"), QStringLiteral("новый"), QMessageBox::No, false, "тренер"},
    {"wrong repetition, OK to retype", QStringLiteral("новый"), QStringLiteral("новая"), QMessageBox::Ok, true,
     "тренер"},
    {"wrong repetition, Cancel", QStringLiteral("новый"), QStringLiteral("новая"), QMessageBox::Cancel, false,
     "тренер"},
};

class RegisterPasswordChange : public RegisterPanel, public testing::WithParamInterface<PasswordChange> {};

TEST_P(RegisterPasswordChange, NeedsTheRepetitionAndTheYes)
{
    const PasswordChange &c = GetParam();
    enterAsInstructor(QStringLiteral("тренер"));
    {
        DialogAnswerer answerer;
        answerer.type(c.answer);
        get<QRadioButton>("Option11")->click();
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().title, QStringLiteral("Пароль"));
        EXPECT_EQ(answerer.last().text, QStringLiteral("Введите новый пароль"));
        EXPECT_TRUE(answerer.last().masked);  // never in the clear on a classroom screen
    }
    EXPECT_TRUE(shown("Frame12"));
    EXPECT_EQ(get<QLabel>("Label20")->text(), QStringLiteral("Повторите пароль"));
    EXPECT_EQ(get<QLineEdit>("Text16")->echoMode(), QLineEdit::Password);
    {
        DialogAnswerer answerer;
        answerer.press(c.reply);
        typeAndEnter("Text16", c.repetition);
        ASSERT_EQ(answerer.count(), 1);
        EXPECT_EQ(answerer.last().title, QStringLiteral("Новый пароль"));
        const bool same = c.repetition == c.answer;
        EXPECT_EQ(answerer.last().text,
                  same ? QStringLiteral("Запомноли пароль? Согласны?") : QStringLiteral("Пароль не правильный!"));
        EXPECT_EQ(answerer.last().buttons,
                  same ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok | QMessageBox::Cancel);
    }
    EXPECT_EQ(shown("Frame12"), c.frame12StaysShown);
    EXPECT_EQ(registerLines().size(), 3);  // "Результаты" chosen again

    get<QPushButton>("Command13")->click();
    enterAsInstructor(QString::fromUtf8(c.passwordAfter));
    EXPECT_TRUE(shown("Option9")) << c.what;
    get<QPushButton>("Command13")->click();
    const QString other = QString::fromUtf8(c.passwordAfter) == QStringLiteral("новый") ? QStringLiteral("тренер")
                                                                                        : QStringLiteral("новый");
    enterAsInstructor(other);
    EXPECT_FALSE(shown("Option9")) << c.what;

    get<QPushButton>("Command1")->click();
    const QByteArray file = readFile(itog());
    EXPECT_FALSE(file.contains("новый"));
    const QString item = QString::fromUtf8(file.mid(3, file.indexOf("\r\n") - 4));
    EXPECT_TRUE(korvel::passwordMatches(item, QString::fromUtf8(c.passwordAfter))) << item.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Answers, RegisterPasswordChange, testing::ValuesIn(kPasswordChanges));

TEST_F(RegisterPanel, EmptyOrCancelledNewPasswordChangesNothing)
{
    enterAsInstructor(QStringLiteral("тренер"));
    for (bool cancel : {false, true}) {
        DialogAnswerer answerer;
        if (cancel)
            answerer.cancelInput();
        else
            answerer.type(QString());
        get<QRadioButton>("Option11")->click();
        EXPECT_FALSE(shown("Frame12"));
        EXPECT_TRUE(get<QRadioButton>("Option8")->isChecked());
        EXPECT_EQ(registerLines().size(), 3);
    }
    get<QPushButton>("Command13")->click();
    enterAsInstructor(QStringLiteral("тренер"));
    EXPECT_TRUE(shown("Option9"));
}

}  // namespace
