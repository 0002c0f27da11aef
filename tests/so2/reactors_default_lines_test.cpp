// The lines the multi-bed programs print on their defaults, to the digit:
// what students compare with their hand calculations and earlier classes.

#include <gtest/gtest.h>

#include "tests/so2/kinetics_setup.h"
#include "so2/result_lines.h"
#include "tests/so2/reactor_designs.h"

using namespace so2;
using namespace so2_testing;

namespace {

struct DefaultLines {
    const char *name;
    int program;
    const char *mode;
    QStringList lines;
};

void PrintTo(const DefaultLines &c, std::ostream *os) { *os << c.name; }

class DefaultDesigns : public ::testing::TestWithParam<DefaultLines> {};

TEST_P(DefaultDesigns, PrintTheLinesOfTheLab)
{
    RussianLocale russian;
    const DefaultLines &c = GetParam();
    State s = programDefaults(c.program, flowModeOf(c.mode));
    ASSERT_FALSE(runProgram(s));
    EXPECT_EQ(so2::listLines(s, c.program).join(u'\n').toStdString(), c.lines.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Programs, DefaultDesigns,
    ::testing::Values(
        DefaultLines{"p6_plug_flow",
                     6,
                     "IF",
                     {QStringLiteral("    1      0,000     0,678     713,0     858,2      0,469"),
                      QStringLiteral("    2      0,678     0,861     764,4     803,6      0,396"),
                      QStringLiteral("    3      0,861     0,939     734,4     750,9      0,676"),
                      // The lab's passes stop 0,0002 past Хк; the last bed ends at it.
                      QStringLiteral("    4      0,939     0,970     710,5     717,2      0,994")}},
        DefaultLines{"p6_ideal_mixing",
                     6,
                     "FM",
                     {QStringLiteral("Вход    0,000"), QStringLiteral("    1      0,725     803,0     0,904"),
                      QStringLiteral("    2      0,888     765,9     0,937"),
                      QStringLiteral("    3      0,947     725,3     1,227"),
                      QStringLiteral("    4      0,970     713,0     1,425")}},
        DefaultLines{"p7_cold_gas",
                     7,
                     "",
                     {QStringLiteral("    1      0,000     0,590     713,0     839,3      0,375      0,808"),
                      QStringLiteral("    2      0,477     0,762     772,2     833,1      0,289      1,000"),
                      QStringLiteral("    3      0,762     0,885     762,2     788,7      0,394      1,000"),
                      QStringLiteral("    4      0,885     0,944     732,0     744,5      0,635      1,000"),
                      QStringLiteral("    5      0,944     0,970     710,7     716,3      0,889      1,000")}},
        DefaultLines{
            "p8_cold_air",
            8,
            "",
            {QStringLiteral(
                 "    1     0,000     0,616     693,0     842,8      0,487      1,000    0,487   0,085   0,110"),
             QStringLiteral(
                 "    2     0,616     0,844     764,8     807,9      0,239      1,284    0,307   0,066   0,132"),
             QStringLiteral(
                 "    3     0,844     0,933     747,6     761,3      0,238      1,584    0,378   0,054   0,147"),
             QStringLiteral(
                 "    4     0,933     0,970     716,0     720,7      0,266      1,902    0,506   0,045   0,157")}},
        DefaultLines{"p9_double_contact",
                     9,
                     "",
                     {QStringLiteral("    1     0,000     0,772     784,1     817,3     0,160"),
                      QStringLiteral("    2     0,772     0,900     760,4     765,9     0,147")}}),
    [](const auto &testInfo) { return std::string(testInfo.param.name); });

}  // namespace
