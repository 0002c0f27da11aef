#include "common/localenumber.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *text;
    bool isNumber;
    float value;  // when it is one
};

class RussianNumbers : public ::testing::TestWithParam<TextCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(RussianNumbers, AcceptsOnlyPlainDecimalsWithCommaOrPoint)
{
    const TextCase &c = GetParam();
    const auto parsed = common::parseLocaleFloat(QString::fromUtf8(c.text));
    EXPECT_EQ(common::isLocaleNumber(QString::fromUtf8(c.text)), c.isNumber) << c.text;
    ASSERT_EQ(parsed.has_value(), c.isNumber) << c.text;
    if (c.isNumber) {
        EXPECT_FLOAT_EQ(*parsed, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RussianNumbers,
    ::testing::Values(TextCase{"400", true, 400.0f}, TextCase{"0,8", true, 0.8f}, TextCase{"-12,5", true, -12.5f},
                      TextCase{"+3", true, 3.0f}, TextCase{",5", true, 0.5f}, TextCase{"5,", true, 5.0f},
                      TextCase{" 7 ", true, 7.0f}, TextCase{"", false, 0}, TextCase{"   ", false, 0},
                      TextCase{"-", false, 0}, TextCase{",", false, 0},
                      TextCase{"0.8", true, 0.8f},                                  // a point is read as a comma
                      TextCase{"-.25", true, -0.25f}, TextCase{"1.2,3", false, 0},  // two separators
                      TextCase{".", false, 0}, TextCase{"1 000", false, 0},         // group separator
                      TextCase{"1\u00a0000", false, 0}, TextCase{"1,2,3", false, 0},
                      TextCase{"1e5", false, 0},  // exponents are not typed numbers here
                      TextCase{"1,5E-3", false, 0}, TextCase{"abc", false, 0}, TextCase{"12a", false, 0},
                      TextCase{"--1", false, 0},
                      TextCase{"99999999999999999999999999999999999999999", false, 0}));  // beyond single precision

// A student types the comma of the programs' messages whatever the system's
// locale: both separators are decimal everywhere, and a comma is never a
// group separator ("1,000" is one).
TEST(OtherLocales, ReadCommaAndPointAlike)
{
    for (const QLocale &locale :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        EXPECT_EQ(common::parseLocaleFloat(QStringLiteral("0.5")), 0.5f);
        EXPECT_EQ(common::parseLocaleFloat(QStringLiteral("0,5")), 0.5f);
        EXPECT_EQ(common::parseLocaleFloat(QStringLiteral("1,000")), 1.0f);
        EXPECT_FALSE(common::isLocaleNumber(QStringLiteral("1,000.5")));
        EXPECT_FALSE(common::isLocaleNumber(QStringLiteral("1 000")));
    }
    QLocale::setDefault(QLocale::c());
}

TEST(SinglePrecision, RoundsTheTypedValue)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(*common::parseLocaleFloat(QStringLiteral("0,1")), 0.1f);
    EXPECT_NE(double(*common::parseLocaleFloat(QStringLiteral("0,1"))), 0.1);
    QLocale::setDefault(QLocale::c());
}

// What the program writes into a field reads back as the same value in
// every locale: no group separator ("1 200", or "1,200" read as 1,2) and no
// exponent ("1E-05"), which a typed number never has.
TEST(TypedNumberText, ReadsBackAsTheSameValueInEveryLocale)
{
    struct Case {
        float value;
        const char *russian;
    };
    // clang-format off
    const Case cases[] = {{1200.0f, "1200"}, {400.0f, "400"}, {0.1f, "0,1"}, {0.00001f, "0,00001"},
                          {-0.25f, "-0,25"}, {12345678.0f, "12345678"}, {1.5e-9f, "0,0000000015"},
                          {-0.0f, "0"}, {1.0f / 3.0f, "0,33333334"}};
    // clang-format on
    for (const QLocale &locale :
         {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
          QLocale(QLocale::German, QLocale::Switzerland)}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            const QString text = common::typedNumberText(c.value);
            SCOPED_TRACE(locale.name().toStdString() + " " + text.toStdString());
            EXPECT_EQ(common::parseLocaleFloat(text), c.value);
            QString plain = text;
            EXPECT_EQ(plain.replace(locale.decimalPoint(), QStringLiteral(",")), QString::fromLatin1(c.russian));
        }
    }
    QLocale::setDefault(QLocale::c());
}

}  // namespace
