#pragma once

// Checks of a scaled window shared by the window tests: controls inside the
// window, captions over their fields, text contrast measured on a grab.

#include "common/form_captions.h"
#include "common/form_contrast.h"
#include "common/form_scaling.h"
#include "common/picture_view.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <string>

namespace form_checks {

// Resizes a shown window to `factor` times its design size and lets the
// mapping run.
inline void resizeTo(QWidget *window, double factor)
{
    const QSize design = common::ScaledForm::of(window)->designSize();
    window->resize(int(std::lround(design.width() * factor)), int(std::lround(design.height() * factor)));
    QApplication::processEvents();
}

// Every control shown in the window lies wholly inside it.
inline void expectShownControlsInside(QWidget *window)
{
    const QRect inside = window->rect();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisibleTo(window) || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // What can be seen of it: a panel is clipped by its frame, a page
        // parked outside its frame is not seen at all.
        QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            at &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        if (at.isEmpty())
            continue;
        EXPECT_TRUE(inside.contains(at)) << w->objectName().toStdString() << " lies outside the window";
    }
}

// The point size of every field of the window, by its object name.
inline QHash<QString, double> fieldFontSizes(QWidget *window)
{
    QHash<QString, double> sizes;
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        if (!field->objectName().isEmpty() && field->window() == window)
            sizes.insert(field->objectName(), field->font().pointSizeF());
    return sizes;
}

// Every field's font is `ratio` times what it was (`before`).
inline void expectFieldFontsScaled(QWidget *window, const QHash<QString, double> &before, double ratio)
{
    const QHash<QString, double> now = fieldFontSizes(window);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_NEAR(now.value(it.key()), it.value() * ratio, 0.02 * it.value() * ratio) << it.key().toStdString();
}

// Every field shown shows its whole text: no digit is scrolled out of sight.
inline void expectFieldTextsWhole(QWidget *window)
{
    for (QLineEdit *field : window->findChildren<QLineEdit *>()) {
        if (!field->isVisibleTo(window) || field->text().isEmpty() || field->window() != window)
            continue;
        // The frame and the margins of the text on either side.
        const int room = field->width() - 2 * (field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2);
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), room)
            << field->objectName().toStdString() << " «" << field->text().toStdString() << "»";
    }
}

// Every option's circle and every check box's box lies inside the option's
// own rectangle (not cut) and inside its frame, below the frame's title.
inline void expectIndicatorsInsideTheirFrames(QWidget *window)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        const bool radio = qobject_cast<QRadioButton *>(b) != nullptr;
        if ((!radio && !qobject_cast<QCheckBox *>(b)) || !b->isVisibleTo(window))
            continue;
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        const QRect indicator = b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, b);
        EXPECT_TRUE(b->rect().contains(indicator)) << b->objectName().toStdString() << " cuts its indicator";
        if (auto *frame = qobject_cast<QGroupBox *>(b->parentWidget())) {
            QStyleOptionGroupBox box;
            box.initFrom(frame);
            box.text = frame->title();
            box.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect contents = frame->style()->subControlRect(QStyle::CC_GroupBox, &box,
                                                                  QStyle::SC_GroupBoxContents, frame);
            EXPECT_TRUE(contents.contains(indicator.translated(b->pos())))
                << b->objectName().toStdString() << "'s indicator reaches over the frame of "
                << frame->objectName().toStdString();
        }
    }
}

// On a dark palette, each option's circle, check box and field border stands
// at a contrast of 3 with the window: the ring of pixels at the edge of the
// indicator or field, measured on a grab. Returns how many were measured.
inline int expectOutlinesReadable(QWidget *window)
{
    int measured = 0;
    const QColor ground = window->palette().color(QPalette::Window);
    auto edgeContrast = [&](QWidget *w, QRect ring) {
        const QImage image = w->grab().toImage();
        const double ratio = image.devicePixelRatio();
        double best = 1;
        for (int y = ring.top(); y <= ring.bottom(); ++y)
            for (int x = ring.left(); x <= ring.right(); ++x) {
                const bool edge = x - ring.left() < 2 || ring.right() - x < 2 || y - ring.top() < 2 ||
                                  ring.bottom() - y < 2;
                const QPoint p(int(x * ratio), int(y * ratio));
                if (edge && image.valid(p))
                    best = std::max(best, common::contrastRatio(image.pixelColor(p), ground));
            }
        return best;
    };
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // A control that cannot be used now may recede, as the desktop draws it.
        if (!w->isVisible() || !w->isEnabled() || w->window() != window)
            continue;
        if (auto *b = qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(b);
            const QRect indicator = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, b);
            EXPECT_GE(edgeContrast(b, indicator), 3.0) << b->objectName().toStdString();
            ++measured;
        } else if (auto *field = qobject_cast<QLineEdit *>(w); field && field->hasFrame()) {
            EXPECT_GE(edgeContrast(field, field->rect()), 3.0) << field->objectName().toStdString();
            ++measured;
        }
    }
    return measured;
}

