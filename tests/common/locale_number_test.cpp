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

TEST_P(RussianNumbers, AcceptsOnlyPlainDecimalsWithComma)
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
    ::testing::Values(
        TextCase{"400", true, 400.0f},
        TextCase{"0,8", true, 0.8f},
        TextCase{"-12,5", true, -12.5f},
        TextCase{"+3", true, 3.0f},
        TextCase{",5", true, 0.5f},
        TextCase{"5,", true, 5.0f},
        TextCase{" 7 ", true, 7.0f},
        TextCase{"", false, 0},
        TextCase{"   ", false, 0},
        TextCase{"-", false, 0},
        TextCase{",", false, 0},
        TextCase{"0.8", false, 0},      // the other separator
        TextCase{"1 000", false, 0},    // group separator
        TextCase{"1\u00a0000", false, 0},
        TextCase{"1,2,3", false, 0},
        TextCase{"1e5", false, 0},      // exponents are not typed numbers here
        TextCase{"1,5E-3", false, 0},
        TextCase{"abc", false, 0},
        TextCase{"12a", false, 0},
        TextCase{"--1", false, 0},
        TextCase{"99999999999999999999999999999999999999999", false, 0}));  // beyond single precision

TEST(EnglishNumbers, UseThePoint)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(common::isLocaleNumber(QStringLiteral("0.8")));
    EXPECT_FALSE(common::isLocaleNumber(QStringLiteral("0,8")));
    EXPECT_FALSE(common::isLocaleNumber(QStringLiteral("1,000")));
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
