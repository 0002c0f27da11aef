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

}  // namespace
