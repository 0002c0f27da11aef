#pragma once

#include "common/notice.h"

#include <QString>

class QWidget;

namespace common {

// Modal message box with an OK button and no icon, the style of all three windows.
// An empty title gives the title of the parent's window (the program's
// name when it has none).
void showMessage(QWidget *parent, const QString &text, const QString &title);
inline void showNotice(QWidget *parent, const Notice &notice) { showMessage(parent, notice.text, notice.title); }

// Modal Yes/No question with a question icon; true for "Да". `explanation`
// (under the question) says what each answer does where that is not plain.
bool askYesNo(QWidget *parent, const QString &text, const QString &title, const QString &explanation = {});

// What "Да" and "Нет" do when a new run is asked about an existing plot
// («Обновить график?»): a new plot, or the run drawn over the runs before.
QString redrawAnswers();

// The program's name for boxes without a window of their own. It is kept
// apart from Qt's display name, which the desktop would add to every window
// title after the program's own name.
void setProgramName(const QString &name);
QString programName();

}  // namespace common
