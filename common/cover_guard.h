#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace common {

// The windows lay panels and pages over each other. A control that the user
// cannot see (hidden, clipped away, or lying under a widget stacked above it)
// must not act: while it is out of sight the guard takes it out of the Tab
// chain (its focus policy is set aside and given back unchanged when it comes
// into sight again), moves the focus off it, and drops the key, mouse, wheel
// and shortcut events addressed to it. Its enabled state is never touched, so
// what the program itself enables or disables stays as the program left it.
//
// The guard follows every show, hide, move, resize and raise inside its window.
class CoverGuard : public QObject {
public:
    // Guards `window` and everything in it; owned by the window.
    explicit CoverGuard(QWidget *window);

    // The part of `widget` (in its own coordinates) that the user can see in
    // its window: not clipped by its ancestors nor covered by a widget stacked
    // above it or above one of its ancestors. Empty for a hidden widget.
    static QRegion visiblePart(const QWidget *widget);
    static bool inSight(const QWidget *widget) { return !visiblePart(widget).isEmpty(); }

    // Brings the Tab chain and the focus in line with what can be seen now.
    void refresh();

    // While a Hold lives, the guards gather the re-checks that moves and
    // resizes ask for and make one each when the last Hold ends: a window
    // that re-lays all its controls at once is checked once, not per control.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    };
    ~CoverGuard() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool guards(const QObject *object) const;
    void moveFocusIntoSight(QWidget *lost, bool covered);

    // The focus policy a control had before it went out of sight.
    struct KeptPolicy {
        QPointer<QWidget> widget;
        Qt::FocusPolicy policy;
    };

    QWidget *m_window;
    QHash<const QWidget *, KeptPolicy> m_keptPolicies;
    bool m_refreshing = false;
    bool m_again = false;
    bool m_held = false;  // a re-check waits for the end of a Hold
    bool m_windowShown;   // the window's Show has come (and no Hide since)
    // The control that had the focus when a panel came over it; it gets the
    // focus back when the panel goes away.
    QPointer<QWidget> m_coveredFocus;
};

}  // namespace common
