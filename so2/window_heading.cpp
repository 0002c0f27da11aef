#include "so2/window_heading.h"

#include "common/form_scaling.h"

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
    // A new table may have longer lines: the font is fitted to them.
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, [this] { fit(); });
    connect(list->model(), &QAbstractItemModel::modelReset, this, [this] { fit(); });
    // A new table changes the range before any value: the heading's length
    // follows it too.
    connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { align(); });
    connect(list->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { align(); });
    align();
}

// A new text of the heading asks its strip for a new layout.
bool ListHeading::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        fit();
        align();
    }
    return QWidget::event(event);
}

bool ListHeading::eventFilter(QObject *watched, QEvent *event)
{
    const bool headingChanged = watched == m_heading && event->type() == QEvent::FontChange;
    const bool listShown = watched != m_heading && event->type() == QEvent::ShowToParent;
    const bool listResized = watched != m_heading && event->type() == QEvent::Resize;
    if (listShown || listResized)
        fit();
    if (headingChanged || listShown)
        align();
    return false;
}

void ListHeading::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    align();
}

// The list shown, else the first one: all lists under a strip are as wide.
QListWidget *ListHeading::shownList() const
{
    const auto shown = std::find_if(m_lists.cbegin(), m_lists.cend(),
                                    [](const QListWidget *list) { return !list->isHidden(); });
    return shown != m_lists.cend() ? *shown : (m_lists.isEmpty() ? nullptr : m_lists.first());
}

// The largest font, up to the form's, at which the heading and every line of
// the shown list fit inside the list: text widths grow nearly in proportion
// to the font, so the first guess is that proportion, and it is checked at
// the font it gives (hinting rounds widths up) and lowered until it fits.
void ListHeading::fit()
{
    QListWidget *list = shownList();
    common::ScaledForm *form = common::ScaledForm::of(window());
    if (!list || !form || list->width() <= 0)
        return;
    const int textMargin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    const int inside = list->width() - 2 * list->frameWidth();
    // With no list shown the heading stands alone.
    const int rows = list->isHidden() ? 0 : list->count();
    const auto widest = [&](double shrink) {
        const QFontMetrics lines(form->fontAt(list, shrink));
        int w = QFontMetrics(form->fontAt(m_heading, shrink)).horizontalAdvance(m_heading->text()) +
                2 * m_heading->margin();
        for (int i = 0; i < rows; ++i)
            w = std::max(w, lines.horizontalAdvance(list->item(i)->text()));
        return w;
    };
    // Room for a line beside the vertical scroll bar when the rows need one.
    const auto room = [&](double shrink) {
        const int rowHeight = QFontMetrics(form->fontAt(list, shrink)).height() + 4;
        const bool scrolled = rows * rowHeight > list->height() - 2 * list->frameWidth();
        return inside - (scrolled ? scrollBar : 0) - 2 * textMargin - 1;
    };
    double shrink = 1.0;
    if (const int w = widest(shrink); w > room(shrink)) {
        shrink = std::max(leastShrink, double(room(shrink)) / w);
        for (int step = 0; step < 20 && shrink > leastShrink && widest(shrink) > room(shrink); ++step)
            shrink = std::max(leastShrink, shrink * 0.98);
    }
    form->setFontShrink(list, shrink);
    form->setFontShrink(m_heading, shrink);
}

// The heading starts where the list's text starts: inside its frame and the
// item's text margin, less what the list has scrolled.
void ListHeading::align()
{
    const QListWidget *list = shownList();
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
