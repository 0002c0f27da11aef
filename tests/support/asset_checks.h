#pragma once
// Checks of the pictures and documents compiled into a program as Qt resources:
// every file is non-empty, every SVG parses and draws something, every HTML document
// loads, its pictures exist and its internal links land on an anchor.

#include <gtest/gtest.h>

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

namespace testing_support {

// All files below a resource folder such as ":/reactor".
inline QStringList resourceFiles(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

inline QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Number of pixels that differ from the white background after drawing the picture:
// a valid but blank SVG (everything clipped away, white on white) gives 0.
inline int inkedPixels(const QString &svgPath)
{
    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return 0;
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != QColor(Qt::white).rgb())
                ++inked;
    return inked;
}

// "qrc:/so2/a.svg" and ":/so2/a.svg" name the resource ":/so2/a.svg"; a relative
// name is taken from the document's own folder.
inline QString resourcePathOf(const QString &reference, const QString &documentPath)
{
    if (reference.startsWith(QLatin1String("qrc:")))
        return reference.mid(3);
    if (reference.startsWith(QLatin1String(":/")))
        return reference;
    return QFileInfo(documentPath).path() + QLatin1Char('/') + reference;
}

inline QStringList attributeValues(const QString &html, const QString &tag, const QString &attribute)
{
    QStringList values;
    const QRegularExpression re(QStringLiteral("<%1\\b[^>]*\\b%2\\s*=\\s*\"([^\"]*)\"").arg(tag, attribute),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(html); it.hasNext();)
        values << it.next().captured(1);
    return values;
}

inline void expectSvgDrawsSomething(const QString &path)
{
    SCOPED_TRACE(path.toStdString());
    QSvgRenderer renderer(path);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_FALSE(renderer.defaultSize().isEmpty());
    EXPECT_GT(inkedPixels(path), 0);
}

inline void expectHtmlIntact(const QString &path)
{
    SCOPED_TRACE(path.toStdString());
    const QString html = readText(path);
    QTextDocument document;
    document.setHtml(html);
    EXPECT_FALSE(document.toPlainText().trimmed().isEmpty());

    for (const QString &src : attributeValues(html, QStringLiteral("img"), QStringLiteral("src"))) {
        const QString picture = resourcePathOf(src, path);
        EXPECT_TRUE(QFile::exists(picture)) << "missing picture " << src.toStdString();
        if (picture.endsWith(QLatin1String(".svg")) && QFile::exists(picture))
            expectSvgDrawsSomething(picture);
    }

    const QStringList names = attributeValues(html, QStringLiteral("a"), QStringLiteral("name"));
    const QSet<QString> anchors(names.begin(), names.end());
    for (const QString &href : attributeValues(html, QStringLiteral("a"), QStringLiteral("href"))) {
        if (href.startsWith(QLatin1Char('#'))) {
            EXPECT_TRUE(anchors.contains(href.mid(1))) << "link to a missing anchor " << href.toStdString();
        }
    }
}

// Every file of the program's resources: non-empty, and intact by its kind.
inline void expectResourcesIntact(const QString &root)
{
    const QStringList files = resourceFiles(root);
    ASSERT_FALSE(files.isEmpty()) << "no resources under " << root.toStdString();
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_GT(QFileInfo(file).size(), 0);
        if (file.endsWith(QLatin1String(".svg")))
            expectSvgDrawsSomething(file);
        else if (file.endsWith(QLatin1String(".html")))
            expectHtmlIntact(file);
    }
}

}  // namespace testing_support
