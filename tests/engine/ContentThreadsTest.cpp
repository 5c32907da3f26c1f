#include "engine/walk/ContentThreads.h"

#include <gtest/gtest.h>

namespace {

struct DefaultCase {
    int processors;
    bool under_wine;
    int expected;
};

TEST(ContentThreads, DefaultIsTheProcessorsUpToEightAndUnderWineUpToTwo)
{
    const DefaultCase cases[] = {
        {0, false, 1},    // the count unknown: the walk's thread alone
        {1, false, 1},
        {6, false, 6},
        {8, false, 8},
        {16, false, 8},   // never more than eight
        {0, true, 1},
        {1, true, 1},     // a single processor stays one thread under Wine too
        {2, true, 2},
        {16, true, 2},
    };
    for (const DefaultCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.processors << " processors, under Wine: " << c.under_wine);
        EXPECT_EQ(c.expected, DefaultContentThreadsFor(c.processors, c.under_wine));
    }
}

// The tests run under Wine, so the default seen here is Wine's.
TEST(ContentThreads, TheDefaultHereIsWines)
{
    ASSERT_TRUE(RunsUnderWine());
    const int processors = static_cast<int>(std::thread::hardware_concurrency());
    EXPECT_EQ(DefaultContentThreadsFor(processors, true), DefaultContentThreads());
}

}  // namespace
