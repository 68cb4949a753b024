#include "engine/thread/KaWaitSet.h"

#include "engine/system/KaException.h"
#include "platform/ThreadId.h"

namespace Kavra::Thread {

void KaWaitSet::CheckOwner() const
{
    if (!section_.IsOwnedByCurrentThread())
        throw Exception::KaIllegalMonitorStateException();
}

std::uint32_t KaWaitSet::Wait(std::uint32_t milliseconds)
{
    CheckOwner();
    auto state = std::make_shared<CWaitState>();
    waiters_.push_back(state);
    state->threadId = platform::CurrentThreadId();

    section_.Leave();
    const std::uint32_t result = state->event.Wait(milliseconds);
    section_.Enter();

    waiters_.remove(state);
    return result;
}

void KaWaitSet::Notify(std::int32_t threadId)
{
    CheckOwner();
    // A waiter that was woken but has not yet removed itself is passed over, so that a
    // second notification reaches a second waiter instead of being lost.
    for (const auto& state : waiters_) {
        if (state->event.IsSet())
            continue;
        if (threadId == -1 || state->threadId == threadId) {
            state->event.Set();
            return;
        }
    }
}

void KaWaitSet::NotifyAll()
{
    CheckOwner();
    for (const auto& state : waiters_)
        state->event.Set();
}

} // namespace Kavra::Thread
