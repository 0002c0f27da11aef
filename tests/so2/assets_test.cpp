// The so2 window's pictures and documents: every resource is intact, every program shows
// drawn pictures, its description section is in view on the start screen, and the general
// rules open.

#include "so2/window_widgets.h"
#include "support/asset_checks.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

using testing_support::attributeValues;
using testing_support::readText;

TEST(So2Assets, EveryResourceIsIntact) { testing_support::expectResourcesIntact(QStringLiteral(":/so2")); }

TEST(So2Assets, EveryNamedPictureAndDocumentExists)
{
    for (const char *name : {"Image1.svg", "Image2.svg", "Image3.svg", "Image4.svg", "Image5.svg", "OLE1.html",
                             "OLE2.html", "OLE2.svg", "icon.svg"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/so2/") + QLatin1String(name))) << name;
    EXPECT_FALSE(QIcon(QStringLiteral(":/so2/icon.svg")).pixmap(32, 32).isNull());
}

// One section per program, in the order of the programs, so that scrolling to a
// program's anchor shows that program's text.
TEST(So2Assets, DescriptionHasOneSectionPerProgramInOrder)
{
    const QString html = readText(QStringLiteral(":/so2/OLE1.html"));
    QStringList expected;
    for (int k = 1; k <= 9; ++k)
        expected << QStringLiteral("program%1").arg(k);
    EXPECT_EQ(attributeValues(html, QStringLiteral("a"), QStringLiteral("name")), expected);
}

// The section titles as the description writes them; each is the first text after its anchor.
const char *const sectionTitles[] = {
    "1. Равновесие.",
    "2. Скорость реакции.",
    "3. Оптимальные температуры.",
    "4. Время контакта.",
    "5. Степень превращения.",
    "6. Реактор с промежуточными теплообменниками.",
    "7. Реактор с вводом холодного газа после 1-го слоя.",
    "8. Реактор с промежуточным вводом холодного воздуха.",
    "9. Вторая стадия реактора в схеме ДК/ДА.",
};

class So2WindowAssets : public so2::testing::WindowTest {
protected:
    So2WindowAssets() { form.show(); }

    // Image controls in view; each must have its picture.
    QStringList shownPictures()
    {
        QStringList shown;
        static const QRegularExpression imageName(QStringLiteral("^Image\\d+$"));
        for (QWidget *w : form.findChildren<QWidget *>(imageName)) {
            if (!w->isVisibleTo(&form))
                continue;
            shown << w->objectName();
            auto *picture = dynamic_cast<so2::SvgPicture *>(w);
            EXPECT_TRUE(picture && picture->hasPicture()) << w->objectName().toStdString() << " shows no picture";
        }
        shown.sort();
        return shown;
    }
};

// Programs 2 to 9 show the catalyst picture; 6 to 9 also their converter scheme. The
// start screen covers the calculation view while a program is being chosen, so the
// pictures are looked at after "Начнем, пожалуй....".
TEST_F(So2WindowAssets, EveryProgramShowsDrawnPictures)
{
    const QStringList expected[] = {
        {},
        {QStringLiteral("Image1")},
        {QStringLiteral("Image1")},
        {QStringLiteral("Image1")},
        {QStringLiteral("Image1")},
        {QStringLiteral("Image1"), QStringLiteral("Image2")},
        {QStringLiteral("Image1"), QStringLiteral("Image3")},
        {QStringLiteral("Image1"), QStringLiteral("Image4")},
        {QStringLiteral("Image1"), QStringLiteral("Image5")},
    };
    for (int k = 1; k <= 9; ++k) {
        get<QAbstractButton>(QStringLiteral("Option%1").arg(k))->click();
        get<QAbstractButton>(QStringLiteral("Command3"))->click();
        EXPECT_EQ(shownPictures(), expected[k - 1]) << "program " << k;
        get<QAbstractButton>(QStringLiteral("Command2"))->click();
    }
}

// The beds drawn in a picture: the runs of the catalyst's colour along a row,
// counted on the rows between the catalyst's dots (the commonest count).
int bedsDrawn(const QImage &image)
{
    QHash<int, int> rowsWith;
    for (int y = 0; y < image.height(); ++y) {
        int runs = 0;
        bool inBed = false;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool bed = std::abs(c.red() - 0xd8) < 12 && std::abs(c.green() - 0xc9) < 12 &&
                             std::abs(c.blue() - 0xa3) < 12;
            runs += bed && !inBed ? 1 : 0;
            inBed = bed;
        }
        if (runs > 0)
            ++rowsWith[runs];
    }
    int commonest = 0;
    for (auto it = rowsWith.cbegin(); it != rowsWith.cend(); ++it)
        if (it.value() > rowsWith.value(commonest))
            commonest = it.key();
    return commonest;
}

// Program 6's scheme has as many beds as are chosen.
TEST_F(So2WindowAssets, ConverterSchemeShowsTheBedsChosen)
{
    get<QAbstractButton>(QStringLiteral("Option6"))->click();
    get<QAbstractButton>(QStringLiteral("Command3"))->click();
    auto *scheme = form.findChild<QWidget *>(QStringLiteral("Image2"));
    ASSERT_NE(scheme, nullptr);
    ASSERT_TRUE(scheme->isVisible());
    auto *beds = get<QLineEdit>(QStringLiteral("Text11"));
    for (int count : {3, 1, 6, 2, 4, 5}) {
        beds->setText(QString::number(count));
        EXPECT_EQ(bedsDrawn(scheme->grab().toImage()), count) << count;
    }
    beds->setText(QStringLiteral("x"));  // no number: the scheme stays as it was
    EXPECT_EQ(bedsDrawn(scheme->grab().toImage()), 5);
}

// Choosing a program brings the beginning of its section into the description viewport.
TEST_F(So2WindowAssets, ChoosingAProgramShowsItsDescription)
{
    auto *browser = get<QTextBrowser>(QStringLiteral("OLE1"));
    ASSERT_NE(browser, nullptr);
    for (int k = 1; k <= 9; ++k) {
        get<QAbstractButton>(QStringLiteral("Option%1").arg(k))->click();
        const QTextCursor title = browser->document()->find(QString::fromUtf8(sectionTitles[k - 1]));
        ASSERT_FALSE(title.isNull()) << "program " << k;
        const QRect where = browser->cursorRect(title);
        EXPECT_TRUE(browser->viewport()->rect().contains(where.center()))
            << "program " << k << ": title at y " << where.y() << ", viewport " << browser->viewport()->height();
    }
}

TEST_F(So2WindowAssets, GeneralRulesOpen)
{
    auto *icon = dynamic_cast<so2::DocumentIcon *>(get(QStringLiteral("OLE2")));
    ASSERT_NE(icon, nullptr);
    icon->open();
    ASSERT_NE(icon->documentWindow(), nullptr);
    auto *browser = icon->documentWindow()->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->document()->toPlainText().contains(QStringLiteral("Общие правила работы с программами")));
    icon->documentWindow()->close();
}

}  // namespace
