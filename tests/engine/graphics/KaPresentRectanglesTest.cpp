// Where the frame lands on the back buffer for windowed and full-screen play.

#include "engine/graphics/KaPresentRectangles.h"

#include <gtest/gtest.h>

namespace Kavra::Graphics {
namespace {

// In full screen the frame keeps 16:9 across the whole width, and the height left over is split
// evenly: 1920x1200 needs 1080 lines, so (1200 - 1080) / 2 = 60 above and below. In a window it
// simply fills the back buffer, so 1024x768 gets no margins.
TEST(KaPresentRectanglesTest, DestinationKeepsTheAspectInFullScreen)
{
    const struct {
        bool fullscreen;
        std::uint32_t width, height;
        KaRectF expected;
    } cases[] = {
        {true, 1920, 1200, {0, 60, 1920, 1140}},
        {true, 1280, 720, {0, 0, 1280, 720}},
        {true, 1280, 1024, {0, 152, 1280, 872}},
        {true, 1366, 768, {0, 0, 1366, 768}},       // margin -0.1875 rounds to 0
        {true, 2560, 1080, {0, -179, 2560, 1260}}, // wider than 16:9: cut at top and bottom
        {false, 1024, 768, {0, 0, 1024, 768}},
        {false, 1600, 900, {0, 0, 1600, 900}},
    };
    for (const auto& c : cases) {
        KaGraphicsSettings settings;
        settings.fullscreen = c.fullscreen;
        settings.backBufferWidth = c.width;
        settings.backBufferHeight = c.height;
        settings.logicalWidth = 1280;
        settings.logicalHeight = 720;
        const KaRectF got = KaPresentDestination(settings);
        EXPECT_EQ(got.left, c.expected.left) << c.width << "x" << c.height;
        EXPECT_EQ(got.top, c.expected.top) << c.width << "x" << c.height;
        EXPECT_EQ(got.right, c.expected.right) << c.width << "x" << c.height;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.width << "x" << c.height;
        // The source stays the logical frame, whatever the back buffer measures.
        EXPECT_EQ(KaPresentSource(settings).right, 1280);
        EXPECT_EQ(KaPresentSource(settings).bottom, 720);
    }
}

} // namespace
} // namespace Kavra::Graphics
