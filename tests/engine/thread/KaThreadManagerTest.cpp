/*
 * Checks how the registry of running threads is stopped, awaited and finally emptied. The main
 * thread counts as a member, so one entry remains after the workers end and none after
 * endMainThread. Most tests share the singleton manager, while the last builds its own to see its
 * destructor throw.
 */
#include "engine/thread/KaThreadManager.h"

#include "ThreadRegistryFixture.h"
#include "engine/system/KaException.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace Kavra::Thread;
using Kavra::Exception::KaRuntimeException;
using Kavra::System::singleton;

namespace {

using KaThreadManagerTest = ThreadRegistryTest;

struct SleepyThread : KaThread {
    // Joins here, while the object is still a SleepyThread. In the base destructor it would be too
    // late, as Run could still be executing on a part already destroyed.
    ~SleepyThread() override { Join(); }
    void Run() override
    {
        // The sleep is a minute long, so a stop has to interrupt it for the tests to end promptly.
        while (WaitIfPaused())
            Sleep(60000);
    }
};

std::size_t RegisteredThreads()
{
    KaThreadManager* manager = singleton<KaThreadManager>::GetInstance();
    // Threads may come and go meanwhile, so the count is read under the manager's own section.
    KaCriticalLock lock(manager->GetCriticalSection());
    return manager->ThreadCount();
}

} // namespace

TEST_F(KaThreadManagerTest, StopAllThreadsEndsEveryThreadOnce)
{
    std::vector<std::unique_ptr<SleepyThread>> threads;
    for (int i = 0; i < 3; ++i) {
        threads.push_back(std::make_unique<SleepyThread>());
        ASSERT_EQ(threads.back()->Start(), KaThread::kStarted);
    }
    // Three workers and the main thread.
    EXPECT_EQ(RegisteredThreads(), 4u);
    EXPECT_TRUE(StopAllThreads());
    EXPECT_EQ(RegisteredThreads(), 1u) << "only the main thread is left";
    for (auto& thread : threads)
        EXPECT_FALSE(thread->GetHandle());
    // With no worker left there is nothing to stop, and the call reports false.
    EXPECT_FALSE(StopAllThreads());
}

TEST_F(KaThreadManagerTest, WaitForAllThreadsWaitsWithoutStopping)
{
    KaThread thread;
    std::atomic<bool> release{false};
    thread.SetRunFunction([&] {
        while (!release)
            thread.Sleep(1);
        return true;
    });
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    // Another thread has to set the flag, because this one blocks in WaitForAllThreads. The worker
    // ends by its own condition, not by a stop.
    std::thread releaser([&] { release = true; });
    WaitForAllThreads();
    releaser.join();
    EXPECT_TRUE(release);
    EXPECT_EQ(RegisteredThreads(), 1u);
}

TEST_F(KaThreadManagerTest, EndMainThreadRunsTheMainExitHandlersAndEmptiesTheRegistry)
{
    KaThreadManager* manager = singleton<KaThreadManager>::GetInstance();
    int calls = 0;
    manager->GetMainThread()->AddExitHandler([&] { ++calls; });
    SleepyThread thread;
    ASSERT_EQ(thread.Start(), KaThread::kStarted);
    endMainThread();
    EXPECT_EQ(calls, 1);
    // The manager itself outlives endMainThread and can still be asked; only its entries are gone.
    EXPECT_EQ(RegisteredThreads(), 0u);
    EXPECT_FALSE(thread.GetHandle()) << "the thread was stopped first";
    EXPECT_FALSE(manager->GetMainThread());
}

TEST(KaThreadManager, DestroyingItWithRegisteredThreadsThrows)
{
    auto* manager = new KaThreadManager; // registers the calling thread as its main thread
    try {
        delete manager;
        FAIL() << "destroying a registry that still holds threads must throw";
    } catch (const KaRuntimeException& e) {
        EXPECT_EQ(e.GetText(),
                  "WinMain()またはmain()から抜ける前にendMainThread()を呼び出さなければなりません。");
    }
}