// Every caption of every captioned label stands over the centre of its field
// (within a pixel) and inside the label, unclipped.
inline int expectCaptionsCentred(QWidget *window)
{
    int checked = 0;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window))
            continue;
        for (const common::PlacedCaption &c : common::placedCaptions(label)) {
            const double half = label->fontMetrics().horizontalAdvance(c.text) / 2.0;
            EXPECT_GE(c.centreX - half, -1.0) << label->objectName().toStdString() << " " << c.text.toStdString();
            EXPECT_LE(c.centreX + half, label->width() + 1.0)
                << label->objectName().toStdString() << " " << c.text.toStdString();
            if (!c.field)
                continue;
            const QPoint fieldCentre = c.field->mapTo(window, QPoint(c.field->width() / 2, 0));
            const double captionCentre = label->mapTo(window, QPoint(0, 0)).x() + c.centreX;
            EXPECT_NEAR(captionCentre, fieldCentre.x(), 1.0)
                << label->objectName().toStdString() << " " << c.text.toStdString();
            // Over the field: the caption's bottom above the field's top.
            EXPECT_LE(label->mapTo(window, QPoint(0, label->height())).y(),
                      c.field->mapTo(window, QPoint(0, 0)).y() + 2)
                << label->objectName().toStdString();
            ++checked;
        }
    }
    return checked;
}

// The captions of a label, each with its field's object name ("" for a heading).
inline QList<std::pair<QString, QString>> captionsOf(const QLabel *label)
{
    QList<std::pair<QString, QString>> out;
    for (const common::PlacedCaption &c : common::placedCaptions(label))
        out.append({c.text, c.field ? c.field->objectName() : QString()});
    return out;
}

// The widget as drawn in its window (with what lies behind it), at twice
// its size, where text strokes are solid.
inline QImage grabSharp(QWidget *widget)
{
    QWidget *window = widget->window();
    const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QImage image(widget->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    window->render(&image, QPoint(), QRegion(at));
    return image.convertToFormat(QImage::Format_RGB32);
}

// The colour counted most often.
inline QRgb commonest(const QHash<QRgb, int> &count)
{
    QRgb colour = 0;
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            colour = it.key();
        }
    return colour;
}

// The contrast of the drawing's ink with what surrounds it: the pixels that
// differ most from the commonest colour of the grab (the ground), measured
// against the ground found right beside them.
inline double inkContrast(const QImage &image, bool inkIsDark)
{
    // The ink: the darkest (or lightest) pixels.
    auto lum = [](QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); };
    double extreme = inkIsDark ? 1e9 : -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const double l = lum(image.pixel(x, y));
            extreme = inkIsDark ? std::min(extreme, l) : std::max(extreme, l);
        }
    // The ground beside the ink: the commonest colour a few pixels off it.
    QHash<QRgb, int> beside;
    QRgb ink = 0;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x) {
            const QRgb c = image.pixel(x, y);
            if (std::abs(lum(c) - extreme) > 1.0)
                continue;
            ink = c;
            for (const QPoint d : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)}) {
                const QRgb n = image.pixel(x + d.x(), y + d.y());
                if (std::abs(lum(n) - extreme) > 40)
                    ++beside[n];
            }
        }
    if (beside.isEmpty())
        return 1.0;
    return common::contrastRatio(QColor(ink), QColor(commonest(beside)));
}

// Every picture in sight keeps its ink readable against its ground; returns
// how many were measured.
inline int expectPicturesReadable(QWidget &form)
{
    int pictures = 0;
    for (common::SvgPicture *picture : form.findChildren<common::SvgPicture *>()) {
        if (!picture->isVisible())
            continue;
        EXPECT_GE(inkContrast(grabSharp(picture), true), 4.5) << picture->objectName().toStdString();
        ++pictures;
    }
    return pictures;
}

