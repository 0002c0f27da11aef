#pragma once

#include "common/picture_cache.h"

#include <QString>
#include <QWidget>
#include <optional>

class QSvgRenderer;

namespace common {

// An image control: draws a stored SVG picture scaled to the control, kept in
// proportion and centred; an empty control when the picture is missing.
// The picture is read when it is first shown or asked about, so that the
// pictures of the variants not chosen cost nothing at start. Its drawings
// are made for paper: on a dark palette it lies on a light sheet of its own.
// It is drawn from an image rendered for the control's pixel size; the first
// rendering is kept in the user's cache, so that the next start of the
// program, opening at the same size, shows it without parsing the SVG.
class SvgPicture : public QWidget {
    Q_OBJECT
public:
    SvgPicture(const QString &resourcePath, QWidget *parent);
    bool hasPicture() const;
    // Whether the picture has been read, from the cache of rendered pictures
    // or from its SVG.
    bool isLoaded() const { return m_read; }
    // Whether its SVG has been parsed: a picture served from the cache is not.
    bool isParsed() const { return m_renderer != nullptr; }

    // The sheet the picture lies on when the window's palette is dark.
    static QColor sheetColour() { return QColor(0xfa, 0xfa, 0xf5); }
    static bool paletteIsDark(const QPalette &palette);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *renderer();
    const PictureCache *cache();
    bool loadFromCache(QSize pixels, qreal ratio);
    std::optional<RenderedPicture> renderSvg(QSize pixels, qreal ratio);
    const RenderedPicture *renderedFor(QSize pixels, qreal ratio);
    QSize pixelsAt(qreal ratio) const;

    QString m_path;
    QSvgRenderer *m_renderer = nullptr;
    std::optional<PictureCache> m_cache;  // none when the SVG cannot be read
    bool m_cacheMade = false;
    RenderedPicture m_rendered;
    bool m_renderedOnce = false;  // later sizes are rendered for this run only
    bool m_read = false;
};

}  // namespace common
