#include "platform/Event.h"

#include <algorithm>

namespace platform {

// One per waiting call: every event it waits on wakes it, then it looks again which
// event to consume. Lock order: an event's mutex before a waiter's.
struct Event::Waiter {
    std::mutex mutex;
    std::condition_variable wake;
    bool woken = false;
};

Event::Event(bool manualReset, bool initiallySignalled)
    : signalled_(initiallySignalled), manualReset_(manualReset)
{
}

Event::~Event() = default;

void Event::Set()
{
    std::lock_guard lock(mutex_);
    signalled_ = true;
    for (Waiter* waiter : waiters_) {
        std::lock_guard waiterLock(waiter->mutex);
        waiter->woken = true;
        waiter->wake.notify_one();
    }
}

void Event::Reset()
{
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

bool Event::TryConsume()
{
    std::lock_guard lock(mutex_);
    if (!signalled_)
        return false;
    if (!manualReset_)
        signalled_ = false;
    return true;
}

void Event::AddWaiter(Waiter* waiter)
{
    std::lock_guard lock(mutex_);
    waiters_.push_back(waiter);
}

void Event::RemoveWaiter(Waiter* waiter)
{
    std::lock_guard lock(mutex_);
    waiters_.erase(std::find(waiters_.begin(), waiters_.end(), waiter));
}

bool Event::Wait(std::uint32_t timeoutMs)
{
    Event* self = this;
    return WaitAny(std::span<Event* const>(&self, 1), timeoutMs) == 0;
}

int Event::WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs)
{
    auto consumeFirst = [&]() -> int {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] && events[i]->TryConsume())
                return static_cast<int>(i);
        return kWaitTimedOut;
    };

    int index = consumeFirst();
    if (index != kWaitTimedOut || timeoutMs == 0)
        return index;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    Waiter waiter;
    for (Event* event : events)
        if (event)
            event->AddWaiter(&waiter);
    for (;;) {
        // Looking again after registering closes the gap in which a Set could be missed.
        index = consumeFirst();
        if (index != kWaitTimedOut)
            break;
        std::unique_lock lock(waiter.mutex);
        if (timeoutMs == kWaitForever) {
            waiter.wake.wait(lock, [&] { return waiter.woken; });
        } else if (!waiter.wake.wait_until(lock, deadline, [&] { return waiter.woken; })) {
            lock.unlock();
            index = consumeFirst();
            break;
        }
        // Another wait may have consumed the signal first; then wait on.
        waiter.woken = false;
    }
    for (Event* event : events)
        if (event)
            event->RemoveWaiter(&waiter);
    return index;
}

} // namespace platform
