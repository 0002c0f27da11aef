#include "common/text_table.h"

#include <QLocale>
#include <QRegularExpression>

namespace common {

namespace {

// A text a spreadsheet would run as a formula ("=HYPERLINK(…)", "+1+cmd",
// "@SUM(…)") from a name a student typed; numbers, with their sign, and a
// lone sign stay as they are.
bool readAsFormula(const QString &cell)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9.,]+([eEеЕ][+-]?[0-9]+)?$"));
    if (cell.isEmpty())
        return false;
    const QChar first = cell.front();
    if (first == u'=' || first == u'@' || first == u'\t' || first == u'\r')
        return true;
    return (first == u'+' || first == u'-') && cell.size() > 1 && !number.match(cell).hasMatch();
}

QString csvCell(QString cell, QChar separator)
{
    if (readAsFormula(cell))
        cell.prepend(u'\'');  // the spreadsheet shows it as text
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
