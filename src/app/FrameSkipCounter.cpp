/*
 * Counts undrawn frames: with frameSkip 2 the answers run false, false, true, then repeat.
 */
#include "app/FrameSkipCounter.h"

bool FrameSkipCounter::ShouldDraw(bool timerSkipped, std::int32_t frameSkip)
{
    if (timerSkipped)
        return false;
    if (frameSkip > 0) {
        if (++count_ <= frameSkip)
            return false;
        count_ = 0;
    }
    return true;
}
