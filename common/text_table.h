#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace common {

// A result table as the window shows it: headings (with units) and rows of
// cells holding the numbers as displayed, in the locale's notation.
struct TextTable {
    QStringList headings;
    QList<QStringList> rows;
};

// The columns of a displayed table line: the numbers joined by runs of blanks.
QStringList splitColumns(const QString &line);

// The table as a spreadsheet opens it in the user's locale: UTF-8 with a
// byte-order mark, headings first, ';' between cells where the decimal
// separator is a comma (',' otherwise), CR LF after each row. A cell holding
// the separator, a quote or a line break is quoted.
QByteArray toCsv(const TextTable &table);

// The table for the clipboard: tab between cells, a line per row, headings first.
QString toClipboardText(const TextTable &table);

}  // namespace common
