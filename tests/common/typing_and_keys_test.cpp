// Number fields that mark rather than interrupt, tables that copy whole,
// and the keys of a window: Enter for the main command, F1 and help icons.

#include "common/cover_guard.h"
#include "common/number_field.h"
#include "common/table_copy.h"
#include "common/window_keys.h"
#include "support/dialog_answerer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sets the default locale for the lifetime of the scope. saved is default-constructed before the
// body runs, so it holds the locale in force before setDefault, and the destructor restores that
// locale.
struct LocaleScope {
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

// Whether the field as drawn has a red edge.
bool redEdge(QLineEdit &field)
{
    // Renders the field and scans row 1, just inside the top edge, for a strongly red pixel; (255,
    // 0, 0) counts, but a grey (128, 128, 128) fails the red test.
    const QImage image = field.grab().toImage();
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, 1);
        if (c.red() > 160 && c.green() < 90 && c.blue() < 90)
            return true;
    }
    return false;
}

TEST(NumberField, MarksInPlaceAndGivesBackItsOwnTooltip)
{
    LocaleScope russian(QLocale(QLocale::Russian, QLocale::Russia));
    QLineEdit field;
    field.resize(120, 30);
    field.setToolTip(QStringLiteral("Т-ра, К"));
    field.setText(QStringLiteral("720"));
    // Watching marks a non-number in place, with a red edge and with the message put on its own
    // line above the field's tooltip.
    common::watchNumberField(&field, QStringLiteral("Ошибка записи числа"));
    EXPECT_FALSE(common::isMarkedAsNotNumber(&field));
    EXPECT_FALSE(redEdge(field));

    // The answerer counts any box that opens, so a count of zero at the end shows that marking
    // never raises a dialog.
    testing_support::DialogAnswerer answers;
    // Empty text is not a number unless EmptyText::Allowed is given.
    field.clear();
    EXPECT_TRUE(common::isMarkedAsNotNumber(&field));
    EXPECT_EQ(field.toolTip(), QStringLiteral("Ошибка записи числа\nТ-ра, К"));
    EXPECT_TRUE(redEdge(field));
    QTest::keyClicks(&field, QStringLiteral("7x"));
    EXPECT_TRUE(common::isMarkedAsNotNumber(&field));
    // Backspace leaves "7", so the mark, the red edge and the message all go, and the tooltip is
    // again the one set before.
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_FALSE(common::isMarkedAsNotNumber(&field));
    EXPECT_EQ(field.toolTip(), QStringLiteral("Т-ра, К"));
    EXPECT_FALSE(redEdge(field));
    EXPECT_EQ(answers.count(), 0);
}

// A marked field takes the font of its form, and keeps taking it once the
// text is a number again: the form scales its fonts through the parent, and
// a field marked by a style sheet kept the font it had (9 pt at any size).
TEST(NumberField, MarkedFieldFollowsItsFormsFont)
{
    QWidget form;
    QFont font = form.font();
    font.setPointSizeF(9);
    form.setFont(font);
    auto *field = new QLineEdit(&form);
    // The field has no font of its own, so it inherits the form's 9 pt; it starts marked because
    // it is empty.
    common::watchNumberField(field, QStringLiteral("Ошибка записи числа"));  // empty: marked
    form.show();
    ASSERT_TRUE(common::isMarkedAsNotNumber(field));
    for (double size : {18.0, 13.5}) {
        font.setPointSizeF(size);
        form.setFont(font);
        EXPECT_DOUBLE_EQ(field->font().pointSizeF(), size);
    }
    field->setText(QStringLiteral("400"));
    ASSERT_FALSE(common::isMarkedAsNotNumber(field));
    font.setPointSizeF(9);
    form.setFont(font);
    EXPECT_DOUBLE_EQ(field->font().pointSizeF(), 9);
}

TEST(NumberField, WritesTheSeparatorTheLocalesWayWithoutLosingAKey)
{
    // In each locale, a point or a comma typed as the separator is shown as that locale's
    // separator. None of the three keys is lost, so both ways of typing give the same text.
    const std::pair<QLocale, QString> cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("1,5")},
        {QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("1.5")}};
    for (const auto &[locale, shown] : cases) {
        LocaleScope scope(locale);
        for (const QString &typed : {QStringLiteral("1.5"), QStringLiteral("1,5")}) {
            SCOPED_TRACE((locale.name() + u' ' + typed).toStdString());
            QLineEdit field;
            common::watchNumberField(&field, QStringLiteral("!"));
            testing_support::DialogAnswerer answers;
            QTest::keyClicks(&field, typed);
            EXPECT_EQ(field.text(), shown);
            EXPECT_FALSE(common::isMarkedAsNotNumber(&field));
            EXPECT_EQ(answers.count(), 0);
        }
    }
}

