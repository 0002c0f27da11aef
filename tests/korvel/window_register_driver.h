#pragma once

// Drives the trainer window as a user would, for the register and outcome tests.

#include "korvel/password.h"
#include "korvel/window.h"
#include "support/dialog_answerer.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTreeWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace korvel_test {

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Hash work kept small so that the sanitizer builds stay quick; the item
// carries its own work factor, so the window checks it the same way.
constexpr int kQuickIterations = 20;

class TrainerWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        savedIterations = korvel::Form1::passwordIterations;
        korvel::Form1::passwordIterations = kQuickIterations;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void TearDown() override
    {
        form.reset();
        korvel::Form1::passwordIterations = savedIterations;
        QLocale::setDefault(QLocale::c());
    }

    QString itog() const { return dir.filePath(QStringLiteral("ITOG")); }
    static QString hashOf(const QString &password)
    {
        return korvel::hashPasswordItem(password, QByteArray("classroom-salt"), kQuickIterations);
    }

    // The window over the results folder, with the clock and the draw fixed.
    void open(double draw = 26.5 / 28)  // control variant 27 (training 19) by default
    {
        form = std::make_unique<korvel::Form1>(dir.path());
        form->timeOfDay = [] { return 0.5; };
        form->randomDraw = [draw] { return draw; };
    }

    template <class W>
    W *get(const char *name) const
    {
        W *w = form->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    bool shown(const char *name) const { return get<QWidget>(name)->isVisibleTo(form.get()); }

    // Enter, then the password hash, which runs off the window's thread under
    // the wait cursor.
    void typeAndEnter(const char *box, const QString &text)
    {
        auto *edit = get<QLineEdit>(box);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
        waitForPasswordWork();
    }
    static void waitForPasswordWork()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 60000));
    }
    void enterAsInstructor(const QString &password)
    {
        get<QPushButton>("Command5")->click();
        typeAndEnter("Text1", password);
    }
    // Each row of the register list as its cells joined by " | ".
    QStringList registerLines() const
    {
        QStringList lines;
        auto *list = get<QTreeWidget>("List3");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            lines << cells.join(QStringLiteral(" | "));
        }
        return lines;
    }
    void pickRow(int row)  // 1-based, as the instructor clicks it
    {
        auto *list = get<QTreeWidget>("List3");
        list->setCurrentItem(list->topLevelItem(row - 1));
    }

    // A run from "Пуск !" to the disturbance.
    void startControlRun(const QString &name = QStringLiteral("Иванов И.И."),
                         const QString &group = QStringLiteral("ХТ-21"))
    {
        get<QPushButton>("Command4")->click();
        get<QLineEdit>("Text2")->setText(name);
        get<QLineEdit>("Text3")->setText(group);
        get<QPushButton>("Command8")->click();
    }
    void reachDisturbance()
    {
        for (int tick = 0; tick < 251; ++tick)
            form->Timer1_Timer();
        ASSERT_EQ(form->state().run.phase, korvel::RunPhase::Control);
    }
    // A control run from "Пуск !" to its end with the regime restored at once.
    void finishedRun(const QString &name)
    {
        startControlRun(name);
        reachDisturbance();
        press(QStringLiteral("4"), QStringLiteral("1"));
        ASSERT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
        get<QPushButton>("Command9")->click();
    }
    // One press of "Установить" with the first input row.
    void press(const QString &regulator, const QString &action)
    {
        get<QLineEdit>("Text5")->setText(regulator);
        get<QLineEdit>("Text8")->setText(action);
        get<QPushButton>("Command10")->click();
    }
    // Control variant 10 (r9 = 1.2, r10 = 0.8): the plant stays disturbed
    // until both are set back.
    static constexpr double kVariant10 = 9.5 / 28;
    // Accepted presses that leave every position as it was: attempts of a run
    // whose plant stays disturbed.
    void unchangedPresses(int count)
    {
        for (int i = 0; i < count; ++i)
            press(QStringLiteral("1"), QStringLiteral("1"));
    }
    // The press that sets variant 10 back to the norm.
    void restoreVariant10()
    {
        get<QLineEdit>("Text6")->setText(QStringLiteral("10"));
        get<QLineEdit>("Text9")->setText(QStringLiteral("1,25"));
        press(QStringLiteral("9"), QString::number(1 / 1.2, 'f', 6).replace(u'.', u','));
    }
    // Presses refused with "Без изменений": none counts as an attempt.
    void refusedPresses(int count)
    {
        testing_support::DialogAnswerer answerer;
        for (int i = 0; i < count; ++i)
            press(QString(), QString());
        ASSERT_EQ(answerer.count(), count);
    }

    QTemporaryDir dir;
    std::unique_ptr<korvel::Form1> form;
    int savedIterations = 0;
};

}  // namespace korvel_test
