#include "engine/timer/KaSystemClock.h"

#include "platform/Clock.h"

namespace Kavra::Timer {

namespace {
// The monotonic clock needs no raised timer period: it is always read to the millisecond.
constexpr std::uint32_t kMinimumPeriodMs = 1;
constexpr std::uint32_t kMaximumPeriodMs = 1000000;
} // namespace

KaSystemClock::KaSystemClock()
    : minimumPeriod_(kMinimumPeriodMs), maximumPeriod_(kMaximumPeriodMs), highResolution_(true)
{
}

std::uint32_t KaSystemClock::GetTime() const { return platform::Milliseconds(); }

} // namespace Kavra::Timer
