// The scaled form: one mapping of the design layout at every window size,
// captions over their fields, readable coloured texts and pictures on a dark
// palette, the window's geometry kept between sessions.

#include "common/cover_guard.h"
#include "common/picture_view.h"
#include "common/settings.h"
#include "support/form_checks.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>

namespace {

using form_checks::captionsOf;

// A small form in the manner of the windows: a frame with a row of fields
// under one caption label, a title with its own font, a panel parked outside
// and a cover lying over one field.
struct SmallForm {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QGroupBox *box;
    QLabel *caption;
    QLineEdit *field[3];
    QLabel *title;
    QWidget *parked;
    QWidget *cover;
    QLineEdit *covered;

    SmallForm()
    {
        window->resize(400, 300);
        title = new QLabel(QStringLiteral("Заголовок"), window.get());
        title->setObjectName(QStringLiteral("Title"));
        title->setGeometry(0, 0, 400, 30);
        QFont big = title->font();
        big.setPointSizeF(14);
        title->setFont(big);
        box = new QGroupBox(QStringLiteral("Рамка"), window.get());
        box->setObjectName(QStringLiteral("Box"));
        box->setGeometry(20, 40, 230, 110);
        caption = new QLabel(QStringLiteral("K1  K2  K3"), box);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setGeometry(30, 25, 120, 18);
        for (int i = 0; i < 3; ++i) {
            field[i] = new QLineEdit(box);
            field[i]->setObjectName(QStringLiteral("Field%1").arg(i + 1));
            field[i]->setGeometry(10 + 70 * i, 45, 60, 24);
        }
        covered = new QLineEdit(window.get());
        covered->setObjectName(QStringLiteral("Covered"));
        covered->setGeometry(280, 60, 80, 24);
        cover = new QWidget(window.get());
        cover->setObjectName(QStringLiteral("Cover"));
        cover->setAutoFillBackground(true);
        cover->setGeometry(270, 50, 110, 60);
        parked = new QWidget(window.get());
        parked->setObjectName(QStringLiteral("Parked"));
        parked->setGeometry(1700, 160, 100, 80);
        parked->hide();  // a page parked outside the window is hidden as well
        common::captionFields(caption, {field[0], field[1], field[2]});
        new common::ScaledForm(window.get());
        window->show();
        QApplication::processEvents();
    }
};

QRect scaledRect(const QRect &design, double s, QPointF offset)
{
    const auto r = [](double v) { return int(std::lround(v)); };
    const int left = r(offset.x() + design.left() * s), right = r(offset.x() + (design.left() + design.width()) * s);
    const int top = r(offset.y() + design.top() * s), bottom = r(offset.y() + (design.top() + design.height()) * s);
    return QRect(left, top, right - left, bottom - top);
}

TEST(ScaledForm, MapsEveryControlWithOneFactorAndCentresTheForm)
{
    SmallForm form;
    const QRect boxDesign = form.box->geometry();
    const QRect fieldDesign = form.field[2]->geometry().translated(boxDesign.topLeft());
    const double titlePoints = form.title->font().pointSizeF();
    const double windowPoints = form.window->font().pointSizeF();
    const struct {
        QSize size;
        double scale;
        QPointF offset;
    } cases[] = {
        {{600, 450}, 1.5, {0, 0}},   {{280, 210}, 0.7, {0, 0}},    {{800, 300}, 1.0, {200, 0}},
        {{400, 600}, 1.0, {0, 150}}, {{1000, 450}, 1.5, {200, 0}}, {{400, 300}, 1.0, {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        form.window->resize(c.size);
        QApplication::processEvents();
        const auto *scaled = common::ScaledForm::of(form.window.get());
        EXPECT_DOUBLE_EQ(scaled->scale(), c.scale);
        EXPECT_EQ(form.box->geometry(), scaledRect(boxDesign, c.scale, c.offset));
        // A control inside a frame: its edges where the window's mapping puts them.
        const QRect fieldInWindow(form.field[2]->mapTo(form.window.get(), QPoint(0, 0)), form.field[2]->size());
        EXPECT_EQ(fieldInWindow, scaledRect(fieldDesign, c.scale, c.offset));
        EXPECT_NEAR(form.title->font().pointSizeF(), titlePoints * c.scale, 1e-6);
        EXPECT_NEAR(form.window->font().pointSizeF(), windowPoints * c.scale, 1e-6);
        form_checks::expectShownControlsInside(form.window.get());
        EXPECT_EQ(form_checks::expectCaptionsCentred(form.window.get()), 3);
    }
    // Back at the design size, nothing has drifted.
    EXPECT_EQ(form.box->geometry(), boxDesign);
}

// What the program sets while the window is scaled is in the units of the
// design: a page moved in, a new font, a control made later.
TEST(ScaledForm, TakesWhatTheProgramSetsLaterAsDesign)
{
    SmallForm form;
    form_checks::resizeTo(form.window.get(), 1.5);
    // A page brought in: moved while hidden, then shown.
    form.parked->move(100, 160);
    form.parked->show();
    EXPECT_EQ(form.parked->geometry(), QRect(150, 240, 150, 120));
    form.parked->move(110, 160);  // moved while shown
    EXPECT_EQ(form.parked->geometry(), QRect(165, 240, 150, 120));
    form.parked->move(1700, 160);
    EXPECT_EQ(form.parked->x(), 2550);

    QFont font = form.title->font();
    font.setPointSizeF(10);
    form.title->setFont(font);
    EXPECT_NEAR(form.title->font().pointSizeF(), 15.0, 1e-6);

    auto *later = new QPushButton(QStringLiteral("Позже"), form.window.get());
    later->setGeometry(10, 250, 80, 30);
    later->show();
    QApplication::processEvents();
    EXPECT_EQ(later->geometry(), QRect(15, 375, 120, 45));

    form_checks::resizeTo(form.window.get(), 1.0);
    EXPECT_EQ(form.parked->geometry(), QRect(1700, 160, 100, 80));
    EXPECT_EQ(later->geometry(), QRect(10, 250, 80, 30));
    EXPECT_NEAR(form.title->font().pointSizeF(), 10.0, 1e-6);
}

// Calls `act` whenever `watched` is resized.
class OnResize : public QObject {
public:
    OnResize(QWidget *watched, std::function<void()> act) : m_act(std::move(act)) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            m_act();
        return false;
    }

private:
    std::function<void()> m_act;
};

// A control that fits its text into its box shrinks its font from its own
// resize, while the form is placing it: the shrink holds at every factor and
// the place the form gave is not taken for a new design.
TEST(ScaledForm, FontShrinkHoldsAtEverySizeAndLeavesThePlace)
{
    SmallForm form;
    auto *scaled = common::ScaledForm::of(form.window.get());
    const QRect titleDesign = form.title->geometry();
    const double titlePoints = form.title->font().pointSizeF();
    OnResize fitting(form.title, [&] { scaled->setFontShrink(form.title, 0.5); });
    for (double factor : {1.5, 0.7, 2.0, 1.0}) {
        SCOPED_TRACE(factor);
        form_checks::resizeTo(form.window.get(), factor);
        EXPECT_EQ(form.title->geometry(), scaledRect(titleDesign, factor, {0, 0}));
        EXPECT_NEAR(form.title->font().pointSizeF(), titlePoints * factor * 0.5, 1e-6);
        EXPECT_NEAR(scaled->fontAt(form.title, 1.0).pointSizeF(), titlePoints * factor, 1e-6);
    }
    scaled->setFontShrink(form.title, 1.0);
    EXPECT_NEAR(form.title->font().pointSizeF(), titlePoints, 1e-6);
}

// The cover guard follows the re-laid controls: a field under a cover stays
// out of the Tab chain at every size, and comes back when the cover goes.
TEST(ScaledForm, CoveredControlsStayOutOfReachAtEverySize)
{
    SmallForm form;
    common::CoverGuard guard(form.window.get());
    guard.refresh();
    for (double factor : {1.5, 0.7}) {
        form_checks::resizeTo(form.window.get(), factor);
        EXPECT_FALSE(common::CoverGuard::inSight(form.covered)) << factor;
        EXPECT_EQ(form.covered->focusPolicy(), Qt::NoFocus) << factor;
        EXPECT_TRUE(common::CoverGuard::inSight(form.field[0])) << factor;
    }
    form.cover->hide();
    EXPECT_NE(form.covered->focusPolicy(), Qt::NoFocus);
}

TEST(FieldCaptions, SplitAtWideGapsOrAtEveryBlank)
{
    const struct {
        const char *text;
        int fields;
        QStringList parts;
    } cases[] = {
        {"T*     K1  K2  K3", 4, {"T*", "K1", "K2", "K3"}},
        {"n1 n2 n3", 3, {"n1", "n2", "n3"}},
        {"  В Tx", 2, {"В", "Tx"}},
        {"Шаг по Х        Шаг по Т  ", 2, {"Шаг по Х", "Шаг по Т"}},
        {"Об.доли       SO2         O2", 2, {"Об.доли", "SO2", "O2"}},
        {"                    Xк", 1, {"Xк"}},
        {"", 2, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(common::splitCaptions(QString::fromUtf8(c.text), c.fields), c.parts) << c.text;
}

// Captions go to the fields shown, in order; a caption left over at the front
// heads the row; the label keeps its text.
TEST(FieldCaptions, FollowTheShownFields)
{
    SmallForm form;
    using Row = QList<std::pair<QString, QString>>;
    EXPECT_EQ(captionsOf(form.caption), (Row{{"K1", "Field1"}, {"K2", "Field2"}, {"K3", "Field3"}}));
    form.field[1]->hide();
    form.caption->setText(QStringLiteral("K1      K3"));
    EXPECT_EQ(captionsOf(form.caption), (Row{{"K1", "Field1"}, {"K3", "Field3"}}));
    form.caption->setText(QStringLiteral("Константы   K1   K3"));
    EXPECT_EQ(captionsOf(form.caption), (Row{{"Константы", ""}, {"K1", "Field1"}, {"K3", "Field3"}}));
    EXPECT_EQ(form.caption->text(), QStringLiteral("Константы   K1   K3"));
    // The label spans its fields, so no caption is cut at its ends.
    EXPECT_LE(form.caption->x(), form.field[0]->x());
    EXPECT_GE(form.caption->geometry().right(), form.field[2]->geometry().right());
}

TEST(Contrast, RatiosAndColoursMadeReadable)
{
    EXPECT_NEAR(common::contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(common::contrastRatio(QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77)), 1.0, 1e-9);
    // #767676 on white is the classic 4.54.
    EXPECT_NEAR(common::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    const QColor dark(0x2b, 0x2b, 0x2b), light(0xef, 0xef, 0xef);
    for (const QColor &ground : {dark, light}) {
        for (const QColor &text : {QColor(Qt::red), QColor(128, 0, 0), QColor(0, 160, 0), QColor(Qt::blue),
                                   QColor(Qt::black), QColor(Qt::white)}) {
            const QColor shown = common::readableOn(text, ground);
            EXPECT_GE(common::contrastRatio(shown, ground), 4.5) << text.name().toStdString();
            if (text.hslSaturation() > 0) {
                EXPECT_NEAR(shown.hslHue(), text.hslHue(), 2) << text.name().toStdString();
            }
        }
    }
    EXPECT_EQ(common::readableOn(Qt::black, Qt::white), QColor(Qt::black));  // already readable: untouched
}

// Coloured texts of a form on a dark palette, measured on a grab: a red
// title, maroon on the window, white on a red ground of its own.
TEST(Contrast, ColouredTextsReadableOnADarkPalette)
{
    SmallForm form;
    auto colour = [](QWidget *w, QPalette::ColorRole role, const QColor &c) {
        QPalette p = w->palette();
        p.setColor(role, c);
        w->setPalette(p);
    };
    colour(form.title, QPalette::WindowText, Qt::red);
    auto *maroon = new QLabel(QStringLiteral("УЗЕЛ ОЧИСТКИ"), form.window.get());
    maroon->setObjectName(QStringLiteral("Maroon"));
    maroon->setGeometry(20, 160, 200, 24);
    colour(maroon, QPalette::WindowText, QColor(128, 0, 0));
    auto *alarm = new QLabel(QStringLiteral("НАРУШЕНИЕ"), form.window.get());
    alarm->setObjectName(QStringLiteral("Alarm"));
    alarm->setGeometry(20, 200, 200, 24);
    alarm->setAutoFillBackground(true);
    colour(alarm, QPalette::WindowText, Qt::white);
    colour(alarm, QPalette::Window, QColor(255, 0, 0));
    for (QLabel *l : {maroon, alarm}) {
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->show();
    }
    auto *readable = form.window->findChild<common::ReadableText *>();
    ASSERT_TRUE(readable);
    readable->refresh();
    EXPECT_EQ(form_checks::expectColouredTextsReadable(form.window.get()), 3);
    {
        form_checks::PaletteForTest dark(form_checks::darkPalette());
        EXPECT_EQ(form_checks::expectColouredTextsReadable(form.window.get()), 3);
        EXPECT_GT(maroon->palette().color(QPalette::WindowText).lightness(), 128);  // lightened, still red
        EXPECT_EQ(maroon->palette().color(QPalette::WindowText).hslHue(), 0);
    }
    EXPECT_EQ(form_checks::expectColouredTextsReadable(form.window.get()), 3);
    EXPECT_LT(maroon->palette().color(QPalette::WindowText).lightness(), 128);
}

// A picture drawn for paper lies on a light sheet of its own on a dark palette.
TEST(Contrast, PicturesReadableOnADarkPalette)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formula.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="60" viewBox="0 0 200 60">)"
               R"(<text x="10" y="40" font-size="30" font-weight="bold" fill="#000">dX/dt = r</text></svg>)");
    file.close();
    QWidget window;
    window.resize(300, 120);
    auto *picture = new common::SvgPicture(path, &window);
    picture->setGeometry(10, 10, 280, 100);
    EXPECT_FALSE(picture->isLoaded());  // read when first shown
    window.show();
    QApplication::processEvents();
    EXPECT_GE(form_checks::inkContrast(form_checks::grabSharp(picture), true), 4.5);
    EXPECT_TRUE(picture->isLoaded());
    form_checks::PaletteForTest dark(form_checks::darkPalette());
    EXPECT_GE(form_checks::inkContrast(form_checks::grabSharp(picture), true), 4.5);
}

// The geometry of a window: opened to fit the screen, kept when closed,
// given back at the next opening, and kept to the screen when it no longer fits.
TEST(WindowGeometry, OpensToFitAndIsRememberedAndKeptToTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        SmallForm big;
        big.window->hide();
        // A design larger than the screen opens reduced, in its proportions.
        auto *wide = new QWidget;
        wide->resize(room.width() * 2, room.width());
        new common::ScaledForm(wide);
        common::openWindow(wide);
        EXPECT_LE(wide->width(), room.width());
        EXPECT_LE(wide->height(), room.height());
        EXPECT_NEAR(double(wide->width()) / wide->height(), 2.0, 0.02);
        delete wide;
    }
    {
        SmallForm form;
        form.window->hide();
        common::openWindow(form.window.get());
        EXPECT_EQ(form.window->size(), QSize(400, 300));  // fits as designed
        form.window->resize(520, 390);
        QApplication::processEvents();
        form.window->close();
    }
    EXPECT_TRUE(common::appSettings()->contains(common::geometryKey(SmallForm().window.get())));
    {
        SmallForm again;
        again.window->hide();
        common::openWindow(again.window.get());
        EXPECT_EQ(again.window->size(), QSize(520, 390));
        EXPECT_DOUBLE_EQ(common::ScaledForm::of(again.window.get())->scale(), 1.3);
        // A remembered size larger than the screen now is brought within it.
        again.window->resize(room.size() * 2);
        again.window->close();
    }
    SmallForm last;
    last.window->hide();
    common::openWindow(last.window.get());
    EXPECT_LE(last.window->width(), room.width());
    EXPECT_LE(last.window->height(), room.height());
    EXPECT_TRUE(room.contains(last.window->geometry().topLeft()));
}

}  // namespace
