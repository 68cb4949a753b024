/*
 * Adds an owner id and an entry count to a recursive mutex, so that leaving a section not entered
 * and destroying an entered one both throw. Owner and count change only while the mutex is held.
 * KaCriticalLock counts its own entries on top and gives back just those, so a scope may leave
 * early and enter again.
 */
#include "engine/thread/KaCriticalSection.h"

#include "engine/system/KaException.h"
#include "platform/ThreadId.h"

namespace Kavra::Thread {

using Exception::KaRuntimeException;

KaCriticalSection::~KaCriticalSection() noexcept(false)
{
    if (count_ != 0)
        throw KaRuntimeException("KaCriticalSectionをEnterした回数だけLeaveしないまま終了している.");
}

void KaCriticalSection::Enter()
{
    mutex_.Lock();
    MarkEntered();
}

bool KaCriticalSection::TryEnter()
{
    if (!mutex_.TryLock())
        return false;
    MarkEntered();
    return true;
}

void KaCriticalSection::MarkEntered()
{
    owner_.store(platform::CurrentThreadId(), std::memory_order_relaxed);
    ++count_;
}

void KaCriticalSection::Leave()
{
    // Only the owner may touch the count; anyone else has not entered.
    if (!IsOwnedByCurrentThread() || count_ == 0)
        throw KaRuntimeException("KaCriticalSectionをEnterしていないのにLeaveしている.");
    // Owner and count are settled before Unlock, because afterwards another thread may already be
    // inside writing its own.
    if (--count_ == 0)
        owner_.store(-1, std::memory_order_relaxed);
    mutex_.Unlock();
}

bool KaCriticalSection::IsOwnedByCurrentThread() const
{
    return owner_.load(std::memory_order_relaxed) == platform::CurrentThreadId();
}

KaCriticalLock::KaCriticalLock(KaCriticalSection& section) : section_(&section)
{
    Enter();
}

KaCriticalLock::~KaCriticalLock()
{
    while (count_ > 0)
        Leave();
}

void KaCriticalLock::Enter()
{
    section_->Enter();
    ++count_;
}

void KaCriticalLock::Leave()
{
    if (count_ == 0)
        return;
    --count_;
    section_->Leave();
}

} // namespace Kavra::Thread
