#include "common/picture_cache.h"

#include "common/png_writer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>
#include <array>

namespace common {

namespace {

// The text chunk of the PNG that holds where the drawing lies.
const QString drawingKey = QStringLiteral("drawing");

QString hashOf(QByteArrayView bytes, int digits)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(digits));
}

// The end of the picture's path, readable in a listing of the folder; the
// hash of the whole path that follows it in a name keeps names apart.
QString readableName(const QString &path)
{
    QString name = path.right(40);
    for (QChar &c : name)
        if (c.unicode() > 127 || !c.isLetterOrNumber())
            c = u'_';
    return name;
}

QString textOf(QRect rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

std::optional<QRect> rectFrom(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        values[i] = parts[static_cast<qsizetype>(i)].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

}  // namespace

PictureCache::PictureCache(const QString &picturePath, const QByteArray &svg)
    : m_prefix(readableName(picturePath) + u'-' + hashOf(picturePath.toUtf8(), 8) + u'-'), m_content(hashOf(svg, 16))
{
}

QString PictureCache::directory()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return base.isEmpty() ? QString() : base + QStringLiteral("/pictures");
}

QString PictureCache::filePath(QSize pixels, qreal ratio) const
{
    const QString folder = directory();
    if (folder.isEmpty())
        return {};
    return QStringLiteral("%1/%2%3-%4x%5@%6x.png")
        .arg(folder, m_prefix, m_content)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(ratio, 0, 'g', 6);
}

std::optional<RenderedPicture> PictureCache::load(QSize pixels, qreal ratio) const
{
    const QString path = filePath(pixels, ratio);
    if (path.isEmpty() || !QFile::exists(path))
        return std::nullopt;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    if (reader.size() != pixels)
        return std::nullopt;
    const std::optional<QRect> drawing = rectFrom(reader.text(drawingKey));
    if (!drawing || !QRect(QPoint(0, 0), pixels).contains(*drawing))
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.size() != pixels)
        return std::nullopt;
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return RenderedPicture{image, *drawing};
}

void PictureCache::store(const RenderedPicture &picture) const
{
    const QString path = filePath(picture.image.size(), picture.image.devicePixelRatio());
    if (path.isEmpty() || !QDir().mkpath(directory()))
        return;
    QSaveFile file(path);
    const QByteArray png = quickPng(picture.image, drawingKey, textOf(picture.drawing));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size() || !file.commit())
        return;
    const QDir folder(directory());
    for (const QString &name : folder.entryList({m_prefix + QStringLiteral("*.png")}, QDir::Files)) {
        if (folder.filePath(name) != path)
            QFile::remove(folder.filePath(name));
    }
}

}  // namespace common
