/*
 * Attaches two helpers to result views, each parented to a widget so that it is deleted with that
 * widget. TableCopy puts copy and select-all actions at the head of a view's context menu. It also
 * takes the view's own Ctrl+C and Ctrl+A, so the whole table from the caller's function reaches
 * the clipboard. HeadingFollower works out where a label's text should start and stores it in a
 * property, then paints the label's text itself from there.
 */
#include "common/table_copy.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QScrollBar>

namespace common {

namespace {

// The dynamic property on the heading label that holds where its text starts, in the label's own
// coordinates.
constexpr char headingTextLeft[] = "headingTextLeft";

class TableCopy : public QObject {
public:
    TableCopy(QWidget *view, std::function<std::optional<TextTable>()> table)
        : QObject(view), m_view(view), m_table(std::move(table))
    {
        view->installEventFilter(this);
        // First in the context menu, before what the window adds there.
        view->setContextMenuPolicy(Qt::ActionsContextMenu);
        // This is null when the view has no actions yet, and inserting before null appends, so the
        // new actions lead the menu in both cases.
        QAction *first = view->actions().value(0);
        auto *copy = new QAction(QStringLiteral("Копировать"), view);
        copy->setShortcut(QKeySequence::Copy);
        // Widget context means the shortcut fires only while the view itself has focus.
        copy->setShortcutContext(Qt::WidgetShortcut);
        connect(copy, &QAction::triggered, this, &TableCopy::copy);
        auto *all = new QAction(QStringLiteral("Выделить всё"), view);
        all->setShortcut(QKeySequence::SelectAll);
        all->setShortcutContext(Qt::WidgetShortcut);
        connect(all, &QAction::triggered, this, &TableCopy::selectAll);
        auto *separator = new QAction(view);
        separator->setSeparator(true);
        view->insertActions(first, {copy, all, separator});
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The view's own Ctrl+C copies one row or the selected text without
        // the headings; the keys are taken before it sees them.
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool copyKey = key->matches(QKeySequence::Copy);
        const bool allKey = key->matches(QKeySequence::SelectAll);
        if (!copyKey && !allKey)
            return false;
        // Qt sends ShortcutOverride before the KeyPress, and accepting it keeps the key from every
        // shortcut, this class's own actions included. The copy then runs once, on the KeyPress
        // handled below.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();  // a key for the view, not a window shortcut
            return true;
        }
        if (copyKey)
            copy();
        else
            selectAll();
        return true;
    }

private:
    void copy()
    {
        // An empty optional from the supplier means there are no results, and the clipboard is
        // left as it was.
        if (const auto table = m_table())
            QGuiApplication::clipboard()->setText(toClipboardText(*table));
    }
    void selectAll()
    {
        if (auto *items = qobject_cast<QAbstractItemView *>(m_view))
            items->selectAll();
        else if (auto *text = qobject_cast<QPlainTextEdit *>(m_view))
            text->selectAll();
    }

    QWidget *m_view;
    std::function<std::optional<TextTable>()> m_table;
};

// The heading's text is drawn from where the view's text starts (its frame
// and text margin), less what the view has scrolled; the part scrolled out
// on the left is cut off as the view cuts off its rows.
class HeadingFollower : public QObject {
public:
    HeadingFollower(QLabel *heading, QAbstractScrollArea *view) : QObject(heading), m_heading(heading), m_view(view)
    {
        connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HeadingFollower::align);
        view->installEventFilter(this);
        heading->installEventFilter(this);
        align();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (watched == m_heading) {
                paint();
                return true;
            }
            return false;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange: align(); return false;
        default: return false;
        }
    }

private:
    void align()
    {
        int inset = m_view->frameWidth();
        if (auto *text = qobject_cast<QPlainTextEdit *>(m_view))
            inset += int(text->document()->documentMargin());
        const int viewText = m_view->mapTo(m_heading->window(), QPoint(inset, 0)).x();
        const int headingLeft = m_heading->mapTo(m_heading->window(), QPoint(0, 0)).x();
        // Both edges are mapped into the window, so they compare even when the label and the view
        // have different parents. Example: view text at x 25, label at x 20, scrolled 30: left is
        // 25 − 20 − 30 = −25.
        const int left = viewText - headingLeft - m_view->horizontalScrollBar()->value();
        // The label repaints only on a change; the validity test catches the first call, where a
        // missing property reads as 0.
        if (m_heading->property(headingTextLeft).toInt() != left || !m_heading->property(headingTextLeft).isValid()) {
            m_heading->setProperty(headingTextLeft, left);
            m_heading->update();
        }
    }
    void paint()
    {
        QPainter painter(m_heading);
        QRect area = m_heading->rect();
        // A negative left starts the text outside the label, which clips it the way the scrolled
        // view clips its rows.
        area.setLeft(m_heading->property(headingTextLeft).toInt());
        const Qt::Alignment vertical = m_heading->alignment() & Qt::AlignVertical_Mask;
        // Left alignment is forced so that the offset marks where the text starts; the label's
        // vertical alignment, palette, enabled state and colour role are kept.
        m_heading->style()->drawItemText(&painter, area, int(Qt::AlignLeft | vertical), m_heading->palette(),
                                         m_heading->isEnabled(), m_heading->text(), m_heading->foregroundRole());
    }

    QLabel *m_heading;
    QAbstractScrollArea *m_view;
};

}  // namespace

void attachTableCopy(QWidget *view, std::function<std::optional<TextTable>()> table)
{
    new TableCopy(view, std::move(table));
}

void keepHeadingOverColumns(QLabel *heading, QAbstractScrollArea *view) { new HeadingFollower(heading, view); }

}  // namespace common
