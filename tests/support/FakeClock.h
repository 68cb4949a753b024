#pragma once
// A clock that moves only when told to, or when something sleeps on it. Installed for the
// lifetime of the object in place of the system clock.

#include "platform/Clock.h"

#include <atomic>
#include <cstdint>

namespace test {

class FakeClock : public platform::Clock {
public:
    explicit FakeClock(std::uint32_t startMs = 1000) : now_(startMs)
    {
        previous_ = platform::InstallClock(this);
    }
    ~FakeClock() override { platform::InstallClock(previous_); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Advance(std::uint32_t ms) { now_ += ms; }
    /// The milliseconds slept on this clock so far.
    std::uint64_t TotalSlept() const { return slept_; }

    std::uint32_t Milliseconds() override { return now_; }
    std::uint64_t Counter() override { return std::uint64_t(now_) * 10000; }
    std::uint64_t CounterFrequency() override { return 10000000; }
    void Sleep(std::uint32_t ms) override
    {
        now_ += ms;
        slept_ += ms;
    }

private:
    std::atomic<std::uint32_t> now_;
    std::atomic<std::uint64_t> slept_{0};
    platform::Clock* previous_ = nullptr;
};

} // namespace test
