#pragma once

// Helpers of the two files that build the reactor window's controls.

#include "common/twips.h"

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QString>
#include <QWidget>
#include <utility>

namespace reactor {

// Where a control stands, in twips from the top left corner of its container.
struct Twips {
    int left, top, width, height;
};

// A new control W named `name` at its place inside `parent`; `args` (a
// caption, a text) go to W's constructor before the parent.
template <class W, class... Args>
W *place(QWidget *parent, const char *name, Twips at, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(common::twipsRect(at.left, at.top, at.width, at.height, common::layoutDpi()));
    return widget;
}

// A frame of the window; opaque, so that the results page hides the input
// page beneath it.
inline QGroupBox *frame(QWidget *parent, const char *name, Twips at, const QString &title)
{
    auto *box = place<QGroupBox>(parent, name, at, title);
    box->setAutoFillBackground(true);
    return box;
}

inline void colourText(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

inline QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

}  // namespace reactor
