/*
 * Keeps a flag beside an auto-reset event and writes the flag first, so that a thread woken by Set
 * already finds IsSet true.
 */
#include "engine/thread/KaEvent.h"

namespace Kavra::Thread {

void KaEvent::Set()
{
    flag_.store(1, std::memory_order_release);
    event_.Set();
}

void KaEvent::Reset()
{
    flag_.store(0, std::memory_order_release);
    event_.Reset();
}

std::uint32_t KaEvent::Wait(std::uint32_t milliseconds)
{
    const std::uint32_t timeout = milliseconds == 0 ? platform::kWaitForever : milliseconds;
    return event_.Wait(timeout) ? kSignalled : kTimedOut;
}

} // namespace Kavra::Thread
