#pragma once

#include <QList>
#include <QString>

// The layout of --help: paragraphs and option tables wrapped to a terminal's
// 80 columns, as the man page generator reads them back.
namespace common::help {

// One line of an option table: "-h, --help" and what it does.
struct OptionRow {
    QString names;
    QString description;
};

// The text folded at spaces into lines of at most `width` characters, each
// after `indent` spaces; a word longer than a line stands alone.
QString wrapped(const QString &text, int indent, int width = 79);

// "  names   description", the descriptions aligned in one column; a name
// too long for the column puts its description under it.
QString optionTable(const QList<OptionRow> &rows, int width = 79);

}  // namespace common::help
