#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace common {

// A row of fields is captioned by one label whose text lists the captions
// ("K1  K2  K3"). The label keeps that text; it is painted with each caption
// centred over its own field, whatever the size of the window and its font.
// Captions go to the fields that are shown, in order; captions left over at
// the front (a row heading such as "Об.доли") stand at the label's left.
// `symbol` goes before each caption as its letter, the caption as its
// index (ν with B, R, S: the coefficients νB, νR, νS).
// The label is widened to span its fields.
void captionFields(QLabel *label, const QList<QWidget *> &fields, const QString &symbol = {});

// A heading spaced out with runs of blanks ("Нач. конц. Co      [доли]"):
// painted with single blanks, in its alignment, and made smaller rather than
// clipped where it is still too wide.
void fitHeading(QLabel *label);

// A label whose text is shown elsewhere — by another label's captions (the ν
// of νB, νR, νS) or by a plot's own axes: it keeps its text and paints
// nothing, and carries the property paintsNothingProperty.
void paintedElsewhere(QLabel *label);
inline constexpr char paintsNothingProperty[] = "paintsNothing";

// The captions of a label's text for `fields` fields: split at runs of two
// or more blanks, or at every blank when that gives too few.
QStringList splitCaptions(const QString &text, qsizetype fields);

// Where each caption of a captioned label stands: its text and its centre,
// in the label's coordinates (for tests and for painting).
struct PlacedCaption {
    QString text;
    QWidget *field = nullptr;  // nullptr for a row heading
    double centreX = 0;
};
QList<PlacedCaption> placedCaptions(const QLabel *label);

}  // namespace common
