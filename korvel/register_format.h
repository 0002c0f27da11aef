#pragma once

#include "korvel/register.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// The results file ITOG: comma-separated items, text items in double quotes
// with nothing escaped, lines ended by CR LF. Line 1 holds the record count
// and the password item, every further line one record of eight text items.
namespace korvel {

// UTF-16 is read and written back only with its byte-order mark, as text
// editors save "Unicode" files.
enum class FileEncoding { Utf8, Utf8WithBom, Windows1251, Utf16LE, Utf16BE };

struct RegisterData {
    QList<RecordFields> records;  // newest first, fields 1..8
    QString passwordItem;         // a hash item, a clear password of an older file, or empty
    FileEncoding encoding = FileEncoding::Utf8;
};

struct ParsedRegister {
    RegisterData data;
    QStringList problems;  // what was wrong with the file, one sentence each; empty for a sound file
};

// Reads whatever can be read. A damaged line costs at most its own record's
// fields, never the records around it; the count of line 1 is checked against
// the record lines found, and every record line found is kept.
// Without a byte-order mark the encoding is decided line by line: a line that
// is valid UTF-8 is read as UTF-8, and the file's encoding is the one its
// intact lines used. A record line that is not valid in that encoding keeps
// its bytes (RecordRawLine) so that writing it back never re-encodes a name
// that was not read cleanly.
ParsedRegister parseRegister(QByteArrayView bytes);

// The file for `data`, in its encoding; a register that Windows-1251 cannot
// represent, or a line whose code-page bytes would read back as UTF-8, makes
// the file UTF-8 instead (`written` says which). Records that carry their raw
// line are written as that line.
// Characters that cannot travel in a quoted item (the double quote, control
// characters) are written as '?'.
QByteArray serializeRegister(const RegisterData &data, FileEncoding *written = nullptr);

// The text as it survives a write and a read of the file.
QString storableText(const QString &text);

}  // namespace korvel
