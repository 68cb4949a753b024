#include "engine/timer/KaFPSTimer.h"

#include "engine/system/singleton.h"
#include "engine/timer/KaSystemClock.h"
#include "platform/Clock.h"

namespace Kavra::Timer {

namespace {

constexpr std::uint32_t kOneSecondFixed = 65536000; // 1000 ms in 16.16 fixed point

std::uint32_t Now() { return System::singleton<KaSystemClock>::GetInstance()->GetTime(); }

} // namespace

KaFPSTimer::KaFPSTimer() : rate_(kDefaultRate), period_(kOneSecondFixed / kDefaultRate)
{
    ClearSchedule();
}

void KaFPSTimer::ClearSchedule()
{
    accumulator_ = 0;
    last_ = 0;
    target_ = 0;
    elapsed_ = 0;
    skip_ = false;
    skipStart_ = 0;
}

void KaFPSTimer::Init(std::uint32_t rate)
{
    rate_ = rate == 0 ? 1 : rate;
    period_ = kOneSecondFixed / rate_;
    ClearSchedule();
}

void KaFPSTimer::Reset() { ClearSchedule(); }

void KaFPSTimer::Wait()
{
    const std::uint32_t now = Now();
    accumulator_ = (accumulator_ & 0xFFFFu) + period_;
    const std::uint32_t frame = accumulator_ >> 16;
    const std::uint32_t late = now - target_;

    if (frame > late) {
        // Early: sleep out the rest of the slot.
        skip_ = false;
        platform::SleepMilliseconds(frame - late);
        elapsed_ = Now() - last_;
        target_ += frame;
        last_ = Now();
        return;
    }
    if (target_ == 0) {
        target_ = now;
        last_ = now;
        return;
    }
    if (late < 2 * frame) {
        skip_ = false;
    } else {
        if (!skip_)
            skipStart_ = now;
        skip_ = true;
    }
    // Draw one frame after a long run of skipped ones; the next late frame starts a new run.
    if (skip_ && now - skipStart_ >= kMaximumSkipMs)
        skip_ = false;
    elapsed_ = Now() - last_;
    target_ += frame;
    last_ = now;
}

} // namespace Kavra::Timer
