#pragma once
// Events that threads wait on: auto-reset (a wait that returns consumes the signal) or
// manual-reset (stays signalled until reset), with a wait over several events at once.

#include "platform/OsObject.h"

#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

/// A time-out that never runs out.
inline constexpr std::uint32_t kWaitForever = 0xFFFFFFFFu;
/// What a wait answers when its time ran out.
inline constexpr int kWaitTimedOut = -1;

class Event : public OsObject {
public:
    explicit Event(bool manualReset = false, bool initiallySignalled = false);
    ~Event() override;

    /// Signals the event; an auto-reset event wakes one wait, a manual-reset one every wait.
    void Set();
    /// Clears the signal.
    void Reset();
    /// Waits for the signal for at most the given milliseconds (kWaitForever: no limit,
    /// 0: only a test). True when signalled (an auto-reset event is consumed), false on time-out.
    bool Wait(std::uint32_t timeoutMs = kWaitForever);

    /// Waits until any of the events is signalled, for at most the given milliseconds.
    /// Answers the index of the lowest signalled event, which alone is consumed, or
    /// kWaitTimedOut. Null entries are never signalled.
    static int WaitAny(std::span<Event* const> events, std::uint32_t timeoutMs = kWaitForever);
    static int WaitAny(std::initializer_list<Event*> events, std::uint32_t timeoutMs = kWaitForever)
    {
        return WaitAny(std::span<Event* const>(events.begin(), events.size()), timeoutMs);
    }

private:
    struct Waiter;

    bool TryConsume();
    void AddWaiter(Waiter* waiter);
    void RemoveWaiter(Waiter* waiter);

    std::mutex mutex_; // guards signalled_ and waiters_
    bool signalled_;
    const bool manualReset_;
    std::vector<Waiter*> waiters_;
};

} // namespace platform
