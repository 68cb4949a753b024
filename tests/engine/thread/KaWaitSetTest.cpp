/*
 * Checks the monitor behaviour of a wait set: its operations need the lock, and a notification
 * wakes the right waiter. Waiter threads take the lock, count themselves and wait. The test calls
 * WaitUntil to learn that they are in the list, notifies under the same lock, then joins them and
 * reads how their waits ended.
 */
#include "engine/thread/KaWaitSet.h"

#include "engine/system/KaException.h"
#include "platform/ThreadId.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

using Kavra::Exception::KaIllegalMonitorStateException;
using Kavra::Thread::KaCriticalLock;
using Kavra::Thread::KaEvent;
using Kavra::Thread::KaWaitSet;

namespace {

// A thread that waits on the set and records in which order the waiters were woken.
struct Waiter {
    std::atomic<std::int32_t> id{0};
    // Stays 99 until Wait returns, which lets a test see that a waiter is still waiting.
    std::atomic<std::uint32_t> result{99};
    // Declared last because it starts running during construction and writes id and result, which
    // must be initialised by then.
    std::thread thread;

    // The timeout is copied since the parameter is gone once the constructor returns; set and
    // waiting belong to the caller and must outlive the thread. A timeout of 0 waits without
    // limit.
    Waiter(KaWaitSet& set, std::atomic<int>& waiting, std::uint32_t timeout)
        : thread([&, timeout] {
              KaCriticalLock lock(set.GetCriticalSection());
              id = platform::CurrentThreadId();
              ++waiting;
              result = set.Wait(timeout);
          })
    {
    }
};

void WaitUntil(const std::atomic<int>& counter, int value, KaWaitSet& set)
{
    // A waiter counts itself before it waits, holding the lock: once the count is seen
    // under the lock, that waiter is in the list.
    for (;;) {
        KaCriticalLock lock(set.GetCriticalSection());
        if (counter >= value)
            return;
        // Let go before yielding, so that a waiter still on its way can take the lock and count
        // itself.
        lock.Leave();
        std::this_thread::yield();
    }
}

} // namespace

TEST(KaWaitSet, EveryOperationNeedsTheLock)
{
    KaWaitSet set;
    const std::vector<std::function<void()>> operations = {
        [&] { set.Wait(1); },
        [&] { set.Notify(-1); },
        [&] { set.NotifyAll(); },
    };
    for (const auto& operation : operations) {
        try {
            operation();
            ADD_FAILURE() << "a monitor operation without the lock must throw";
        } catch (const KaIllegalMonitorStateException& e) {
            EXPECT_EQ(e.GetText(), "KaIllegalMonitorStateException 例外");
        }
    }
}

TEST(KaWaitSet, NotifyWakesTheLongestWaiterFirst)
{
    KaWaitSet set;
    std::atomic<int> waiting{0};
    Waiter first(set, waiting, 0);
    WaitUntil(waiting, 1, set);
    // Started only once the first is in the list, which fixes the order of the two.
    Waiter second(set, waiting, 0);
    WaitUntil(waiting, 2, set);
    {
        KaCriticalLock lock(set.GetCriticalSection());
        // -1 names no thread, so the waiter at the head of the list is chosen.
        set.Notify(-1);
    }
    first.thread.join();
    EXPECT_EQ(first.result, KaEvent::kSignalled);
    EXPECT_EQ(second.result, 99u) << "one notification wakes one waiter";
    {
        KaCriticalLock lock(set.GetCriticalSection());
        set.Notify(-1);
    }
    second.thread.join();
    EXPECT_EQ(second.result, KaEvent::kSignalled);
}

TEST(KaWaitSet, NotifyByThreadIdWakesThatThreadOnly)
{
    KaWaitSet set;
    std::atomic<int> waiting{0};
    Waiter a(set, waiting, 0);
    // The order of a and b in the list is left open; waking by id must not depend on it.
    Waiter b(set, waiting, 0);
    WaitUntil(waiting, 2, set);
    {
        KaCriticalLock lock(set.GetCriticalSection());
        set.Notify(0x7FFFFFF0); // no such waiter
        set.Notify(b.id);
    }
    b.thread.join();
    EXPECT_EQ(b.result, KaEvent::kSignalled);
    {
        KaCriticalLock lock(set.GetCriticalSection());
        set.NotifyAll();
    }
    a.thread.join();
    EXPECT_EQ(a.result, KaEvent::kSignalled);
}

TEST(KaWaitSet, AWaitTimesOutAndReentersTheLock)
{
    KaWaitSet set;
    KaCriticalLock lock(set.GetCriticalSection());
    lock.Enter(); // held twice: the wait leaves one level only
    EXPECT_EQ(set.Wait(1), KaEvent::kTimedOut);
    EXPECT_TRUE(set.GetCriticalSection().IsOwnedByCurrentThread());
}
