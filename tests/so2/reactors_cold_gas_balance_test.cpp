// Program 7 with a converted feed: the gas that bypasses bed 1 keeps its
// inlet conversion Х1н, so bed 2 starts at V X1к + (1 - V) Х1н.

#include <gtest/gtest.h>

#include "so2/reactors_injection.h"
#include "tests/so2/kinetics_setup.h"

using namespace so2;
using namespace so2_testing;

namespace {

TEST(ColdGasMixing, BypassKeepsItsInletConversion)
{
    for (float x1Start : {0.3f, 0.6f}) {
        for (int beds : {2, 3, 5}) {
            SCOPED_TRACE(testing::Message() << "X1н " << x1Start << ", beds " << beds);
            State s = programDefaults(7);
            s.programInputs[7].x1Start = x1Start;
            s.programInputs[7].beds = std::int16_t(beds);
            if (coldGasConverter(s))
                continue;  // no design of these beds: nothing shown
            const double share = s.results.bedRecords7(6, 1);
            ASSERT_GT(share, 0.0);
            ASSERT_LE(share, 1.0);
            if (s.results.bedCount7 < 2)
                continue;  // one bed reaches Хк: nothing is mixed
            EXPECT_NEAR(s.results.bedRecords7(1, 2), share * s.results.bedRecords7(2, 1) + (1.0 - share) * x1Start,
                        1e-9);
            EXPECT_GE(s.results.bedRecords7(1, 2), x1Start);
        }
    }
}

}  // namespace