TEST(NumberField, MayBeLeftEmptyWhereEmptyMeansNothingTyped)
{
    QLineEdit field;
    // With EmptyText::Allowed, empty and blank text stay unmarked, while "-" alone is still not a
    // number.
    common::watchNumberField(&field, QStringLiteral("!"), common::EmptyText::Allowed);
    EXPECT_FALSE(common::isMarkedAsNotNumber(&field));
    field.setText(QStringLiteral("-"));
    EXPECT_TRUE(common::isMarkedAsNotNumber(&field));
    field.setText(QStringLiteral("  "));
    EXPECT_FALSE(common::isMarkedAsNotNumber(&field));
}

common::TextTable sampleTable()
{
    return {{QStringLiteral("T, K"), QStringLiteral("Xp")},
            {{QStringLiteral("700,0"), QStringLiteral("0,9926")},
             {QStringLiteral("710,0"), QStringLiteral("0,9901")},
             {QStringLiteral("720,0"), QStringLiteral("0,9870")}}};
}

// Cells are separated by tabs and every row ends with a newline, the last row included, with the
// headings first.
const QString sampleClipboard = QStringLiteral("T, K\tXp\n700,0\t0,9926\n710,0\t0,9901\n720,0\t0,9870\n");

TEST(TableCopy, KeysAndMenuCopyTheWholeTableWithHeadings)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.addItems(
        {QStringLiteral("700,0   0,9926"), QStringLiteral("710,0   0,9901"), QStringLiteral("720,0   0,9870")});
    auto *own = new QAction(QStringLiteral("Сохранить таблицу…"), &list);
    list.addAction(own);
    // The copied text comes from the provider and not from the list's items, so the item text and
    // its spacing play no part.
    common::attachTableCopy(&list, [] { return std::optional(sampleTable()); });

    // One row picked: Ctrl+C still gives every row, under the headings.
    list.setCurrentRow(1);
    // The clipboard is cleared first so the check cannot pass on text left by an earlier copy.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sampleClipboard);
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list.selectedItems().size(), 3);

    // The context menu starts with "Копировать"; the window's own actions follow.
    ASSERT_GE(list.actions().size(), 3);
    EXPECT_EQ(list.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(list.actions()[0]->text(), QStringLiteral("Копировать"));
    EXPECT_EQ(list.actions()[0]->shortcut(), QKeySequence(QKeySequence::Copy));
    // own was added before attachTableCopy yet ends last, so the copy action is put in front of
    // the existing actions rather than appended.
    EXPECT_EQ(list.actions().back(), own);
    QGuiApplication::clipboard()->clear();
    list.actions()[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), sampleClipboard);
}

