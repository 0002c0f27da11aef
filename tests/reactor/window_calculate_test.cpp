/*
 * Drives the reactor window through the fixture's click, type and lookup helpers and checks what
 * the calculate button Command3 does with the input fields. It covers the default first-order
 * profile, the switch between the input page and the results page, and the refusal of texts that
 * are not numbers and of values or variants the checks reject. It also checks which member of the
 * state each field lands in. Each test starts from a fresh ReactorWindow fixture, so clicks build
 * up state only within one test. Refusals are observed through a DialogAnswerer that records every
 * message box; the page, the ">>>" button, the table and the state are compared before and after.
 */
#include "window_test_fixture.h"

#include "common/twips.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// Shared by the tests that expect the box raised when a field's text cannot be read as a number;
// it is compared with the recorded box text.
const QString numberError = QStringLiteral("Ошибка записи числа");

TEST_F(ReactorWindow, OpensOnTheInputPageWithTheDefaults)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Реакторы"));
    // Before any calculation the results page is hidden, and so is the ">>>" button Command5,
    // since there is no result yet to go forward to.
    EXPECT_FALSE(resultsShown());
    EXPECT_FALSE(shown(QStringLiteral("Command5")));
    // The default case of the laboratory work: feed at 400 K, Xк 0,8, K2 0,2
    // at T*, coolant at 500 K.
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text1"))->text(), QStringLiteral("400"));
    // Decimal defaults are compared through QLocale, so the test holds whatever decimal separator
    // the default locale writes.
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text5"))->text(), QLocale().toString(0.8));
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text11"))->text(), QLocale().toString(0.2));
    EXPECT_EQ(ctl<QLineEdit>(QStringLiteral("Text29"))->text(), QStringLiteral("500"));
}

TEST_F(ReactorWindow, DefaultsGiveTheFirstOrderProfile)
{
    // The answerer exists before the click so any box the calculation raises is recorded; a count
    // of zero means the defaults pass every check.
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Command3"));
    EXPECT_EQ(answers.count(), 0);

    EXPECT_TRUE(resultsShown());
    // On the results page Frame9 sits 105 twips from the left, converted with the layout DPI;
    // PagesSwitchBackAndForth checks the other position.
    EXPECT_EQ(ctl(QStringLiteral("Frame9"))->x(), common::twipsToPixels(105, common::layoutDpi()));
    EXPECT_TRUE(shown(QStringLiteral("Command5")));
    EXPECT_EQ(caption(QStringLiteral("Label24")), QStringLiteral("  t         X  "));

    // Rows are split on any run of CR and LF, so the check does not depend on the line ending the
    // table uses; empty pieces are dropped.
    const QStringList rows = table().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
    // Eleven rows give t from 0 to 1 in steps of 0.1, the last matching the tauLast checked below.
    ASSERT_EQ(rows.size(), 11);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = rows[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_EQ(cells.size(), 2) << rows[i].toStdString();
        // Row i holds t = 0.1 i, so row 5 must read 0.5 and its X must be near 1 - e^-0.5 ≈
        // 0.3935.
        const double t = 0.1 * i;
        EXPECT_NEAR(QLocale().toDouble(cells[0]), t, 1e-9) << rows[i].toStdString();
        // First order with k = 1: X = 1 - e^(-t), agreeing to the decimals shown.
        EXPECT_NEAR(QLocale().toDouble(cells[1]), 1 - std::exp(-t), 0.0006) << rows[i].toStdString();
    }
    EXPECT_NEAR(form.state().tauLast, 1.0, 1e-6);  // 200 single-precision steps
}

TEST_F(ReactorWindow, PagesSwitchBackAndForth)
{
    click(QStringLiteral("Command3"));
    click(QStringLiteral("Command6"));
    EXPECT_FALSE(resultsShown());
    // Going back to the inputs moves Frame9 out to 25500 twips rather than leaving it at 105.
    EXPECT_EQ(ctl(QStringLiteral("Frame9"))->x(), common::twipsToPixels(25500, common::layoutDpi()));
    // After one calculation ">>>" stays available on the input page, unlike in the freshly opened
    // window, and Command5 brings the results back.
    EXPECT_TRUE(shown(QStringLiteral("Command5")));
    click(QStringLiteral("Command5"));
    EXPECT_TRUE(resultsShown());
}

