#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace startup_bench {

// The fair floor of a window's start-up: the same visible labels, fields,
// buttons, options and frames, with the same texts, fonts and geometry, and
// nothing else — no logic, no pictures, nothing out of view.

// The widgets of a shown window that the user sees (not hidden, not scrolled
// out of view), one line each, nested as in the window.
QString describeVisibleWidgets(QWidget *window);

// Plain Qt widgets built from such a description.
std::unique_ptr<QWidget> buildFloor(const QString &description);

}  // namespace startup_bench
