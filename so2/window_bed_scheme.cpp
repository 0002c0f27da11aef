#include "so2/window_bed_scheme.h"

#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>

namespace so2 {

namespace {

// The parts of the four-bed picture (210 x 145 units): bed k begins at
// 16 + 48 (k - 1); a bed, its exchanger and the arrow to the next bed take
// 48; the last bed and the outlet 50. The captions below span the width.
constexpr double pictureWidth = 210;
constexpr double pictureHeight = 145;
constexpr double firstBed = 16;
constexpr double bedPitch = 48;
constexpr double lastPart = 50;
constexpr double captionsTop = 108;  // the two lines under the scheme
constexpr double numberTop = 46;     // the band of the bed numbers
constexpr double numberHeight = 12;

}  // namespace

BedSchemePicture::BedSchemePicture(const QString &resourcePath, QWidget *parent)
    : SvgPicture(resourcePath, parent), m_path(resourcePath)
{
}

void BedSchemePicture::setBeds(int beds)
{
    beds = std::clamp(beds, 1, maxBeds);
    if (beds == m_beds)
        return;
    m_beds = beds;
    update();
}

void BedSchemePicture::paintEvent(QPaintEvent *event)
{
    if (m_beds == 4 || !hasPicture()) {
        SvgPicture::paintEvent(event);
        return;
    }
    if (!m_parts) {
        m_parts = new QSvgRenderer(m_path, this);
        if (!m_parts->isValid())
            return;
    }
    // The scheme with its beds, then the captions under it, as wide as
    // the wider of the two; kept in proportion and centred in the control.
    // One bed: the outlet stands a little further, clear of the inlet's caption.
    constexpr double loneBedGap = 14;
    const double schemeWidth = firstBed + bedPitch * (m_beds - 1) + lastPart + (m_beds == 1 ? loneBedGap : 0);
    const double sheetWidth = std::max(schemeWidth, pictureWidth);
    const double scale = std::min(width() / sheetWidth, height() / pictureHeight);
    const QPointF origin((width() - sheetWidth * scale) / 2, (height() - pictureHeight * scale) / 2);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    painter.scale(scale, scale);
    if (paletteIsDark(palette()))
        painter.fillRect(QRectF(0, 0, sheetWidth, pictureHeight), sheetColour());

    const double left = (sheetWidth - schemeWidth) / 2;
    // A part of the picture from `from` to `to` (units), drawn at `at`.
    auto part = [&](double from, double to, double at, double top = 0, double bottom = captionsTop) {
        const QRectF target(at, top, to - from, bottom - top);
        painter.save();
        painter.setClipRect(target);  // the renderer draws the whole picture around its view box
        m_parts->setViewBox(QRectF(from, top, to - from, bottom - top));
        m_parts->render(&painter, target);
        painter.restore();
    };
    // A bed after the first without its number, which is written anew.
    auto numberless = [&](double from, double to, double at) {
        part(from, to, at, 0, numberTop);
        part(from, to, at, numberTop + numberHeight, captionsTop);
    };
    const double bed4 = firstBed + 3 * bedPitch;
    if (m_beds == 1) {
        // The inlet's caption whole, the inlet and bed 1, a longer outlet.
        part(0, firstBed + bedPitch, left, 0, numberTop);
        part(0, firstBed + 26, left, numberTop, captionsTop);
        // From just past bed 4's right border, which is not bed 1's.
        part(bed4 + 27, pictureWidth, left + firstBed + 27 + loneBedGap);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawLine(QPointF(left + firstBed + 26.6, 80), QPointF(left + firstBed + 27 + loneBedGap, 80));
    } else {
        part(0, firstBed + bedPitch, left);
        for (int k = 2; k < m_beds; ++k)
            numberless(firstBed + bedPitch, firstBed + 2 * bedPitch, left + firstBed + bedPitch * (k - 1));
        numberless(bed4, pictureWidth, left + firstBed + bedPitch * (m_beds - 1));
    }
    part(0, pictureWidth, (sheetWidth - pictureWidth) / 2, captionsTop, pictureHeight);

    // Each bed's number over it, in the picture's bold black.
    QFont font = this->font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int k = 2; k <= m_beds; ++k)
        painter.drawText(QRectF(left + firstBed + bedPitch * (k - 1), numberTop, 26, numberHeight), Qt::AlignCenter,
                         QString::number(k));
}

}  // namespace so2
