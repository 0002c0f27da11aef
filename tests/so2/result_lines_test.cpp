#include <gtest/gtest.h>

#include "common/text_table.h"
#include "so2/figure.h"
#include "so2/reactors_bed.h"
#include "so2/reactors_exchangers.h"
#include "so2/reactors_injection.h"
#include "so2/result_lines.h"
#include "tests/so2/kinetics_setup.h"

using namespace so2;
using namespace so2_testing;

namespace {

// The exported table holds the numbers of the list as it shows them, cell for
// cell, with a heading over every column (program 5's inlet contact time too,
// written "0.000" whatever the locale).
struct ExportCase {
    int program;
    const char *mode;
    common::Refusal (*run)(State &);
    int columns;
};

class ExportedCells : public ::testing::TestWithParam<ExportCase> {};

TEST_P(ExportedCells, AreTheListsNumbers)
{
    const ExportCase c = GetParam();
    RussianLocale russian;
    State s = programDefaults(c.program, flowModeOf(c.mode));
    ASSERT_FALSE(c.run(s));
    const QStringList lines = listLines(s, c.program);
    const common::TextTable table = programTable(s, c.program);
    ASSERT_FALSE(lines.isEmpty());
    ASSERT_EQ(table.rows.size(), lines.size());
    EXPECT_EQ(table.headings.size(), c.columns);
    for (qsizetype r = 0; r < lines.size(); ++r) {
        const QStringList shown = common::splitColumns(lines[r]);
        if (c.program == 5 && r == 0) {
            EXPECT_EQ(shown.first(), QStringLiteral("0.000"));
        }
        EXPECT_EQ(table.rows[r], shown) << r;
    }
}

INSTANTIATE_TEST_SUITE_P(BedPrograms, ExportedCells,
                         ::testing::Values(ExportCase{5, "IF", singleBedConversion, 3},
                                           ExportCase{5, "FM", singleBedConversion, 3},
                                           ExportCase{6, "FM", mixedBedExchangerConverter, 4},
                                           ExportCase{8, "", coldAirConverter, 10}));

}  // namespace
