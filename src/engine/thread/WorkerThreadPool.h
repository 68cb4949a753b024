#pragma once
// The one process-wide pool of eight worker threads that runs posted jobs (deferred calls)
// in the order they were posted: each job runs once and is then deleted. Reached through
// static functions on the global pool.

#include "engine/thread/ConditionVariable.h"
#include "engine/thread/Delegator.h"
#include "engine/thread/WorkerThread.h"

#include <array>
#include <cstdint>
#include <memory>

class WorkerThreadPool {
public:
    static constexpr std::int32_t kThreadCount = 8;
    /// Places in the ring; one stays free, so at most 255 jobs wait.
    static constexpr std::uint32_t kRingSize = 256;

    /// The global pool, made and started when none exists.
    static WorkerThreadPool* Create();
    /// The global pool or null.
    static WorkerThreadPool* Instance();
    /// Appends a job, blocking while 255 jobs wait. Without a pool the job runs at once on
    /// the calling thread. The pool deletes the job after running it.
    static void Post(Delegator* job);
    /// Deletes every job that waits, without running it. The jobs' destructors run under
    /// the pool's lock: they must not post.
    static void CancelPending();
    /// True when no job waits and no worker runs one (also without a pool).
    static bool IsIdle();
    /// Blocks until IsIdle would be true. Never called from a job: it would wait for itself.
    static void WaitIdle();
    /// Runs every job still waiting, stops the workers, frees the pool and clears the
    /// global pointer. Nothing without a pool.
    static void Destroy();

    WorkerThreadPool(const WorkerThreadPool&) = delete;
    WorkerThreadPool& operator=(const WorkerThreadPool&) = delete;

private:
    friend class WorkerThread;

    WorkerThreadPool() = default;
    ~WorkerThreadPool() = default;

    void Start();
    void PostJob(Delegator* job);
    void CancelJobs();
    bool Idle();
    void WaitUntilIdle();
    void Shutdown();
    void StopWorkers();

    /// The worker loop: the next job, or null when the worker is to end.
    Delegator* TakeJob();

    bool RingEmpty() const { return writeIndex_ == readIndex_; }
    bool RingFull() const { return (writeIndex_ + 1) % kRingSize == readIndex_; }
    void SetWorkerActive(bool active);

    std::int32_t threadCount_ = kThreadCount;
    std::int32_t active_ = kThreadCount;  // guarded by idleCondition_: workers not waiting
    std::int32_t waiting_ = 0;            // guarded by idleCondition_: jobs in the ring
    std::int32_t running_ = kThreadCount; // guarded by queueCondition_
    std::array<std::unique_ptr<WorkerThread>, kThreadCount> threads_;
    ConditionVariable queueCondition_; // guards the ring, both indices and running_
    ConditionVariable idleCondition_;  // guards active_ and waiting_; taken after the queue's
    std::uint32_t writeIndex_ = 0;
    std::uint32_t readIndex_ = 0;
    std::array<Delegator*, kRingSize> ring_{};
};
