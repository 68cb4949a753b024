/*
 * Checks that the free time functions go through whichever clock is installed, and that the system
 * clock really sleeps.
 */
#include "platform/Clock.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

TEST(Clock, AnInstalledClockIsReadUntilItIsRemoved)
{
    const std::uint32_t before = platform::Milliseconds();
    {
        // Installed for this scope only: it starts at 5 ms, and sleeping 3 just moves it to 8.
        test::FakeClock fake(5);
        EXPECT_EQ(&platform::CurrentClock(), &fake);
        platform::SleepMilliseconds(3);
        EXPECT_EQ(platform::Milliseconds(), 8u);
    }
    EXPECT_EQ(&platform::CurrentClock(), &platform::SystemClock());
    EXPECT_GE(platform::Milliseconds() - before, 0u);
    EXPECT_LT(platform::Milliseconds() - before, 60000u) << "the system clock is monotonic";
}

TEST(Clock, TheSystemClockSleepsAtLeastTheTimeAsked)
{
    platform::Clock& clock = platform::SystemClock();
    const std::uint64_t start = clock.Counter();
    clock.Sleep(2);
    const std::uint64_t ticks = clock.Counter() - start;
    // Multiplying before dividing keeps whole milliseconds: 2000 ticks at 1000000 a second give 2.
    EXPECT_GE(ticks * 1000 / clock.CounterFrequency(), 2u);
}
