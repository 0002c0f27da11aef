/*
 * These tests check how the reactor window responds to option clicks, using the ReactorWindow
 * fixture's click, shown and caption helpers. A parameterised suite plays each case's clicks on a
 * freshly opened window. It then checks which controls are visible or hidden relative to the form
 * and which labels carry exactly which text. Further tests check three things: the covering
 * panel's position for the reversible reaction; that an option click after a calculation hides
 * only Command5 and keeps the table; and that exactly three pictures are shown for every flow,
 * thermal and reaction combination.
 */
#include "window_test_fixture.h"

#include "common/twips.h"

#include <vector>

namespace {

// Clicks are applied in order; visible and hidden list control names checked with isVisibleTo the
// form; captions pair a label name with its exact text, spaces included.
struct OptionCase {
    const char *label;
    std::vector<const char *> clicks;
    std::vector<const char *> visible;
    std::vector<const char *> hidden;
    std::vector<std::pair<const char *, const char *>> captions;
};

class OptionClicks : public ReactorWindow, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionClicks, ShowHideAndCaptions)
{
    // Every instance gets a new fixture, so clicks start from the window as it opens, and a case
    // with no clicks, such as AtLoad, checks the initial state.
    const OptionCase &c = GetParam();
    for (const char *option : c.clicks)
        click(QString::fromLatin1(option));
    for (const char *name : c.visible)
        EXPECT_TRUE(shown(QString::fromLatin1(name))) << name;
    for (const char *name : c.hidden)
        EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
    for (const auto &[label, text] : c.captions)
        EXPECT_EQ(caption(QString::fromLatin1(label)), QString::fromUtf8(text)) << label;
}

// These controls are hidden at load and in the Complex case, shown after Option8, and hidden again
// after Option7, so several cases share this list.
const std::vector<const char *> reversibleParameters = {"Text21", "Text22",  "Text23",  "Text24",  "Text25", "Text26",
                                                        "Text27", "Label13", "Label14", "Label21", "Label15"};

// Takes a by value so the shared list passed as b, or a caller's list, is never altered; the
// result is a followed by all of b.
std::vector<const char *> with(std::vector<const char *> a, const std::vector<const char *> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The name generator uses each case's label as the test name, so every label must be unique and a
// valid test identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptionClicks,
    ::testing::Values(
        OptionCase{"AtLoad",
                   {},
                   {"Text1", "Text2", "Text4", "Text18", "Text19", "Text20", "Label23", "Text16", "Text17"},
                   with({"Frame6", "Text3", "Text5", "Text7", "Text11", "Text12", "Text14", "Text15", "Command5"},
                        reversibleParameters),
                   {{"Label6", " T      Xн"},
                    {"Label7", " tay"},
                    {"Label8", "  Tад"},
                    {"Label10", " T*          K"},
                    {"Label11", "  E"}}},
        OptionCase{"Polytropic",
                   {"Option4"},
                   {"Frame6", "Label9", "Text6", "Text8", "Text29"},
                   {"Text7"},
                   {{"Label6", "Tн     Xн"}}},
        OptionCase{"PolytropicThenAdiabatic",
                   {"Option4", "Option10"},
                   {"Frame6", "Text6"},
                   {"Label9", "Text8", "Text29", "Text7"},
                   {}},
        OptionCase{"AdiabaticComplex",
                   {"Option10", "Option9"},
                   {"Frame6", "Text6", "Text7", "Text3"},
                   {"Label9", "Text8", "Text29"},
                   {{"Label6", "Tн     Xн      Yн"}, {"Label8", "Tад1      Tад2"}}},
        OptionCase{"BackToIsothermal", {"Option4", "Option3"}, {}, {"Frame6"}, {{"Label6", " T      Xн"}}},
        OptionCase{
            "IsothermalToPolytropicAgain", {"Option10", "Option3", "Option4"}, {"Label9", "Text8", "Text29"}, {}, {}},
        OptionCase{"TimeForConversion", {"Option6"}, {"Text5"}, {"Text4"}, {{"Label7", "                    Xк"}}},
        OptionCase{"ConversionForTimeAgain", {"Option6", "Option5"}, {"Text4"}, {"Text5"}, {{"Label7", " tay"}}},
        OptionCase{"Complex",
                   {"Option9"},
                   {"Text3", "Text11", "Text12", "Text14", "Text15", "Text18", "Text19", "Text20"},
                   with({"Label23", "Text16", "Text17"}, reversibleParameters),
                   {{"Label6", " T      Xн      Yн"}, {"Label10", " T*        K1  K2  K3"}, {"Label11", "E1  E2  E3"}}},
        OptionCase{"ComplexToReversible",
                   {"Option9", "Option8"},
                   with({"Label23", "Text16", "Text17"}, reversibleParameters),
                   {"Text3", "Text11", "Text12", "Text14", "Text15", "Text7"},
                   {{"Label10", " T*          K"}, {"Label11", "  E"}, {"Label6", " T      Xн"}}},
        OptionCase{"ReversibleToIrreversible", {"Option8", "Option7"}, {"Text16"}, reversibleParameters, {}}),
    [](const auto &testInfo) { return std::string(testInfo.param.label); });

