/*
 * Takes one thread object through two rounds of start and join, with a second start refused in
 * each.
 */
#include "engine/thread/Thread.h"

#include <gtest/gtest.h>

#include <atomic>

TEST(Thread, RunsItsCallbackWithTheUserDataAndStartsAgainAfterJoin)
{
    std::atomic<int> runs{0};
    Thread thread;
    EXPECT_EQ(thread.GetThreadId(), -1);
    thread.SetRunCallback([](void* data) { ++*static_cast<std::atomic<int>*>(data); }, &runs);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(thread.Start());
        EXPECT_TRUE(thread.HasHandle());
        // Holds even if the short callback has already ended, since the handle stays until Join.
        EXPECT_FALSE(thread.Start()) << "one thread per object at a time";
        thread.Join();
        EXPECT_FALSE(thread.HasHandle());
        EXPECT_EQ(runs, round);
    }
}
