#include "korvel/plant.h"
#include "korvel/run.h"
#include "window_fixture.h"

#include <QLabel>
#include <cmath>

// What a trainee may set and what the panel then shows.
namespace korvel {
namespace {

class RegulatorBound : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        FillTables(state);
        StartRun(state);
        Disturb(state, 0.0, 0.5);  // training variant 1: r1 = 0.7, r2 = 1
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    SettingOutcome set(const char *regulator, const char *action)
    {
        return ApplySettings(state, {SettingRow{QString::fromUtf8(regulator), QString::fromUtf8(action)}, {}, {}});
    }
    State state;
};

struct BoundCase {
    const char *action;  // on regulator 2, at position 1
    bool accepted;
};

const BoundCase kBoundCases[] = {
    {"0,0000000000000000000000000000000000000000000014", false},  // 1,4e-45: no valve shuts that far
    {"0,049", false},
    {"0,05", true},  // the lowest position a valve takes
    {"1,99", true},
};

class RegulatorBounds : public RegulatorBound, public testing::WithParamInterface<BoundCase> {};

TEST_P(RegulatorBounds, PositionsBelowTheLowestAreRefusedWithTheBoundNamed)
{
    const SettingOutcome outcome = set("2", GetParam().action);
    EXPECT_EQ(outcome.control.has_value(), GetParam().accepted);
    if (!GetParam().accepted) {
        ASSERT_TRUE(outcome.refusal);
        EXPECT_TRUE(outcome.refusal->text.contains(QStringLiteral("0,05"))) << outcome.refusal->text.toStdString();
        EXPECT_EQ(outcome.refusal->title, QStringLiteral("Регуляторы режима"));
        EXPECT_EQ(state.run.regulator[2], 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, RegulatorBounds, testing::ValuesIn(kBoundCases));

// Over the whole range a trainee can set, from every variant, each figure of
// the panel is a finite number at most one digit wider than the same figure
// of the normal regime (whose width is the pattern's).
TEST(PanelFigures, StayFiniteAndNearTheirPatternsOverTheWholeRange)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    State base;
    FillTables(base);
    computeNormalRegime(base);
    for (int variant = 0; variant <= 48; ++variant) {
        for (int regulator = 1; regulator <= 10; ++regulator) {
            for (double position = kLowestPosition; position < 2; position *= 1.15) {
                State s = base;
                for (int i = 1; i <= 10; ++i)
                    s.run.regulator[i] = variant == 0    ? 1.0
                                         : variant <= 20 ? s.run.trainingTable[variant][i]
                                                         : s.run.controlTable[variant - 20][i];
                s.run.regulator[regulator] = position;
                s.results.keepRegulating = true;
                evaluatePlant(s);
                const QStringList now = s.panel.report.current.split(u' ', Qt::SkipEmptyParts);
                const QStringList norm = s.panel.normLine.split(u' ', Qt::SkipEmptyParts);
                ASSERT_EQ(now.size(), norm.size());
                for (qsizetype k = 0; k < now.size(); ++k) {
                    bool number = false;
                    QLocale().toDouble(now[k], &number);
                    EXPECT_TRUE(number) << now[k].toStdString();
                    EXPECT_LE(now[k].size(), norm[k].size() + 1)
                        << "variant " << variant << ", r" << regulator << " = " << position << ": "
                        << s.panel.report.current.toStdString();
                }
                if (::testing::Test::HasFailure())
                    return;
            }
        }
    }
    QLocale::setDefault(QLocale::c());
}

using testing_window::TrainerWindow;

TEST_F(TrainerWindow, NewRunStartsWithItsOwnCounterAndPanel)
{
    disturbTraining(0.0);  // T-1: the mixer is out of band
    press(QStringLiteral("2"), QStringLiteral("1"));
    ASSERT_EQ(child<QLabel>("Label19")->text(), QStringLiteral("1"));
    ASSERT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("СМЕСИТЕЛЬ"));
    click("Command9");

    disturbTraining(7.5 / 20);  // T-8 puts no unit out of band
    EXPECT_EQ(form->state().results.attemptCount, 0);
    EXPECT_TRUE(child<QLabel>("Label19")->text().isEmpty());
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("Нарушение режима"));
    EXPECT_TRUE(child<QLabel>("Label12")->text().isEmpty());
    EXPECT_TRUE(text("Text4").isEmpty());
    EXPECT_TRUE(text("Text14").isEmpty());
}

}  // namespace
}  // namespace korvel
