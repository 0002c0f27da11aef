#include "support/focus_walk.h"

#include "support/dialog_answerer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace testing_support {

namespace {

// Closes what a key press at a stop may open besides message boxes (which the
// DialogAnswerer answers): a button's drop-down menu or a dialog of its own
// (file, series, print), so that the walk goes on.
class StrayWindowCloser : public QObject {
public:
    StrayWindowCloser()
    {
        connect(&m_timer, &QTimer::timeout, this, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog && !qobject_cast<QMessageBox *>(dialog) && !qobject_cast<QInputDialog *>(dialog))
                dialog->reject();
        });
        m_timer.start(20);
    }

private:
    QTimer m_timer;
};

// Grid positions along a side of `length` pixels: both edges and at most 64
// steps between them.
QList<int> samples(int length)
{
    QList<int> at;
    const int step = std::max(1, length / 64);
    for (int p = 0; p < length; p += step)
        at.append(p);
    if (length > 0 && at.back() != length - 1)
        at.append(length - 1);
    return at;
}

}  // namespace

bool seenByUser(const QWidget *widget)
{
    if (!widget->isVisible())
        return false;
    QWidget *window = widget->window();
    if (widget == window)
        return true;
    for (int y : samples(widget->height())) {
        for (int x : samples(widget->width())) {
            const QWidget *hit = window->childAt(widget->mapTo(window, QPoint(x, y)));
            if (hit && (hit == widget || widget->isAncestorOf(hit)))
                return true;
        }
    }
    return false;
}

void showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
}

QWidget *keyboardTarget(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == window)
        return focus;
    return window;
}

void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(keyboardTarget(window), key, modifiers);
}

QList<QWidget *> focusStops(QWidget *window, bool forward)
{
    QList<QWidget *> stops;
    const qsizetype limit = window->findChildren<QWidget *>().size() + 2;
    for (qsizetype i = 0; i < limit; ++i) {
        pressKey(window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        QWidget *now = QApplication::focusWidget();
        if (!now || stops.contains(now))
            break;
        stops.append(now);
    }
    return stops;
}

QString nameOf(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    const QWidget *parent = widget->parentWidget();
    return QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" in ") +
           (parent ? nameOf(parent) : QStringLiteral("nothing"));
}

UnseenActionSpy::UnseenActionSpy(QWidget *window) : QObject(window)
{
    // The named controls; their unnamed parts (a text box's scroll bar) act
    // for the control they belong to.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || w->objectName().isEmpty())
            continue;
        const auto record = [this, w] { acted(w); };
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textEdited, this, record);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            connect(button, &QAbstractButton::pressed, this, record);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            connect(combo, &QComboBox::activated, this, record);
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            connect(view, &QAbstractItemView::pressed, this, record);
            connect(view, &QAbstractItemView::activated, this, record);
        }
        if (auto *slider = qobject_cast<QAbstractSlider *>(w))
            connect(slider, &QAbstractSlider::actionTriggered, this, record);
    }
}

void UnseenActionSpy::acted(QWidget *widget)
{
    if (!seenByUser(widget))
        m_actedUnseen.append(nameOf(widget));
}

namespace {

// What decides which controls can be seen: each widget's visibility and place,
// in stacking order. Two windows in the same state print the same.
QList<std::pair<bool, QRect>> layoutPrint(const QWidget *window)
{
    QList<std::pair<bool, QRect>> print;
    for (const QWidget *w : window->findChildren<QWidget *>())
        print.append({w->isVisible(), w->geometry()});
    return print;
}

// The child indices that lead from the window to `widget`; the same control
// in another window opened in the same state.
QList<qsizetype> pathOf(const QWidget *widget)
{
    QList<qsizetype> path;
    for (const QWidget *w = widget; !w->isWindow(); w = w->parentWidget())
        path.prepend(w->parentWidget()->children().indexOf(w));
    return path;
}

QWidget *atPath(QWidget *window, const QList<qsizetype> &path)
{
    QObject *at = window;
    for (qsizetype i : path) {
        if (i < 0 || i >= at->children().size())
            return nullptr;
        at = at->children().at(i);
    }
    return qobject_cast<QWidget *>(at);
}

}  // namespace

QStringList focusFaults(const OpenInState &open)
{
    QStringList faults;
    DialogAnswerer answerer;
    StrayWindowCloser closer;
    // A dialog met on the way may leave the window inactive behind it.
    const auto openActive = [&open] {
        std::shared_ptr<QWidget> opened = open();
        showActive(opened.get());
        return opened;
    };
    std::shared_ptr<QWidget> window = openActive();
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != window.get())
        faults << QStringLiteral("no control has the focus");
    else if (!seenByUser(focus))
        faults << QStringLiteral("the focus rests on %1, out of sight").arg(nameOf(focus));

    const QList<QWidget *> forward = focusStops(window.get(), true);
    const QList<QWidget *> backward = focusStops(window.get(), false);
    if (forward.isEmpty())
        faults << QStringLiteral("Tab reaches nothing");
    for (const auto *walk : {&forward, &backward}) {
        for (QWidget *stop : *walk)
            if (!seenByUser(stop))
                faults << QStringLiteral("%1 reaches %2, out of sight")
                              .arg(walk == &forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"),
                                   nameOf(stop));
    }
    QStringList stopNames, backNames;
    QList<QList<qsizetype>> paths;
    for (QWidget *stop : forward) {
        stopNames << nameOf(stop);
        paths << pathOf(stop);
    }
    for (QWidget *stop : backward)
        backNames << nameOf(stop);
    QStringList sortedForward = stopNames;
    std::sort(sortedForward.begin(), sortedForward.end());
    std::sort(backNames.begin(), backNames.end());
    if (backNames != sortedForward)
        faults << QStringLiteral("Tab meets %1 but Shift+Tab meets %2")
                      .arg(sortedForward.join(u' '), backNames.join(u' '));

    // Keys at each stop. The window is used again while the keys leave it in
    // the state under test; once they change it, a fresh one is opened.
    const auto statePrint = layoutPrint(window.get());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        QWidget *stop = atPath(window.get(), paths.at(i));
        if (layoutPrint(window.get()) != statePrint || !stop || !seenByUser(stop)) {
            window = openActive();
            stop = atPath(window.get(), paths.at(i));
        }
        if (!stop) {
            faults << QStringLiteral("%1 is not found again").arg(stopNames.at(i));
            continue;
        }
        stop->setFocus(Qt::TabFocusReason);
        auto *spy = new UnseenActionSpy(window.get());
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_7})
            pressKey(window.get(), key);
        for (const QString &name : spy->actedUnseen())
            faults << QStringLiteral("keys at %1 made %2 act out of sight").arg(stopNames.at(i), name);
        delete spy;
    }
    return faults;
}

}  // namespace testing_support
