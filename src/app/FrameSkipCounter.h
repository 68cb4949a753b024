#pragma once
// Decides which frames of the game loop are drawn.

#include <cstdint>

class FrameSkipCounter {
public:
    /// True when the frame is drawn: the frame timer did not skip it, and with a frame-skip
    /// setting of n it is the first frame after n undrawn ones (frames the timer skipped do
    /// not count).
    bool ShouldDraw(bool timerSkipped, std::int32_t frameSkip);
    void Reset() { count_ = 0; }

private:
    std::int32_t count_ = 0;
};
