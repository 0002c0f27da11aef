#pragma once

#include "korvel/register.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The results file ITOG: comma-separated items, text items in double quotes
// with nothing escaped, lines ended by CR LF. Line 1 holds the record count
// and the password item, every further line one record of eight text items.
namespace korvel {

enum class FileEncoding { Utf8, Utf8WithBom, Windows1251 };

struct RegisterData {
    QList<RecordFields> records;  // newest first, fields 1..8
    QString passwordItem;           // a hash item, a clear password of an older file, or empty
    FileEncoding encoding = FileEncoding::Utf8;
};

struct ParsedRegister {
    RegisterData data;
    QStringList problems;  // what was wrong with the file, one sentence each; empty for a sound file
};

// Reads whatever can be read. A damaged line costs at most its own record's
// fields, never the records around it; the count of line 1 is checked against
// the record lines found, and every record line found is kept.
ParsedRegister parseRegister(QByteArrayView bytes);

// The file for `data`, in its encoding; a register that Windows-1251 cannot
// represent, or whose code-page bytes would read back as UTF-8, is written in
// UTF-8 instead (`written` says which).
// Characters that cannot travel in a quoted item (the double quote, control
// characters) are written as '?'.
QByteArray serializeRegister(const RegisterData &data, FileEncoding *written = nullptr);

// The text as it survives a write and a read of the file.
QString storableText(const QString &text);

}  // namespace korvel
