/*
 * Checks that a KaKavraManager keeps the engine alive for its own lifetime and waits for running
 * threads when it goes, and that a singleton asked for by several threads at once is built one
 * time. Both tests destroy the thread manager after the engine, so no instance carries over.
 */
#include "engine/KaKavraManager.h"

#include "engine/system/KaEngineRecord.h"
#include "engine/system/singleton.h"
#include "engine/thread/KaThread.h"
#include "engine/thread/KaThreadManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <climits>
#include <unistd.h>

using namespace Kavra;
using Kavra::System::singleton;

namespace {

std::atomic<int> constructed{0};

struct Counted {
    Counted() { ++constructed; }
};

} // namespace

TEST(KaKavraManager, BracketsTheEngineAndEndsItsThreads)
{
    char cwd[PATH_MAX];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    // Declared outside the engine's scope so that its handle can be checked after the engine has
    // ended.
    Thread::KaThread worker;
    std::atomic<bool> finished{false};
    {
        KaKavraManager engine;
        EXPECT_TRUE(System::IsEngineAlive());
        EXPECT_EQ(System::BaseDirectory(), cwd);
        worker.SetRunFunction([&] {
            // The sleep keeps the worker busy when the scope closes; finished is then true only if
            // the engine waited.
            worker.Sleep(20);
            finished = true;
            return true;
        });
        ASSERT_EQ(worker.Start(), Thread::KaThread::kStarted);
        // Ending the engine waits for the worker and then ends the main thread.
    }
    EXPECT_TRUE(finished);
    EXPECT_FALSE(System::IsEngineAlive());
    EXPECT_FALSE(worker.GetHandle());
    singleton<Thread::KaThreadManager>::DestroyInstance();
}

TEST(singleton, ThreadsAskingAtOnceShareOneInstance)
{
    constructed = 0;
    auto engine = std::make_unique<KaKavraManager>(); // creation is locked while it lives
    std::vector<std::thread> askers;
    std::vector<Counted*> seen(8, nullptr);
    // Holds the threads back until the last is created, so that their first requests overlap.
    std::atomic<bool> go{false};
    for (std::size_t i = 0; i < seen.size(); ++i)
        askers.emplace_back([&, i] {
            while (!go)
                std::this_thread::yield();
            seen[i] = singleton<Counted>::GetInstance();
        });
    go = true;
    for (auto& asker : askers)
        asker.join();
    EXPECT_EQ(constructed, 1);
    for (Counted* instance : seen)
        EXPECT_EQ(instance, seen[0]);
    singleton<Counted>::DestroyInstance();
    EXPECT_EQ(singleton<Counted>::PeekInstance(), nullptr);
    engine.reset();
    singleton<Thread::KaThreadManager>::DestroyInstance();
}
