#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace common {

struct HelpDocument {
    QString windowName;  // object names of the window and of its text
    QString browserName;
    QString title;        // the window's own title
    QString path;         // the HTML resource
    QString anchor = {};  // where it opens; empty: at the top
};

// A help document of the window in a window of its own. The window is made
// once, kept in `viewer`, and shown and raised again at the next call.
void showHelpDocument(QPointer<QWidget> &viewer, QWidget *owner, const HelpDocument &document);

}  // namespace common
