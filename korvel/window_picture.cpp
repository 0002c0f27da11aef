/*
 * Reads a whole resource as UTF-8 text; one that cannot be opened yields an empty string.
 */
#include "korvel/window_picture.h"

#include <QFile>

namespace korvel {

QString storedDocument(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

}  // namespace korvel
