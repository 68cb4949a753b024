// Posts 100,000 empty jobs to the worker pool and to a plain baseline (eight std::threads
// on one mutex-guarded queue) and reports both rates and their ratio.

#include "engine/thread/WorkerThreadPool.h"
#include "platform/Clock.h"
#include "support/BenchReport.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace {

// Runs the same workload through two pools in turn and compares their best rounds. Each callable
// handed to BestJobsPerSecond posts all its jobs and then waits for idle, so a round's time covers
// running and deleting the baseline's jobs as well as queueing them. The worker pool is destroyed
// before the baseline's threads are started.
constexpr int kJobs = 100000;
constexpr int kRounds = 5;

struct EmptyJob : Delegator {
    void Run() override {}
};

// The plain form: one queue under one mutex, eight threads taking from it.
class BaselinePool {
public:
    BaselinePool()
    {
        for (int i = 0; i < WorkerThreadPool::kThreadCount; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    ~BaselinePool()
    {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so that a worker between testing its wait condition and going to
            // sleep cannot miss the notification.
            stopping_ = true;
        }
        ready_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }
    // Takes ownership of the job: the worker that runs it deletes it.
    void Post(Delegator* job)
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push(job);
            // Counts jobs queued or still running, and rises in the same locked step as the push,
            // so no worker can finish a job before it is counted.
            ++pending_;
        }
        ready_.notify_one();
    }
    void WaitIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return pending_ == 0; });
    }

private:
    void Work()
    {
        for (;;) {
            Delegator* job;
            {
                std::unique_lock lock(mutex_);
                // Stopping alone does not end a worker: while jobs remain it keeps taking them,
                // and returns only once the queue is empty.
                ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                if (jobs_.empty())
                    return;
                job = jobs_.front();
                jobs_.pop();
            }
            job->Run();
            delete job;
            // The job ran without the lock, so other workers could take jobs meanwhile; the count
            // drops only now, which keeps WaitIdle from returning while a job is running.
            std::lock_guard lock(mutex_);
            if (--pending_ == 0)
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable idle_;
    std::queue<Delegator*> jobs_;
    int pending_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

template <class PostAll>
double BestJobsPerSecond(PostAll postAll)
{
    double best = 0.0;
    for (int round = 0; round < kRounds; ++round) {
        platform::Clock& clock = platform::SystemClock();
        const std::uint64_t start = clock.Counter();
        postAll();
        const double seconds = double(clock.Counter() - start) / double(clock.CounterFrequency());
        // The fastest round counts: 100,000 jobs in 0.05 s give 2,000,000 jobs/s.
        best = std::max(best, kJobs / seconds);
    }
    return best;
}

} // namespace

int main()
{
    WorkerThreadPool::Create();
    WorkerThreadPool::WaitIdle();
    const double pool = BestJobsPerSecond([] {
        for (int i = 0; i < kJobs; ++i)
            WorkerThreadPool::Post(new EmptyJob);
        WorkerThreadPool::WaitIdle();
    });
    WorkerThreadPool::Destroy();

    double baseline = 0.0;
    {
        BaselinePool plain;
        baseline = BestJobsPerSecond([&] {
            for (int i = 0; i < kJobs; ++i)
                plain.Post(new EmptyJob);
            plain.WaitIdle();
        });
    }

    bench::Report("worker_pool_post_100k", pool, "jobs/s");
    bench::Report("worker_pool_baseline_post_100k", baseline, "jobs/s");
    // Above 1 the worker pool is the faster; 3,000,000 against 2,000,000 jobs/s gives 1.5.
    bench::ReportRatio("worker_pool_vs_baseline", pool / baseline);
    return 0;
}
