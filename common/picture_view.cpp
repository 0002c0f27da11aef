#include "common/picture_view.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace common {

SvgPicture::SvgPicture(const QString &resourcePath, QWidget *parent)
    : QWidget(parent), m_renderer(new QSvgRenderer(this))
{
    if (QFile::exists(resourcePath))
        m_renderer->load(resourcePath);
}

bool SvgPicture::hasPicture() const { return m_renderer->isValid(); }

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (!m_renderer->isValid())
        return;
    QSizeF picture = m_renderer->defaultSize();
    if (picture.isEmpty())
        picture = size();
    picture.scale(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, target);
}

}  // namespace common
