/*
 * Checks the description panel that Command7 opens: Option1 to Option6 each show one text page and
 * its picture, Option7 closes the panel, and the VScroll1 bar moves the page in twips. Each test
 * drives the TrainerWindow fixture only through clicks and Timer1 ticks, with the clock and the
 * variant draw fixed. The last three tests open the panel during a training run, where it must
 * hide the control panel and, depending on the run's phase, give it back.
 */
#include "window_fixture.h"

#include "common/twips.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>

namespace korvel::testing_window {
namespace {

using Description = TrainerWindow;

TEST_F(Description, ShowsOnePageAndItsPicture)
{
    click("Command7");
    EXPECT_TRUE(shown("Frame5"));
    EXPECT_TRUE(shown("Frame6"));
    EXPECT_TRUE(shown("Frame7"));
    EXPECT_TRUE(child<QRadioButton>("Option1")->isChecked());
    // Indexed by page minus one: pages 1 and 2 share Image3, page 3 has Image4 and pages 4 to 6
    // have Image5, while Image1 stays hidden on every page.
    const char *pictureOfPage[] = {"Image3", "Image3", "Image4", "Image5", "Image5", "Image5"};
    for (int page = 1; page <= 6; ++page) {
        click(QStringLiteral("Option%1").arg(page).toLatin1().constData());
        EXPECT_EQ(form->state().descriptionPage, page);
        // Page p maps to the browser OLE(p+1), so Option1 must show OLE2 alone and hide OLE3 to
        // OLE7.
        for (int other = 1; other <= 6; ++other)
            EXPECT_EQ(shown(QStringLiteral("OLE%1").arg(other + 1).toLatin1().constData()), other == page)
                << page << " " << other;
        for (const char *image : {"Image1", "Image3", "Image4", "Image5"})
            EXPECT_EQ(shown(image), QLatin1String(image) == QLatin1String(pictureOfPage[page - 1])) << page << image;
    }
    click("Option7");
    EXPECT_FALSE(shown("Frame5"));
    EXPECT_FALSE(shown("Frame6"));
    EXPECT_FALSE(shown("Frame7"));  // no run: the scheme closes too
}

TEST_F(Description, PagesTwoAndThreeDoNotScroll)
{
    click("Command7");
    auto *bar = child<QScrollBar>("VScroll1");
    for (const char *option : {"Option2", "Option3"}) {
        click(option);
        // A range of 0 to 0 means the document fits in the view, so the bar cannot move.
        EXPECT_EQ(bar->minimum(), 0) << option;
        EXPECT_EQ(bar->maximum(), 0) << option;
    }
}

TEST_F(Description, ScrollMovesTheDocumentUpAndANewPageStartsAtTheTop)
{
    click("Command7");
    auto *bar = child<QScrollBar>("VScroll1");
    auto *page = child<QTextBrowser>("OLE2");
    const double dpi = common::layoutDpi();
    // The lower end is the visible 3750 twips minus the document's height.
    const double heightTwips = page->document()->size().height() * 1440.0 / dpi;
    EXPECT_NEAR(bar->minimum(), std::min(0.0, 3750 - heightTwips), 20);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->singleStep(), 100);
    EXPECT_EQ(bar->pageStep(), 500);
    // The first page is the longest: it always needs the bar.
    ASSERT_LE(bar->minimum(), -500);
    bar->setValue(-500);
    // The page sits one twip above the bar's value: a value of -500 puts it at -501, and the top
    // value 0 puts it at -1.
    EXPECT_EQ(page->y(), common::twipsToPixels(-501, dpi));
    // Leaving the page and coming back must reset the bar to its top.
    click("Option4");
    click("Option1");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(page->y(), common::twipsToPixels(-1, dpi));
}

TEST_F(Description, DuringTheControlPhaseOfTrainingHidesAndRestoresThePanel)
{
    // Starts a training run and ticks it to the disturbance, so the control panel Frame9 is up
    // before the description opens over it.
    disturbTraining(0.22);
    click("Command7");
    EXPECT_FALSE(shown("Frame9"));
    EXPECT_FALSE(shown("Command9"));
    EXPECT_FALSE(shown("Frame8"));
    click("Option7");
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_TRUE(shown("Command9"));
    EXPECT_TRUE(shown("Frame8"));
    EXPECT_TRUE(shown("Image5"));
}

TEST_F(Description, AfterTheEndOfARunClosingBringsNeitherBack)
{
    disturbTraining(0.22);
    press(QStringLiteral("3"), QStringLiteral("0,7"));  // r3 = 1.05: normal again
    ASSERT_EQ(form->state().run.phase, korvel::RunPhase::Finish);
    click("Command7");
    click("Option7");
    EXPECT_FALSE(shown("Frame9"));
    EXPECT_FALSE(shown("Command9"));
    EXPECT_TRUE(shown("Frame7"));  // the run is still active: the scheme stays
}

}  // namespace
}  // namespace korvel::testing_window

namespace korvel::testing_window {
namespace {

TEST_F(Description, DisturbanceWhileReadingBringsThePanelAndLeavesCloseReachable)
{
    // The draw is set by hand instead of through disturbTraining because the description must
    // already be open when the 251 ticks bring the disturbance.
    draw = 0.22;
    click("Command3");
    click("Command8");
    click("Command7");
    ticks1(251);
    EXPECT_TRUE(shown("Frame9"));
    EXPECT_TRUE(shown("Frame5"));
    // "Закрыть" must not lie under the control panel that the disturbance brought up.
    QWidget *close = child("Option7");
    const QRect closeRect(close->mapTo(form.get(), QPoint(0, 0)), close->size());
    EXPECT_FALSE(closeRect.intersects(child("Frame9")->geometry()));
    click("Option7");
    EXPECT_TRUE(shown("Frame8"));
    EXPECT_TRUE(shown("Command9"));
}

}  // namespace
}  // namespace korvel::testing_window
