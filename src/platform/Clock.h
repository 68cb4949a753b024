#pragma once
// The time sources of the engine: a wrapping 32-bit millisecond clock, a high-resolution
// counter and sleeping. Tests install a clock of their own in place of the system's.

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;

    /// Milliseconds since an arbitrary start, wrapping at 2^32.
    virtual std::uint32_t Milliseconds() = 0;
    /// The high-resolution counter; it advances CounterFrequency() times per second.
    virtual std::uint64_t Counter() = 0;
    /// Counts per second of Counter().
    virtual std::uint64_t CounterFrequency() = 0;
    /// Sleeps the calling thread for about the given milliseconds (0 only yields).
    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

/// The monotonic system clock.
Clock& SystemClock();

/// The clock the engine reads: the system clock unless a test installed another.
Clock& CurrentClock();
/// Makes the given clock the current one (null restores the system clock); answers the
/// clock that was installed before. Install before the threads that read it start.
Clock* InstallClock(Clock* clock);

/// Shorthands for the current clock.
inline std::uint32_t Milliseconds() { return CurrentClock().Milliseconds(); }
inline void SleepMilliseconds(std::uint32_t milliseconds) { CurrentClock().Sleep(milliseconds); }

} // namespace platform
