/*
 * Keeps a count under a mutex; Release raises it and wakes the waiters, and Wait sleeps until it
 * can take one.
 */
#include "platform/Semaphore.h"


namespace platform {

Semaphore::Semaphore(std::int32_t initialCount, std::int32_t maximumCount)
    : count_(initialCount), maximum_(maximumCount)
{
}

bool Semaphore::Release(std::int32_t count)
{
    {
        std::lock_guard lock(mutex_);
        // Subtracting avoids overflow in count_ + count: with 3 of 5 held, releasing 3 exceeds the
        // 2 left and is refused.
        if (count <= 0 || count > maximum_ - count_)
            return false;
        count_ += count;
    }
    available_.notify_all();
    return true;
}

bool Semaphore::Wait(std::uint32_t timeoutMs)
{
    std::unique_lock lock(mutex_);
    auto ready = [&] { return count_ > 0; };
    if (timeoutMs == kWaitForever)
        available_.wait(lock, ready);
    else if (!available_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    --count_;
    return true;
}

} // namespace platform
