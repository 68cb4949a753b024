#pragma once
// One worker of the worker pool: takes jobs from the pool's ring and runs them.

#include "engine/thread/Thread.h"

class WorkerThreadPool;

class WorkerThread : public Thread {
public:
    explicit WorkerThread(WorkerThreadPool* pool) : pool_(pool) {}
    /// Waits for the worker to end; the pool must have been shut down first.
    ~WorkerThread() override;

    /// The worker loop; returns once the pool shuts down and the ring is empty.
    void Run() override;

private:
    WorkerThreadPool* pool_;
};
