#pragma once
// The engine's millisecond clock, a singleton (singleton<KaSystemClock>). The monotonic
// clock it reads always has millisecond resolution.

#include <cstdint>

namespace Kavra::Timer {

class KaSystemClock {
public:
    KaSystemClock();
    KaSystemClock(const KaSystemClock&) = delete;
    KaSystemClock& operator=(const KaSystemClock&) = delete;
    virtual ~KaSystemClock() = default;

    /// Milliseconds, wrapping at 2^32.
    std::uint32_t GetTime() const;

    std::uint32_t GetMinimumPeriod() const { return minimumPeriod_; }
    std::uint32_t GetMaximumPeriod() const { return maximumPeriod_; }
    bool IsHighResolution() const { return highResolution_; }

private:
    std::uint32_t minimumPeriod_;
    std::uint32_t maximumPeriod_;
    bool highResolution_;
};

} // namespace Kavra::Timer
