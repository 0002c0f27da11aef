#include "korvel/register_format.h"

#include "korvel/cp1251.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

namespace korvel {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QString kKeptAsRead = QStringLiteral("не в кодировке файла; показана как прочитана, сохраняется без изменений.");

bool unstorable(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD || u == u'"';
}

// Well-formed multi-byte UTF-8 sequences and bytes that fit no sequence.
struct Utf8Census {
    qsizetype sequences = 0;
    qsizetype strayBytes = 0;
};

// Length of the UTF-8 sequence a lead byte opens; 0 for a byte that opens none.
int sequenceLength(uchar lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool continuationBytes(QByteArrayView bytes, qsizetype from, int count)
{
    for (qsizetype i = from; i < from + count; ++i)
        if (i >= bytes.size() || (uchar(bytes[i]) & 0xC0) != 0x80)
            return false;
    return true;
}

Utf8Census utf8Census(QByteArrayView bytes)
{
    Utf8Census census;
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = sequenceLength(uchar(bytes[i]));
        if (length == 1) {
            ++i;
        } else if (length > 0 && continuationBytes(bytes, i + 1, length - 1)) {
            ++census.sequences;
            i += length;
        } else {
            ++census.strayBytes;
            ++i;
        }
    }
    return census;
}

const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");

bool allAscii(QByteArrayView bytes)
{
    for (char b : bytes)
        if (uchar(b) >= 0x80)
            return false;
    return true;
}

// Strict UTF-8: no stray bytes, no overlong forms, no surrogates.
bool isUtf8(QByteArrayView bytes)
{
    if (allAscii(bytes))
        return true;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// One non-blank line of the file, decoded.
struct DecodedLine {
    int number;  // 1-based line of the file
    QString text;
    QByteArrayView raw;  // the line's bytes when it was not decoded cleanly, else empty
};

struct DecodedFile {
    QList<DecodedLine> lines;
    FileEncoding encoding = FileEncoding::Utf8;
};

// Calls `take(number, start, length)` for every line of a text or byte array
// (LF, CR LF or CR ends a line).
template <class Text, class Take>
void forEachLine(const Text &text, Take take)
{
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != '\r' && text[i] != '\n')
            continue;
        take(number, start, i - start);
        if (i < n && text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')
            ++i;
        start = i + 1;
        ++number;
    }
}

// Lines of text already decoded (UTF-16): every line is clean.
DecodedFile linesOfText(const QString &text, FileEncoding encoding)
{
    DecodedFile file;
    file.encoding = encoding;
    forEachLine(text, [&](int number, qsizetype start, qsizetype length) {
        const QStringView line = QStringView(text).mid(start, length);
        if (!line.trimmed().isEmpty())
            file.lines.append({number, line.toString(), {}});
    });
    return file;
}

struct ByteLine {
    int number;
    QByteArrayView bytes;
    bool utf8;  // valid UTF-8 (ASCII included)
};

// Without a byte-order mark: each line is UTF-8 when it is valid UTF-8; the
// other lines follow the encoding the intact lines used.
struct ClassifiedLines {
    QList<ByteLine> lines;
    // Cyrillic text in the code page almost never forms valid UTF-8, so a
    // file whose non-ASCII lines are mostly not UTF-8 is a code-page file.
    bool codePage = false;
};

ClassifiedLines classifyLines(QByteArrayView bytes)
{
    ClassifiedLines result;
    qsizetype utf8Lines = 0;   // valid UTF-8 with non-ASCII characters
    qsizetype otherLines = 0;  // not valid UTF-8
    forEachLine(bytes, [&](int number, qsizetype start, qsizetype length) {
        const QByteArrayView line = bytes.sliced(start, length);
        if (line.trimmed().isEmpty())
            return;
        const bool ascii = allAscii(line);
        const bool utf8 = ascii || isUtf8(line);
        utf8Lines += !ascii && utf8;
        otherLines += !utf8;
        result.lines.append({number, line, utf8});
    });
    result.codePage = otherLines > utf8Lines;
    return result;
}

DecodedFile linesOfBytes(QByteArrayView bytes, bool utf8Bom)
{
    const ClassifiedLines classified = classifyLines(bytes);
    const QList<ByteLine> &lines = classified.lines;
    DecodedFile file;
    const bool codePage = !utf8Bom && classified.codePage;
    file.encoding = utf8Bom ? FileEncoding::Utf8WithBom : codePage ? FileEncoding::Windows1251 : FileEncoding::Utf8;
    file.lines.reserve(lines.size());
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const ByteLine &line = lines[k];
        if (line.utf8)
            file.lines.append({line.number, QString::fromUtf8(line.bytes), {}});
        else if (codePage || k == 0)  // the password of an older file is in the code page
            file.lines.append({line.number, cp1251::decode(line.bytes), {}});
        else  // shown as well as it reads, written back as it was
            file.lines.append(
                {line.number,
                 utf8Census(line.bytes).sequences ? QString::fromUtf8(line.bytes) : cp1251::decode(line.bytes),
                 line.bytes});
    }
    return file;
}

