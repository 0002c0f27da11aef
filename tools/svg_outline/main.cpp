// Rewrites SVG pictures so that every <text> element becomes the outline of its
// glyphs (<path>), drawn exactly where Qt's SVG renderer puts the text. A
// picture then needs no font at all: no font lookup, no glyph rasterising, and
// the same shapes on every machine. Run once over the assets; the output is
// checked in; the pictures with their text stay under assets/text/ for editing.
// Usage: svg_outline <source.svg> <picture.svg> [<source.svg> <picture.svg>]...

#include "path_data.h"
#include "recording_device.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSvgRenderer>
#include <cstdio>

namespace {

const QRegularExpression &textElement()
{
    static const QRegularExpression element(QStringLiteral("<text\\b[^>]*>[^<]*</text>"));
    return element;
}

// Every shape a picture draws besides its text; all are single empty-bodied elements.
const QRegularExpression &shapeElement()
{
    static const QRegularExpression element(
        QStringLiteral("<(?:circle|ellipse|line|path|polygon|polyline|rect)\\b[^>]*/>"));
    return element;
}

// The glyph outlines of the only element `svg` draws, a text, in the picture's own units.
QList<svg_outline::FilledPath> outlinesOf(const QByteArray &svg)
{
    QSvgRenderer renderer(svg);
    const QRectF box = renderer.viewBoxF();
    svg_outline::RecordingDevice device(box.size().toSize());
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), box.size()));
    painter.end();
    return device.filledPaths();
}

QString outlined(const QString &svg)
{
    QList<QRegularExpressionMatch> texts;
    for (auto it = textElement().globalMatch(svg); it.hasNext();)
        texts << it.next();
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &text : texts) {
        // The picture with this text element alone, so its glyphs are known to be its own.
        QString alone;
        qsizetype from = 0;
        for (const QRegularExpressionMatch &other : texts) {
            if (other.capturedStart() == text.capturedStart())
                continue;
            alone += svg.mid(from, other.capturedStart() - from);
            from = other.capturedEnd();
        }
        alone += svg.mid(from);
        alone.remove(shapeElement());
        QString replacement;
        for (const svg_outline::FilledPath &path : outlinesOf(alone.toUtf8()))
            replacement += svg_outline::pathElement(path);
        result += svg.mid(copied, text.capturedStart() - copied);
        result += replacement;
        copied = text.capturedEnd();
    }
    result += svg.mid(copied);
    // With no text left, a font family would only make the renderer look the font up.
    static const QRegularExpression family(QStringLiteral(" font-family=\"[^\"]*\""));
    return result.remove(family);
}

bool rewrite(const QString &sourceName, const QString &fileName)
{
    QFile in(sourceName);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString svg = QString::fromUtf8(in.readAll());
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(outlined(svg).toUtf8());
    return out.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    const QStringList files = app.arguments().mid(1);
    if (files.isEmpty() || files.size() % 2 != 0) {
        std::fprintf(stderr, "usage: svg_outline <source.svg> <picture.svg>...\n");
        return 2;
    }
    for (qsizetype i = 0; i < files.size(); i += 2) {
        if (!rewrite(files[i], files[i + 1])) {
            std::fprintf(stderr, "svg_outline: cannot write %s\n", qPrintable(files[i + 1]));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
