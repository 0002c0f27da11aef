/*
 * Lays out help text: wrapped folds a paragraph at spaces into lines indented by a margin, and
 * optionTable uses it to start every option's description in one column.
 */
#include "common/command_line_help.h"

#include <QStringList>
#include <algorithm>

namespace common::help {

namespace {

constexpr int kNameIndent = 2;
constexpr int kGap = 2;
constexpr int kWidestNameColumn = 30;

}  // namespace

QString wrapped(const QString &text, int indent, int width)
{
    const QString margin(indent, QLatin1Char(' '));
    QStringList lines;
    QString line;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word breaks the line only when the line already holds one, so a word too long for a
        // line stands alone and is not split; the 1 is the joining space.
        if (!line.isEmpty() && margin.size() + line.size() + 1 + word.size() > width) {
            lines << margin + line;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    if (!line.isEmpty())
        lines << margin + line;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString optionTable(const QList<OptionRow> &rows, int width)
{
    qsizetype widest = 0;
    for (const OptionRow &row : rows) {
        if (row.names.size() <= kWidestNameColumn)
            widest = std::max(widest, row.names.size());
    }
    // Example: a widest name of 12 gives column 2 + 12 + 2 = 16; names over 30 characters don't
    // widen it.
    const int column = kNameIndent + int(widest) + kGap;
    QString table;
    for (const OptionRow &row : rows) {
        const QString names = QString(kNameIndent, QLatin1Char(' ')) + row.names;
        const QString description = wrapped(row.description, column, width);
        if (names.size() + kGap <= column)
            table += names.leftJustified(column) + description.mid(column);
        else
            table += names + QLatin1Char('\n') + description;
    }
    return table;
}

}  // namespace common::help
