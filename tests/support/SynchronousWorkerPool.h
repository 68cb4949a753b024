#pragma once
// Keeps the process without a worker pool for its lifetime, so every posted job (texture
// loads, sound decoding) runs at once on the posting thread: no worker thread starts.

#include "engine/thread/WorkerThreadPool.h"

#include <gtest/gtest.h>

namespace Kavra::Testing {

class SynchronousWorkerPool {
public:
    SynchronousWorkerPool() { WorkerThreadPool::Destroy(); }
    ~SynchronousWorkerPool() { EXPECT_EQ(WorkerThreadPool::Instance(), nullptr) << "something made the worker pool"; }
    SynchronousWorkerPool(const SynchronousWorkerPool&) = delete;
    SynchronousWorkerPool& operator=(const SynchronousWorkerPool&) = delete;
};

} // namespace Kavra::Testing
