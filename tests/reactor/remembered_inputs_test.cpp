#include "window_test_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include "common/number_field.h"
#include "common/settings.h"
#include <memory>

namespace {

QString fieldOf(reactor::Form2 &w, const char *name)
{
    return w.findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

}  // namespace

TEST_F(RussianReactorWindow, InputsOfEachVariantAreRememberedUntilReset)
{
    type(QStringLiteral("Text1"), QStringLiteral("420"));
    type(QStringLiteral("Text4"), QStringLiteral("2,5"));
    {
        testing_support::DialogAnswerer answers;
        type(QStringLiteral("Text10"), QStringLiteral("2e"));  // no number: marked, not kept
        EXPECT_EQ(answers.count(), 0);
        EXPECT_TRUE(common::isMarkedAsNotNumber(ctl<QLineEdit>(QStringLiteral("Text10"))));
    }
    {
        reactor::Form2 next;
        EXPECT_EQ(fieldOf(next, "Text1"), QStringLiteral("420"));
        EXPECT_EQ(fieldOf(next, "Text4"), QStringLiteral("2,5"));
        EXPECT_EQ(fieldOf(next, "Text10"), QStringLiteral("1"));
    }

    // Another variant keeps its own inputs; back on the first, its come back.
    click(QStringLiteral("Option2"));
    type(QStringLiteral("Text1"), QStringLiteral("450"));
    click(QStringLiteral("Option1"));
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("420"));
    click(QStringLiteral("Option2"));
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("450"));

    // "Сбросить": the defaults of the variant, also for the next session (the
    // default case of the laboratory work: Тн 400 K, tк 1).
    click(QStringLiteral("resetInputsButton"));
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("400"));
    click(QStringLiteral("Option1"));
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("420"));
    click(QStringLiteral("resetInputsButton"));
    reactor::Form2 fresh;
    EXPECT_EQ(fieldOf(fresh, "Text1"), QStringLiteral("400"));
    EXPECT_EQ(fieldOf(fresh, "Text4"), QStringLiteral("1"));
}

TEST(ReactorSettings, TestsNeverTouchTheUsersSettings)
{
    // The test program keeps its settings in a folder of its own.
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("chemlab-tests"));
    EXPECT_TRUE(common::appSettings()->fileName().startsWith(QDir::tempPath()))
        << common::appSettings()->fileName().toStdString();
}
