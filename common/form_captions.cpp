/*
 * Paints labels in place of their own text by hanging a CaptionPainter on each. In Fields mode the
 * label's text is split into captions and each is centred over one shown field; in Heading mode
 * the simplified text is drawn on one line, shrunk to fit; in Nothing mode the label paints
 * nothing. The painter is a child of the label named captionPainter, which is how placedCaptions
 * finds it again. It filters the label's paint events and the fields' show, hide, move and resize
 * events, so the captions follow the fields while the label's text stays unchanged.
 */
#include "common/form_captions.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

namespace common {

namespace {

// Paints a label in place of its own painting.
class CaptionPainter : public QObject {
public:
    enum class Mode { Fields, Heading, Nothing };

    // Parented to the label, so it is deleted with it; fields are held through QPointer, so a
    // deleted field drops out of placed().
    CaptionPainter(QLabel *label, Mode mode, const QList<QWidget *> &fields, const QString &symbol)
        : QObject(label), m_label(label), m_mode(mode), m_symbol(symbol)
    {
        setObjectName(QStringLiteral("captionPainter"));
        for (QWidget *f : fields)
            m_fields.append(f);
        label->installEventFilter(this);
        // A field shown or hidden moves the captions.
        for (QWidget *f : fields)
            f->installEventFilter(this);
    }

    QList<PlacedCaption> placed() const
    {
        QList<PlacedCaption> out;
        if (m_mode != Mode::Fields)
            return out;
        QList<QWidget *> shown;
        for (const QPointer<QWidget> &f : m_fields)
            if (f && !f->isHidden())
                shown.append(f);
        const QStringList captions = splitCaptions(m_label->text(), shown.size());
        // Captions beyond the number of shown fields are taken from the front as a heading: five
        // captions over three shown fields give a two-caption heading joined by a blank, then
        // three field captions. With fewer captions than fields, the last fields get none.
        const qsizetype lead = std::max<qsizetype>(0, captions.size() - shown.size());
        if (lead > 0) {
            const QString heading = captions.mid(0, lead).join(QLatin1Char(' '));
            const int left = m_label->contentsRect().left() + m_label->margin();
            // Centred half its own width from the label's left content edge, so the heading starts
            // at that edge; it never gets the symbol.
            out.append({heading, nullptr, left + captionWidth(heading, false) / 2.0});
        }
        const QWidget *window = m_label->window();
        for (qsizetype i = lead; i < captions.size(); ++i) {
            QWidget *field = shown.at(i - lead);
            // The field's top centre is carried through the window into the label's coordinates,
            // since the field and the label may have different parents.
            const QPointF centre = field->mapTo(window, QPointF(field->width() / 2.0, 0));
            out.append({captions.at(i), field, m_label->mapFrom(window, centre).x()});
        }
        return out;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label) {
            // A field's visibility or geometry change only repaints the label; the field's event
            // is never consumed.
            if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent ||
                event->type() == QEvent::Move || event->type() == QEvent::Resize)
                m_label->update();
            return false;
        }
        if (event->type() != QEvent::Paint)
            return false;
        QPainter painter(m_label);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QPalette::ColorGroup group = m_label->isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(m_label->palette().color(group, m_label->foregroundRole()));
        if (m_mode == Mode::Fields)
            paintCaptions(painter);
        else if (m_mode == Mode::Heading)
            paintHeading(painter);
        // Returning true swallows the paint event, so QLabel never draws its own text; in Nothing
        // mode the label stays blank.
        return true;
    }

private:
    QFont indexFont() const
    {
        QFont small = m_label->font();
        // Three quarters of the label's font for the index, whether its size is in points or in
        // pixels (at least one pixel).
        if (small.pointSizeF() > 0)
            small.setPointSizeF(small.pointSizeF() * 0.75);
        else
            small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
        return small;
    }

    double captionWidth(const QString &text, bool withSymbol) const
    {
        if (!withSymbol || m_symbol.isEmpty())
            return m_label->fontMetrics().horizontalAdvance(text);
        // An indexed caption is as wide as the symbol in the label's font plus the caption in the
        // smaller index font.
        return m_label->fontMetrics().horizontalAdvance(m_symbol) + QFontMetrics(indexFont()).horizontalAdvance(text);
    }

