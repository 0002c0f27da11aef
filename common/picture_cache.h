#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

namespace common {

// A picture rendered for one pixel size: a transparent image as large as its
// control, with the device pixel ratio set, and the whole-pixel rectangle the
// drawing fills (the sheet of a dark palette goes under it).
struct RenderedPicture {
    QImage image;
    QRect drawing;
};

// A rendered picture as the cache keeps it, and back; nothing when the bytes
// are damaged or hold another pixel size.
QByteArray encodePicture(const RenderedPicture &picture);
std::optional<RenderedPicture> decodePicture(const QByteArray &bytes, QSize pixels, qreal ratio);

// Rendered pictures kept between starts of the program, so that a start shows
// them without parsing their SVG: one file per picture in the user's cache,
// named by the picture's path, a hash of its SVG, its pixel size and its
// device pixel ratio. A changed picture or size finds no file; a file that is
// unreadable, truncated or of another size is as good as none.
class PictureCache {
public:
    PictureCache(const QString &picturePath, const QByteArray &svg);

    std::optional<RenderedPicture> load(QSize pixels, qreal ratio) const;
    // Written at once; the picture's files of other sizes or contents go.
    // Where the cache cannot be written, nothing is kept.
    void store(const RenderedPicture &picture) const;

    QString filePath(QSize pixels, qreal ratio) const;
    static QString directory();

private:
    QString m_prefix;  // names every file of this picture
    QString m_content;
};

}  // namespace common
