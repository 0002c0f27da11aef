#include "korvel/register_format.h"

#include "korvel/cp1251.h"

#include <QRegularExpression>

namespace korvel {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool unstorable(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD || u == u'"';
}

struct DecodedText {
    QString text;
    FileEncoding encoding;
};

// Well-formed multi-byte UTF-8 sequences and bytes that fit no sequence.
struct Utf8Census {
    qsizetype sequences = 0;
    qsizetype strayBytes = 0;
};

Utf8Census utf8Census(QByteArrayView bytes)
{
    Utf8Census census;
    const auto continuation = [&](qsizetype i) { return i < bytes.size() && (uchar(bytes[i]) & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar b = uchar(bytes[i]);
        const int length = b < 0x80 ? 1 : (b >= 0xC2 && b <= 0xDF) ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b >= 0xF0 && b <= 0xF4) ? 4 : 0;
        if (length == 1) {
            ++i;
            continue;
        }
        bool whole = length > 0;
        for (int k = 1; whole && k < length; ++k)
            whole = continuation(i + k);
        if (whole) {
            ++census.sequences;
            i += length;
        } else {
            ++census.strayBytes;
            ++i;
        }
    }
    return census;
}

// UTF-8 when the bytes read as UTF-8, also when a few stray bytes damage a file
// that is plainly UTF-8 otherwise; Windows-1251 when most non-ASCII bytes fit
// no UTF-8 sequence (Cyrillic text in that code page almost never does).
bool readsAsUtf8(QByteArrayView bytes)
{
    const Utf8Census census = utf8Census(bytes);
    return census.strayBytes == 0 || census.sequences > census.strayBytes;
}

DecodedText decodeFile(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return {QString::fromUtf8(bytes.sliced(kUtf8Bom.size())), FileEncoding::Utf8WithBom};
    if (readsAsUtf8(bytes))
        return {QString::fromUtf8(bytes), FileEncoding::Utf8};
    return {cp1251::decode(bytes), FileEncoding::Windows1251};
}

struct NumberedLine {
    int number;  // 1-based line of the file
    QStringView text;
};

QList<NumberedLine> nonEmptyLines(const QString &text)
{
    QList<NumberedLine> lines;
    int number = 1;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && text[i] != u'\r' && text[i] != u'\n')
            continue;
        const QStringView line = QStringView(text).mid(start, i - start);
        if (!line.trimmed().isEmpty())
            lines.append({number, line});
        if (i < n && text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
        ++number;
    }
    return lines;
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
LineItems splitItems(QStringView line)
{
    LineItems result;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        QStringView item;
        bool quoted = false;
        if (i < n && line[i] == u'"') {
            quoted = true;
            const qsizetype close = line.indexOf(u'"', i + 1);
            if (close < 0) {
                result.unclosedQuote = true;
                item = line.mid(i + 1);
                i = n;
            } else {
                item = line.mid(i + 1, close - i - 1);
                qsizetype comma = line.indexOf(u',', close + 1);
                if (comma < 0)
                    comma = n;
                if (!line.mid(close + 1, comma - close - 1).trimmed().isEmpty())
                    result.textAfterQuote = true;
                i = comma;
            }
        } else {
            qsizetype comma = line.indexOf(u',', i);
            if (comma < 0)
                comma = n;
            item = line.mid(i, comma - i).trimmed();
            i = comma;
        }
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
        problems << at + QStringLiteral("полей %1 вместо %2, лишние пропущены.")
                             .arg(items.items.size())
                             .arg(expectedItems);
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
    const DecodedText decoded = decodeFile(bytes);
    parsed.data.encoding = decoded.encoding;
    const QList<NumberedLine> lines = nonEmptyLines(decoded.text);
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

    for (qsizetype k = firstRecordLine; k < lines.size(); ++k) {
        const LineItems items = splitItems(lines[k].text);
        reportLine(parsed.problems, lines[k].number, items, kRecordFieldCount);
        RecordFields record;
        for (int field = 0; field < kRecordFieldCount && field < items.items.size(); ++field)
            record[RecordDate + field] = items.items[field];
        parsed.data.records.append(record);
    }

    if (declaredCount && *declaredCount != parsed.data.records.size())
        parsed.problems << at + QStringLiteral("указано записей %1, в файле %2; прочитаны все найденные.")
                                    .arg(*declaredCount)
                               .arg(parsed.data.records.size());
    return parsed;
}

QByteArray serializeRegister(const RegisterData &data, FileEncoding *written)
{
    const auto quoted = [](const QString &text) { return u'"' + storableText(text) + u'"'; };
    QString text = QString::number(data.records.size()) + u',' + quoted(data.passwordItem) + QStringLiteral("\r\n");
    for (const RecordFields &record : data.records) {
        for (int field = RecordDate; field <= RecordNote; ++field) {
            if (field > RecordDate)
                text += u',';
            text += quoted(record[field]);
        }
        text += QStringLiteral("\r\n");
    }

    FileEncoding used = data.encoding;
    QByteArray bytes;
    if (used == FileEncoding::Windows1251) {
        // Kept only when the file will be read back as Windows-1251: text
        // whose code-page bytes happen to form UTF-8 would otherwise change.
        const auto encoded = cp1251::encode(text);
        if (encoded && (!readsAsUtf8(*encoded) || QByteArrayView(*encoded) == QByteArrayView(text.toUtf8())))
            bytes = *encoded;
        else
            used = FileEncoding::Utf8;
    }
    if (used == FileEncoding::Utf8WithBom)
        bytes = kUtf8Bom + text.toUtf8();
    else if (used == FileEncoding::Utf8)
        bytes = text.toUtf8();
    if (written)
        *written = used;
    return bytes;
}

}  // namespace korvel