    void paintCaptions(QPainter &painter)
    {
        const QFontMetrics metrics = m_label->fontMetrics();
        const QRect box = m_label->contentsRect();
        // The baseline of one line of text centred vertically in the contents rectangle.
        const int baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
        for (const PlacedCaption &c : placed()) {
            const bool indexed = c.field && !m_symbol.isEmpty();
            const double width = captionWidth(c.text, indexed);
            double x = c.centreX - width / 2;
            if (!indexed) {
                painter.drawText(QPointF(x, baseline), c.text);
                continue;
            }
            painter.drawText(QPointF(x, baseline), m_symbol);
            x += metrics.horizontalAdvance(m_symbol);
            painter.setFont(indexFont());
            // The index is lowered by 0.6 of the font's descent, like a subscript, and the label's
            // font is restored for the next caption.
            painter.drawText(QPointF(x, baseline + metrics.descent() * 0.6), c.text);
            painter.setFont(m_label->font());
        }
    }

    void paintHeading(QPainter &painter)
    {
        const QString text = m_label->text().simplified();
        const QRect box = m_label->contentsRect();
        QFont font = m_label->font();
        const int wide = QFontMetrics(font).horizontalAdvance(text);
        // Only a heading wider than its box is shrunk, by the ratio of the widths: 300 pixels of
        // text in a 240-pixel box gets 0.8 of its font size.
        if (wide > box.width() && box.width() > 0) {
            const double k = double(box.width()) / wide;
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * k);
            else
                font.setPixelSize(std::max(1, int(font.pixelSize() * k)));
        }
        painter.setFont(font);
        painter.drawText(box, int(m_label->alignment()) | Qt::TextSingleLine, text);
    }

    QLabel *m_label;
    Mode m_mode;
    QString m_symbol;
    QList<QPointer<QWidget>> m_fields;
};

const CaptionPainter *painterOf(const QLabel *label)
{
    // Looks among direct children by name, then checks the type, so a label without a painter
    // yields null.
    return dynamic_cast<const CaptionPainter *>(
        label->findChild<QObject *>(QStringLiteral("captionPainter"), Qt::FindDirectChildrenOnly));
}

}  // namespace

QStringList splitCaptions(const QString &text, qsizetype fields)
{
    static const QRegularExpression wideGap(QStringLiteral("\\s{2,}"));
    static const QRegularExpression anyGap(QStringLiteral("\\s+"));
    // Runs of two or more blanks are tried first; when they give fewer parts than fields, every
    // blank splits: "K1 K2 K3" (single blanks) for three fields falls back and gives three parts.
    QStringList parts = text.trimmed().split(wideGap, Qt::SkipEmptyParts);
    if (parts.size() < fields)
        parts = text.trimmed().split(anyGap, Qt::SkipEmptyParts);
    return parts;
}

void captionFields(QLabel *label, const QList<QWidget *> &fields, const QString &symbol)
{
    // Wide enough for every caption over its field, in the label's parent.
    QRect span = label->geometry();
    const QWidget *parent = label->parentWidget();
    for (const QWidget *f : fields) {
        // Each field's rectangle in the label's parent; the label is stretched left and right to
        // cover them all, keeping its own top and height.
        const QRect at(f->mapTo(parent, QPoint(0, 0)), f->size());
        span.setLeft(std::min(span.left(), at.left()));
        span.setRight(std::max(span.right(), at.right()));
    }
    label->setGeometry(span);
    // The label owns the painter as its parent.
    new CaptionPainter(label, CaptionPainter::Mode::Fields, fields, symbol);
}

void fitHeading(QLabel *label) { new CaptionPainter(label, CaptionPainter::Mode::Heading, {}, {}); }

void paintedElsewhere(QLabel *label)
{
    new CaptionPainter(label, CaptionPainter::Mode::Nothing, {}, {});
    label->setProperty(paintsNothingProperty, true);
    // What lies under it (a plot and its tips) gets the mouse.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QList<PlacedCaption> placedCaptions(const QLabel *label)
{
    const CaptionPainter *painter = painterOf(label);
    // A label without a painter, or in a mode other than Fields, gives an empty list.
    return painter ? painter->placed() : QList<PlacedCaption>{};
}

}  // namespace common
