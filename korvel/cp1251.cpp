/*
 * Converts between Windows-1251 bytes and UTF-16 text without a Qt codec: decode turns each byte
 * into one QChar, and encode turns each QChar back into one byte or gives up. Bytes below 0x80
 * pass through unchanged, and 0xC0..0xFF follow a fixed offset from U+0410. Only the 64 bytes
 * between them go through kUpperHalf, which fromUnicode searches entry by entry.
 */
#include "korvel/cp1251.h"

#include <array>

namespace korvel::cp1251 {

namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are А..я in order (U+0410..U+044F). 0x98 is
// unassigned: it is held as a private-use character so that it goes back as
// the same byte instead of a replacement mark.
constexpr char16_t kUnassigned98 = 0xF898;
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,        0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, kUnassigned98, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490,        0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406,        0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t toUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return char16_t(0x0410 + (byte - 0xC0));
    // Here byte is 0x80..0xBF, so the index runs 0..63; e.g. 0x98 gives index 24, the private-use
    // entry.
    return kUpperHalf[byte - 0x80];
}

std::optional<char> fromUnicode(char16_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= 0x0410 && c <= 0x044F)
        return char(0xC0 + (c - 0x0410));
    // Any other character is searched among the 64 entries, and the index found gives its byte
    // back, so a decoded 0x98 encodes again as 0x98.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == c)
            return char(0x80 + i);
    }
    return std::nullopt;
}

}  // namespace

QString decode(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    // Each byte yields exactly one UTF-16 unit, so the text has as many characters as the input
    // has bytes.
    for (char byte : bytes)
        text += QChar(toUnicode(static_cast<unsigned char>(byte)));
    return text;
}

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // A character outside the code page, including either half of a surrogate pair, ends the whole
    // encoding instead of being dropped or replaced.
    for (QChar c : text) {
        const auto byte = fromUnicode(c.unicode());
        if (!byte)
            return std::nullopt;
        bytes += *byte;
    }
    return bytes;
}

}  // namespace korvel::cp1251
