#include "common/settings.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace so2::testing {
namespace {

// Opens program k on a window as a student does: the start screen, the
// program, "Начнем".
void choose(Form1 &w, int k)
{
    w.findChild<QPushButton *>(QStringLiteral("Command2"))->click();
    w.findChild<QRadioButton *>(QStringLiteral("Option%1").arg(k))->click();
    w.findChild<QPushButton *>(QStringLiteral("Command3"))->click();
}

QString field(Form1 &w, const char *name) { return w.findChild<QLineEdit *>(QString::fromLatin1(name))->text(); }
int catalyst(Form1 &w) { return w.findChild<QComboBox *>(QStringLiteral("Combo1"))->currentIndex(); }
bool mixing(Form1 &w) { return w.findChild<QRadioButton *>(QStringLiteral("Option11"))->isChecked(); }

TEST_F(WindowTest, InputsOfEachProgramAreRememberedUntilReset)
{
    // What a first session shows.
    choose(form, 4);
    const QString pressure = field(form, "Text3");
    const QString finalConversion = field(form, "Text7");
    const int defaultCatalyst = catalyst(form);
    const bool defaultMixing = mixing(form);
    choose(form, 5);
    const QString pressure5 = field(form, "Text3");

    // The student changes program 4: fields, catalyst, flow mode.
    choose(form, 4);
    get<QLineEdit>("Text3")->setText(QStringLiteral("2,5"));
    get<QLineEdit>("Text7")->setText(QStringLiteral("0,95"));
    get<QLineEdit>("Text7")->setText(QStringLiteral("0,95e"));  // half typed, no number: not kept
    auto *combo = get<QComboBox>("Combo1");
    const int otherCatalyst = (defaultCatalyst + 1) % 3;
    combo->setCurrentIndex(otherCatalyst);
    emit combo->activated(otherCatalyst);
    get<QRadioButton>(defaultMixing ? "Option10" : "Option11")->click();

    {
        Form1 next;
        choose(next, 4);
        EXPECT_EQ(field(next, "Text3"), QStringLiteral("2,5"));
        EXPECT_EQ(field(next, "Text7"), QStringLiteral("0,95"));
        EXPECT_EQ(catalyst(next), otherCatalyst);
        EXPECT_EQ(mixing(next), !defaultMixing);
        EXPECT_EQ(next.state().flowMode, defaultMixing ? FlowMode::PlugFlow : FlowMode::IdealMixing);
        // Another program keeps its own inputs.
        choose(next, 5);
        EXPECT_EQ(field(next, "Text3"), pressure5);

        // "Сбросить" brings back the defaults of the program shown, in this
        // window and the next.
        choose(next, 4);
        auto *reset = next.findChild<QPushButton *>(QStringLiteral("resetInputsButton"));
        ASSERT_NE(reset, nullptr);
        next.show();
        EXPECT_TRUE(reset->isVisible());
        reset->click();
        EXPECT_EQ(field(next, "Text3"), pressure);
        EXPECT_EQ(field(next, "Text7"), finalConversion);
        EXPECT_EQ(catalyst(next), defaultCatalyst);
        EXPECT_EQ(mixing(next), defaultMixing);
    }
    Form1 fresh;
    choose(fresh, 4);
    EXPECT_EQ(field(fresh, "Text3"), pressure);
    EXPECT_EQ(catalyst(fresh), defaultCatalyst);
}

TEST_F(WindowTest, ResetIsPartOfTheCalculationViewOnly)
{
    form.show();
    auto *reset = get<QPushButton>("resetInputsButton");
    EXPECT_FALSE(reset->isVisible());  // the start screen
    choose(form, 1);
    EXPECT_TRUE(reset->isVisible());
    get<QPushButton>("Command2")->click();
    EXPECT_FALSE(reset->isVisible());
}

}  // namespace
}  // namespace so2::testing
