// The reactor window at other sizes than its design, with a larger system
// font and on a dark palette: controls inside, each caption over its own
// field, readable pictures, plot and coloured texts.

#include "common/picture_view.h"
#include "support/focus_walk.h"
#include "support/form_checks.h"
#include "window_test_fixture.h"

#include <QApplication>
#include <QRadioButton>
#include <memory>

namespace {

using ReactorWindowScaling = ReactorWindow;
using Row = QList<std::pair<QString, QString>>;

// The variants whose pages differ: simple irreversible, complex, reversible
// polytropic (thermal frame and covering panel away), and the results page.
const char *const variantClicks[][3] = {
    {"Option1", "Option3", "Option7"},
    {"Option1", "Option4", "Option9"},
    {"Option2", "Option10", "Option8"},
};

TEST_F(ReactorWindowScaling, ControlsInsideAndCaptionsOverTheirFieldsAtEverySize)
{
    for (double factor : {1.5, 0.7, 1.0}) {
        form_checks::resizeTo(&form, factor);
        for (const auto &variant : variantClicks) {
            for (const char *option : variant)
                click(QString::fromLatin1(option));
            SCOPED_TRACE(testing::Message() << factor << " " << variant[0] << variant[1] << variant[2]);
            form_checks::expectShownControlsInside(&form);
            EXPECT_GE(form_checks::expectCaptionsCentred(&form), 9);
        }
        click(QStringLiteral("Option1"));
        click(QStringLiteral("Option3"));
        click(QStringLiteral("Option7"));
        click(QStringLiteral("Command3"));
        ASSERT_TRUE(resultsShown());
        form_checks::expectShownControlsInside(&form);
        click(QStringLiteral("Command6"));
    }
}

TEST_F(ReactorWindowScaling, EveryFieldHasItsOwnCaption)
{
    click(QStringLiteral("Option4"));
    click(QStringLiteral("Option9"));  // complex, polytropic: every kinetic field
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label10"))),
              (Row{{"T*", "Text9"}, {"K1", "Text10"}, {"K2", "Text11"}, {"K3", "Text12"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label11"))),
              (Row{{"E1", "Text13"}, {"E2", "Text14"}, {"E3", "Text15"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label12"))),
              (Row{{"n1", "Text18"}, {"n2", "Text19"}, {"n3", "Text20"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label6"))),
              (Row{{"Tн", "Text1"}, {"Xн", "Text2"}, {"Yн", "Text3"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label9"))), (Row{{"В", "Text8"}, {"Tx", "Text29"}}));
    click(QStringLiteral("Option8"));  // reversible
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label21"))),
              (Row{{"B", "Text23"}, {"R", "Text24"}, {"S", "Text25"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label15"))), (Row{{"A", "Text26"}, {"B", "Text27"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label10"))), (Row{{"T*", "Text9"}, {"K", "Text10"}}));
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label23"))), (Row{{"a", "Text16"}, {"b", "Text17"}}));
    click(QStringLiteral("Option6"));  // Tay(X): the final conversion's field alone
    EXPECT_EQ(form_checks::captionsOf(ctl<QLabel>(QStringLiteral("Label7"))), (Row{{"Xк", "Text5"}}));
    // The labels keep their texts.
    EXPECT_EQ(caption(QStringLiteral("Label21")), QStringLiteral("B  R  S"));
    EXPECT_EQ(caption(QStringLiteral("Label20")), QStringLiteral("ν"));
}

// The focus walk meets only controls the user sees, at a small size too.
TEST_F(ReactorWindowScaling, FocusStopsAreSeenAtASmallSize)
{
    testing_support::showActive(&form);
    form_checks::resizeTo(&form, 0.7);
    for (QWidget *w : testing_support::focusStops(&form, true))
        EXPECT_TRUE(testing_support::seenByUser(w)) << testing_support::nameOf(w).toStdString();
    click(QStringLiteral("Command3"));
    for (QWidget *w : testing_support::focusStops(&form, true))
        EXPECT_TRUE(testing_support::seenByUser(w)) << testing_support::nameOf(w).toStdString();
}

TEST_F(ReactorWindowScaling, PicturesPlotAndColouredTextsReadableOnADarkPalette)
{
    click(QStringLiteral("Option9"));
    click(QStringLiteral("Command3"));
    click(QStringLiteral("Command7"));  // the plot, with its legend
    click(QStringLiteral("Command6"));
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    EXPECT_EQ(form_checks::expectPicturesReadable(form), 3);
    EXPECT_GE(form_checks::expectColouredTextsReadable(&form), 2);  // the title and "SOS!"
    click(QStringLiteral("Command5"));
    EXPECT_GE(form_checks::inkContrast(form_checks::grabSharp(ctl(QStringLiteral("Picture1"))), true), 4.5);
    EXPECT_GE(form_checks::expectColouredTextsReadable(&form), 4);  // and the legend
}

// The form's factors on a 1920 x 1080 screen: at 200 % and 150 % the window
// is made smaller to fit (0,74 and 0,97), at 100 % it opens at its design
// size; larger when the student enlarges or maximises it.
const double screenFactors[] = {0.74, 0.97, 1.0, 1.5, 2.0};

TEST_F(ReactorWindowScaling, FieldFontsGrowWithTheFormAndOptionsStayInTheirFrames)
{
    form_checks::resizeTo(&form, 1.0);
    const auto design = form_checks::fieldFontSizes(&form);
    ASSERT_EQ(design.size(), 28);  // Text1 to Text29 but the table
    for (double factor : screenFactors) {
        form_checks::resizeTo(&form, factor);
        for (const auto &variant : variantClicks) {
            for (const char *option : variant)
                click(QString::fromLatin1(option));
            SCOPED_TRACE(testing::Message() << factor << " " << variant[0] << variant[1] << variant[2]);
            form_checks::expectFieldFontsScaled(&form, design, factor);
            form_checks::expectIndicatorsInsideTheirFrames(&form);
            form_checks::expectFieldTextsWhole(&form);
            form_checks::expectButtonCaptionsWhole(&form);
        }
    }
}

TEST_F(ReactorWindowScaling, OptionsAndFieldsOutlinedOnADarkPalette)
{
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    EXPECT_GE(form_checks::expectOutlinesReadable(&form), 12);  // the options and the fields shown
}

TEST(ReactorWindowFonts, LargerSystemFontCutsNoCaption)
{
    const QFont kept = QApplication::font();
    QFont large = kept;
    large.setPointSizeF(12);
    QApplication::setFont(large);
    {
        reactor::Form2 form;
        common::openWindow(&form);
        QApplication::processEvents();
        form_checks::expectButtonCaptionsWhole(&form);
        form_checks::expectShownControlsInside(&form);
        EXPECT_GE(form_checks::expectCaptionsCentred(&form), 8);
    }
    QApplication::setFont(kept);
}

TEST(ReactorWindowGeometry, KeptBetweenSessions)
{
    form_checks::expectGeometryKept([] { return std::make_unique<reactor::Form2>(); });
}

}  // namespace
