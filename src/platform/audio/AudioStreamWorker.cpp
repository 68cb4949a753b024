/*
 * Runs client passes on one background thread fed by a queue. Wake queues an added client at most
 * once; Loop takes the front one, publishes it in running_ and calls StreamPass with the lock
 * released, then signals passDone_ so that Remove and WaitIdle look again. One mutex guards the
 * client list, the queue, running_ and closing_.
 */
#include "platform/audio/AudioStreamWorker.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

std::atomic<std::int64_t> passDelayMicroseconds{0};

} // namespace

AudioStreamWorker::AudioStreamWorker() : thread_([this] { Loop(); }) {}

AudioStreamWorker::~AudioStreamWorker()
{
    {
        std::lock_guard guard(lock_);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        closing_ = true;
    }
    work_.notify_one();
    thread_.join();
}

void AudioStreamWorker::DelayPasses(std::int64_t microseconds)
{
    passDelayMicroseconds = microseconds;
}

bool AudioStreamWorker::IsAdded(const Client* client) const
{
    return std::find(clients_.begin(), clients_.end(), client) != clients_.end();
}

void AudioStreamWorker::Add(Client* client)
{
    std::lock_guard guard(lock_);
    if (!IsAdded(client))
        clients_.push_back(client);
}

void AudioStreamWorker::Remove(Client* client)
{
    std::unique_lock guard(lock_);
    clients_.erase(std::remove(clients_.begin(), clients_.end(), client), clients_.end());
    // A waiting ask must go too, or Loop would later call a client that may already be deleted.
    asked_.erase(std::remove(asked_.begin(), asked_.end(), client), asked_.end());
    passDone_.wait(guard, [&] { return running_ != client; });
}

void AudioStreamWorker::Wake(Client* client)
{
    {
        std::lock_guard guard(lock_);
        if (!IsAdded(client) || std::find(asked_.begin(), asked_.end(), client) != asked_.end())
            return;
        asked_.push_back(client);
    }
    work_.notify_one();
}

void AudioStreamWorker::WaitIdle()
{
    std::unique_lock guard(lock_);
    passDone_.wait(guard, [&] { return asked_.empty() && running_ == nullptr; });
}

void AudioStreamWorker::Loop()
{
    std::unique_lock guard(lock_);
    for (;;) {
        work_.wait(guard, [this] { return closing_ || !asked_.empty(); });
        // Closing wins over the queue: asks still waiting are dropped without a pass.
        if (closing_)
            return;
        running_ = asked_.front();
        asked_.pop_front();
        // StreamPass may itself call Wake: the lock is free and the client has left asked_, so
        // that ask earns another pass.
        guard.unlock();
        if (const std::int64_t delay = passDelayMicroseconds.load(); delay > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        running_->StreamPass(); // running_ changes only here, on this thread
        guard.lock();
        running_ = nullptr;
        passDone_.notify_all();
    }
}

} // namespace platform
