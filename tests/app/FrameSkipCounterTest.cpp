#include "app/FrameSkipCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The 1-based numbers of the drawn frames among the first `frames`.
std::vector<int> DrawnFrames(int frames, int frameSkip, const std::vector<int>& timerSkips = {})
{
    FrameSkipCounter counter;
    std::vector<int> drawn;
    for (int frame = 1; frame <= frames; ++frame) {
        const bool timerSkipped = std::find(timerSkips.begin(), timerSkips.end(), frame) != timerSkips.end();
        if (counter.ShouldDraw(timerSkipped, frameSkip))
            drawn.push_back(frame);
    }
    return drawn;
}

} // namespace

TEST(FrameSkipCounter, FrameSkipDrawsOneFrameInNPlusOne)
{
    EXPECT_EQ(DrawnFrames(12, 3), (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(DrawnFrames(4, 0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(DrawnFrames(6, 1), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(DrawnFrames(3, -2), (std::vector<int>{1, 2, 3})) << "a negative setting skips nothing";
}

TEST(FrameSkipCounter, FramesTheTimerSkipsAreNotCounted)
{
    EXPECT_EQ(DrawnFrames(5, 0, {2, 3}), (std::vector<int>{1, 4, 5}));
    // Frame 2 is skipped by the timer, so the fourth counted frame is frame 5.
    EXPECT_EQ(DrawnFrames(9, 3, {2}), (std::vector<int>{5, 9}));
}
