/*
 * Supplies the system's monotonic clock and the switch that lets another clock stand in for it.
 * Readers go through CurrentClock, which looks up the installed pointer on each call and falls
 * back to SystemClock when it is null.
 */
#include "platform/Clock.h"

#include <atomic>
#include <cerrno>
#include <sched.h>
#include <time.h>

namespace platform {

namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1000000000u;

std::uint64_t MonotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * kNanosecondsPerSecond +
           static_cast<std::uint64_t>(now.tv_nsec);
}

class MonotonicClock final : public Clock {
public:
    std::uint32_t Milliseconds() override
    {
        // Divides in 64 bits and narrows last, so the result wraps cleanly from 4294967295 to 0.
        return static_cast<std::uint32_t>(MonotonicNanoseconds() / 1000000u);
    }
    // 100 ns ticks, the rate callers of a performance counter are used to.
    std::uint64_t Counter() override { return MonotonicNanoseconds() / 100u; }
    std::uint64_t CounterFrequency() override { return kNanosecondsPerSecond / 100u; }
    void Sleep(std::uint32_t milliseconds) override
    {
        if (milliseconds == 0) {
            sched_yield();
            return;
        }
        // 1500 ms becomes 1 s and 500000000 ns, as nanoseconds must stay below one second.
        timespec remaining{static_cast<time_t>(milliseconds / 1000),
                           static_cast<long>(milliseconds % 1000) * 1000000L};
        // An interrupted nanosleep writes back the time left, so the retry sleeps only the rest.
        while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
        }
    }
};

// Not owned: an installed clock must outlive its use.
std::atomic<Clock*> installed{nullptr};

} // namespace

Clock& SystemClock()
{
    static MonotonicClock clock;
    return clock;
}

Clock& CurrentClock()
{
    Clock* clock = installed.load(std::memory_order_acquire);
    return clock ? *clock : SystemClock();
}

Clock* InstallClock(Clock* clock)
{
    return installed.exchange(clock, std::memory_order_acq_rel);
}

} // namespace platform
