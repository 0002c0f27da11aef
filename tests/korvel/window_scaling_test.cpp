// The trainer window at other sizes than its design, with a larger system
// font and on a dark palette: controls inside, panels over the start view,
// readable scheme pictures and coloured texts.

#include "common/picture_view.h"
#include "support/focus_walk.h"
#include "support/form_checks.h"
#include "window_fixture.h"

#include <QApplication>
#include <QScrollBar>
#include <memory>

namespace korvel::testing_window {
namespace {

using WindowScaling = TrainerWindow;

TEST_F(WindowScaling, ControlsInsideInEveryViewAtEverySize)
{
    form->show();
    for (double factor : {1.5, 0.7}) {
        form_checks::resizeTo(form.get(), factor);
        SCOPED_TRACE(factor);
        form_checks::expectShownControlsInside(form.get());
        click("Command2");  // "Что это ?"
        form_checks::expectShownControlsInside(form.get());
        click("Command6");
        click("Command7");  // the description
        form_checks::expectShownControlsInside(form.get());
        click("Option7");
        disturbTraining(0.22);  // the control panel and the running status
        form_checks::expectShownControlsInside(form.get());
        click("Command9");
    }
}

// The form's factors on a 1920 x 1080 screen at 200 %, 150 % and 100 %, and enlarged.
TEST_F(WindowScaling, FieldsGrowWithTheFormAndKeepTheirText)
{
    form->show();
    form_checks::resizeTo(form.get(), 1.0);
    const auto design = form_checks::fieldFontSizes(form.get());
    for (double factor : {0.74, 0.97, 1.0, 1.5, 2.0}) {
        form_checks::resizeTo(form.get(), factor);
        SCOPED_TRACE(factor);
        form_checks::expectFieldFontsScaled(form.get(), design, factor);
        click("Command4");  // "Контроль": the name and the group
        type("Text2", QStringLiteral("Иванов И.И."));
        type("Text3", QStringLiteral("ХТ-21"));
        form_checks::expectFieldTextsWhole(form.get());
        form_checks::expectIndicatorsInsideTheirFrames(form.get());
        form_checks::expectButtonCaptionsWhole(form.get());
    }
}

TEST_F(WindowScaling, OptionsAndFieldsOutlinedOnADarkPalette)
{
    form->show();
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    click("Command4");
    EXPECT_GE(form_checks::expectOutlinesReadable(form.get()), 2);  // the name and the group
}

// The marquee and the description pages move in the units of the layout,
// so they move as far, in proportion, at any size.
TEST_F(WindowScaling, MovingPartsFollowTheScale)
{
    form->show();
    click("Command7");
    click("Option1");
    auto *bar = child<QScrollBar>("VScroll1");
    bar->setValue(bar->minimum());
    const int designTop = child("OLE2")->y();
    form_checks::resizeTo(form.get(), 1.5);
    EXPECT_NEAR(child("OLE2")->y(), designTop * 1.5, 2);
    bar->setValue(0);
    EXPECT_NEAR(child("OLE2")->y(), -1.5 * 0.7, 2);
}

TEST_F(WindowScaling, FocusStopsAreSeenAtASmallSize)
{
    testing_support::showActive(form.get());
    form_checks::resizeTo(form.get(), 0.7);
    disturbTraining(0.22);
    for (QWidget *w : testing_support::focusStops(form.get(), true))
        EXPECT_TRUE(testing_support::seenByUser(w)) << testing_support::nameOf(w).toStdString();
}

TEST_F(WindowScaling, SchemeAndColouredTextsReadableOnADarkPalette)
{
    form->show();
    disturbTraining(0.22);
    QApplication::processEvents();
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    auto *scheme = child<common::SvgPicture>("Image5");
    ASSERT_TRUE(scheme->isVisible());
    EXPECT_GE(form_checks::inkContrast(form_checks::grabSharp(scheme), true), 4.5);
    // The unit in trouble (maroon), the alarm (white on red), the norm row in red.
    EXPECT_GE(form_checks::expectColouredTextsReadable(form.get()), 2);
    EXPECT_GE(form_checks::textContrast(child("Label10")), 4.4);
}

TEST(KorvelWindowFonts, LargerSystemFontCutsNoCaption)
{
    const QFont kept = QApplication::font();
    QFont large = kept;
    large.setPointSizeF(12);
    QApplication::setFont(large);
    {
        QTemporaryDir folder;
        Form1 form(folder.path());
        common::openWindow(&form);
        QApplication::processEvents();
        form_checks::expectButtonCaptionsWhole(&form);
        form_checks::expectShownControlsInside(&form);
    }
    QApplication::setFont(kept);
}

TEST(KorvelWindowGeometry, KeptBetweenSessions)
{
    QTemporaryDir folder;
    form_checks::expectGeometryKept([&] { return std::make_unique<Form1>(folder.path()); });
}

}  // namespace
}  // namespace korvel::testing_window
