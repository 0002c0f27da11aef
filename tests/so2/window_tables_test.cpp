// What a student reads in the calculation view: bed-table headings over
// their columns, captions that fit, refusals that name their field.

#include "support/dialog_answerer.h"
#include "support/form_checks.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace so2::testing {
namespace {

// End positions (one past the last character) of the blank-separated words.
std::vector<qsizetype> wordEnds(const QString &text)
{
    std::vector<qsizetype> ends;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("\\S+")).globalMatch(text);
    while (it.hasNext())
        ends.push_back(it.next().capturedEnd());
    return ends;
}

class TablesTest : public WindowTest {
protected:
    void open(int k)
    {
        get<QPushButton>("Command2")->click();
        get<QRadioButton>(QStringLiteral("Option%1").arg(k))->click();
        get<QPushButton>("Command3")->click();
    }
};

TEST_F(TablesTest, EveryHeadingStandsOverItsColumn)
{
    // Program 6 in both modes, 7, 8 and 9 on their defaults: each heading
    // ends where the numbers of its column end, in the same fixed-width font.
    const std::pair<int, bool> runs[] = {{6, false}, {6, true}, {7, false}, {8, false}, {9, false}};
    for (const auto &[k, plugFlow] : runs) {
        SCOPED_TRACE(k);
        open(k);
        if (k == 6)
            get<QRadioButton>(plugFlow ? "Option10" : "Option11")->click();
        get<QPushButton>("Command4")->click();
        auto *list = get<QListWidget>(QStringLiteral("List%1").arg(k));
        ASSERT_GT(list->count(), 0);
        const QString line = list->item(list->count() - 1)->text();
        const QString heading = get<QLabel>("Label12")->text();
        EXPECT_EQ(wordEnds(heading), wordEnds(line)) << heading.toStdString() << "\n" << line.toStdString();
        EXPECT_EQ(get<QLabel>("Label12")->font(), list->font());
    }
}

TEST_F(TablesTest, HeadingScrollsWithItsList)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    open(8);  // the widest table: ten columns
    get<QPushButton>("Command4")->click();
    QTest::qWait(50);  // the list lays its items out on the next events
    auto *list = get<QListWidget>("List8");
    QScrollBar *bar = list->horizontalScrollBar();
    auto *heading = get<QLabel>("Label12");
    // Not cut off: the whole heading lies in its label.
    EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()), heading->width());
    if (bar->maximum() == 0) {
        // Every column fits the list as it is.
        EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(0)->text()), list->viewport()->width());
        list->setFixedWidth(list->width() / 2);  // a narrower list must scroll
        QTest::qWait(50);
        ASSERT_GT(bar->maximum(), 0);
    }
    const int before = heading->mapTo(&form, QPoint(0, 0)).x();
    bar->setValue(bar->maximum());
    EXPECT_EQ(heading->mapTo(&form, QPoint(0, 0)).x(), before - bar->maximum());
}

TEST_F(TablesTest, HeadingsFollowTheirListsOnANarrowWindow)
{
    // Program 4 under Label14, program 8 under Label12, on a window at 0.7
    // of its design: the heading is clipped to its list's width and its text
    // moves by exactly what the list scrolls.
    const std::pair<int, const char *> tables[] = {{4, "Label14"}, {8, "Label12"}};
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form_checks::resizeTo(&form, 0.7);
    for (const auto &[k, headingName] : tables) {
        SCOPED_TRACE(k);
        open(k);
        if (k == 4) {  // the bed needs a catalyst and a flow mode
            get<QComboBox>("Combo1")->setCurrentIndex(0);
            get<QRadioButton>("Option10")->click();
        }
        get<QPushButton>("Command4")->click();
        QTest::qWait(50);
        auto *list = get<QListWidget>(QStringLiteral("List%1").arg(k));
        auto *heading = get<QLabel>(QString::fromLatin1(headingName));
        ASSERT_TRUE(heading->isVisibleTo(&form));
        const QWidget *strip = heading->parentWidget();
        const int listLeft = list->mapTo(&form, QPoint(0, 0)).x();
        EXPECT_EQ(strip->mapTo(&form, QPoint(0, 0)).x(), listLeft);
        EXPECT_EQ(strip->width(), list->width());

        QScrollBar *bar = list->horizontalScrollBar();
        if (bar->maximum() == 0) {
            // A line wider than the list, as a longer table would give.
            list->addItem(list->item(0)->text().repeated(4));
            QTest::qWait(50);
        }
        ASSERT_GT(bar->maximum(), 0);
        const int before = heading->mapTo(&form, QPoint(0, 0)).x();
        EXPECT_GT(before, listLeft);  // inside the list's frame, as its text
        for (int value : {bar->maximum() / 2, bar->maximum(), 0}) {
            bar->setValue(value);
            EXPECT_EQ(heading->mapTo(&form, QPoint(0, 0)).x(), before - value) << value;
            // Scrolled left, the heading still reaches the list's right edge.
            EXPECT_GE(heading->x() + heading->width(), strip->width()) << value;
        }
    }
}

