// The SO2 window at other sizes than its design, with a larger system font
// and on a dark palette: controls inside, each caption over its own field,
// readable pictures and plots.

#include "common/picture_view.h"
#include "support/dialog_answerer.h"
#include "support/focus_walk.h"
#include "support/form_checks.h"
#include "window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace so2::testing {
namespace {

using Row = QList<std::pair<QString, QString>>;

class WindowScaling : public WindowTest {
protected:
    WindowScaling() { form.show(); }
    void openProgram(int k)
    {
        if (shown(QStringLiteral("Command2")))
            get<QPushButton>(QStringLiteral("Command2"))->click();
        get<QRadioButton>(QStringLiteral("Option%1").arg(k))->click();
        get<QPushButton>(QStringLiteral("Command3"))->click();
    }
    // Runs program `k` with its defaults and the first catalyst, in the flow
    // mode of `flowOption` and with `beds` beds if given.
    QListWidget *run(int k, const char *flowOption, int beds = 0)
    {
        openProgram(k);
        get<QComboBox>(QStringLiteral("Combo1"))->setCurrentIndex(0);
        if (flowOption)
            get<QRadioButton>(QString::fromLatin1(flowOption))->click();
        if (beds > 0)
            get<QLineEdit>(QStringLiteral("Text11"))->setText(QString::number(beds));
        testing_support::DialogAnswerer answerer;
        get<QPushButton>(QStringLiteral("Command4"))->click();
        QApplication::processEvents();
        for (const testing_support::SeenDialog &d : answerer.seen())
            ADD_FAILURE() << "program " << k << ": " << d.text.toStdString() << " " << d.informativeText.toStdString();
        return get<QListWidget>(QStringLiteral("List%1").arg(k));
    }
    Row captions(const char *label) { return form_checks::captionsOf(get<QLabel>(QString::fromLatin1(label))); }
};

TEST_F(WindowScaling, ControlsInsideAndCaptionsOverTheirFieldsAtEverySize)
{
    for (double factor : {1.5, 0.7}) {
        form_checks::resizeTo(&form, factor);
        SCOPED_TRACE(factor);
        form_checks::expectShownControlsInside(&form);
        for (int k = 1; k <= 9; ++k) {
            openProgram(k);
            SCOPED_TRACE(k);
            form_checks::expectShownControlsInside(&form);
            EXPECT_GE(form_checks::expectCaptionsCentred(&form), 3);
        }
    }
}

// The form's factors on a 1920 x 1080 screen at 200 %, 150 % and 100 %, and enlarged.
TEST_F(WindowScaling, FieldsKeepEveryDigitAndGrowWithTheForm)
{
    form_checks::resizeTo(&form, 1.0);
    openProgram(1);
    const auto design = form_checks::fieldFontSizes(&form);
    for (double factor : {0.74, 0.97, 1.0, 1.5, 2.0}) {
        form_checks::resizeTo(&form, factor);
        SCOPED_TRACE(factor);
        form_checks::expectFieldFontsScaled(&form, design, factor);
        for (int k = 1; k <= 9; ++k) {
            openProgram(k);
            SCOPED_TRACE(k);
            form_checks::expectFieldTextsWhole(&form);
            form_checks::expectIndicatorsInsideTheirFrames(&form);
            form_checks::expectButtonCaptionsWhole(&form);
        }
    }
}

// Every column of a table and of its heading is seen without scrolling, and
// the headings are not cut, at the form's factors on a 1920 x 1080 screen at
// 200 %, 150 % and 100 % and enlarged.
TEST_F(WindowScaling, TablesAndTheirHeadingsFitTheirListsAtEverySize)
{
    struct Table {
        int program;
        const char *flowOption;  // Option10 plug flow, Option11 ideal mixing
        int beds;                // 0: the program's default
        const char *heading;
    };
    // The most beds each allows give the most rows: a vertical scroll bar may
    // take its width from the lines.
    const Table tables[] = {{1, nullptr, 0, "Label14"},    {2, nullptr, 0, "Label14"},    {3, nullptr, 0, "Label14"},
                            {4, "Option10", 0, "Label14"}, {5, "Option11", 0, "Label14"}, {6, "Option11", 4, "Label12"},
                            {6, "Option10", 6, "Label12"}, {7, nullptr, 0, "Label12"},    {8, nullptr, 0, "Label12"},
                            {8, nullptr, 6, "Label12"},    {9, nullptr, 3, "Label12"}};
    for (const Table &t : tables) {
        SCOPED_TRACE(::testing::Message()
                     << "program " << t.program << " " << (t.flowOption ? t.flowOption : "") << " beds " << t.beds);
        form_checks::resizeTo(&form, 0.74);
        QListWidget *list = run(t.program, t.flowOption, t.beds);
        ASSERT_GT(list->count(), 0);
        EXPECT_GE(list->count(), t.beds);
        for (double factor : {0.74, 0.97, 1.0, 1.5, 2.0}) {
            form_checks::resizeTo(&form, factor);
            SCOPED_TRACE(factor);
            form_checks::expectListSeenWhole(list);
            form_checks::expectHeadingSeenWhole(get<QLabel>(QString::fromLatin1(t.heading)));
            form_checks::expectLabelTextWhole(get<QLabel>(QStringLiteral("Label11")));
        }
    }
}

// Before a run the heading stands alone over its empty list: it fits too.
TEST_F(WindowScaling, HeadingOfAnEmptyTableFitsAtEverySize)
{
    for (double factor : {0.74, 1.0, 2.0}) {
        form_checks::resizeTo(&form, factor);
        SCOPED_TRACE(factor);
        for (int k : {8, 9, 8}) {  // a long heading after a short one and back
            openProgram(k);
            QApplication::processEvents();
            SCOPED_TRACE(k);
            form_checks::expectHeadingSeenWhole(get<QLabel>(QStringLiteral("Label12")));
        }
    }
}

// More rows than the list holds bring a vertical scroll bar: the lines fit
// beside it.
TEST_F(WindowScaling, LongTableFitsBesideItsVerticalScrollBar)
{
    QListWidget *list = run(8, nullptr);
    ASSERT_GT(list->count(), 0);
    const QStringList lines = [list] {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }();
    for (int copy = 0; copy < 5; ++copy)
        list->addItems(lines);
    for (double factor : {0.74, 1.0, 2.0}) {
        form_checks::resizeTo(&form, factor);
        SCOPED_TRACE(factor);
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        form_checks::expectListSeenWhole(list);
    }
}

TEST_F(WindowScaling, OptionsAndFieldsOutlinedOnADarkPalette)
{
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    EXPECT_GE(form_checks::expectOutlinesReadable(&form), 9);  // the nine programs' options
    openProgram(6);
    EXPECT_GE(form_checks::expectOutlinesReadable(&form), 5);
}

TEST_F(WindowScaling, EveryFieldHasItsOwnCaption)
{
    openProgram(4);
    EXPECT_EQ(captions("Label7"), (Row{{"T*", "Text15"},
                                       {"K*", "Text16"},
                                       {"E1", "Text17"},
                                       {"E2", "Text18"},
                                       {"E3", "Text19"},
                                       {"T12", "Text20"},
                                       {"T23", "Text21"}}));
    EXPECT_EQ(captions("Label3"),
              (Row{{"Об.доли", ""}, {"SO2", "Text1"}, {"O2", "Text2"}, {"P,атм", "Text3"}, {"Тад", "Text4"}}));
    openProgram(1);
    EXPECT_EQ(captions("Label3"), (Row{{"Об.доли", ""}, {"SO2", "Text1"}, {"O2", "Text2"}, {"P,атм", "Text3"}}));
    EXPECT_EQ(captions("Label5"), (Row{{"Tн", "Text6"}, {"Tк", "Text22"}}));
    EXPECT_EQ(captions("Label6"), (Row{{"Шаг по Т", "Text10"}}));
    openProgram(7);
    EXPECT_EQ(captions("Label9"), (Row{{"Х1н", "Text12"}, {"Хк", "Text23"}}));
    EXPECT_EQ(captions("Label13"), (Row{{"Т1н", "Text13"}, {"Тхг", "Text14"}}));
}

TEST_F(WindowScaling, FocusStopsAreSeenAtASmallSize)
{
    testing_support::showActive(&form);
    form_checks::resizeTo(&form, 0.7);
    openProgram(6);
    for (QWidget *w : testing_support::focusStops(&form, true))
        EXPECT_TRUE(testing_support::seenByUser(w)) << testing_support::nameOf(w).toStdString();
}

TEST_F(WindowScaling, PicturesAndPlotReadableOnADarkPalette)
{
    openProgram(6);
    get<QPushButton>(QStringLiteral("Command4"))->click();
    get<QPushButton>(QStringLiteral("Command5"))->click();
    QApplication::processEvents();
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    EXPECT_EQ(form_checks::expectPicturesReadable(form), 2);  // the catalyst strip and the reactor's scheme
    EXPECT_GE(form_checks::inkContrast(form_checks::grabSharp(get(QStringLiteral("Picture1"))), true), 4.5);
    form_checks::expectColouredTextsReadable(&form);
}

// Pictures of the programs not chosen are not read at start.
TEST_F(WindowScaling, PicturesAreReadWhenFirstShown)
{
    for (common::SvgPicture *picture : form.findChildren<common::SvgPicture *>())
        EXPECT_FALSE(picture->isLoaded()) << picture->objectName().toStdString();
    openProgram(7);
    QApplication::processEvents();
    form.grab();
    EXPECT_TRUE(get<common::SvgPicture>(QStringLiteral("Image3"))->isLoaded());
    EXPECT_FALSE(get<common::SvgPicture>(QStringLiteral("Image4"))->isLoaded());
}

TEST(So2WindowFonts, LargerSystemFontCutsNoCaption)
{
    const QFont kept = QApplication::font();
    QFont large = kept;
    large.setPointSizeF(12);
    QApplication::setFont(large);
    {
        Form1 form;
        common::openWindow(&form);
        QApplication::processEvents();
        form_checks::expectButtonCaptionsWhole(&form);
        form_checks::expectShownControlsInside(&form);
    }
    QApplication::setFont(kept);
}

TEST(So2WindowGeometry, KeptBetweenSessions)
{
    form_checks::expectGeometryKept([] { return std::make_unique<Form1>(); });
}

}  // namespace
}  // namespace so2::testing
