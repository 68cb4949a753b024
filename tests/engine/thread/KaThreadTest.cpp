/*
 * Exercises a thread object from outside: start, join, stop, interrupt, pause and exit handlers.
 * Some waits are called on an object that was never started, so they run on the test's own thread
 * with no race. The other tests start a real thread, whose body is either LoopingThread's loop or
 * a run function, and get results back through atomics or data guarded by a mutex. Started threads
 * are waited for before their final results are read and before the locals they refer to
 * disappear.
 */
#include "engine/thread/KaThread.h"

#include "ThreadRegistryFixture.h"
#include "engine/system/KaException.h"
#include "platform/ThreadId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using Kavra::Exception::KaInterruptedException;
using Kavra::Thread::KaThread;

namespace {

using KaThreadTest = ThreadRegistryTest;

// A thread that runs until asked to stop, counting its passes through the pause point.
struct LoopingThread : KaThread {
    std::atomic<int> passes{0};
    // Joins here, while passes and the Run override still exist; by the time a base destructor
    // runs, both are gone.
    ~LoopingThread() override { Join(); }
    void Run() override
    {
        // The stop request made by Join is what ends the loop: WaitIfPaused then returns false.
        while (WaitIfPaused()) {
            ++passes;
            // The result can be ignored: a stop that cuts this sleep short is still seen by the
            // next WaitIfPaused.
            Sleep(1);
        }
    }
};

} // namespace

TEST_F(KaThreadTest, StartRunsTheBodyOnceAndCanStartAgainAfterItEnded)
{
    std::atomic<int> runs{0};
    KaThread thread;
    thread.SetRunFunction([&] {
        ++runs;
        return true;
    });
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(thread.Start(), KaThread::kStarted);
        EXPECT_EQ(thread.Join(), KaThread::kJoined);
        // Join has returned, so the count is final: 1 after the first round, 2 after the same
        // object ran its body again.
        EXPECT_EQ(runs, round);
        EXPECT_FALSE(thread.GetHandle());
        EXPECT_EQ(thread.GetThreadId(), 0);
    }
}

TEST_F(KaThreadTest, StartOnARunningThreadStartsNothing)
{
    LoopingThread thread;
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    EXPECT_NE(thread.GetThreadId(), 0);
    // The loop ends only on request, so the first thread is certain to be alive at this second
    // Start.
    EXPECT_EQ(thread.Start(), KaThread::kAlreadyStarted);
    EXPECT_EQ(thread.Join(), KaThread::kJoined);
}

TEST_F(KaThreadTest, JoinWithoutAThreadAndFromInside)
{
    KaThread never;
    EXPECT_EQ(never.Join(), KaThread::kJoined);
    EXPECT_FALSE(never.IsRunning()) << "Join leaves its stop request behind";

    KaThread thread;
    std::atomic<std::int32_t> fromInside{99};
    thread.SetRunFunction([&] {
        fromInside = thread.Join();
        return true;
    });
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    Kavra::Thread::WaitForAllThreads(); // a Join here could take the handle first
    EXPECT_EQ(fromInside, KaThread::kJoinSelf);
}

TEST_F(KaThreadTest, AStopRequestWakesOneSleepAndStaysVisible)
{
    KaThread thread; // never started: its waits run on the calling thread
    EXPECT_FALSE(thread.Sleep(0));
    thread.RequestStop();
    EXPECT_TRUE(thread.Sleep(0)) << "the pending stop ends the sleep";
    EXPECT_FALSE(thread.Sleep(1)) << "the event reset itself; the sleep runs out";
    // The sleep used up the event, not the request itself, so the stop still shows here.
    EXPECT_FALSE(thread.IsRunning());
    thread.RequestStop();
    // The second request has set the event again. The result reads the other way round from
    // Sleep's: false when woken, true when the time ran out.
    EXPECT_FALSE(thread.WaitForStop(0)) << "woken, not timed out";
    EXPECT_TRUE(thread.WaitForStop(1));
}

TEST_F(KaThreadTest, EveryInterruptibleWaitThrowsWhenInterrupted)
{
    const std::vector<std::function<void(KaThread&)>> waits = {
        [](KaThread& t) { t.Sleep(1000); },
        [](KaThread& t) { t.WaitForStop(1000); },
        [](KaThread& t) { t.WaitIfPaused(); },
        [](KaThread& t) {
            // The monitor wait is entered with the wait set's lock held; the scoped lock gives it
            // up when the exception passes through.
            Kavra::Thread::KaCriticalLock lock(t.GetWaitSet().GetCriticalSection());
            t.WaitMonitor(1000);
        },
    };
    for (const auto& wait : waits) {
        // A new object for each wait, so that no flag or event left by one case reaches the next.
        KaThread thread;
        thread.Interrupt();
        EXPECT_TRUE(thread.IsInterrupted());
        try {
            wait(thread);
            ADD_FAILURE() << "an interrupted wait must throw";
        } catch (const KaInterruptedException& e) {
            EXPECT_EQ(e.GetText(), "KaInterruptedException 例外");
        }
        EXPECT_FALSE(thread.IsInterrupted()) << "the flag is cleared before the throw";
    }
}