DecodedFile decodeFile(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf16LeBom) || bytes.startsWith(kUtf16BeBom)) {
        const bool little = bytes.startsWith(kUtf16LeBom);
        QStringDecoder decoder(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = decoder.decode(bytes.sliced(2));
        return linesOfText(text, little ? FileEncoding::Utf16LE : FileEncoding::Utf16BE);
    }
    if (bytes.startsWith(kUtf8Bom))
        return linesOfBytes(bytes.sliced(kUtf8Bom.size()), true);
    return linesOfBytes(bytes, false);
}

struct LineItems {
    QStringList items;
    QList<bool> quoted;
    bool unclosedQuote = false;
    bool textAfterQuote = false;
    bool replacedCharacters = false;
};

QString cleaned(QStringView raw, bool &replaced)
{
    QString text = raw.toString();
    for (QChar &c : text) {
        if (unstorable(c)) {
            c = u'?';
            replaced = true;
        }
    }
    return text;
}

// Splits a line the way the file is read: a quoted item runs to its closing
// quote and keeps commas and spaces; a bare item runs to the next comma and
// loses its surrounding spaces.
// A quoted item from its opening quote at i; i moves to the comma after it
// (or the end of the line).
QStringView quotedItem(QStringView line, qsizetype &i, LineItems &result)
{
    const qsizetype n = line.size();
    const qsizetype close = line.indexOf(u'"', i + 1);
    if (close < 0) {
        result.unclosedQuote = true;
        const QStringView item = line.mid(i + 1);
        i = n;
        return item;
    }
    qsizetype comma = line.indexOf(u',', close + 1);
    if (comma < 0)
        comma = n;
    if (!line.mid(close + 1, comma - close - 1).trimmed().isEmpty())
        result.textAfterQuote = true;
    const QStringView item = line.mid(i + 1, close - i - 1);
    i = comma;
    return item;
}

// A bare item from i to the next comma, without its surrounding spaces.
QStringView bareItem(QStringView line, qsizetype &i)
{
    qsizetype comma = line.indexOf(u',', i);
    if (comma < 0)
        comma = line.size();
    const QStringView item = line.mid(i, comma - i).trimmed();
    i = comma;
    return item;
}

LineItems splitItems(QStringView line)
{
    LineItems result;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        const bool quoted = i < n && line[i] == u'"';
        const QStringView item = quoted ? quotedItem(line, i, result) : bareItem(line, i);
        result.items.append(cleaned(item, result.replacedCharacters));
        result.quoted.append(quoted);
        if (i >= n)
            break;
        ++i;  // the comma
    }
    return result;
}

void reportLine(QStringList &problems, int number, const LineItems &items, int expectedItems)
{
    const QString at = QStringLiteral("Строка %1: ").arg(number);
    if (items.unclosedQuote)
        problems << at + QStringLiteral("нет закрывающей кавычки.");
    if (items.textAfterQuote)
        problems << at + QStringLiteral("текст после закрывающей кавычки пропущен.");
    if (items.replacedCharacters)
        problems << at + QStringLiteral("недопустимые символы заменены на «?».");
    if (items.items.size() < expectedItems)
        problems << at + QStringLiteral("полей %1 вместо %2, недостающие оставлены пустыми.")
                             .arg(items.items.size())
                             .arg(expectedItems);
    else if (items.items.size() > expectedItems)
        problems
            << at + QStringLiteral("полей %1 вместо %2, лишние пропущены.").arg(items.items.size()).arg(expectedItems);
}

std::optional<int> wholeNumber(const QString &item)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(item.trimmed()).hasMatch())
        return std::nullopt;
    return item.trimmed().toInt();
}

}  // namespace

QString storableText(const QString &text)
{
    bool replaced = false;
    return cleaned(text, replaced);
}

