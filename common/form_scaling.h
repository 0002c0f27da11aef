#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QIcon;
class QLabel;
class QWidget;

namespace common {

// The windows are laid out in twips at one size. A ScaledForm keeps that
// layout as the design and maps it onto whatever size the window has: one
// uniform factor min(w/W, h/H), the form centred, every control's rectangle,
// font and picture scaled with it. Controls are moved and resized, not
// transformed, so text and pictures are drawn at their real size: crisp at
// any factor.
//
// A geometry or font that the program gives a control later (a page moved
// in, a marquee step, a new font) is taken as the new design of that control,
// in the same units as the layout; controls added later are taken in too.
class ScaledForm : public QObject {
    Q_OBJECT
public:
    // Takes `window` and every control in it as laid out now, at factor 1,
    // and keeps its coloured texts readable (ReadableText). Owned by the window.
    explicit ScaledForm(QWidget *window);

    // The form of `window`, or nullptr.
    static ScaledForm *of(const QWidget *window);

    double scale() const { return m_scale; }
    QSize designSize() const { return m_designSize; }
    // Where the control lies at factor 1, in its parent (an empty rect for a
    // widget that the form does not place).
    QRect designRect(const QWidget *widget) const;

    // A control that fits its text into its box takes a smaller font than
    // the form's: `shrink` (0 < shrink <= 1) of the font the form gives it.
    // Kept at every later factor, until set again.
    void setFontShrink(QWidget *widget, double shrink);
    // The font the form would give `widget` at `shrink`, without giving it.
    QFont fontAt(const QWidget *widget, double shrink) const;

    // Re-applies the mapping to the window's present size.
    void apply();

    // The factor between the fonts of this system and those the layouts were
    // made for (1 unless the system font is larger): the window opens that
    // much larger, so that a larger font never clips a caption.
    static double fontRatio();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Placed {
        QRect design;   // in the parent's design coordinates
        QRect applied;  // what the form set last
        bool placed = false;
    };
    struct Lettered {
        QFont design;
        QFont applied;
        double shrink = 1.0;
    };

    void adopt(QWidget *widget);
    void adoptNewChildren();
    bool placeable(const QWidget *widget) const;
    QPoint designOrigin(const QWidget *widget) const;
    QRect mapped(const QWidget *widget) const;
    QFont scaledFont(const QFont &design, double shrink = 1.0) const;
    void place(QWidget *widget);
    void letter(QWidget *widget);
    void takeProgramChanges(QWidget *widget);
    void takeProgramFont(QWidget *widget);

    QWidget *m_window;
    QSize m_designSize;
    double m_scale = 1.0;
    QPointF m_offset;
    bool m_applying = false;
    bool m_adoptQueued = false;
    QHash<const QWidget *, Placed> m_placed;
    QHash<const QWidget *, Lettered> m_lettered;
};

// Shows `icon` on `label` as large as the label, redrawn at every size of
// the window (a pixmap would be blurred or cut when the form scales).
void setScalableIcon(QLabel *label, const QIcon &icon);

// Opens the main window of a program: at the geometry it had when it was last
// closed (kept to the screen), else at its design size times fontRatio(),
// reduced to fit the screen's available area and centred on it. The window
// keeps its geometry in the program's settings when it is closed.
void openWindow(QWidget *window);

// The settings key under which `window`'s geometry is kept.
QString geometryKey(const QWidget *window);

}  // namespace common