TEST(TableCopy, ATableWithoutResultsCopiesNothing)
{
    QPlainTextEdit text;
    text.setReadOnly(true);
    // An empty optional means there are no results, so Ctrl+C must leave the clipboard as it was.
    common::attachTableCopy(&text, [] { return std::optional<common::TextTable>(); });
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    QTest::keyClick(&text, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
}

TEST(TableHeading, StartsWhereTheTextStartsAndScrollsWithIt)
{
    QWidget window;
    window.resize(400, 300);
    auto *heading = new QLabel(QStringLiteral("  t        X"), &window);
    heading->setGeometry(10, 10, 200, 20);
    auto *text = new QPlainTextEdit(&window);
    text->setGeometry(10, 30, 200, 200);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // 120 characters on one unwrapped line are wider than the 200-pixel box, so the horizontal bar
    // has a range to scroll.
    text->setPlainText(QString(120, u'0'));
    // The label's property headingTextLeft gives where its text starts, and that point must stay
    // over the first column of the text.
    common::keepHeadingOverColumns(heading, text);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // This is where the first column is drawn, in window coordinates: the viewport's left edge
    // plus the document margin, less the scrolled distance.
    auto textStart = [&] {
        return text->viewport()->mapTo(&window, QPoint(int(text->document()->documentMargin()), 0)).x() -
               text->horizontalScrollBar()->value();
    };
    auto headingStart = [&] {
        return heading->mapTo(&window, QPoint(heading->property("headingTextLeft").toInt(), 0)).x();
    };
    EXPECT_EQ(headingStart(), textStart());
    ASSERT_GT(text->horizontalScrollBar()->maximum(), 0);
    // Scrolling by 37 pixels moves the start of the text 37 pixels to the left, and the heading
    // text must move with it.
    text->horizontalScrollBar()->setValue(37);
    EXPECT_EQ(headingStart(), textStart());
    text->move(30, 30);  // a new layout keeps them together
    EXPECT_EQ(headingStart(), textStart());
    // The label itself stays where it was, so following the text changes where its text starts
    // inside it and not its geometry.
    EXPECT_EQ(heading->geometry(), QRect(10, 10, 200, 20));
}

// A window with two commands (one of them on a page that can cover the
// other), a field, a password box with its own Enter and a help icon.
class KeysWindow : public ::testing::Test {
protected:
    KeysWindow()
    {
        window.resize(400, 300);
        field = new QLineEdit(&window);
        field->setGeometry(10, 10, 100, 24);
        password = new QLineEdit(&window);
        password->setGeometry(10, 40, 100, 24);
        QObject::connect(password, &QLineEdit::returnPressed, [this] { ++passwordEntered; });
        option = new QRadioButton(QStringLiteral("ИВ"), &window);
        option->setGeometry(10, 70, 100, 24);
        run = new QPushButton(QStringLiteral("РАСЧЕТ"), &window);
        run->setGeometry(10, 100, 100, 30);
        QObject::connect(run, &QPushButton::clicked, [this] { ++runs; });
        other = new QPushButton(QStringLiteral("Выход"), &window);
        other->setGeometry(120, 100, 100, 30);
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
        icon = new QLabel(QStringLiteral("?"), &window);
        // The icon sits at y 140..170, just below the page's strip of 90..140, so the page covers
        // it only when a test stretches it.
        icon->setGeometry(10, 140, 30, 30);
        page = new QWidget(&window);
        page->setAutoFillBackground(true);
        page->setGeometry(0, 90, 400, 50);  // lies over both buttons when shown
        set = new QPushButton(QStringLiteral("Установить"), page);
        set->setGeometry(250, 10, 100, 30);
        QObject::connect(set, &QPushButton::clicked, [this] { ++sets; });
        page->hide();

        keys = new common::WindowKeys(&window);
        // set is listed before run; the tests show Enter pressing set while the page is shown and
        // run while it is hidden.
        keys->setMainCommands({set, run});
        keys->keepOwnEnter(password);
        keys->setHelp([this] { ++helps; });
        keys->addHelpIcon(icon, [this] { ++iconHelps; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    // The guard is declared after window, so it is built once the window exists and destroyed
    // before it.
    common::CoverGuard guard{&window};
    QLineEdit *field, *password;
    QRadioButton *option;
    QPushButton *run, *other, *set;
    QLabel *icon;
    QWidget *page;
    common::WindowKeys *keys;
    // Each counter is raised by one connected handler, so the tests can tell which command or help
    // each key reached.
    int runs = 0, others = 0, sets = 0, helps = 0, iconHelps = 0, passwordEntered = 0;
};

TEST_F(KeysWindow, EnterPressesTheMainCommandThatCanBeSeen)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    option->setFocus();
    // The keypad Enter with its keypad modifier counts the same as Return, even with a radio
    // button focused.
    QTest::keyClick(option, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(runs, 2);
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(runs, 3);

    // The page covers "РАСЧЕТ": its own command is the one pressed now.
    page->show();
    // Raised above the buttons, the page is what covers run, and set on the page is now the
    // command that can be seen.
    page->raise();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(runs, 3);
    // A disabled command is passed over; the covered one stays unpressed.
    set->setEnabled(false);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(others, 0);
}

TEST_F(KeysWindow, EnterKeepsItsMeaningWhereItHasOne)
{
    // A focused button presses itself; a password box answers its own Enter
    // and nothing else happens.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(others, 1);
    password->setFocus();
    QTest::keyClick(password, Qt::Key_Return);
    EXPECT_EQ(passwordEntered, 1);
    EXPECT_EQ(runs, 0);
    // Enter with a modifier is not the command's.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(runs, 0);
}

TEST_F(KeysWindow, F1AndTheHelpIconOpenTheHelp)
{
    // F1 calls the callback given to setHelp, which is kept apart from the icon's own callback.
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(helps, 1);
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(iconHelps, 1);
    // addHelpIcon makes the icon reachable by Tab. Return and Space on it each open its help, so
    // the count goes from 1 to 3, and neither key presses run.
    EXPECT_TRUE(icon->focusPolicy() & Qt::TabFocus);
    icon->setFocus();
    QTest::keyClick(icon, Qt::Key_Return);
    QTest::keyClick(icon, Qt::Key_Space);
    EXPECT_EQ(iconHelps, 3);
    EXPECT_EQ(runs, 0);
    // Covered, the icon neither opens nor takes the focus.
    page->setGeometry(0, 90, 400, 100);
    page->show();
    page->raise();
    QTest::mouseClick(icon, Qt::LeftButton);
    EXPECT_EQ(iconHelps, 3);
}

}  // namespace
