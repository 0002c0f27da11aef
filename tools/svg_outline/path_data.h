#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>

namespace svg_outline {

// A glyph outline as it was filled: in the picture's units, with its colour.
struct FilledPath {
    QPainterPath path;
    QColor colour;
};

// The <path> element that fills `path`: relative commands, two decimals,
// quadratic where the font's own curves were quadratic.
QString pathElement(const FilledPath &path);

}  // namespace svg_outline
