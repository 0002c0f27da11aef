#include "common/text_table.h"

#include <QLocale>
#include <QRegularExpression>

namespace common {

namespace {

QString csvCell(QString cell, QChar separator)
{
    if (cell.contains(separator) || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r')) {
        cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + cell + u'"';
    }
    return cell;
}

QString joined(const TextTable &table, const QString &separator, const QString &lineEnd,
               QString (*cell)(const QString &))
{
    QString out;
    auto row = [&](const QStringList &cells) {
        QStringList written;
        for (const QString &c : cells)
            written << cell(c);
        out += written.join(separator) + lineEnd;
    };
    if (!table.headings.isEmpty())
        row(table.headings);
    for (const QStringList &r : table.rows)
        row(r);
    return out;
}

}  // namespace

QStringList splitColumns(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return line.split(blanks, Qt::SkipEmptyParts);
}

QByteArray toCsv(const TextTable &table)
{
    // A spreadsheet in a comma-decimal locale splits its lists at ';'.
    const QChar separator = QLocale().decimalPoint() == QStringLiteral(",") ? u';' : u',';
    QString text;
    auto row = [&](const QStringList &cells) {
        QStringList written;
        for (const QString &c : cells)
            written << csvCell(c, separator);
        text += written.join(separator) + QStringLiteral("\r\n");
    };
    if (!table.headings.isEmpty())
        row(table.headings);
    for (const QStringList &r : table.rows)
        row(r);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString toClipboardText(const TextTable &table)
{
    // Tabs keep the cells apart when the text is pasted into a spreadsheet
    // or a word processor's table.
    return joined(table, QStringLiteral("\t"), QStringLiteral("\n"),
                  [](const QString &c) { return QString(c).replace(u'\t', u' '); });
}

}  // namespace common
