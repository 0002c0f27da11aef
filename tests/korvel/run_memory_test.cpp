// A trainer keeps nothing from one run to the next session that a trainee
// could use in a control run: no settings, no typed regulator values, no
// variant drawn before.

#include "window_fixture.h"

#include "common/settings.h"

#include <QLabel>
#include <QSettings>

namespace korvel::testing_window {
namespace {

using RunMemory = TrainerWindow;

TEST_F(RunMemory, ATrainingRunLeavesNothingForTheNextSession)
{
    draw = 0.5;
    click("Command3");  // training: the description and the answers are open
    click("Command8");
    ticks1(251);
    const QString variant = text("Text11");
    ASSERT_FALSE(variant.isEmpty());
    press(QStringLiteral("3"), QStringLiteral("0,9"));
    type("Text5", QStringLiteral("6"));  // half a setting left in the fields
    type("Text8", QStringLiteral("0,8"));

    // Nothing in the settings of the program, under any name.
    EXPECT_TRUE(common::appSettings()->allKeys().isEmpty())
        << common::appSettings()->allKeys().join(u' ').toStdString();
    EXPECT_TRUE(QSettings().allKeys().isEmpty()) << QSettings().allKeys().join(u' ').toStdString();

    // The next window starts bare: no variant, no typed setting, no attempts.
    form.reset();
    form = std::make_unique<Form1>(QString());
    form->timeOfDay = [this] { return clock; };
    form->randomDraw = [this] { return draw; };
    for (const char *field : {"Text5", "Text8", "Text11", "Text2", "Text3"})
        EXPECT_TRUE(text(field).isEmpty()) << field;
    EXPECT_EQ(form->state().results.attemptCount, 0);
}

}  // namespace
}  // namespace korvel::testing_window
