#include "common/picture_view.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace common {

SvgPicture::SvgPicture(const QString &resourcePath, QWidget *parent) : QWidget(parent), m_path(resourcePath) {}

QSvgRenderer *SvgPicture::renderer() const
{
    if (!m_renderer) {
        auto *self = const_cast<SvgPicture *>(this);
        m_renderer = new QSvgRenderer(self);
        if (QFile::exists(m_path))
            m_renderer->load(m_path);
    }
    return m_renderer;
}

bool SvgPicture::hasPicture() const { return renderer()->isValid(); }

bool SvgPicture::paletteIsDark(const QPalette &palette) { return palette.color(QPalette::Window).lightness() < 128; }

void SvgPicture::paintEvent(QPaintEvent *)
{
    QSvgRenderer *svg = renderer();
    if (!svg->isValid())
        return;
    QSizeF picture = svg->defaultSize();
    if (picture.isEmpty())
        picture = size();
    picture.scale(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (paletteIsDark(palette()))
        painter.fillRect(target, sheetColour());
    svg->render(&painter, target);
}

}  // namespace common
