// The rendered pictures kept between starts: a picture served from the cache
// looks exactly as one drawn from its SVG, spares the parse, and a stale,
// damaged or unwritable cache never shows a wrong picture.

#include "common/picture_cache.h"
#include "common/picture_view.h"
#include "support/form_checks.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using common::PictureCache;
using common::SvgPicture;

// 120 x 80 with an antialiased disc and a half-transparent wedge; its top
// left corner is empty.
QByteArray svgWith(const char *discColour)
{
    return QByteArray(R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80" viewBox="0 0 120 80">)") +
           R"(<circle cx="40" cy="40" r="30" fill=")" + discColour + R"("/>)" +
           R"(<path d="M70 10 L115 70 L75 70 Z" fill="#c0392b" fill-opacity="0.6"/></svg>)";
}

// The control's size in which the picture, kept in proportion, fills
// 150 x 100 from x = 75: whole pixels at any scale.
const QSize controlSize(300, 100);
const QRectF drawingArea(75, 0, 150, 100);

QImage blank(QSize size, qreal scale)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

// The control as it paints itself onto a device of the given scale.
QImage drawnAt(QWidget *widget, qreal scale)
{
    QImage image = blank(widget->size(), scale);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The SVG drawn straight onto the device, as the control did before it kept images.
QImage drawnStraight(const QString &svgPath, qreal scale)
{
    QImage image = blank(controlSize, scale);
    QSvgRenderer svg(svgPath);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, drawingArea);
    return image;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

int differingPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest() : m_keptCacheHome(qgetenv("XDG_CACHE_HOME"))
    {
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("cache"))));
        svgPath = m_home.filePath(QStringLiteral("scheme.svg"));
        writeSvg(svgWith("#1a5276"));
    }
    ~PictureCacheTest() override { qputenv("XDG_CACHE_HOME", m_keptCacheHome); }

    void writeSvg(const QByteArray &svg) const
    {
        QFile file(svgPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
    }

    std::unique_ptr<SvgPicture> picture(QSize size = controlSize) const
    {
        auto shown = std::make_unique<SvgPicture>(svgPath, nullptr);
        shown->resize(size);
        return shown;
    }

    static QStringList cacheFiles() { return QDir(PictureCache::directory()).entryList(QDir::Files); }

    QTemporaryDir m_home;
    QByteArray m_keptCacheHome;
    QString svgPath;
};

TEST_F(PictureCacheTest, PictureFromTheCacheIsTheSvgDrawnStraight)
{
    for (qreal scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        for (const QString &file : cacheFiles())
            QFile::remove(QDir(PictureCache::directory()).filePath(file));
        const QImage expected = drawnStraight(svgPath, scale);

        auto first = picture();
        EXPECT_FALSE(first->isLoaded());  // nothing read before it is drawn
        EXPECT_EQ(differingPixels(drawnAt(first.get(), scale), expected), 0);
        EXPECT_TRUE(first->isParsed());
        EXPECT_EQ(cacheFiles().size(), 1);

        // A second start opening at the same size: served from the cache.
        auto second = picture();
        EXPECT_FALSE(second->isLoaded());
        EXPECT_EQ(differingPixels(drawnAt(second.get(), scale), expected), 0);
        EXPECT_TRUE(second->isLoaded());
        EXPECT_FALSE(second->isParsed());
        EXPECT_EQ(differingPixels(drawnAt(second.get(), scale), expected), 0);  // and again from memory
    }
}

TEST_F(PictureCacheTest, HasPictureIsAnsweredByTheCache)
{
    auto first = picture();
    first->grab();
    auto second = picture();
    EXPECT_TRUE(second->hasPicture());
    EXPECT_TRUE(second->isLoaded());
    EXPECT_FALSE(second->isParsed());

    const SvgPicture missing(m_home.filePath(QStringLiteral("none.svg")), nullptr);
    EXPECT_FALSE(missing.hasPicture());
}

// The next version of the program with a changed picture at the same path.
TEST_F(PictureCacheTest, ChangedPictureIsNotServedStale)
{
    picture()->grab();
    writeSvg(svgWith("#27ae60"));
    auto changed = picture();
    const QImage image = drawnAt(changed.get(), 1);
    EXPECT_TRUE(changed->isParsed());
    EXPECT_EQ(differingPixels(image, drawnStraight(svgPath, 1)), 0);
    EXPECT_EQ(image.pixelColor(75 + 50, 50), QColor(0x27, 0xae, 0x60));  // the disc's centre
    EXPECT_EQ(cacheFiles().size(), 1);                                   // the old content's file is gone
}

