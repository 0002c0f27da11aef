#include "so2/window_heading.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace so2 {

ListHeading::ListHeading(QLabel *heading, QWidget *parent) : QWidget(parent), m_heading(heading)
{
    heading->setParent(this);
    heading->installEventFilter(this);
}

void ListHeading::follow(QListWidget *list)
{
    m_lists.append(list);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->installEventFilter(this);
    // A new table changes the range before any value: the heading's length
    // follows it too.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { align(); });
    connect(list->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { align(); });
    align();
}

bool ListHeading::eventFilter(QObject *watched, QEvent *event)
{
    const bool headingChanged = watched == m_heading && event->type() == QEvent::FontChange;
    const bool listShown = watched != m_heading && event->type() == QEvent::ShowToParent;
    if (headingChanged || listShown)
        align();
    return false;
}

void ListHeading::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    align();
}

// The heading starts where the list's text starts: inside its frame and the
// item's text margin, less what the list has scrolled.
void ListHeading::align()
{
    const auto shown = std::find_if(m_lists.cbegin(), m_lists.cend(),
                                    [](const QListWidget *list) { return !list->isHidden(); });
    const QListWidget *list = shown != m_lists.cend() ? *shown : (m_lists.isEmpty() ? nullptr : m_lists.first());
    int textLeft = 0;
    int scrolled = 0;
    if (list) {
        textLeft = list->frameWidth() + list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        scrolled = list->horizontalScrollBar()->value();
    }
    const int textWidth = m_heading->fontMetrics().horizontalAdvance(m_heading->text()) + 2 * m_heading->margin();
    m_heading->setGeometry(textLeft - scrolled, 0, std::max(textWidth + 1, width() + scrolled), height());
}

}  // namespace so2
