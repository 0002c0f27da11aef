#include "common/png_writer.h"

#include <QtEndian>
#include <array>

namespace common {

namespace {

using CrcTable = std::array<quint32, 256>;

CrcTable makeCrcTable()
{
    CrcTable table{};
    for (quint32 n = 0; n < table.size(); ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1U) != 0 ? 0xedb88320U ^ (c >> 1U) : c >> 1U;
        table[n] = c;
    }
    return table;
}

quint32 crc32(const QByteArray &bytes)
{
    static const CrcTable table = makeCrcTable();
    quint32 c = 0xffffffffU;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<quint8>(byte)) & 0xffU] ^ (c >> 8U);
    return c ^ 0xffffffffU;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    std::array<char, 4> bytes{};
    qToBigEndian(value, bytes.data());
    out.append(bytes.data(), bytes.size());
}

// Length, type, data and the CRC of type and data.
void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    appendBigEndian(out, static_cast<quint32>(data.size()));
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

QByteArray header(QSize size)
{
    QByteArray data;
    appendBigEndian(data, static_cast<quint32>(size.width()));
    appendBigEndian(data, static_cast<quint32>(size.height()));
    data.append(8);        // bits per sample
    data.append(6);        // red, green, blue, alpha
    data.append(3, '\0');  // deflate, adaptive filtering by row, not interlaced
    return data;
}

// Each row as filter type 0 (none) and its samples; zlib's stream is what
// qCompress gives after its four bytes of length.
QByteArray imageData(const QImage &image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const qsizetype rowBytes = static_cast<qsizetype>(rgba.width()) * 4;
    QByteArray raw;
    raw.reserve((rowBytes + 1) * rgba.height());
    for (int y = 0; y < rgba.height(); ++y) {
        raw.append('\0');
        raw.append(reinterpret_cast<const char *>(rgba.constScanLine(y)), rowBytes);
    }
    return qCompress(raw, 1).mid(4);
}

}  // namespace

QByteArray quickPng(const QImage &image, const QString &key, const QString &text)
{
    QByteArray png("\x89PNG\r\n\x1a\n");
    appendChunk(png, "IHDR", header(image.size()));
    appendChunk(png, "tEXt", key.toLatin1() + '\0' + text.toLatin1());
    appendChunk(png, "IDAT", imageData(image));
    appendChunk(png, "IEND", QByteArray());
    return png;
}

}  // namespace common
