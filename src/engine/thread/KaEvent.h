#pragma once
// An auto-reset event with a flag beside it: the flag says whether the event was set last
// or reset last, and a wait that consumes the signal leaves the flag as it is.

#include "platform/Event.h"

#include <atomic>
#include <cstdint>

namespace Kavra::Thread {

class KaEvent {
public:
    /// Wait results.
    static constexpr std::uint32_t kSignalled = 0;
    static constexpr std::uint32_t kTimedOut = 1;
    static constexpr std::uint32_t kFailed = 0x80000008u;

    KaEvent() = default;
    KaEvent(const KaEvent&) = delete;
    KaEvent& operator=(const KaEvent&) = delete;
    virtual ~KaEvent() = default;

    /// Flag := 1, then signals the event.
    void Set();
    /// Flag := 0, then clears the signal.
    void Reset();
    /// Waits for the signal; 0 milliseconds means without limit. kSignalled or kTimedOut.
    std::uint32_t Wait(std::uint32_t milliseconds);
    /// The flag: true after Set until Reset.
    bool IsSet() const { return flag_.load(std::memory_order_acquire) != 0; }

    /// The event itself, for waits over several events.
    platform::Event& Native() { return event_; }

private:
    platform::Event event_{false, false};
    std::atomic<std::uint8_t> flag_{0};
};

} // namespace Kavra::Thread