TEST_F(ReactorWindow, CoverPanelMovesAsideOnlyForTheReversibleReaction)
{
    // The expected offset is 6000 twips converted at the layout DPI; at 96 dpi that is 6000 / 1440
    // × 96 = 400 pixels.
    const double dpi = common::layoutDpi();
    QWidget *cover = ctl(QStringLiteral("Frame8"));
    QWidget *kinetics = ctl(QStringLiteral("Frame7"));
    EXPECT_EQ(cover->x(), 0);
    click(QStringLiteral("Option8"));
    EXPECT_EQ(cover->x(), common::twipsToPixels(6000, dpi));
    // The panel must start at or beyond the kinetics frame's width so that it no longer covers
    // that frame.
    EXPECT_GE(cover->x(), kinetics->width());
    click(QStringLiteral("Option9"));
    EXPECT_EQ(cover->x(), 0);
}

// Any option click hides ">>>" and leaves the results page as it is.
class OptionAfterCalculation : public ReactorWindow, public ::testing::WithParamInterface<const char *> {};

TEST_P(OptionAfterCalculation, HidesTheResultsButtonOnly)
{
    // Command3 runs the calculation; the assertion makes sure Command5 was shown first, otherwise
    // the later EXPECT_FALSE would pass without proving anything.
    click(QStringLiteral("Command3"));
    ASSERT_TRUE(shown(QStringLiteral("Command5")));
    const QString before = table();
    click(QString::fromLatin1(GetParam()));
    EXPECT_FALSE(shown(QStringLiteral("Command5")));
    EXPECT_TRUE(resultsShown());
    EXPECT_EQ(table(), before);
}

INSTANTIATE_TEST_SUITE_P(EveryOption, OptionAfterCalculation,
                         ::testing::Values("Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7",
                                           "Option8", "Option9", "Option10"));

// Exactly the scheme, model and kinetics pictures of the variant are shown.
TEST_F(ReactorWindow, PicturesFollowTheVariant)
{
    struct Row {
        const char *flow, *thermal, *scheme, *simpleModel, *complexModel;
    };
    // There are six flow and thermal combinations, and each names its scheme picture and two model
    // pictures; the complex reaction, Option9, takes complexModel, the others simpleModel.
    const Row rows[] = {
        {"Option1", "Option3", "Image3", "Image4", "Image14"},
        {"Option1", "Option10", "Image7", "Image12", "Image15"},
        {"Option1", "Option4", "Image8", "Image13", "Image16"},
        {"Option2", "Option3", "Image9", "Image17", "Image20"},
        {"Option2", "Option10", "Image10", "Image18", "Image21"},
        {"Option2", "Option4", "Image11", "Image19", "Image22"},
    };
    const std::pair<const char *, const char *> reactions[] = {
        {"Option7", "Image1"}, {"Option8", "Image5"}, {"Option9", "Image6"}};
    QStringList images;
    // Image2 is not in this list, so its visibility is never checked here.
    for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
        images << QStringLiteral("Image%1").arg(i);

    for (const Row &row : rows) {
        for (const auto &[reaction, kinetics] : reactions) {
            // Option5/Option6 do not touch the pictures.
            click(QStringLiteral("Option6"));
            for (const char *option : {row.flow, row.thermal, reaction})
                click(QString::fromLatin1(option));
            const bool complex = QLatin1String(reaction) == QLatin1String("Option9");
            QStringList expected{QString::fromLatin1(row.scheme), QString::fromLatin1(kinetics),
                                 QString::fromLatin1(complex ? row.complexModel : row.simpleModel)};
            // Every listed image is checked both ways, so an extra image shown fails just as a
            // missing one does; with 6 rows and 3 reactions there are 18 passes.
            for (const QString &image : images)
                EXPECT_EQ(shown(image), expected.contains(image))
                    << row.flow << " " << row.thermal << " " << reaction << " " << image.toStdString();
        }
    }
}

}  // namespace
