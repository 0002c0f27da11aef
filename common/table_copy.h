#pragma once

#include "common/text_table.h"

#include <functional>
#include <optional>

class QAbstractScrollArea;
class QLabel;
class QWidget;

namespace common {

// A result table (an item view or a read-only text) copies as a whole: Ctrl+C
// and "Копировать" in its context menu put every row under its headings on
// the clipboard as tab-separated text, the numbers as shown; Ctrl+A selects
// every row. A table with no results copies nothing.
void attachTableCopy(QWidget *view, std::function<std::optional<TextTable>()> table);

// A heading label that stands over the text columns of `view` (a fixed-pitch
// text in the same font): its text starts where the view's text starts and
// moves with the view's horizontal scrolling, so each heading stays over its
// column. The label keeps its place, size and text; where its text starts
// (in its own coordinates) is its property "headingTextLeft".
void keepHeadingOverColumns(QLabel *heading, QAbstractScrollArea *view);

}  // namespace common
