#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QListWidget;

namespace so2 {

// The strip over a result list that holds its column heading. The heading
// starts where the shown list's text starts and moves with that list's
// horizontal scroll; the strip, as wide as the list, clips it, so that a
// scrolled heading never runs over the controls beside the list.
//
// A class of its own so that the form scaling sizes the strip but leaves the
// heading's place to it: the place is in the list's pixels at any factor.
//
// The shown list and the heading share one font, the form's, made smaller
// where the longest line or the heading would not fit the list's width: every
// column is read without scrolling. Below a readable least size a longer line
// is scrolled to instead.
class ListHeading : public QWidget {
    Q_OBJECT
public:
    ListHeading(QLabel *heading, QWidget *parent);

    // A list the heading stands over when that list is the one shown.
    void follow(QListWidget *list);

    // The least part of the form's font that a table is shrunk to.
    static constexpr double leastShrink = 0.7;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidget *shownList() const;
    void fit();
    void align();

    QLabel *m_heading;
    QList<QListWidget *> m_lists;
};

}  // namespace so2