ParsedRegister parseRegister(QByteArrayView bytes)
{
    ParsedRegister parsed;
    const DecodedFile decoded = decodeFile(bytes);
    parsed.data.encoding = decoded.encoding;
    const QList<DecodedLine> &lines = decoded.lines;
    if (lines.isEmpty()) {
        parsed.problems << QStringLiteral("Файл пуст: нет ни числа записей, ни пароля.");
        return parsed;
    }

    // Line 1: the count and the password. A first line that reads as a record
    // means the heading line was lost; it is kept as a record.
    qsizetype firstRecordLine = 1;
    std::optional<int> declaredCount;
    const LineItems heading = splitItems(lines[0].text);
    const QString at = QStringLiteral("Строка %1: ").arg(lines[0].number);
    if (auto count = wholeNumber(heading.items[0])) {
        declaredCount = count;
        parsed.data.passwordItem = heading.items.value(1);
        reportLine(parsed.problems, lines[0].number, heading, 2);
    } else if (heading.items.size() >= 3) {
        parsed.problems << at + QStringLiteral("нет числа записей и пароля; строка прочитана как запись.");
        firstRecordLine = 0;
    } else {
        parsed.problems << at + QStringLiteral("число записей не прочитано.");
        parsed.data.passwordItem = heading.items.value(1);
        if (heading.replacedCharacters || heading.unclosedQuote)
            reportLine(parsed.problems, lines[0].number, heading, 2);
    }

    parsed.data.records.reserve(lines.size() - firstRecordLine);
    for (qsizetype k = firstRecordLine; k < lines.size(); ++k) {
        const LineItems items = splitItems(lines[k].text);
        RecordFields record;
        for (int field = 0; field < kRecordFieldCount && field < items.items.size(); ++field)
            record[RecordDate + field] = items.items[field];
        if (!lines[k].raw.isEmpty()) {
            parsed.problems << QStringLiteral("Строка %1: %2").arg(lines[k].number).arg(kKeptAsRead);
            record[RecordRawLine] = QString::fromLatin1(lines[k].raw);
        } else {
            reportLine(parsed.problems, lines[k].number, items, kRecordFieldCount);
        }
        parsed.data.records.append(std::move(record));
    }

    if (declaredCount && *declaredCount != parsed.data.records.size())
        parsed.problems << at + QStringLiteral("указано записей %1, в файле %2; прочитаны все найденные.")
                                    .arg(*declaredCount)
                                    .arg(parsed.data.records.size());
    return parsed;
}

namespace {

void appendQuoted(QString &text, const QString &item)
{
    text += u'"';
    const qsizetype from = text.size();
    text += item;
    for (qsizetype i = from; i < text.size(); ++i)
        if (unstorable(text[i]))
            text[i] = u'?';
    text += u'"';
}

QString recordLine(const RecordFields &record)
{
    QString line;
    line.reserve(100);
    for (int field = RecordDate; field <= RecordNote; ++field) {
        if (field > RecordDate)
            line += u',';
        appendQuoted(line, record[field]);
    }
    return line;
}

QString headingLine(const RegisterData &data)
{
    QString heading = QString::number(data.records.size()) + u',';
    appendQuoted(heading, data.passwordItem);
    return heading;
}

// Windows-1251 bytes of the file, or nullopt when a character does not fit the
// code page or a line's bytes would read back as UTF-8.
std::optional<QByteArray> codePageFile(const RegisterData &data)
{
    QByteArray bytes;
    const auto add = [&bytes](const QString &line) {
        const auto encoded = cp1251::encode(line);
        if (!encoded || (!allAscii(*encoded) && isUtf8(*encoded)))
            return false;
        bytes += *encoded;
        bytes += "\r\n";
        return true;
    };
    if (!add(headingLine(data)))
        return std::nullopt;
    for (const RecordFields &record : data.records) {
        if (!record[RecordRawLine].isEmpty()) {
            bytes += record[RecordRawLine].toLatin1();
            bytes += "\r\n";
        } else if (!add(recordLine(record))) {
            return std::nullopt;
        }
    }
    return bytes;
}

QByteArray utf8File(const RegisterData &data, bool bom)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(data.records.size() + 1) * 120);
    bytes += headingLine(data).toUtf8();
    bytes += "\r\n";
    bool raw = false;
    for (const RecordFields &record : data.records) {
        raw = raw || !record[RecordRawLine].isEmpty();
        bytes += record[RecordRawLine].isEmpty() ? recordLine(record).toUtf8() : record[RecordRawLine].toLatin1();
        bytes += "\r\n";
    }
    // Kept lines that are not UTF-8 could outnumber the UTF-8 ones and make
    // the file read as the code page: the mark says UTF-8 for certain.
    if (bom || (raw && classifyLines(bytes).codePage))
        bytes.prepend(kUtf8Bom);
    return bytes;
}

// A raw line cannot travel inside UTF-16: its reading does.
QByteArray utf16File(const RegisterData &data, bool little)
{
    QString text = headingLine(data) + QStringLiteral("\r\n");
    for (const RecordFields &record : data.records)
        text += recordLine(record) + QStringLiteral("\r\n");
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return (little ? kUtf16LeBom : kUtf16BeBom) + QByteArray(encoder.encode(text));
}

}  // namespace

QByteArray serializeRegister(const RegisterData &data, FileEncoding *written)
{
    FileEncoding used = data.encoding;
    QByteArray bytes;
    switch (used) {
    case FileEncoding::Windows1251:
        if (auto encoded = codePageFile(data)) {
            bytes = std::move(*encoded);
            break;
        }
        used = FileEncoding::Utf8;
        bytes = utf8File(data, false);
        break;
    case FileEncoding::Utf16LE:
    case FileEncoding::Utf16BE: bytes = utf16File(data, used == FileEncoding::Utf16LE); break;
    case FileEncoding::Utf8:
    case FileEncoding::Utf8WithBom: bytes = utf8File(data, used == FileEncoding::Utf8WithBom); break;
    }
    if (written)
        *written = used;
    return bytes;
}

}  // namespace korvel
