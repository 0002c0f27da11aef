#include "common/picture_view.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

namespace common {

namespace {

// The ratio of the device actually painted on: a window's backing store, or
// the image of a grab or render, whose ratio may differ from the screen's.
qreal deviceRatio(QPainter &painter, const QWidget *widget)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (engine && engine->paintDevice())
        return engine->paintDevice()->devicePixelRatio();
    return widget->devicePixelRatioF();
}

}  // namespace

SvgPicture::SvgPicture(const QString &resourcePath, QWidget *parent) : QWidget(parent), m_path(resourcePath) {}

QSvgRenderer *SvgPicture::renderer()
{
    if (!m_renderer) {
        m_renderer = new QSvgRenderer(this);
        if (QFile::exists(m_path))
            m_renderer->load(m_path);
        m_read = true;
    }
    return m_renderer;
}

const PictureCache *SvgPicture::cache()
{
    if (!m_cacheMade) {
        m_cacheMade = true;
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            m_cache.emplace(m_path, file.readAll());
    }
    return m_cache ? &*m_cache : nullptr;
}

bool SvgPicture::loadFromCache(QSize pixels, qreal ratio)
{
    const PictureCache *kept = cache();
    std::optional<RenderedPicture> picture = kept ? kept->load(pixels, ratio) : std::nullopt;
    if (!picture)
        return false;
    m_rendered = std::move(*picture);
    m_renderedOnce = true;
    m_read = true;
    return true;
}

bool SvgPicture::hasPicture() const
{
    auto *self = const_cast<SvgPicture *>(this);
    if (!m_rendered.image.isNull())
        return true;
    const qreal ratio = devicePixelRatioF();
    if (!m_renderer && !size().isEmpty() && self->loadFromCache(pixelsAt(ratio), ratio))
        return true;
    return self->renderer()->isValid();
}

bool SvgPicture::paletteIsDark(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

QSize SvgPicture::pixelsAt(qreal ratio) const { return {qRound(width() * ratio), qRound(height() * ratio)}; }

// The picture centred in the image and kept in proportion, on whole device
// pixels, so that the image drawn at the control's corner is as sharp as the
// SVG drawn straight onto the window.
std::optional<RenderedPicture> SvgPicture::renderSvg(QSize pixels, qreal ratio)
{
    QSvgRenderer *svg = renderer();
    if (!svg->isValid())
        return std::nullopt;
    QSizeF picture = svg->defaultSize();
    if (picture.isEmpty())
        picture = QSizeF(pixels);
    picture.scale(QSizeF(pixels), Qt::KeepAspectRatio);
    const QPointF corner((pixels.width() - picture.width()) / 2, (pixels.height() - picture.height()) / 2);
    const QPoint topLeft(qRound(corner.x()), qRound(corner.y()));
    const QPoint bottomRight(qRound(corner.x() + picture.width()) - 1, qRound(corner.y() + picture.height()) - 1);
    RenderedPicture out{QImage(pixels, QImage::Format_ARGB32_Premultiplied), QRect(topLeft, bottomRight)};
    out.image.fill(Qt::transparent);
    out.image.setDevicePixelRatio(ratio);
    QPainter painter(&out.image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg->render(&painter, QRectF(QPointF(out.drawing.topLeft()) / ratio, QSizeF(out.drawing.size()) / ratio));
    return out;
}

// The first rendering of the control is looked for in the cache and kept
// there when rendered; later sizes (a window resized) stay in memory.
const RenderedPicture *SvgPicture::renderedFor(QSize pixels, qreal ratio)
{
    if (pixels.isEmpty() || (m_renderer && !m_renderer->isValid()))
        return nullptr;
    if (m_rendered.image.size() == pixels && m_rendered.image.devicePixelRatio() == ratio)
        return &m_rendered;
    const bool first = !m_renderedOnce;
    if (first && loadFromCache(pixels, ratio))
        return &m_rendered;
    std::optional<RenderedPicture> fresh = renderSvg(pixels, ratio);
    if (!fresh)
        return nullptr;
    m_rendered = std::move(*fresh);
    m_renderedOnce = true;
    if (const PictureCache *kept = first ? cache() : nullptr)
        kept->store(m_rendered);
    return &m_rendered;
}

void SvgPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = deviceRatio(painter, this);
    const RenderedPicture *picture = renderedFor(pixelsAt(ratio), ratio);
    if (!picture)
        return;
    if (paletteIsDark(palette())) {
        const QRectF sheet(QPointF(picture->drawing.topLeft()) / ratio, QSizeF(picture->drawing.size()) / ratio);
        painter.fillRect(sheet, sheetColour());
    }
    painter.drawImage(QPointF(0, 0), picture->image);
}

}  // namespace common
