/*
 * Checks how a 1280x720 picture is fitted into back buffers of other sizes. In full screen the
 * picture is scaled to the width and centred vertically; in a window it fills the buffer.
 */
#include "app/PresentGeometry.h"

#include <gtest/gtest.h>

TEST(PresentGeometry, DestinationKeepsTheAspectRatioInFullScreen)
{
    struct Case {
        int backWidth, backHeight;
        bool fullscreen;
        PresentRect expected;
    };
    const Case cases[] = {
        {1920, 1200, true, {0, 60, 1920, 1140}},
        {1280, 720, true, {0, 0, 1280, 720}},
        {1280, 1024, true, {0, 152, 1280, 872}},
        {1366, 768, true, {0, 0, 1366, 768}}, // margin -0.1875 rounds to 0
        {1920, 1200, false, {0, 0, 1920, 1200}},
        {1600, 900, false, {0, 0, 1600, 900}},
    };
    for (const auto& c : cases) {
        // For 1920x1200 the scale is 1920 / 1280 = 1.5, so the picture is 1080 high and (1200 -
        // 1080) / 2 = 60 px stay free above and below.
        const auto rects = ComputePresentRects(1280, 720, c.backWidth, c.backHeight, c.fullscreen);
        const auto& d = rects.destination;
        EXPECT_EQ(d.left, c.expected.left) << c.backWidth << "x" << c.backHeight;
        EXPECT_EQ(d.top, c.expected.top) << c.backWidth << "x" << c.backHeight;
        EXPECT_EQ(d.right, c.expected.right) << c.backWidth << "x" << c.backHeight;
        EXPECT_EQ(d.bottom, c.expected.bottom) << c.backWidth << "x" << c.backHeight;
        EXPECT_EQ(rects.source.right, 1280);
        EXPECT_EQ(rects.source.bottom, 720);
    }
}
