/*
 * Runs posted jobs on a fixed set of worker threads fed from a ring buffer. Static calls reach the
 * pool through an atomic pointer; Post appends to the ring, and each worker loops through TakeJob,
 * runs the job and deletes it. The ring and the idle counts have separate locks, and where both
 * are held the queue's is taken first. Destroy drains the ring, signals shutdown and joins the
 * workers before it frees the pool.
 */
#include "engine/thread/WorkerThreadPool.h"

#include <atomic>
#include <memory>

namespace {

std::atomic<WorkerThreadPool*> globalPool{nullptr};

} // namespace

WorkerThread::~WorkerThread()
{
    // The loop runs in this class: it must have ended before this part goes away.
    Join();
}

void WorkerThread::Run()
{
    while (Delegator* job = pool_->TakeJob()) {
        job->Run();
        delete job;
    }
}

WorkerThreadPool* WorkerThreadPool::Create()
{
    if (WorkerThreadPool* pool = globalPool.load())
        return pool;
    auto* pool = new WorkerThreadPool;
    // Both must be ready before Start, since a new worker goes straight into TakeJob, which locks
    // them.
    pool->queueCondition_.Init();
    pool->idleCondition_.Init();
    globalPool.store(pool);
    pool->Start();
    return pool;
}

WorkerThreadPool* WorkerThreadPool::Instance() { return globalPool.load(); }

void WorkerThreadPool::Post(Delegator* job)
{
    if (WorkerThreadPool* pool = globalPool.load()) {
        pool->PostJob(job);
        return;
    }
    job->Run();
    delete job;
}

void WorkerThreadPool::CancelPending()
{
    if (WorkerThreadPool* pool = globalPool.load())
        pool->CancelJobs();
}

bool WorkerThreadPool::IsIdle()
{
    WorkerThreadPool* pool = globalPool.load();
    return !pool || pool->Idle();
}

void WorkerThreadPool::WaitIdle()
{
    if (WorkerThreadPool* pool = globalPool.load())
        pool->WaitUntilIdle();
}

void WorkerThreadPool::Destroy()
{
    WorkerThreadPool* pool = globalPool.load();
    if (!pool)
        return;
    // This must come before Shutdown: a worker that leaves stays counted in active_, so a later
    // idle wait would not end.
    pool->WaitUntilIdle();
    pool->Shutdown();
    pool->StopWorkers();
    pool->queueCondition_.Destroy();
    pool->idleCondition_.Destroy();
    globalPool.store(nullptr);
    delete pool;
}

void WorkerThreadPool::Start()
{
    threadCount_ = kThreadCount;
    // Workers count as active before they run, so the pool is not idle until each has found the
    // ring empty and begun to wait.
    active_ = kThreadCount;
    running_ = kThreadCount;
    for (auto& thread : threads_) {
        thread = std::make_unique<WorkerThread>(this);
        thread->Start();
    }
}

void WorkerThreadPool::SetWorkerActive(bool active)
{
    idleCondition_.Lock();
    active_ += active ? 1 : -1;
    idleCondition_.Broadcast();
    idleCondition_.Unlock();
}

Delegator* WorkerThreadPool::TakeJob()
{
    queueCondition_.Lock();
    while (RingEmpty()) {
        // Checked only with an empty ring, so jobs already queued at shutdown still run; then
        // running_ 0 against threadCount_ 8 ends the worker.
        if (running_ < threadCount_) {
            queueCondition_.Unlock();
            return nullptr;
        }
        SetWorkerActive(false);
        queueCondition_.Wait();
        SetWorkerActive(true);
    }
    Delegator* job = ring_[readIndex_];
    readIndex_ = (readIndex_ + 1) % kRingSize;
    // No broadcast is needed here: this worker is still counted in active_, so the pool cannot
    // become idle at this point.
    idleCondition_.Lock();
    --waiting_;
    idleCondition_.Unlock();
    // A poster may be waiting for a free place.
    queueCondition_.Broadcast();
    queueCondition_.Unlock();
    return job;
}

void WorkerThreadPool::PostJob(Delegator* job)
{
    queueCondition_.Lock();
    while (RingFull())
        queueCondition_.Wait();
    ring_[writeIndex_] = job;
    writeIndex_ = (writeIndex_ + 1) % kRingSize;
    // Counted before the queue lock is released, so a posted job keeps the pool busy.
    idleCondition_.Lock();
    ++waiting_;
    idleCondition_.Unlock();
    // Posters and workers wait on the same condition, so all are woken and each checks the ring
    // again.
    queueCondition_.Broadcast();
    queueCondition_.Unlock();
}

void WorkerThreadPool::CancelJobs()
{
    queueCondition_.Lock();
    std::int32_t removed = 0;
    while (!RingEmpty()) {
        Delegator* job = ring_[readIndex_];
        readIndex_ = (readIndex_ + 1) % kRingSize;
        delete job;
        ++removed;
    }
    idleCondition_.Lock();
    waiting_ -= removed;
    // Idle waiters must look again, as waiting_ can reach zero here without a worker taking a job.
    idleCondition_.Broadcast();
    idleCondition_.Unlock();
    queueCondition_.Broadcast();
    queueCondition_.Unlock();
}

bool WorkerThreadPool::Idle()
{
    idleCondition_.Lock();
    const bool idle = active_ == 0 && waiting_ == 0;
    idleCondition_.Unlock();
    return idle;
}

void WorkerThreadPool::WaitUntilIdle()
{
    idleCondition_.Lock();
    while (active_ != 0 || waiting_ != 0)
        idleCondition_.Wait();
    idleCondition_.Unlock();
}

void WorkerThreadPool::Shutdown()
{
    queueCondition_.Lock();
    running_ = 0;
    queueCondition_.Broadcast();
    queueCondition_.Unlock();
}

void WorkerThreadPool::StopWorkers()
{
    for (auto& thread : threads_)
        thread.reset();
}
