/*
 * Tests a static pool whose workers run posted jobs and delete them. Gate jobs hold workers, so a
 * test decides how many stay free; counted jobs posted behind them show order, capacity,
 * cancelling and draining through a shared Tally. The fixture creates the pool for each of its
 * tests and opens the gate before destroying it, because held workers could not finish otherwise.
 */
#include "engine/thread/WorkerThreadPool.h"

#include "platform/Event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Counts how often jobs ran and how many were deleted.
struct Tally {
    std::atomic<int> runs{0};
    std::atomic<int> deleted{0};
    std::mutex mutex;
    std::vector<int> order;
};

struct CountedJob : Delegator {
    CountedJob(Tally& tally, int number) : tally(tally), number(number) {}
    // Counted apart from the runs, so that a job deleted without running can be told from one that
    // ran.
    ~CountedJob() override { ++tally.deleted; }
    void Run() override
    {
        std::lock_guard lock(tally.mutex);
        tally.order.push_back(number);
        // Raised after the push, so whoever sees the count knows that the entry is already in
        // order.
        ++tally.runs;
    }
    Tally& tally;
    int number;
};

// A job that holds its worker until the gate opens.
struct GateJob : Delegator {
    GateJob(platform::Event& gate, std::atomic<int>& started) : gate(gate), started(started) {}
    void Run() override
    {
        ++started;
        gate.Wait();
    }
    platform::Event& gate;
    std::atomic<int>& started;
};

class WorkerThreadPoolTest : public ::testing::Test {
protected:
    void SetUp() override { WorkerThreadPool::Create(); }
    void TearDown() override
    {
        gate.Set();
        // Also reached after a test that has destroyed the pool itself, so a second Destroy has to
        // be harmless.
        WorkerThreadPool::Destroy();
    }

    // Occupies the given number of workers and returns once all of them hold a gate job.
    void BlockWorkers(int count)
    {
        for (int i = 0; i < count; ++i)
            WorkerThreadPool::Post(new GateJob(gate, started));
        // The job raises started itself, so the loop ends when workers have taken the jobs, not
        // when they are merely posted. With a count above kThreadCount it would never end.
        while (started < count)
            std::this_thread::yield();
    }

    // One Set has to release several waiting workers, so the gate must stay open after the first
    // has passed.
    platform::Event gate{true};
    std::atomic<int> started{0};
    Tally tally;
};

TEST_F(WorkerThreadPoolTest, JobsStartInTheOrderTheyWerePosted)
{
    BlockWorkers(WorkerThreadPool::kThreadCount - 1); // one worker left: no overtaking
    for (int i = 0; i < 50; ++i)
        WorkerThreadPool::Post(new CountedJob(tally, i));
    // The gate stays shut until all 50 have run; opened earlier, it would free more workers, which
    // could overtake each other.
    while (tally.runs < 50)
        std::this_thread::yield();
    gate.Set();
    // A job counts its run before it is deleted, so runs == 50 does not yet mean 50 deletions;
    // this wait closes the gap.
    WorkerThreadPool::WaitIdle();
    std::vector<int> expected;
    for (int i = 0; i < 50; ++i)
        expected.push_back(i);
    EXPECT_EQ(tally.order, expected);
    EXPECT_EQ(tally.deleted, 50);
    EXPECT_TRUE(WorkerThreadPool::IsIdle());
}

TEST_F(WorkerThreadPoolTest, The256thPostWaitsWhileEveryWorkerIsBusy)
{
    BlockWorkers(WorkerThreadPool::kThreadCount);
    EXPECT_FALSE(WorkerThreadPool::IsIdle());
    for (int i = 0; i < 255; ++i)
        WorkerThreadPool::Post(new CountedJob(tally, i));
    std::atomic<bool> posted{false};
    std::thread poster([&] {
        WorkerThreadPool::Post(new CountedJob(tally, 255));
        posted = true;
    });
    // Gives a Post that wrongly went through 30 ms to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(posted) << "the ring holds 255 jobs";
    // The workers now empty the ring, which makes room for the blocked Post: 255 + 1 = 256 runs.
    gate.Set();
    poster.join();
    WorkerThreadPool::WaitIdle();
    EXPECT_EQ(tally.runs, 256);
}

TEST_F(WorkerThreadPoolTest, CancelPendingDeletesWaitingJobsWithoutRunningThem)
{
    WorkerThreadPool::CancelPending(); // an empty ring: returns at once
    BlockWorkers(WorkerThreadPool::kThreadCount);
    for (int i = 0; i < 10; ++i)
        WorkerThreadPool::Post(new CountedJob(tally, i));
    WorkerThreadPool::CancelPending();
    // With the gate still shut no worker can have deleted these, so CancelPending did it before
    // returning.
    EXPECT_EQ(tally.deleted, 10);
    gate.Set();
    WorkerThreadPool::WaitIdle();
    EXPECT_EQ(tally.runs, 0);
}

TEST_F(WorkerThreadPoolTest, DestroyRunsTheJobsStillWaiting)
{
    BlockWorkers(WorkerThreadPool::kThreadCount);
    for (int i = 0; i < 40; ++i)
        WorkerThreadPool::Post(new CountedJob(tally, i));
    // The gate may open before Destroy begins or while it waits for the workers; the 40 jobs must
    // run in both cases.
    std::thread opener([&] { gate.Set(); });
    WorkerThreadPool::Destroy();
    opener.join();
    EXPECT_EQ(tally.runs, 40);
    EXPECT_EQ(tally.deleted, 40);
    EXPECT_EQ(WorkerThreadPool::Instance(), nullptr);
}

TEST(WorkerThreadPool, WithoutAPoolAPostRunsAtOnce)
{
    ASSERT_EQ(WorkerThreadPool::Instance(), nullptr);
    Tally tally;
    WorkerThreadPool::Post(new CountedJob(tally, 1));
    EXPECT_EQ(tally.runs, 1);
    EXPECT_EQ(tally.deleted, 1);
    EXPECT_TRUE(WorkerThreadPool::IsIdle());
}

} // namespace
