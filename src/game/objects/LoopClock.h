#pragma once
// Bringing a looping animation's clock back inside its loop. A clock read from a save is
// outside input: it may be huge, infinite or not a number, where taking the loop off one
// length at a time would never end (a huge float less a loop length is the same float).

#include <cmath>

/// The clock `time`, at or past `length`, brought inside [restart, length) by taking off the
/// loop's span (length - restart) as often as needed. The few loops a frame can pass are taken
/// off one by one, as a clock always has been; a clock further past than that (only a damaged
/// record holds one) keeps the remainder; a clock or length that is not finite restarts.
inline float WrapLoopClock(float time, float length, float restart = 0.0f)
{
    constexpr int kStepwiseLoops = 64;
    if (!std::isfinite(time) || !std::isfinite(length) || !(restart < length))
        return restart;
    for (int loop = 0; loop < kStepwiseLoops && time >= length; ++loop)
        time = time - length + restart;
    if (time >= length)
        time = restart + std::fmod(time - length, length - restart);
    return time < length ? time : restart;
}
