#include "korvel/register_format.h"

#include <QList>
#include <gtest/gtest.h>
#include <random>

namespace {

using namespace korvel;

// Builds sound results files, damages them at random and checks that reading
// never loses a record line the damage left intact, and that writing back
// what was read gives a file that reads back the same.
class MangledFiles {
public:
    explicit MangledFiles(unsigned seed) : rng_(seed) {}

    RegisterData soundRegister()
    {
        static const QStringList names = {QStringLiteral("Иванов И.И."),       QStringLiteral("Петров, П.П."),
                                          QStringLiteral("  Сидорова А.Б.  "), QStringLiteral("Ёлкин Ё."),
                                          QStringLiteral("Smith J."),          QStringLiteral("")};
        static const QStringList notes = {QStringLiteral("-"), QStringLiteral("Взрыв!"), QStringLiteral("Отказ"),
                                          QStringLiteral("Много попыток"), QStringLiteral("Превышено время")};
        RegisterData data;
        data.passwordItem = QStringLiteral("pbkdf2-sha256$20$c2FsdA==$rk0Mla9rRtMtCt/5KPBt0CowP47zwlHf1uLYWpVHTEM=");
        const int count = pick(3, 12);
        for (int i = 0; i < count; ++i) {
            RecordFields r;
            r[RecordDate] = QStringLiteral("%1.12.2026").arg(pick(10, 28));
            r[RecordTime] = QStringLiteral("%1:%2:%3").arg(pick(8, 17)).arg(pick(10, 59)).arg(pick(10, 59));
            r[RecordName] = names[pick(0, int(names.size()) - 1)] + QString::number(i);
            r[RecordGroup] = QStringLiteral("ХТ-%1").arg(pick(10, 99));
            r[RecordGrade] = QString::number(pick(0, 5));
            r[RecordAttempts] = QString::number(pick(0, 13));
            r[RecordElapsed] = QStringLiteral("0:%1:%2").arg(pick(10, 59)).arg(pick(10, 59));
            r[RecordNote] = notes[pick(0, int(notes.size()) - 1)];
            data.records << r;
        }
        return data;
    }

    QByteArray mangle(QByteArray bytes)
    {
        const int damages = pick(1, 4);
        for (int d = 0; d < damages && !bytes.isEmpty(); ++d) {
            const qsizetype at = pick(0, int(bytes.size()) - 1);
            switch (pick(0, 8)) {
            case 0:  // one byte changed
                bytes[at] = char(pick(0, 255));
                break;
            case 1:  // junk inserted
                bytes.insert(at, QByteArray(pick(1, 4), char(pick(0, 255))));
                break;
            case 2:  // bytes lost
                bytes.remove(at, pick(1, 6));
                break;
            case 3:  // the file cut short
                bytes.truncate(at);
                break;
            case 4:  // a quote, a comma or a line end in the wrong place
                bytes.insert(at, "\",\r\n\n"[pick(0, 4)]);
                break;
            case 5: {  // a line doubled
                const qsizetype start = bytes.lastIndexOf('\n', at) + 1;
                const qsizetype end = bytes.indexOf('\n', at);
                if (end > start)
                    bytes.insert(start, bytes.mid(start, end - start + 1));
                break;
            }
            case 6:  // the first line lost
                bytes.remove(0, bytes.indexOf('\n') + 1);
                break;
            case 7:  // a NUL byte
                bytes.insert(at, '\0');
                break;
            default:  // a quote removed
                if (const qsizetype q = bytes.indexOf('"', at); q >= 0)
                    bytes.remove(q, 1);
                break;
            }
        }
        return bytes;
    }

    QByteArray junk()
    {
        QByteArray bytes(pick(0, 300), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(pick(0, 255));
        return bytes;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::mt19937 rng_;
};

QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : bytes.split('\n'))
        lines << (line.endsWith('\r') ? line.chopped(1) : line);
    return lines;
}

// What the reader makes of a file must survive a write and a second read
// unchanged; the only remark left is on lines kept byte for byte because they
// could not be decoded cleanly.
void expectStableWriteBack(const ParsedRegister &first, const QByteArray &file)
{
    const ParsedRegister second = parseRegister(serializeRegister(first.data));
    const QStringList remarks = second.problems.filter(QStringLiteral("сохраняется без изменений"));
    EXPECT_EQ(second.problems, remarks) << second.problems.join(u'\n').toStdString() << "\nfrom\n"
                                        << file.toHex().toStdString();
    EXPECT_EQ(second.data.records, first.data.records) << file.toHex().toStdString();
    EXPECT_EQ(second.data.passwordItem, first.data.passwordItem);
}

TEST(RegisterFuzz, MangledFilesKeepEveryIntactRecordLine)
{
    MangledFiles files(20261213);
    for (int round = 0; round < 3000; ++round) {
        const RegisterData sound = files.soundRegister();
        const QByteArray original = serializeRegister(sound);
        const QByteArray mangled = files.mangle(original);
        const ParsedRegister parsed = parseRegister(mangled);

        // Record lines that came through byte for byte, other than as the file's first line.
        QList<QByteArray> mangledLines = linesOf(mangled);
        while (!mangledLines.isEmpty() && mangledLines.front().trimmed().isEmpty())
            mangledLines.removeFirst();
        if (!mangledLines.isEmpty())
            mangledLines.removeFirst();
        const QList<QByteArray> originalLines = linesOf(original);
        for (qsizetype k = 0; k < sound.records.size(); ++k) {
            const QByteArray &line = originalLines[k + 1];
            const auto intact = mangledLines.count(line);
            EXPECT_GE(parsed.data.records.count(sound.records[k]), intact)
                << "round " << round << ": lost record line " << line.toStdString();
        }
        if (parsed.problems.isEmpty()) {
            EXPECT_EQ(parsed.data.records.size(), sound.records.size())
                << "round " << round << ": a record went missing without a word";
        }
        expectStableWriteBack(parsed, mangled);
        if (HasFailure())
            return;
    }
}

TEST(RegisterFuzz, BinaryJunkNeverBreaksTheReader)
{
    MangledFiles files(7);
    for (int round = 0; round < 3000; ++round) {
        const QByteArray bytes = files.junk();
        const ParsedRegister parsed = parseRegister(bytes);
        expectStableWriteBack(parsed, bytes);
        if (HasFailure())
            return;
    }
}

}  // namespace
