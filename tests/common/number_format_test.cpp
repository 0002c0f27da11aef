#include "common/numberformat.h"
#include "support/c_library_locale.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct PatternCase {
    double value;
    const char *pattern;
    const char *russian;  // expected with the decimal comma
};

class NumberFormat : public ::testing::TestWithParam<PatternCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(NumberFormat, WritesThePattern)
{
    const PatternCase &c = GetParam();
    EXPECT_EQ(common::formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromUtf8(c.russian));
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, NumberFormat,
    ::testing::Values(
        PatternCase{0.8, "0.000", "0,800"}, PatternCase{1.0, "0.0000", "1,0000"},
        PatternCase{400.0, "0000.00", "0400,00"}, PatternCase{12.3456, "000.00", "012,35"},
        PatternCase{5.0, "0000", "0005"},
        PatternCase{12345.0, "0000", "12345"},                          // wider than the pattern: all digits kept
        PatternCase{123456.7, "0.0", "123456,7"},                       // no group separator
        PatternCase{3.0, "0", "3"}, PatternCase{7.25, "00.0", "07,3"},  // exact binary half: away from zero
        PatternCase{0.125, "0.00", "0,13"}, PatternCase{58.5, "00", "59"}, PatternCase{162.5, "000", "163"},
        PatternCase{-2.5, "0", "-3"}, PatternCase{9.9995, "0.000", "10,000"},  // carry into a new integer digit
        PatternCase{99.96, "00.0", "100,0"}, PatternCase{-0.25, "0.000", "-0,250"},
        PatternCase{-12.5, "000.0", "-012,5"}, PatternCase{-0.0004, "0.000", "0,000"},  // rounds to zero: no minus
        PatternCase{2.675, "0.00", "2,68"},  // decimal half, binary slightly below
        PatternCase{0.0005, "0.000", "0,001"}, PatternCase{0.00049, "0.000", "0,000"},
        PatternCase{1e-9, "0.0000", "0,0000"}, PatternCase{1.5e20, "0", "150000000000000000000"},
        PatternCase{0.0, "0.0000", "0,0000"}));

TEST(NumberFormatLocale, FollowsTheDefaultLocale)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(common::formatNumber(1234.5, u"0.00"), QStringLiteral("1234.50"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(common::formatNumber(1234.5, u"0.00"), QStringLiteral("1234,50"));
    QLocale::setDefault(QLocale::c());
}

TEST(NumberFormatLocale, NeverWritesNanOrInfinity)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(common::formatNumber(std::numeric_limits<double>::quiet_NaN(), u"0.000"), QStringLiteral("0,000"));
    EXPECT_EQ(common::formatNumber(std::numeric_limits<double>::infinity(), u"0.0"), QStringLiteral("0,0"));
    QLocale::setDefault(QLocale::c());
}

// The system's own number conventions (set by the application for the C
// library) never change the digits: a decimal point of two bytes once cut
// the exponent and the last digits apart.
class NumberFormatUnderSystemLocale : public ::testing::TestWithParam<const char *> {};

TEST_P(NumberFormatUnderSystemLocale, WritesTheSameDigits)
{
    const suite_test::CLibraryNumbers system(GetParam());
    if (suite_test::CLibraryNumbers::point() == ".")
        GTEST_SKIP() << GetParam() << " is not available here";
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(common::formatNumber(1234.5, u"0.00"), QStringLiteral("1234,50"));
    EXPECT_EQ(common::formatNumber(9.9995, u"0.000"), QStringLiteral("10,000"));
    EXPECT_EQ(common::formatNumber(-0.25, u"0.000"), QStringLiteral("-0,250"));
    EXPECT_EQ(common::formatNumber(0.0016, u"0.0000"), QStringLiteral("0,0016"));
    QLocale::setDefault(QLocale::c());
}

INSTANTIATE_TEST_SUITE_P(Systems, NumberFormatUnderSystemLocale, ::testing::Values("ru_RU.UTF-8", "ps_AF.UTF-8"));

}  // namespace
