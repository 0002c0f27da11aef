#include "path_data.h"

#include <QLineF>
#include <cmath>

namespace svg_outline {

namespace {

// Two decimals of a pixel: a hundredth of a pixel is below what antialiasing shows
// even at twice the size.
double rounded(double value) { return std::round(value * 100) / 100; }

QString number(double value)
{
    QString text = QString::number(rounded(value), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    if (text == QLatin1String("-0"))
        return QStringLiteral("0");
    // SVG numbers need no zero before the point.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

// The control point of the quadratic curve a cubic was raised from, if it was:
// TrueType outlines are quadratic, and Qt hands them on as cubics.
bool quadraticControl(QPointF p0, QPointF c1, QPointF c2, QPointF p3, QPointF *q)
{
    const QPointF fromStart = (3 * c1 - p0) / 2;
    const QPointF fromEnd = (3 * c2 - p3) / 2;
    *q = (fromStart + fromEnd) / 2;
    return QLineF(fromStart, fromEnd).length() < 0.01;
}

// Writes relative commands; the pen follows the rounded numbers written, so that
// rounding errors do not add up along an outline.
class PathWriter {
public:
    void moveTo(QPointF p)
    {
        command(QLatin1Char('m'));
        point(step(p));
    }

    void lineTo(QPointF p)
    {
        const QPointF d = step(p);
        if (d.y() == 0) {
            command(QLatin1Char('h'));
            coordinate(d.x());
        } else if (d.x() == 0) {
            command(QLatin1Char('v'));
            coordinate(d.y());
        } else {
            command(QLatin1Char('l'));
            point(d);
        }
    }

    void curveTo(QPointF c1, QPointF c2, QPointF end)
    {
        QPointF q;
        if (quadraticControl(m_pen, c1, c2, end, &q)) {
            command(QLatin1Char('q'));
            point(offset(q));
        } else {
            command(QLatin1Char('c'));
            point(offset(c1));
            point(offset(c2));
        }
        point(step(end));
    }

    QString data() const { return m_data; }

private:
    // A command letter, left out where it repeats (a repeated "m" would mean "l").
    void command(QChar c)
    {
        if (c != m_last || c == QLatin1Char('m'))
            m_data += c;
        m_last = c;
    }

    // A number, with a separator only where the number has no sign of its own.
    void coordinate(double v)
    {
        const QString n = number(v);
        if (!m_data.isEmpty() && !n.startsWith(QLatin1Char('-')) && !m_data.back().isLetter())
            m_data += QLatin1Char(' ');
        m_data += n;
    }

    void point(QPointF d)
    {
        coordinate(d.x());
        coordinate(d.y());
    }

    QPointF offset(QPointF p) const { return {rounded(p.x() - m_pen.x()), rounded(p.y() - m_pen.y())}; }

    QPointF step(QPointF p)
    {
        const QPointF d = offset(p);
        m_pen += d;
        return d;
    }

    QString m_data;
    QPointF m_pen;
    QChar m_last;
};

}  // namespace

QString pathElement(const FilledPath &filled)
{
    const QPainterPath &path = filled.path;
    PathWriter writer;
    const auto at = [&path](int i) { return QPointF(path.elementAt(i).x, path.elementAt(i).y); };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            writer.moveTo(at(i));
        } else if (e.isLineTo()) {
            writer.lineTo(at(i));
        } else if (e.isCurveTo()) {
            writer.curveTo(at(i), at(i + 1), at(i + 2));
            i += 2;
        }
    }
    QString element = QStringLiteral("<path d=\"%1\"").arg(writer.data());
    if (filled.colour != Qt::black)
        element += QStringLiteral(" fill=\"%1\"").arg(filled.colour.name());
    return element + QStringLiteral("/>");
}

}  // namespace svg_outline
