/*
 * Checks which waits consume a signal on platform::Event, alone and through WaitAny, and how
 * platform::Semaphore counts. A timeout of 0 polls the state without blocking.
 */
#include "platform/Event.h"
#include "platform/Semaphore.h"

#include <gtest/gtest.h>

#include <thread>

using platform::Event;
using platform::kWaitTimedOut;

TEST(Event, AutoResetIsConsumedByTheWaitThatReturnsIt)
{
    Event event;
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(0));
}

TEST(Event, ManualResetStaysSignalledUntilReset)
{
    Event event(true);
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_TRUE(event.Wait(0));
    event.Reset();
    EXPECT_FALSE(event.Wait(1));
}

TEST(Event, WaitAnyConsumesOnlyTheLowestSignalledEvent)
{
    Event first, second, third;
    second.Set();
    third.Set();
    // The result is the index in the list. This call takes the signal of second and leaves third
    // set for the next call, after which nothing is left to take.
    EXPECT_EQ(Event::WaitAny({&first, &second, &third}, 0), 1);
    EXPECT_EQ(Event::WaitAny({&first, &second, &third}, 0), 2);
    EXPECT_EQ(Event::WaitAny({&first, &second, &third}, 1), kWaitTimedOut);
}

TEST(Event, WaitAnyIsWokenBySetOnAnotherThread)
{
    Event stop, other;
    std::thread setter([&] { other.Set(); });
    EXPECT_EQ(Event::WaitAny({&stop, &other}), 1);
    setter.join();
}

TEST(Event, OneSetWakesExactlyOneOfTwoWaiters)
{
    Event event;
    int woken[2] = {};
    std::thread waiters[2];
    for (int i = 0; i < 2; ++i)
        waiters[i] = std::thread([&, i] { woken[i] = event.Wait(200) ? 1 : 0; });
    // The set may come before either thread waits; the signal then stays until one takes it. The
    // other waiter times out after 200 ms, so the sum is 1 whichever wins.
    event.Set();
    for (auto& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken[0] + woken[1], 1);
}

TEST(Semaphore, CountsUpToItsMaximum)
{
    platform::Semaphore semaphore(0, 2);
    EXPECT_FALSE(semaphore.Wait(0));
    EXPECT_TRUE(semaphore.Release(2));
    // The count is already 2, so the release is refused and adds nothing: two waits succeed and
    // the third times out.
    EXPECT_FALSE(semaphore.Release(1));
    EXPECT_TRUE(semaphore.Wait(0));
    EXPECT_TRUE(semaphore.Wait());
    EXPECT_FALSE(semaphore.Wait(1));
}
