#pragma once

#include "korvel/window.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace korvel::testing_window {

// A trainer window on a system with a decimal comma, with the clock and the
// variant draw fixed, reached only through its controls and timer ticks.
class TrainerWindow : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        form = std::make_unique<Form1>(folder_.path());
        form->timeOfDay = [this] { return clock; };
        form->randomDraw = [this] { return draw; };
    }
    void TearDown() override
    {
        form.reset();
        QLocale::setDefault(saved_);
    }

    template <class W = QWidget>
    W *child(const char *name)
    {
        W *w = form->findChild<W *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    void type(const char *name, const QString &text) { child<QLineEdit>(name)->setText(text); }
    QString text(const char *name) { return child<QLineEdit>(name)->text(); }
    bool shown(const char *name) { return child(name)->isVisibleTo(form.get()); }
    bool running(const char *timer) { return child<QTimer>(timer)->isActive(); }
    void ticks1(int count)
    {
        for (int i = 0; i < count; ++i)
            form->Timer1_Timer();
    }
    void ticks2(int count)
    {
        for (int i = 0; i < count; ++i)
            form->Timer2_Timer();
    }
    // "Тренировка", "Пуск !" and the 251 ticks up to the disturbance.
    void disturbTraining(double u)
    {
        draw = u;
        click("Command3");
        click("Command8");
        ticks1(251);
    }
    void press(const QString &regulator, const QString &action)
    {
        type("Text5", regulator);
        type("Text8", action);
        click("Command10");
    }

    std::unique_ptr<Form1> form;
    double clock = 0.5;  // noon
    double draw = 0.0;

private:
    QLocale saved_;
    QTemporaryDir folder_;  // the results file of each test stays in its own folder
};

}  // namespace korvel::testing_window
