#include "korvel/cp1251.h"
#include "korvel/register_format.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using korvel::FileEncoding;
using korvel::RecordFields;

// Lines joined as the file writes them, each ended by CR LF.
QByteArray fileOf(std::initializer_list<const char *> lines)
{
    QByteArray bytes;
    for (const char *line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

RecordFields record(std::initializer_list<const char *> fields)
{
    RecordFields r;
    int c = korvel::RecordDate;
    for (const char *f : fields)
        r[c++] = QString::fromUtf8(f);
    return r;
}

const char *const kHeading = R"(3,"pbkdf2-sha256$2$c2FsdA==$rk0Mla9rRtMtCt/5KPBt0CowP47zwlHf1uLYWpVHTEM=")";
const char *const kNewest = R"("14.12.2026","10:15:00","Сидоров С.С.","ХТ-22","4","8","0:05:10","-")";
const char *const kMiddle = R"("13.12.2026","9:05:30","Петров, П.П.","ХТ-21","0","2","0:01:00","Отказ")";
const char *const kOldest = R"("12.12.2026","16:40:02","Иванов И.И.","ХТ-21","1","3","0:00:40","Взрыв!")";

TEST(RegisterFile, SoundFileReadsNewestFirstAndWritesBackByteForByte)
{
    const QByteArray bytes = fileOf({kHeading, kNewest, kMiddle, kOldest});
    const korvel::ParsedRegister parsed = korvel::parseRegister(bytes);
    EXPECT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join(u' ').toStdString();
    EXPECT_EQ(parsed.data.encoding, FileEncoding::Utf8);
    EXPECT_EQ(parsed.data.passwordItem.left(14), QStringLiteral("pbkdf2-sha256$"));
    ASSERT_EQ(parsed.data.records.size(), 3);
    EXPECT_EQ(parsed.data.records[0][korvel::RecordName], QStringLiteral("Сидоров С.С."));
    // A quoted item keeps its comma and spaces.
    EXPECT_EQ(parsed.data.records[1][korvel::RecordName], QStringLiteral("Петров, П.П."));
    EXPECT_EQ(parsed.data.records[2][korvel::RecordNote], QStringLiteral("Взрыв!"));
    EXPECT_EQ(korvel::serializeRegister(parsed.data), bytes);
}

TEST(RegisterFile, WritesTheCountBareAndEveryTextQuoted)
{
    korvel::RegisterData data;
    data.passwordItem = QStringLiteral("hash");
    data.records = {record({"13.12.2026", "9:05:30", "Иванов И.И.", "ХТ-21", "5", "3", "0:02:35", "-"}),
                    record({"", "", "", "", "", "", "", ""})};
    EXPECT_EQ(korvel::serializeRegister(data),
              QByteArray("2,\"hash\"\r\n"
                         "\"13.12.2026\",\"9:05:30\",\"Иванов И.И.\",\"ХТ-21\",\"5\",\"3\",\"0:02:35\",\"-\"\r\n"
                         "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n"));
    data.records.clear();
    data.passwordItem.clear();
    EXPECT_EQ(korvel::serializeRegister(data), QByteArray("0,\"\"\r\n"));
}

TEST(RegisterFile, ReadsBareItemsLineFeedsAndQuotedCount)
{
    // Bare items lose their surrounding spaces; LF alone ends a line too.
    const QByteArray bytes("\"1\" , secret \n 12.12.2026 , 9:00:00,Иванов,ХТ,  5 ,1,0:00:10,-\n");
    const korvel::ParsedRegister parsed = korvel::parseRegister(bytes);
    EXPECT_TRUE(parsed.problems.isEmpty()) << parsed.problems.join(u' ').toStdString();
    EXPECT_EQ(parsed.data.passwordItem, QStringLiteral("secret"));
    ASSERT_EQ(parsed.data.records.size(), 1);
    EXPECT_EQ(parsed.data.records[0], record({"12.12.2026", "9:00:00", "Иванов", "ХТ", "5", "1", "0:00:10", "-"}));
}

TEST(RegisterFile, BlankLinesBetweenRecordsAreNotDamage)
{
    const QByteArray bytes = fileOf({"2,\"p\"", "", kNewest, "   ", kOldest, ""});
    const korvel::ParsedRegister parsed = korvel::parseRegister(bytes);
    EXPECT_TRUE(parsed.problems.isEmpty());
    EXPECT_EQ(parsed.data.records.size(), 2);
}

TEST(RegisterFile, Windows1251IsReadAndWrittenBackInKind)
{
    const QString text = QStringLiteral("1,\"пароль\"\r\n\"13.12.2026\",\"9:05:30\",\"Ёжиков Ё.Ё.\",\"ХТ-21\","
                                        "\"5\",\"3\",\"0:02:35\",\"-\"\r\n");
    const QByteArray bytes = *korvel::cp1251::encode(text);
    ASSERT_TRUE(bytes.contains(char(0xA8)));  // Ё in Windows-1251
    const korvel::ParsedRegister parsed = korvel::parseRegister(bytes);
    EXPECT_TRUE(parsed.problems.isEmpty());
    EXPECT_EQ(parsed.data.encoding, FileEncoding::Windows1251);
    EXPECT_EQ(parsed.data.passwordItem, QStringLiteral("пароль"));
    ASSERT_EQ(parsed.data.records.size(), 1);
    EXPECT_EQ(parsed.data.records[0][korvel::RecordName], QStringLiteral("Ёжиков Ё.Ё."));
    FileEncoding written = FileEncoding::Utf8;
    EXPECT_EQ(korvel::serializeRegister(parsed.data, &written), bytes);
    EXPECT_EQ(written, FileEncoding::Windows1251);
}

TEST(RegisterFile, Windows1251FileWithAnUnrepresentableNameIsWrittenInUtf8)
{
    korvel::RegisterData data;
    data.encoding = FileEncoding::Windows1251;
    data.records = {record({"13.12.2026", "9:05", "Müller Ω.", "G", "5", "1", "0:00:09", "-"})};
    FileEncoding written = FileEncoding::Windows1251;
    const QByteArray bytes = korvel::serializeRegister(data, &written);
    EXPECT_EQ(written, FileEncoding::Utf8);
    EXPECT_EQ(korvel::parseRegister(bytes).data.records[0][korvel::RecordName], QStringLiteral("Müller Ω."));
}

TEST(RegisterFile, Utf8ByteOrderMarkIsKept)
{
    const QByteArray bytes = "\xEF\xBB\xBF" + fileOf({"1,\"p\"", kNewest});
    const korvel::ParsedRegister parsed = korvel::parseRegister(bytes);
    EXPECT_EQ(parsed.data.encoding, FileEncoding::Utf8WithBom);
    EXPECT_EQ(parsed.data.records.size(), 1);
    EXPECT_EQ(korvel::serializeRegister(parsed.data), bytes);
}

TEST(RegisterFile, TextThatCannotTravelQuotedIsWrittenAsQuestionMarks)
{
    korvel::RegisterData data;
    data.records = {record({"13.12.2026", "9:05", "О\"Нил", "Г\r\n1", "5", "1", "0:00:09", "-"})};
    const korvel::ParsedRegister back = korvel::parseRegister(korvel::serializeRegister(data));
    EXPECT_TRUE(back.problems.isEmpty());
    ASSERT_EQ(back.data.records.size(), 1);
    EXPECT_EQ(back.data.records[0][korvel::RecordName], QStringLiteral("О?Нил"));
    EXPECT_EQ(back.data.records[0][korvel::RecordGroup], QStringLiteral("Г??1"));
}

struct DamageCase {
    const char *what;
    QByteArray bytes;
    QString password;     // as read
    QStringList names;    // column 3 of every record read, in order
    const char *problem;  // part of the report
};

// Each file is damaged in one way; every record line it holds must still be read.
const DamageCase kDamageCases[] = {
    {"count larger than the lines",
     fileOf({"5,\"p\"", kNewest, kOldest}),
     "p",
     {"Сидоров С.С.", "Иванов И.И."},
     "указано записей 5, в файле 2"},
    {"count smaller than the lines",
     fileOf({"1,\"p\"", kNewest, kMiddle, kOldest}),
     "p",
     {"Сидоров С.С.", "Петров, П.П.", "Иванов И.И."},
     "указано записей 1, в файле 3"},
    {"count not a number", fileOf({"три,\"p\"", kNewest}), "p", {"Сидоров С.С."}, "число записей не прочитано"},
    {"heading line lost", fileOf({kNewest, kOldest}), "", {"Сидоров С.С.", "Иванов И.И."}, "прочитана как запись"},
    {"short record line",
     fileOf({"2,\"p\"", R"("13.12.2026","9:05","Коротков","ХТ")", kOldest}),
     "p",
     {"Коротков", "Иванов И.И."},
     "Строка 2: полей 4 вместо 8"},
    {"long record line",
     fileOf({"1,\"p\"", R"("1","2","Длинный","4","5","6","7","8","9","10")"}),
     "p",
     {"Длинный"},
     "полей 10 вместо 8, лишние пропущены"},
    {"closing quote missing",
     fileOf({"2,\"p\"", R"("13.12.2026","9:05","Без кавычки,ХТ)", kOldest}),
     "p",
     {"Без кавычки,ХТ", "Иванов И.И."},
     "нет закрывающей кавычки"},
    {"text after a closing quote",
     fileOf({"1,\"p\"", R"("1","2","Имя"хвост,"4","5","6","7","8")"}),
     "p",
     {"Имя"},
     "текст после закрывающей кавычки"},
    {"control bytes",
     fileOf({"1,\"p\"", "\"1\",\"2\",\"Нуль\x01\x7f\",\"4\",\"5\",\"6\",\"7\",\"8\""}),
     "p",
     {"Нуль??"},
     "заменены на «?»"},
    {"quote inside a bare item", fileOf({"1,\"p\"", R"(1,2,О"Нил,4,5,6,7,8)"}), "p", {"О?Нил"}, "заменены"},
    {"password missing", fileOf({"1", kNewest}), "", {"Сидоров С.С."}, "Строка 1: полей 1 вместо 2"},
    {"empty file", QByteArray(), "", {}, "Файл пуст"},
    {"only blanks", QByteArray("\r\n  \r\n"), "", {}, "Файл пуст"},
};

class RegisterFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(RegisterFileDamage, ReadsWhatCanBeReadAndSaysWhatWasWrong)
{
    const DamageCase &c = GetParam();
    const korvel::ParsedRegister parsed = korvel::parseRegister(c.bytes);
    EXPECT_EQ(parsed.data.passwordItem, c.password);
    QStringList names;
    for (const RecordFields &r : parsed.data.records)
        names << r[korvel::RecordName];
    EXPECT_EQ(names, c.names);
    EXPECT_TRUE(parsed.problems.join(u'\n').contains(QString::fromUtf8(c.problem)))
        << parsed.problems.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, RegisterFileDamage, testing::ValuesIn(kDamageCases));

// Bytes 0x80..0xFF of windows-1251 as the Unicode Consortium publishes them
// (MAPPINGS/VENDORS/MICSFT/WINDOWS/CP1251.TXT, table version 2.01, 04/15/98);
// 0 marks 0x98, which the table leaves undefined. Bytes below 0x80 are ASCII.
// clang-format off
constexpr char16_t kCp1251UpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 0xC0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 0xC8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 0xD0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 0xD8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // 0xE0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // 0xE8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // 0xF0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // 0xF8
};
// clang-format on

TEST(Cp1251, AgreesWithThePublishedTableOnEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        const char16_t expected = b < 0x80 ? char16_t(b) : kCp1251UpperHalf[b - 0x80];
        const QByteArray one(1, char(b));
        if (b >= 0x80 && expected == 0) {
            // Unassigned: read as no assigned character, written back as the same byte.
            const QString read = korvel::cp1251::decode(one);
            ASSERT_EQ(read.size(), 1);
            EXPECT_NE(read[0], QChar(0xFFFD)) << "byte " << b;
            EXPECT_FALSE(std::find(std::begin(kCp1251UpperHalf), std::end(kCp1251UpperHalf), read[0].unicode()) !=
                         std::end(kCp1251UpperHalf));
            EXPECT_EQ(korvel::cp1251::encode(read), std::optional<QByteArray>(one)) << "byte " << b;
            continue;
        }
        EXPECT_EQ(korvel::cp1251::decode(one), QString(QChar(expected))) << "byte " << b;
        EXPECT_EQ(korvel::cp1251::encode(QString(QChar(expected))), std::optional<QByteArray>(one)) << "byte " << b;
    }
}

TEST(Cp1251, RefusesCharactersOutsideTheCodePage)
{
    EXPECT_EQ(korvel::cp1251::encode(QStringLiteral("Ж")), std::optional<QByteArray>(QByteArray("\xC6")));
    EXPECT_FALSE(korvel::cp1251::encode(QStringLiteral("ü")));
    EXPECT_FALSE(korvel::cp1251::encode(QString(QChar(0xFFFD))));
}

}  // namespace

namespace {

QByteArray utf16File(const QByteArray &utf8Text, bool little)
{
    QStringEncoder encoder(little ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return QByteArray(little ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder.encode(QString::fromUtf8(utf8Text)));
}

struct EncodingCase {
    const char *what;
    QByteArray bytes;
    FileEncoding encoding;
};

// Every one of these files holds the three names and must give them back
// unchanged, and be written back byte for byte.
const EncodingCase kEncodingCases[] = {
    {"UTF-16 LE with its mark", utf16File(fileOf({kHeading, kNewest, kMiddle, kOldest}), true), FileEncoding::Utf16LE},
    {"UTF-16 BE with its mark", utf16File(fileOf({kHeading, kNewest, kMiddle, kOldest}), false), FileEncoding::Utf16BE},
    // The junk is a line of its own, kept as a fourth record.
    {"UTF-8 with junk bytes at the end",
     "4" + fileOf({kHeading, kNewest, kMiddle, kOldest}).mid(1) + "\xE8\xFF\x80\x01\r\n", FileEncoding::Utf8},
    {"UTF-8 with junk inside the last record",
     fileOf({kHeading, kNewest, kMiddle,
             R"("12.12.2026","16:40:02","Иванов И.И.","ХТ-21","1","3","0:00:40","Взры)"
             "\xD0"
             R"(!")"}),
     FileEncoding::Utf8},
    // The code page leaves 0x98 unassigned; a name holding it is not mended into "?".
    {"Windows-1251 with the unassigned byte in a name",
     "4" + korvel::cp1251::encode(QString::fromUtf8(fileOf({kHeading, kNewest, kMiddle, kOldest})))->mid(1) +
         QByteArray("\"12.12.2026\",\"16:40:02\",\"\xC8\x98\xE2\xE0\xED\xEE\xE2 "
                    "\xC8.\xC8.\",\"\",\"1\",\"3\",\"0:00:40\",\"-\"\r\n"),
     FileEncoding::Windows1251},
    {"Windows-1251 with one line added in UTF-8",
     *korvel::cp1251::encode(QString::fromUtf8(fileOf({kHeading, kNewest, kMiddle}))) + fileOf({kOldest}),
     FileEncoding::Windows1251},
};

class RegisterEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(RegisterEncoding, KeepsEveryNameAndWritesBackUnchanged)
{
    const korvel::ParsedRegister parsed = korvel::parseRegister(GetParam().bytes);
    EXPECT_EQ(parsed.data.encoding, GetParam().encoding);
    ASSERT_GE(parsed.data.records.size(), 3);
    EXPECT_EQ(parsed.data.records[0][korvel::RecordName], QStringLiteral("Сидоров С.С."));
    EXPECT_EQ(parsed.data.records[1][korvel::RecordName], QStringLiteral("Петров, П.П."));
    EXPECT_EQ(parsed.data.records[2][korvel::RecordName], QStringLiteral("Иванов И.И."));
    const QByteArray written = korvel::serializeRegister(parsed.data);
    if (QByteArrayView(GetParam().what).endsWith("added in UTF-8")) {
        // The UTF-8 line joins the code page of the others, its name intact.
        EXPECT_EQ(written, *korvel::cp1251::encode(QString::fromUtf8(fileOf({kHeading, kNewest, kMiddle, kOldest}))));
    } else {
        EXPECT_EQ(written, GetParam().bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RegisterEncoding, testing::ValuesIn(kEncodingCases));

TEST(RegisterEncoding, LineThatIsNotUtf8IsNeverReencoded)
{
    // A code-page name in a UTF-8 file: read as it reads, written back as it was.
    const QByteArray codePageLine = *korvel::cp1251::encode(QString::fromUtf8(kOldest));
    const QByteArray bytes = fileOf({kHeading, kNewest, kMiddle}) + codePageLine + "\r\n";
    korvel::ParsedRegister parsed = korvel::parseRegister(bytes);
    EXPECT_EQ(parsed.data.encoding, FileEncoding::Utf8);
    ASSERT_EQ(parsed.data.records.size(), 3);
    EXPECT_EQ(parsed.data.records[2][korvel::RecordName], QStringLiteral("Иванов И.И."));
    // Another record on top does not change how the old lines are written.
    parsed.data.records.prepend(record({"15.12.2026", "8:00:00", "Новиков Н.Н.", "ХТ-23", "5", "1", "0:00:30", "-"}));
    const QByteArray written = korvel::serializeRegister(parsed.data);
    EXPECT_TRUE(written.endsWith(codePageLine + "\r\n"));
    EXPECT_TRUE(written.contains(fileOf({kNewest, kMiddle})));
}

}  // namespace
