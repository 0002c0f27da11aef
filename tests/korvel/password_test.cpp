/*
 * Tests the password item. It checks the PBKDF2-HMAC-SHA256 derivation against published vectors
 * and the item text that hashPasswordItem builds, "pbkdf2-sha256$iterations$salt$key". It also
 * checks matching, the sorting of arbitrary text into None, Plain, Hash or Damaged, and the
 * upgrade of a clear item to a hash. Only a sound hash item matches a password; the clear and
 * damaged items of these cases never do.
 */
#include "korvel/password.h"

#include <gtest/gtest.h>

namespace {

using korvel::PasswordItemKind;

struct Pbkdf2Case {
    const char *password;
    const char *salt;
    int iterations;
    // Key length in bytes. The expected key is lowercase hex, as QByteArray::toHex writes it.
    int keyLength;
    const char *hexKey;
};

// Published PBKDF2-HMAC-SHA256 vectors: the first from RFC 7914 section 11,
// the others the widely used "password"/"salt" set; all cross-checked with
// Python's hashlib.pbkdf2_hmac.
const Pbkdf2Case kPbkdf2Cases[] = {
    {"passwd", "salt", 1, 64,
     "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
    {"password", "salt", 1, 32, "1205e6fc161dddfb14f8287977a37bcd63783cab6d92f937beb974ae29ac28af"},
    {"password", "salt", 2, 32, "ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69"},
    {"password", "salt", 4096, 32, "c5e99f135ad1f1ab1a7a8b1647f2e6c444cbc2788dc83cdd2b05aa5405d79f43"},
    // 40 bytes: a second, truncated block.
    {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
     "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
};

class Pbkdf2Vectors : public testing::TestWithParam<Pbkdf2Case> {};

TEST_P(Pbkdf2Vectors, DerivesThePublishedKey)
{
    const Pbkdf2Case &c = GetParam();
    // Comparing in hex makes a failure print both keys readably.
    EXPECT_EQ(korvel::pbkdf2Sha256(QByteArray(c.password), QByteArray(c.salt), c.iterations, c.keyLength).toHex(),
              QByteArray(c.hexKey));
}

INSTANTIATE_TEST_SUITE_P(Published, Pbkdf2Vectors, testing::ValuesIn(kPbkdf2Cases));

// Few iterations keep the tests quick; the work factor is stored in the item.
constexpr int kTestIterations = 50;

TEST(PasswordItem, MatchesOnlyTheExactPassword)
{
    const QString item = korvel::hashPasswordItem(QStringLiteral("Тренер-2024"), kTestIterations);
    EXPECT_TRUE(korvel::passwordMatches(item, QStringLiteral("Тренер-2024")));
    // A change of case, a trailing space, an empty text and a prefix are each refused.
    for (const QString &wrong : {QStringLiteral("тренер-2024"), QStringLiteral("Тренер-2024 "), QStringLiteral(""),
                                 QStringLiteral("Тренер-202")})
        EXPECT_FALSE(korvel::passwordMatches(item, wrong)) << wrong.toStdString();
}

TEST(PasswordItem, HoldsNoClearTextAndTravelsAsOneFileItem)
{
    const QString item = korvel::hashPasswordItem(QStringLiteral("секрет"), kTestIterations);
    EXPECT_FALSE(item.contains(QStringLiteral("секрет")));
    // With no comma or quote, the item can stand as one quoted field in the register file.
    EXPECT_FALSE(item.contains(u','));
    EXPECT_FALSE(item.contains(u'"'));
    // The work factor 50 is the second field, so it travels with the item.
    EXPECT_TRUE(item.startsWith(QStringLiteral("pbkdf2-sha256$50$")));
    EXPECT_EQ(korvel::passwordItemKind(item), PasswordItemKind::Hash);
}

TEST(PasswordItem, FreshSaltMakesEachItemDifferent)
{
    const QString first = korvel::hashPasswordItem(QStringLiteral("same"), kTestIterations);
    const QString second = korvel::hashPasswordItem(QStringLiteral("same"), kTestIterations);
    // The salt differs each time, yet both items verify, so matching takes the salt and work
    // factor from the item itself.
    EXPECT_NE(first, second);
    EXPECT_TRUE(korvel::passwordMatches(first, QStringLiteral("same")));
    EXPECT_TRUE(korvel::passwordMatches(second, QStringLiteral("same")));
}

TEST(PasswordItem, GivenSaltGivesTheKnownKey)
{
    // Same derivation as the vector ("password", "salt", 2 iterations), key in base64.
    const QString item = korvel::hashPasswordItem(QStringLiteral("password"), QByteArray("salt"), 2);
    const QByteArray key = QByteArray::fromHex("ae47278a53b4057655595c429dcdabb20d3bd8ece4dcaa1d80193424c1e15c69");
    // Fields are joined by "$" in this order: tag, work factor, salt, key; the key is in base64.
    EXPECT_EQ(item, QStringLiteral("pbkdf2-sha256$2$c2FsdA==$") + QString::fromLatin1(key.toBase64()));
}

struct KindCase {
    const char *item;
    PasswordItemKind kind;
};

// A valid item: "password", salt "salt", 2 iterations (the vector above).
#define VALID_KEY "rk0Mla9rRtMtCt/5KPBt0CowP47zwlHf1uLYWpVHTEM="

// Empty text is None, and text not starting with the exact tag is Plain. Tagged text is Damaged
// when it misses the four-field shape, when its salt or key is not sound base64 of the right size,
// or when its work factor is zero, negative, huge or not a number.
const KindCase kKindCases[] = {
    {"", PasswordItemKind::None},
    {"secret", PasswordItemKind::Plain},
    {"pbkdf2 but not really", PasswordItemKind::Plain},
    {"pbkdf2-sha256$2$c2FsdA==$" VALID_KEY, PasswordItemKind::Hash},
    {"pbkdf2-sha256$2$c2FsdA==", PasswordItemKind::Damaged},             // key missing
    {"pbkdf2-sha256$0$c2FsdA==$" VALID_KEY, PasswordItemKind::Damaged},  // no work
    {"pbkdf2-sha256$-5$c2FsdA==$" VALID_KEY, PasswordItemKind::Damaged},
    {"pbkdf2-sha256$99999999$c2FsdA==$" VALID_KEY, PasswordItemKind::Damaged},  // would freeze the window
    {"pbkdf2-sha256$x$c2FsdA==$" VALID_KEY, PasswordItemKind::Damaged},
    {"pbkdf2-sha256$2$c2Fs*dA==$" VALID_KEY, PasswordItemKind::Damaged},   // not base64
    {"pbkdf2-sha256$2$$" VALID_KEY, PasswordItemKind::Damaged},            // empty salt
    {"pbkdf2-sha256$2$c2FsdA==$rk0Mla9rRtMt", PasswordItemKind::Damaged},  // short key
    {"pbkdf2-sha256$2$c2FsdA==$" VALID_KEY "$extra", PasswordItemKind::Damaged},
};

class PasswordItemKinds : public testing::TestWithParam<KindCase> {};

TEST_P(PasswordItemKinds, AreRecognised)
{
    // The cases hold only Latin-1 characters, so fromLatin1 gives the exact text.
    const QString item = QString::fromLatin1(GetParam().item);
    EXPECT_EQ(korvel::passwordItemKind(item), GetParam().kind);
    // Only a sound hash item can ever let anyone in.
    EXPECT_EQ(korvel::passwordMatches(item, QStringLiteral("password")), GetParam().kind == PasswordItemKind::Hash);
    // A clear item is never compared in the clear.
    EXPECT_FALSE(korvel::passwordMatches(item, item));
}

INSTANTIATE_TEST_SUITE_P(Items, PasswordItemKinds, testing::ValuesIn(kKindCases));

TEST(PasswordUpgrade, TurnsAClearPasswordIntoAHashOfIt)
{
    // The clear item is taken as the password itself.
    const QString upgraded = korvel::upgradedPasswordItem(QStringLiteral("старый"), kTestIterations);
    EXPECT_EQ(korvel::passwordItemKind(upgraded), PasswordItemKind::Hash);
    EXPECT_FALSE(upgraded.contains(QStringLiteral("старый")));
    EXPECT_TRUE(korvel::passwordMatches(upgraded, QStringLiteral("старый")));
}

TEST(PasswordUpgrade, LeavesOtherItemsAlone)
{
    const QString hash = QStringLiteral("pbkdf2-sha256$2$c2FsdA==$" VALID_KEY);
    // Hash, empty and damaged items come back unchanged; of the kinds here, only Plain is
    // rehashed.
    EXPECT_EQ(korvel::upgradedPasswordItem(hash, kTestIterations), hash);
    EXPECT_EQ(korvel::upgradedPasswordItem(QString(), kTestIterations), QString());
    const QString damaged = QStringLiteral("pbkdf2-sha256$0$c2FsdA==$" VALID_KEY);
    EXPECT_EQ(korvel::upgradedPasswordItem(damaged, kTestIterations), damaged);
}

}  // namespace
