#include "korvel/window_picture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace korvel {

SvgPicture::SvgPicture(const QString &resource, QWidget *parent)
    : QWidget(parent), renderer_(new QSvgRenderer(this))
{
    if (QFile::exists(resource))
        renderer_->load(resource);
}

bool SvgPicture::hasPicture() const { return renderer_->isValid(); }

void SvgPicture::paintEvent(QPaintEvent *)
{
    if (!renderer_->isValid())
        return;
    QSizeF size = renderer_->defaultSize();
    if (size.isEmpty())
        size = QSizeF(width(), height());
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer_->render(&painter, target);
}

QString storedDocument(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace korvel