TEST_F(TablesTest, Program6HeadingStaysWithTheTableShown)
{
    open(6);  // ideal mixing
    get<QPushButton>("Command4")->click();
    const QString mixing = get<QLabel>("Label12")->text();
    EXPECT_TRUE(mixing.contains(QStringLiteral("Ti ")));
    // Switching to plug flow without a run: the table is still the mixed one.
    get<QRadioButton>("Option10")->click();
    EXPECT_EQ(get<QLabel>("Label12")->text(), mixing);
    EXPECT_TRUE(shown("Text13"));  // the input of the new mode is offered
    get<QPushButton>("Command4")->click();
    EXPECT_TRUE(get<QLabel>("Label12")->text().contains(QStringLiteral("Tiн")));
}

TEST_F(TablesTest, CaptionsAreNotClipped)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    open(6);
    auto *beds = get<QLabel>("Label8");
    EXPECT_LE(beds->fontMetrics().horizontalAdvance(beds->text()), beds->contentsRect().width());
    // The number of beds lies to the right of its caption, not under it.
    EXPECT_GE(get<QLineEdit>("Text11")->x(), beds->x() + beds->width());
}

TEST_F(TablesTest, RangeRefusalNamesAndFocusesTheField)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    open(7);
    get<QLineEdit>("Text13")->setText(QStringLiteral("780"));
    testing_support::DialogAnswerer answerer;
    get<QPushButton>("Command4")->click();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Данные вне допустимого интервала!\nТ1н: от 670 до 770 K."));
    EXPECT_EQ(answerer.last().title, QStringLiteral("Ошибка ввода данных!"));
    EXPECT_EQ(form.focusWidget(), get<QLineEdit>("Text13"));
    EXPECT_EQ(get<QListWidget>("List7")->count(), 0);
}

TEST_F(TablesTest, FirstPlotOfASessionAsksNothing)
{
    open(9);
    get<QPushButton>("Command4")->click();
    testing_support::DialogAnswerer answerer;
    get<QPushButton>("Command5")->click();
    EXPECT_EQ(answerer.count(), 0);  // an empty area: nothing to keep
    get<QPushButton>("Command5")->click();
    EXPECT_EQ(answerer.count(), 1);
    EXPECT_EQ(answerer.last().text, QStringLiteral("Обновить график?"));
}

TEST_F(TablesTest, OptimisationRefusalSaysWhy)
{
    open(9);
    get<QLineEdit>("Text23")->setText(QStringLiteral("0,9995"));
    testing_support::DialogAnswerer answerer;
    get<QPushButton>("Command4")->click();
    ASSERT_EQ(answerer.count(), 1);
    EXPECT_TRUE(answerer.last().text.startsWith(QStringLiteral("Решение не найдено: измените исходные данные\n")));
    EXPECT_EQ(answerer.last().title, QStringLiteral("Оптимизация"));
    EXPECT_EQ(get<QListWidget>("List9")->count(), 0);  // nothing half-done
    EXPECT_FALSE(shown("Command5"));
}

}  // namespace
}  // namespace so2::testing
