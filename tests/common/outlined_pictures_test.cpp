// The pictures whose captions are glyph outlines (assets/<program>/) against their
// sources with the captions as text (assets/text/<program>/): a source edited
// without writing its picture again shows up here as a picture that differs.

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

const QString assets = QStringLiteral(SUITE_ASSETS_DIR);

QImage drawn(const QString &path, qreal scale)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.defaultSize() * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    return image;
}

// Pixels whose grey differs by more than half the scale: ink in one, paper in the other.
int strayPixels(const QImage &a, const QImage &b)
{
    int stray = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            stray += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 128;
    return stray;
}

QStringList sources()
{
    QStringList files;
    QDirIterator it(assets + QStringLiteral("/text"), {QStringLiteral("*.svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

TEST(OutlinedPictures, EverySourceHasItsPictureWithoutText)
{
    const QStringList files = sources();
    ASSERT_FALSE(files.isEmpty());
    for (const QString &source : files) {
        const QString picture = QString(source).remove(QStringLiteral("/text"));
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(picture);
        const QByteArray svg = file.readAll();
        EXPECT_FALSE(svg.contains("<text")) << qPrintable(picture);
        EXPECT_FALSE(svg.contains("font-family")) << qPrintable(picture);
    }
}

// A fresh outline differs from its source by antialiasing alone, a few grey levels
// at the edges of the glyphs; a caption moved, added or changed in the source leaves
// whole strokes where the other has paper.
TEST(OutlinedPictures, PicturesLookLikeTheirSources)
{
    for (const QString &source : sources()) {
        const QString picture = QString(source).remove(QStringLiteral("/text"));
        for (qreal scale : {1.0, 2.0}) {
            const QImage expected = drawn(source, scale);
            const QImage actual = drawn(picture, scale);
            ASSERT_EQ(actual.size(), expected.size()) << qPrintable(picture);
            EXPECT_EQ(strayPixels(actual, expected), 0) << qPrintable(picture) << " at scale " << scale;
        }
    }
}

}  // namespace