// A field that is not a number at "РАСЧЕТ" refuses the calculation, whether
// the field is visible or not.
class NotANumberAtCalculate : public ReactorWindow, public ::testing::WithParamInterface<const char *> {};

TEST_P(NotANumberAtCalculate, RefusesAndComputesNothing)
{
    testing_support::DialogAnswerer answers;
    type(QString::fromLatin1(GetParam()), QStringLiteral("1x"));
    // Cleared after typing so the count covers only the boxes raised by the calculation click.
    answers.clear();
    // The table is captured before the click to show that the refused run leaves its text as it
    // was, whatever that was.
    const QString before = table();
    click(QStringLiteral("Command3"));

    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, numberError);
    EXPECT_FALSE(resultsShown());
    EXPECT_FALSE(shown(QStringLiteral("Command5")));
    EXPECT_EQ(table(), before);
    // tauLast stays at zero because no integration step ran.
    EXPECT_DOUBLE_EQ(form.state().tauLast, 0.0);
}

// Each of the five field names runs the same refusal test once.
INSTANTIATE_TEST_SUITE_P(VisibleAndHiddenFields, NotANumberAtCalculate,
                         ::testing::Values("Text1", "Text4", "Text7", "Text27", "Text29"));

TEST_F(ReactorWindow, HiddenFieldsAreReadToo)
{
    // Frame6 is hidden in the isothermal regime, Text3 for a simple reaction.
    type(QStringLiteral("Text8"), QLocale().toString(2.5));
    type(QStringLiteral("Text3"), QLocale().toString(0.25));
    click(QStringLiteral("Command3"));
    // Both values typed into hidden fields reach the state, so hidden fields are read at
    // calculation rather than skipped.
    EXPECT_DOUBLE_EQ(form.state().heatExchB, 2.5);
    EXPECT_DOUBLE_EQ(form.state().inletYield, 0.25);
}

// Every field goes into its own input: a value of its own in each field, and
// each value must come out in the input the window's field table names.
TEST_F(ReactorWindow, EveryFieldReachesItsOwnInput)
{
    using Read = double (*)(const reactor::State &);
    // Each entry pairs a field name, a value that no other entry uses and an accessor that reads
    // the matching member of reactor::State as a double; distinct values mean a field routed into
    // another field's member cannot pass.
    const struct {
        const char *field;
        double value;
        Read input;
    } fields[] = {
        {"Text1", 410, [](const reactor::State &s) { return double(s.inletTemp); }},
        {"Text2", 0.125, [](const reactor::State &s) { return double(s.inletConv); }},
        {"Text3", 0.0625, [](const reactor::State &s) { return double(s.inletYield); }},
        {"Text4", 1.5, [](const reactor::State &s) { return double(s.finalTime); }},
        {"Text5", 0.75, [](const reactor::State &s) { return double(s.finalConv); }},
        {"Text6", 140, [](const reactor::State &s) { return double(s.adiabRise1); }},
        {"Text7", 90, [](const reactor::State &s) { return double(s.adiabRise2); }},
        {"Text8", 2.5, [](const reactor::State &s) { return double(s.heatExchB); }},
        {"Text29", 480, [](const reactor::State &s) { return double(s.coolantTemp); }},
        {"Text9", 390, [](const reactor::State &s) { return double(s.refTemp); }},
        {"Text10", 1.25, [](const reactor::State &s) { return double(s.k1Ref); }},
        {"Text11", 0.375, [](const reactor::State &s) { return double(s.k2Ref); }},
        {"Text12", 0.875, [](const reactor::State &s) { return double(s.k3Ref); }},
        {"Text13", 31, [](const reactor::State &s) { return double(s.actEnergy1); }},
        {"Text14", 21, [](const reactor::State &s) { return double(s.actEnergy2); }},
        {"Text15", 11, [](const reactor::State &s) { return double(s.actEnergy3); }},
        {"Text16", 0.25, [](const reactor::State &s) { return double(s.coefA); }},
        {"Text17", 0.5, [](const reactor::State &s) { return double(s.coefB); }},
        {"Text18", 1.75, [](const reactor::State &s) { return double(s.order1); }},
        {"Text19", 2, [](const reactor::State &s) { return double(s.order2); }},
        {"Text20", 2.25, [](const reactor::State &s) { return double(s.order3); }},
        {"Text21", 3, [](const reactor::State &s) { return double(s.kpRef); }},
        {"Text22", 25, [](const reactor::State &s) { return double(s.heatOfReaction); }},
        {"Text23", 5, [](const reactor::State &s) { return double(s.nuB); }},
        {"Text24", 6, [](const reactor::State &s) { return double(s.nuR); }},
        {"Text25", 7, [](const reactor::State &s) { return double(s.nuS); }},
        {"Text26", 0.15, [](const reactor::State &s) { return double(s.conc0A); }},
        {"Text27", 0.2, [](const reactor::State &s) { return double(s.conc0B); }},
    };
    // All fields are typed before the single calculation, so two crossed fields would each show a
    // mismatch.
    for (const auto &f : fields)
        type(QString::fromLatin1(f.field), QLocale().toString(f.value));
    // The opening variant has no consistency check; the inputs are taken even
    // if the solver then refuses them.
    testing_support::DialogAnswerer answers;
    click(QStringLiteral("Command3"));
    // Compared at float precision, as k1Ref is compared with 1.5f elsewhere; a value such as 0.15
    // would not match exactly as a double after passing through a float.
    for (const auto &f : fields)
        EXPECT_FLOAT_EQ(float(f.input(form.state())), float(f.value)) << f.field;
}

