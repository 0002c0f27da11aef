#include "korvel/register_address.h"
#include "korvel/record_id.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using korvel::parseRegisterAddress;

TEST(RegisterAddress, SoundAddressesAreReadWhole)
{
    const struct {
        const char *text;
        QString user, host;
        int port;
        QString database, sslMode;
    } cases[] = {
        {"postgresql://lab/itog", "", "lab", -1, "itog", ""},
        {"postgresql://teacher@lab.school.ru:5433/itog_2026?sslmode=verify-full", "teacher", "lab.school.ru", 5433,
         "itog_2026", "verify-full"},
        {"postgresql://u@[fe80::1]:6000/db", "u", "fe80::1", 6000, "db", ""},
        {"postgresql://u@%2Frun%2Fpostgresql/db", "u", "/run/postgresql", -1, "db", ""},
        {"postgresql://10.0.0.5:1/db?sslmode=require", "", "10.0.0.5", 1, "db", "require"},
    };
    for (const auto &c : cases) {
        const auto address = parseRegisterAddress(QString::fromUtf8(c.text));
        ASSERT_TRUE(address) << c.text << ": " << address.fault.toStdString();
        EXPECT_EQ(address->user, c.user) << c.text;
        EXPECT_EQ(address->host, c.host) << c.text;
        EXPECT_EQ(address->port, c.port) << c.text;
        EXPECT_EQ(address->database, c.database) << c.text;
        EXPECT_EQ(address->sslMode, c.sslMode) << c.text;
        // Written back, it reads the same.
        const auto again = parseRegisterAddress(address->text());
        ASSERT_TRUE(again) << address->text().toStdString();
        EXPECT_EQ(again->text(), address->text());
    }
}

TEST(RegisterAddress, DamagedAddressesAreRefusedWithTheReason)
{
    const struct {
        const char *text;
        const char *reason;  // a part of the Russian message
    } cases[] = {
        {"postgres://lab/itog", "postgresql://"},
        {"http://lab/itog", "postgresql://"},
        {"postgresql://lab", "имени базы"},
        {"postgresql://lab/", "имя базы данных"},
        {"postgresql://teacher:secret@lab/itog", "пароль в адресе"},
        {"postgresql://lab:0/itog", "порт"},
        {"postgresql://lab:65536/itog", "порт"},
        {"postgresql://lab:54x/itog", "порт"},
        {"postgresql://lab:/itog", "порт"},
        {"postgresql:///itog", "сервер"},
        {"postgresql://la b/itog", "недопустимые"},
        {"postgresql://lab/it'og", "имя базы данных"},
        {"postgresql://o'neil@lab/itog", "имя пользователя"},
        {"postgresql://lab/itog?sslmode=maybe", "sslmode"},
        {"postgresql://lab/itog?sslmode=require&host=evil", "sslmode"},
        {"postgresql://lab/itog?options=-c", "sslmode"},
        {"postgresql://lab/it%2", "имя базы данных"},
        {"postgresql://%2Ftmp%2F..%27x/itog", "недопустимые"},
        {"postgresql://[fe80::1/itog", "IPv6"},
    };
    for (const auto &c : cases) {
        const auto parsed = parseRegisterAddress(QString::fromUtf8(c.text));
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_TRUE(parsed.fault.contains(QString::fromUtf8(c.reason))) << c.text << ": " << parsed.fault.toStdString();
    }
}

TEST(RegisterAddress, OnlyASchemeMakesAnAddress)
{
    EXPECT_TRUE(korvel::isRegisterAddress(QStringLiteral("postgresql://lab/itog")));
    EXPECT_TRUE(korvel::isRegisterAddress(QStringLiteral("postgres://lab/itog")));
    EXPECT_FALSE(korvel::isRegisterAddress(QStringLiteral("/srv/chemlab/itog")));
    EXPECT_FALSE(korvel::isRegisterAddress(QStringLiteral("itog")));
    EXPECT_FALSE(korvel::isRegisterAddress(QStringLiteral("C:/itog")));
}

TEST(RecordId, IdsAreTimeOrderedUuidsOfVersion7)
{
    const QString early = korvel::newRecordId(1765620000000);
    const QString late = korvel::newRecordId(1765620000001);
    EXPECT_TRUE(korvel::isRecordId(early)) << early.toStdString();
    EXPECT_EQ(early[14], u'7');                               // the version digit
    EXPECT_TRUE(QStringLiteral("89ab").contains(early[19]));  // the RFC 4122 variant
    EXPECT_LT(early, late);
    EXPECT_TRUE(early.startsWith(QStringLiteral("019b1727-2500-7")));  // 1765620000000 ms = 0x019b17272500
    // The same millisecond: still two different ids.
    EXPECT_NE(korvel::newRecordId(1765620000000), early);
    EXPECT_FALSE(korvel::isRecordId(QStringLiteral("{") + early + u'}'));
    EXPECT_FALSE(korvel::isRecordId(QStringLiteral("1'; DROP TABLE x; --")));
}

}  // namespace
