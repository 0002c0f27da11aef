// The guard on a small window: a field and two buttons, and a panel that can
// be laid over them.

#include "common/cover_guard.h"
#include "support/focus_walk.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 400x300 window whose panel, once shown, covers the field and the apply and off buttons but not
// the exit button; the guard is declared last, so every child exists when it is built.
class CoveredWindow : public ::testing::Test {
protected:
    CoveredWindow()
    {
        window.resize(400, 300);
        field->setGeometry(10, 10, 100, 30);
        apply->setGeometry(10, 50, 100, 30);
        off->setGeometry(10, 90, 100, 30);
        exitButton->setGeometry(300, 250, 90, 30);
        panel->setGeometry(0, 0, 250, 200);
        panel->setAutoFillBackground(true);
        panelButton->setGeometry(150, 150, 80, 30);
        // Off starts disabled and apply has a non-default focus policy, so the tests can see that
        // the guard restores each widget's own state rather than a default.
        off->setEnabled(false);  // disabled by the program itself
        apply->setFocusPolicy(Qt::ClickFocus);
        // Hidden before the window is shown, so at the start the guard finds nothing covered.
        panel->hide();
        testing_support::showActive(&window);
    }

    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    QPushButton *apply = new QPushButton(QStringLiteral("apply"), &window);
    QPushButton *off = new QPushButton(QStringLiteral("off"), &window);
    QPushButton *exitButton = new QPushButton(QStringLiteral("exit"), &window);
    QWidget *panel = new QWidget(&window);
    QPushButton *panelButton = new QPushButton(QStringLiteral("close"), panel);
    common::CoverGuard guard{&window};
};

TEST_F(CoveredWindow, APanelTakesWhatItCoversOutOfTheChainAndGivesItBackAsItWas)
{
    field->setFocus();
    panel->show();
    EXPECT_EQ(field->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(apply->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(QApplication::focusWidget(), field);
    const QList<QWidget *> stops = testing_support::focusStops(&window, true);
    // With the panel up, the only focus stops left are the uncovered exit button and the panel's
    // own button.
    EXPECT_EQ(QSet<QWidget *>(stops.begin(), stops.end()), (QSet<QWidget *>{exitButton, panelButton}));

    panel->hide();
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(apply->focusPolicy(), Qt::ClickFocus);
    EXPECT_FALSE(off->isEnabled());  // never enabled by the guard
    EXPECT_TRUE(apply->isEnabled());
}

TEST_F(CoveredWindow, TheFocusComesBackWhenThePanelGoes)
{
    field->setFocus();
    panel->show();
    panel->raise();
    panelButton->setFocus();
    panel->hide();
    // Focus returns to the widget that held it before the panel appeared, not to whatever held it
    // inside the panel.
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(CoveredWindow, KeysAndClicksForACoveredControlAreDropped)
{
    panel->show();
    QSignalSpy pressed(apply, &QPushButton::pressed);
    QTest::keyClicks(field, QStringLiteral("12"));
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::keyClick(apply, Qt::Key_Space);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(pressed.count(), 0);
    // The program may still press its own buttons.
    apply->click();
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(CoveredWindow, APartlyCoveredControlStaysInReach)
{
    panel->setGeometry(0, 0, 60, 200);  // half of the field shows
    panel->show();
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
    // The panel's 60 columns hide window x 0 to 59, which is field x 0 to 49 because the field
    // starts at x 10; x 50 to 99 stays visible.
    EXPECT_EQ(common::CoverGuard::visiblePart(field), QRegion(50, 0, 50, 30));
    // Moved aside, the panel uncovers everything; parked outside, it covers nothing.
    panel->move(1000, 0);
    EXPECT_EQ(common::CoverGuard::visiblePart(field), QRegion(field->rect()));
    // The panel's button has an empty visible part because its parent panel now sits outside the
    // 400-pixel-wide window.
    EXPECT_TRUE(common::CoverGuard::visiblePart(panelButton).isEmpty());
}

}  // namespace