TEST_F(ReactorWindow, HiddenFactorsPlayNoPart)
{
    // a is typed under the simple reaction, then hidden by the complex one:
    // a * Xк = 1,6 would block the simple reaction, not the complex one.
    type(QStringLiteral("Text16"), QStringLiteral("2"));
    // Option9 selects the complex reaction, which hides the a typed into Text16.
    click(QStringLiteral("Option9"));
    click(QStringLiteral("Option6"));
    testing_support::DialogAnswerer answers;
    // Created after the typing and the option clicks, so only boxes raised by the calculation are
    // counted.
    click(QStringLiteral("Command3"));
    EXPECT_EQ(answers.count(), 0);
    EXPECT_TRUE(resultsShown());
}

// Refused calculations leave the page, ">>>" and the table as they were.
struct RejectionCase {
    // Becomes the test name suffix through the name generator below, so it may hold only letters,
    // digits and underscores.
    const char *label;
    bool backToInputs;                 // "<<<" before the refused run
    std::vector<const char *> clicks;  // variant changes before it
    // The field typed into just before the refused run, with its text given as UTF-8 in the next
    // member.
    const char *field;
    const char *text;
    // Expected text of the last box recorded; earlier boxes may come before it.
    QString message;
};

class RejectedRun : public ReactorWindow, public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(RejectedRun, ChangesNothing)
{
    const RejectionCase &c = GetParam();
    testing_support::DialogAnswerer answers;
    // Every case calculates once with the defaults first, so a table and a results page exist for
    // the refused run to leave alone.
    click(QStringLiteral("Command3"));
    if (c.backToInputs)
        click(QStringLiteral("Command6"));
    for (const char *option : c.clicks)
        click(QString::fromLatin1(option));
    type(QString::fromLatin1(c.field), QString::fromUtf8(c.text));
    // Dropped so that only the boxes of the refused run are counted below.
    answers.clear();

    const bool pageBefore = resultsShown();
    const bool buttonBefore = shown(QStringLiteral("Command5"));
    const QString tableBefore = table();
    // inletTemp stands in for the inputs: in TrainFromInputPage Text1 is typed as 450, and the
    // refused run must not carry that value into the state.
    const double tempBefore = form.state().inletTemp;
    click(QStringLiteral("Command3"));

