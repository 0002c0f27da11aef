#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace common {

// A PNG made quickly: rows left unfiltered and deflated at zlib's quickest
// level. Qt's own writer lets libpng try every row filter on every row, which
// costs more than drawing the picture did; a drawing with transparent
// margins packs well enough without. The text is kept as a tEXt chunk under
// the key (both Latin-1).
QByteArray quickPng(const QImage &image, const QString &key, const QString &text);

}  // namespace common
