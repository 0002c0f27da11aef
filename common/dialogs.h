#pragma once

#include "common/notice.h"

#include <QString>

class QWidget;

namespace common {

// Modal message box with an OK button and no icon, the style of all three windows.
// An empty title gives the title of the parent's window (the program's
// display name when it has none).
void showMessage(QWidget *parent, const QString &text, const QString &title);
inline void showNotice(QWidget *parent, const Notice &notice) { showMessage(parent, notice.text, notice.title); }

// Modal Yes/No question with a warning icon; true for "Да".
bool askYesNo(QWidget *parent, const QString &text, const QString &title);

}  // namespace common