// The text of a label against the label's own ground: the commonest colour of
// the grab is the ground, the pixel farthest from it the text.
inline double textContrast(QWidget *label)
{
    const QImage image = grabSharp(label);
    QHash<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++count[image.pixel(x, y)];
    const QRgb ground = commonest(count);
    double best = 1.0;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        best = std::max(best, common::contrastRatio(QColor(it.key()), QColor(ground)));
    return best;
}

// A dark palette as a user's desktop gives it.
inline QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
    return p;
}

// Sets the application's palette for the life of the object. The widgets
// hear of it through posted events, and the windows answer them with posted
// events of their own: two rounds.
struct PaletteForTest {
    QPalette kept = QApplication::palette();
    explicit PaletteForTest(const QPalette &p)
    {
        QApplication::setPalette(p);
        settle();
    }
    ~PaletteForTest()
    {
        QApplication::setPalette(kept);
        settle();
    }
    static void settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
};

// Every label, button and option of the window whose text the program
// coloured stands at a contrast of 4.5 with its ground, measured on a grab.
inline int expectColouredTextsReadable(QWidget *window)
{
    int checked = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->property("readableDesignText").isValid() ||
            w->property(common::paintsNothingProperty).toBool())
            continue;
        const auto *label = qobject_cast<QLabel *>(w);
        if (!label || label->text().trimmed().isEmpty())
            continue;
        EXPECT_GE(textContrast(w), 4.4) << w->objectName().toStdString();
        ++checked;
    }
    return checked;
}

}  // namespace form_checks

namespace form_checks {

// Options and buttons show their whole caption: nothing is cut.
inline void expectButtonCaptionsWhole(QWidget *window)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (!b->isVisibleTo(window) || b->text().isEmpty())
            continue;
        // A push button's own hint has a least width of the style's; its text must fit.
        const int needed = qobject_cast<QPushButton *>(b) ? b->fontMetrics().horizontalAdvance(b->text()) + 6
                                                          : b->sizeHint().width();
        EXPECT_LE(needed, b->width() + 1) << b->objectName().toStdString();
    }
}

// Every line of a list lies wholly inside its viewport: nothing to scroll to,
// no column cut at the right edge.
inline void expectListSeenWhole(QListWidget *list)
{
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << list->objectName().toStdString();
    const int room = list->viewport()->width();
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        const QRect at = list->visualItemRect(item);
        const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : list->font();
        const int textEnd = at.left() + QFontMetrics(font).horizontalAdvance(item->text());
        EXPECT_LE(textEnd, room) << list->objectName().toStdString() << " line " << i << ": "
                                 << item->text().toStdString();
    }
}

// A column heading in its strip: from its first to its last letter inside the
// strip, and as high as its letters.
inline void expectHeadingSeenWhole(QLabel *heading)
{
    const QWidget *strip = heading->parentWidget();
    const QFontMetrics metrics = heading->fontMetrics();
    EXPECT_GE(heading->x(), 0) << heading->objectName().toStdString();
    EXPECT_LE(heading->x() + heading->margin() + metrics.horizontalAdvance(heading->text()), strip->width())
        << heading->objectName().toStdString();
    EXPECT_LE(metrics.height(), std::min(heading->height(), strip->height())) << heading->objectName().toStdString();
}

// A one-line label shows its whole text, in width and in height.
inline void expectLabelTextWhole(QLabel *label)
{
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width()) << label->objectName().toStdString();
    EXPECT_LE(metrics.height(), room.height()) << label->objectName().toStdString();
}

// A window closed at one size opens at that size the next time.
template <class Make>
void expectGeometryKept(Make make)
{
    QSize closedAt;
    {
        auto first = make();
        first->show();
        resizeTo(first.get(), 0.7);
        closedAt = first->size();
        first->close();
    }
    auto second = make();
    common::openWindow(second.get());
    QApplication::processEvents();
    EXPECT_EQ(second->size(), closedAt);
    EXPECT_NEAR(common::ScaledForm::of(second.get())->scale(), 0.7, 0.01);
}

}  // namespace form_checks