TEST_F(KaThreadTest, InterruptWakesASleepOnTheThread)
{
    KaThread thread;
    std::atomic<bool> threw{false};
    thread.SetRunFunction([&] {
        try {
            // The interrupt may arrive before this sleep or during it; either way it must throw
            // long before the 60 seconds are over.
            thread.Sleep(60000);
        } catch (const KaInterruptedException&) {
            threw = true;
        }
        return true;
    });
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    // Has to come before Join, whose stop request would end the sleep by a return value and not by
    // an exception.
    thread.Interrupt();
    thread.Join();
    EXPECT_TRUE(threw);
}

TEST_F(KaThreadTest, PausesAreCounted)
{
    KaThread thread;
    // Pause returns the count as it was before the call: 0 first, then 1.
    EXPECT_EQ(thread.Pause(0), 0u);
    EXPECT_EQ(thread.Pause(0), 1u);
    thread.Resume();
    EXPECT_TRUE(thread.IsPaused()) << "two pauses need two resumes";
    thread.Resume();
    EXPECT_FALSE(thread.IsPaused());
    thread.Resume();
    EXPECT_FALSE(thread.IsPaused()) << "Resume on a running thread changes nothing";
    // Returns 0 again, so the surplus Resume did not push the count below zero.
    EXPECT_EQ(thread.Pause(0), 0u);
}

TEST_F(KaThreadTest, APausedLoopStandsStillUntilTheLastResume)
{
    LoopingThread thread;
    // Pausing before Start leaves no moment in which the loop could slip through a pass. A
    // time-out of 0 sets no limit to the pause.
    thread.Pause(0);
    thread.Pause(0);
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    thread.Resume();
    // Blocks the calling thread, here the test, and so gives the loop 20 ms in which a wrong pass
    // would show.
    thread.Sleep(20);
    EXPECT_EQ(thread.passes, 0) << "one resume of two leaves the loop paused";
    thread.Resume();
    while (thread.passes == 0)
        thread.Sleep(1);
    EXPECT_EQ(thread.Join(), KaThread::kJoined);
}

TEST_F(KaThreadTest, APauseWithATimeOutPassesOncePerTimeOut)
{
    LoopingThread thread;
    // With a limit of 1 ms the pause point lets the loop through after each time-out, so passes
    // keeps growing although the pause is never lifted.
    thread.Pause(1);
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    while (thread.passes < 3)
        thread.Sleep(1);
    EXPECT_TRUE(thread.IsPaused());
    thread.Join();
}

TEST_F(KaThreadTest, ExitHandlersRunInOrderWhenTheThreadEnds)
{
    KaThread thread;
    std::mutex mutex;
    std::vector<int> calls;
    auto record = [&](int n) {
        // n is copied because the returned handler outlives this call; mutex and calls are test
        // locals, still alive when the thread is joined.
        return [&, n] {
            std::lock_guard lock(mutex);
            calls.push_back(n);
        };
    };
    const std::int32_t first = thread.AddExitHandler(record(1));
    const std::int32_t second = thread.AddExitHandler(record(2));
    const std::int32_t third = thread.AddExitHandler(record(3));
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    thread.RemoveExitHandler(second);
    thread.RemoveExitHandler(-5); // no such handler: nothing changes
    thread.SetRunFunction([] { return true; });
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    thread.Join();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST_F(KaThreadTest, ExitHandlerIdsAreUniqueAcrossThreads)
{
    KaThread a, b;
    std::vector<std::int32_t> ids;
    std::mutex mutex;
    auto add = [&](KaThread& t) {
        for (int i = 0; i < 100; ++i) {
            // Called outside the mutex, so that calls from both threads can overlap; the lock
            // protects only the vector.
            const std::int32_t id = t.AddExitHandler([] {});
            std::lock_guard lock(mutex);
            ids.push_back(id);
        }
    };
    std::thread one([&] { add(a); });
    std::thread two([&] { add(b); });
    one.join();
    two.join();
    std::sort(ids.begin(), ids.end());
    // Equal ids would be neighbours after sorting, so end() means that all 200 differ.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(KaThreadTest, CallingAnUnboundRunFunctionThrows)
{
    KaThread thread;
    EXPECT_FALSE(thread.HasRunFunction());
    // Runs on the test thread without a Start; this is the exception that an empty std::function
    // throws when called.
    EXPECT_THROW(thread.CallRunFunction(), std::bad_function_call);
    thread.SetRunFunction([] { return true; });
    EXPECT_TRUE(thread.HasRunFunction());
    thread.ClearRunFunction();
    EXPECT_FALSE(thread.HasRunFunction());
}
