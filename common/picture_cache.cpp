#include "common/picture_cache.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstring>

namespace common {

namespace {

// A file of the cache: this mark, the image's pixel size and the drawing's
// rectangle, then its pixels (premultiplied ARGB, rows packed) deflated at
// zlib's quickest level. Reading it back is a copy and an inflate: far
// cheaper than decoding an image format, and it is only ever read by us.
constexpr char fileMark[] = "svg-picture-1";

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

QByteArray packedRows(const QImage &image)
{
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    QByteArray rows;
    rows.reserve(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes);
    return rows;
}

}  // namespace

QByteArray encodePicture(const RenderedPicture &picture)
{
    const QImage image = picture.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData(fileMark, sizeof fileMark);
    out << qint32(image.width()) << qint32(image.height()) << picture.drawing;
    out << qCompress(packedRows(image), 1);
    return bytes;
}

std::optional<RenderedPicture> decodePicture(const QByteArray &bytes, QSize pixels, qreal ratio)
{
    QDataStream in(bytes);
    char mark[sizeof fileMark] = {};
    if (in.readRawData(mark, sizeof mark) != int(sizeof mark) || std::memcmp(mark, fileMark, sizeof mark) != 0)
        return std::nullopt;
    qint32 width = 0;
    qint32 height = 0;
    QRect drawing;
    QByteArray packed;
    in >> width >> height >> drawing >> packed;
    if (in.status() != QDataStream::Ok || QSize(width, height) != pixels || pixels.isEmpty() ||
        !QRect(QPoint(0, 0), pixels).contains(drawing))
        return std::nullopt;
    const QByteArray rows = qUncompress(packed);
    const qsizetype rowBytes = qsizetype(width) * 4;
    if (rows.size() != rowBytes * height)
        return std::nullopt;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), rows.constData() + rowBytes * y, std::size_t(rowBytes));
    image.setDevicePixelRatio(ratio);
    return RenderedPicture{image, drawing};
}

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
    return QStringLiteral("%1/%2%3-%4x%5@%6x.pixels")
        .arg(folder, m_prefix, m_content)
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(ratio, 0, 'g', 6);
}

std::optional<RenderedPicture> PictureCache::load(QSize pixels, qreal ratio) const
{
    const QString path = filePath(pixels, ratio);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decodePicture(file.readAll(), pixels, ratio);
}

void PictureCache::store(const RenderedPicture &picture) const
{
    const QString path = filePath(picture.image.size(), picture.image.devicePixelRatio());
    if (path.isEmpty() || !QDir().mkpath(directory()))
        return;
    QSaveFile file(path);
    const QByteArray bytes = encodePicture(picture);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return;
    const QDir folder(directory());
    for (const QString &name : folder.entryList({m_prefix + QStringLiteral("*.pixels")}, QDir::Files)) {
        if (folder.filePath(name) != path)
            QFile::remove(folder.filePath(name));
    }
}

}  // namespace common
