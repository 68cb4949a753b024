#pragma once
// A monitor's wait set: threads that hold the set's critical section wait on it and are
// woken one by one or all at once.

#include "engine/thread/KaCriticalSection.h"
#include "engine/thread/KaEvent.h"

#include <cstdint>
#include <list>
#include <memory>

namespace Kavra::Thread {

class KaWaitSet {
public:
    /// One waiting thread.
    struct CWaitState {
        std::int32_t threadId = -1; // -1 until the waiting thread writes its id
        KaEvent event;
    };

    KaWaitSet() = default;
    KaWaitSet(const KaWaitSet&) = delete;
    KaWaitSet& operator=(const KaWaitSet&) = delete;
    virtual ~KaWaitSet() = default;

    /// The lock the callers of Wait, Notify and NotifyAll must hold.
    KaCriticalSection& GetCriticalSection() { return section_; }

    /// Leaves the section once, waits to be notified (0 milliseconds: without limit) and
    /// enters again. KaEvent::kSignalled when notified, kTimedOut on time-out.
    /// Throws KaIllegalMonitorStateException when the caller does not hold the section.
    std::uint32_t Wait(std::uint32_t milliseconds);
    /// Wakes one waiter: with -1 the one waiting longest, otherwise the first waiter of that
    /// thread; nobody when none matches. Throws as Wait does.
    void Notify(std::int32_t threadId);
    /// Wakes every waiter. Throws as Wait does.
    void NotifyAll();

private:
    void CheckOwner() const;

    KaCriticalSection section_;
    std::list<std::shared_ptr<CWaitState>> waiters_; // guarded by section_, oldest first
};

} // namespace Kavra::Thread