TEST_F(PictureCacheTest, DamagedFileFallsBackToTheSvgAndIsReplaced)
{
    const std::pair<const char *, std::function<void(const QString &)>> damages[] = {
        {"truncated",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             file.resize(file.size() / 2);
         }},
        {"not a picture",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("not an image at all");
         }},
        {"pixels damaged",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             QByteArray bytes = file.readAll();
             for (qsizetype i = bytes.size() - 40; i < bytes.size(); ++i)
                 bytes[i] = char(~bytes[i]);
             file.seek(0);
             file.write(bytes);
         }},
        {"another size",
         [](const QString &path) {
             QImage other(40, 20, QImage::Format_ARGB32_Premultiplied);
             other.fill(Qt::red);
             writeFile(path, common::encodePicture({other, QRect(0, 0, 40, 20)}));
         }},
        {"the drawing's place outside the image",
         [](const QString &path) {
             QImage plain(controlSize, QImage::Format_ARGB32_Premultiplied);
             plain.fill(Qt::red);
             writeFile(path, common::encodePicture({plain, QRect(QPoint(10, 10), controlSize)}));
         }},
    };
    const QImage expected = drawnStraight(svgPath, 1);
    for (const auto &[what, damage] : damages) {
        SCOPED_TRACE(what);
        picture()->grab();
        ASSERT_EQ(cacheFiles().size(), 1);
        damage(QDir(PictureCache::directory()).filePath(cacheFiles().constFirst()));

        auto afterDamage = picture();
        EXPECT_EQ(differingPixels(drawnAt(afterDamage.get(), 1), expected), 0);
        EXPECT_TRUE(afterDamage->isParsed());

        auto next = picture();  // the file was written again
        EXPECT_EQ(differingPixels(drawnAt(next.get(), 1), expected), 0);
        EXPECT_FALSE(next->isParsed());
    }
}

TEST_F(PictureCacheTest, OneFilePerPictureAndResizesStayInMemory)
{
    const QString otherPath = m_home.filePath(QStringLiteral("other.svg"));
    QFile::copy(svgPath, otherPath);
    SvgPicture other(otherPath, nullptr);
    other.resize(controlSize);
    other.grab();

    auto shown = picture();
    shown->grab();
    ASSERT_EQ(cacheFiles().size(), 2);
    // Dragging the window's edge renders each size for this run only.
    for (int width : {320, 340, 360}) {
        shown->resize(width, 100);
        EXPECT_EQ(shown->grab().width(), width);
    }
    EXPECT_EQ(cacheFiles().size(), 2);

    // A start at another size keeps that size instead; the other picture stays.
    picture(QSize(240, 80))->grab();
    const QStringList files = cacheFiles();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.filter(QStringLiteral("-240x80@1x.pixels")).size(), 1);
    EXPECT_EQ(files.filter(QStringLiteral("-300x100@1x.pixels")).size(), 1);
    EXPECT_EQ(files.filter(QStringLiteral("other_svg-")).size(), 1);
}

TEST_F(PictureCacheTest, UnwritableCacheStillDrawsThePicture)
{
    // A file where the cache's folder should be: no folder can be made under it.
    const QString blocked = m_home.filePath(QStringLiteral("blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("XDG_CACHE_HOME", QFile::encodeName(blocked));

    auto shown = picture();
    EXPECT_TRUE(shown->hasPicture());
    EXPECT_EQ(differingPixels(drawnAt(shown.get(), 1), drawnStraight(svgPath, 1)), 0);
    EXPECT_TRUE(cacheFiles().isEmpty());
}

// The sheet of a dark palette lies under the drawing, not in the kept image.
TEST_F(PictureCacheTest, DarkSheetLiesUnderAPictureFromTheCache)
{
    picture()->grab();
    auto fromCache = picture();
    fromCache->setPalette(form_checks::darkPalette());
    const QImage image = drawnAt(fromCache.get(), 1);
    EXPECT_FALSE(fromCache->isParsed());
    EXPECT_EQ(image.pixelColor(75 + 3, 3), SvgPicture::sheetColour());  // the drawing's empty corner
    EXPECT_EQ(image.pixelColor(75 + 50, 50), QColor(0x1a, 0x52, 0x76));
    EXPECT_EQ(image.pixelColor(10, 50).alpha(), 0);  // beside the drawing
}

}  // namespace