    // At least one box, because a refused variant may raise more than one; only the last is
    // compared.
    ASSERT_GE(answers.count(), 1);
    EXPECT_EQ(answers.last().text, c.message);
    EXPECT_EQ(resultsShown(), pageBefore);
    EXPECT_EQ(shown(QStringLiteral("Command5")), buttonBefore);
    EXPECT_EQ(table(), tableBefore);
    EXPECT_DOUBLE_EQ(form.state().inletTemp, tempBefore);
}

// The label names each case, giving names such as
// Cases/RejectedRun.ChangesNothing/TrainFromInputPage; an empty Text2 on the results page and a
// lone minus on the input page both fail as numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RejectedRun,
    ::testing::Values(
        RejectionCase{"NotANumberOnResultsPage", false, {}, "Text2", "", numberError},
        RejectionCase{"NotANumberOnInputPage", true, {}, "Text2", "-", numberError},
        RejectionCase{
            "TrainAfterVariantChange", false, {"Option6"}, "Text5", "1", QStringLiteral("Надо быть внимательнее!")},
        RejectionCase{"TrainFromInputPage",
                      true,
                      {"Option2", "Option10", "Option6"},
                      "Text1",
                      "450",
                      QStringLiteral("Не предусмотрено расчетом!")}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

// A run the solver refuses leaves no table behind: neither the placeholder
// of a window that has not computed yet nor the previous run's table, which
// would pass for this one's.
struct RefusedSolverCase {
    const char *label;
    // Whether a default calculation runs first, leaving a previous table that must be cleared.
    bool computedBefore;
    // Whether the refused run starts from the input page after that calculation.
    bool backToInputs;
};

class RefusedSolverRun : public ReactorWindow, public ::testing::WithParamInterface<RefusedSolverCase> {};

TEST_P(RefusedSolverRun, LeavesNoTableBehind)
{
    const RefusedSolverCase &c = GetParam();
    testing_support::DialogAnswerer answers;
    if (c.computedBefore)
        click(QStringLiteral("Command3"));
    if (c.backToInputs)
        click(QStringLiteral("Command6"));
    // Captured before typing; the refused run must stay on whichever page it started from, yet
    // still drop the table.
    const bool pageBefore = resultsShown();
    // k = 30 makes the first step h k = 0,15 of conversion.
    type(QStringLiteral("Text10"), QStringLiteral("30"));
    // Cleared so that only the solver's refusal is counted.
    answers.clear();
    click(QStringLiteral("Command3"));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Большой начальный градиент Х!"));
    EXPECT_EQ(resultsShown(), pageBefore);
    // Even after an earlier run, ">>>" is hidden and both the table and its heading are emptied,
    // so no earlier result can be reached.
    EXPECT_FALSE(shown(QStringLiteral("Command5")));
    EXPECT_TRUE(table().isEmpty());
    EXPECT_TRUE(caption(QStringLiteral("Label24")).isEmpty());
}

// Three starting points: never computed, on the results page after a run, and back on the input
// page after a run.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedSolverRun,
                         ::testing::Values(RefusedSolverCase{"FirstRun", false, false},
                                           RefusedSolverCase{"OnTheResultsPage", true, false},
                                           RefusedSolverCase{"FromTheInputPage", true, true}),
                         [](const auto &testInfo) { return std::string(testInfo.param.label); });

TEST_F(ReactorWindow, RefusalFocusesTheFieldNamed)
{
    testing_support::DialogAnswerer answers;
    // A negative residence time fails its check; the refusal must then move focus to Text4.
    type(QStringLiteral("Text4"), QStringLiteral("-1"));
    click(QStringLiteral("Command3"));
    ASSERT_EQ(answers.count(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Время пребывания tay должно быть больше 0!"));
    EXPECT_FALSE(resultsShown());
    EXPECT_EQ(form.focusWidget(), ctl(QStringLiteral("Text4")));  // the window's focus, active or not
}

TEST_F(ReactorWindow, ExitClosesTheWindow)
{
    // Command4 closes the window, which is no longer visible afterwards.
    click(QStringLiteral("Command4"));
    EXPECT_FALSE(form.isVisible());
}

}  // namespace
