/*
 * Each helper turns a path or raw bytes into plain Qt values a test can compare, and gives an
 * empty or absent result instead of failing when the file, tool or XML is unusable. The SVG reader
 * keeps a stack of group states, so nested transforms and strokes compose down to each polyline.
 */
#pragma once

// Reading back what the export actions wrote: CSV cells, PDF text, the
// polylines of an SVG.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QList>
#include <QPolygonF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTransform>
#include <QXmlStreamReader>
#include <optional>

namespace testing_support {

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives empty bytes, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Rows of cells of a CSV written with ';' and no quoted line breaks.
inline QList<QStringList> csvRows(const QByteArray &bytes, QChar separator = u';')
{
    QString text = QString::fromUtf8(bytes);
    // A UTF-8 byte order mark decodes to U+FEFF and would otherwise stick to the first cell.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    // Lines split only on CRLF, so a bare LF stays inside a cell; empty lines are dropped.
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        QStringList cells;
        QString cell;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            if (quoted) {
                // Inside quotes a doubled quote is one literal quote: "a""b" reads as a"b.
                if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else if (c == u'"') {
                    quoted = false;
                } else {
                    cell += c;
                }
            } else if (c == u'"') {
                quoted = true;
            } else if (c == separator) {
                cells << cell;
                cell.clear();
            } else {
                cell += c;
            }
        }
        // The last cell has no separator after it, so a line ending in ';' yields a trailing empty
        // cell.
        cells << cell;
        rows << cells;
    }
    return rows;
}

// The text of a PDF as pdftotext (poppler-utils) reads it; nothing when the
// tool is missing.
inline std::optional<QString> pdfText(const QByteArray &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QTemporaryFile file;
    if (!file.open())
        return std::nullopt;
    file.write(pdf);
    file.flush();
    QProcess p;
    // The trailing "-" sends the text to standard output, which is read back below.
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), file.fileName(),
                   QStringLiteral("-")});
    // A run longer than 30 seconds or a non-zero exit gives no text.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The polylines of an SVG written by QSvgGenerator with their stroke
// colours, the transform of their group applied.
struct SvgPolyline {
    QPolygonF points;
    QColor stroke;
};

inline QTransform svgTransform(const QString &attribute)
{
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    const auto m = matrix.match(attribute);
    if (!m.hasMatch())
        return {};
    const QStringList v = m.captured(1).split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
    // Any other count, or a transform given as anything but matrix(...), yields the identity.
    if (v.size() != 6)
        return {};
    // SVG's matrix(a,b,c,d,e,f) maps onto QTransform(m11,m12,m21,m22,dx,dy) in order:
    // matrix(2,0,0,2,10,5) takes (1,1) to (12,7).
    return QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(), v[4].toDouble(),
                      v[5].toDouble());
}

// Empty with `parsed` false when the document is no well-formed XML.
inline QList<SvgPolyline> svgPolylines(const QByteArray &svg, bool *parsed = nullptr)
{
    QList<SvgPolyline> out;
    QXmlStreamReader xml(svg);
    // The bottom entry, an identity transform with an invalid colour, stands for no enclosing
    // group and is never popped.
    QList<std::pair<QTransform, QColor>> groups{{QTransform(), QColor()}};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("g")) {
                QTransform t = groups.back().first;
                if (attrs.hasAttribute(QStringLiteral("transform")))
                    t = svgTransform(attrs.value(QStringLiteral("transform")).toString()) * t;
                QColor stroke = groups.back().second;
                if (attrs.hasAttribute(QStringLiteral("stroke")))
                    stroke = QColor(attrs.value(QStringLiteral("stroke")).toString());
                groups.push_back({t, stroke});
            } else if (xml.name() == QLatin1String("polyline")) {
                QPolygonF poly;
                const QStringList v = attrs.value(QStringLiteral("points"))
                                          .toString()
                                          .split(QRegularExpression(QStringLiteral("[ ,]+")), Qt::SkipEmptyParts);
                for (int i = 0; i + 1 < v.size(); i += 2)
                    poly << QPointF(v[i].toDouble(), v[i + 1].toDouble());
                // The polyline takes the innermost group's state; its own stroke and transform
                // attributes are not read.
                out.push_back({groups.back().first.map(poly), groups.back().second});
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g") && groups.size() > 1) {
            groups.pop_back();
        }
    }
    if (parsed)
        *parsed = !xml.hasError();
    return out;
}

}  // namespace testing_support
