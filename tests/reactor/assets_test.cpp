// The reactor window's pictures and help document: every resource is intact, every
// variant shows three drawn pictures, and the help opens with its illustrations.

#include "common/picture_view.h"
#include "support/asset_checks.h"
#include "window_test_fixture.h"

#include <QIcon>
#include <QSvgRenderer>
#include <QTextBrowser>

namespace {

using testing_support::attributeValues;
using testing_support::readText;

TEST(ReactorAssets, EveryResourceIsIntact) { testing_support::expectResourcesIntact(QStringLiteral(":/reactor")); }

// The 21 picture controls of the middle column, the help document and the icon.
TEST(ReactorAssets, EveryNamedPictureAndDocumentExists)
{
    QStringList names{QStringLiteral("OLE1.html"), QStringLiteral("icon.svg")};
    for (int i = 1; i <= 22; ++i)
        if (i != 2)
            names << QStringLiteral("Image%1.svg").arg(i);
    for (const QString &name : names)
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/reactor/") + name)) << name.toStdString();
}

TEST(ReactorAssets, IconRendersAsWindowIcon)
{
    const QIcon icon(QStringLiteral(":/reactor/icon.svg"));
    EXPECT_FALSE(icon.pixmap(32, 32).isNull());
}

// The help text has the five subjects, each reachable from the contents.
TEST(ReactorAssets, HelpHasItsFiveSubjects)
{
    const QString html = readText(QStringLiteral(":/reactor/OLE1.html"));
    const QStringList anchors = attributeValues(html, QStringLiteral("a"), QStringLiteral("name"));
    EXPECT_EQ(anchors, (QStringList{QStringLiteral("models"), QStringLiteral("profiles"), QStringLiteral("kinetics"),
                                    QStringLiteral("window"), QStringLiteral("advice")}));
}

// Pictures named by the variants' table, whatever the window shows.
QStringList shownPictures(reactor::Form2 &form)
{
    QStringList shown;
    for (common::SvgPicture *image : form.findChildren<common::SvgPicture *>()) {
        if (!image->objectName().startsWith(QLatin1String("Image")) || !image->isVisibleTo(&form))
            continue;
        shown << image->objectName();
        EXPECT_TRUE(image->hasPicture()) << image->objectName().toStdString() << " shows no picture";
    }
    shown.sort();
    return shown;
}

using ReactorWindowAssets = ReactorWindow;

// Every one of the 18 variants shows exactly a scheme, a model and a rate law, each drawn.
TEST_F(ReactorWindowAssets, EveryVariantShowsThreeDrawnPictures)
{
    for (const char *flow : {"Option1", "Option2"})
        for (const char *thermal : {"Option3", "Option4", "Option10"})
            for (const char *reaction : {"Option7", "Option8", "Option9"}) {
                click(QString::fromLatin1(flow));
                click(QString::fromLatin1(thermal));
                click(QString::fromLatin1(reaction));
                SCOPED_TRACE(std::string(flow) + " " + thermal + " " + reaction);
                EXPECT_EQ(shownPictures(form).size(), 3);
            }
}

TEST_F(ReactorWindowAssets, HelpOpensWithItsIllustrations)
{
    form.OLE1_DblClick();
    auto *browser = form.findChild<QTextBrowser *>(QStringLiteral("helpText"));
    ASSERT_NE(browser, nullptr);
    QTextDocument *document = browser->document();
    EXPECT_TRUE(document->toPlainText().contains(QStringLiteral("Рекомендации по выполнению задания")));
    const QStringList pictures = attributeValues(readText(QStringLiteral(":/reactor/OLE1.html")), QStringLiteral("img"),
                                                 QStringLiteral("src"));
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &src : pictures)
        EXPECT_FALSE(browser->loadResource(QTextDocument::ImageResource, QUrl(src)).isNull()) << src.toStdString();
    browser->window()->close();
}

}  // namespace
