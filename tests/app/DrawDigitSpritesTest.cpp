#include "app/DrawDigitSprites.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "support/RecordingSpriteDrawer.h"

#include <gtest/gtest.h>

#include <vector>

namespace gfx = Kavra::Graphics;

namespace {

// Digit d's picture sits at x = 20 d in the strip, 14 x 18 pixels.
struct DigitStrip {
    gfx::KaRectF rects[10];
    DigitStrip()
    {
        for (int d = 0; d < 10; ++d)
            rects[d] = {20.0f * d, 0, 20.0f * d + 14, 18};
    }
};

} // namespace

TEST(DrawDigitSprites, DrawsRightToLeftSixteenPixelsApart)
{
    const DigitStrip strip;
    struct Case {
        std::uint32_t value;
        std::vector<int> digits; // in drawing order
    };
    const Case cases[] = {{1205, {5, 0, 2, 1}}, {0, {0}}, {7, {7}}, {40, {0, 4}}};
    for (const auto& c : cases) {
        Kavra::Testing::RecordingSpriteDrawer drawer;
        DrawDigitSprites(&drawer, nullptr, strip.rects, 300, 50, c.value);
        ASSERT_EQ(drawer.draws.size(), c.digits.size()) << c.value;
        for (std::size_t i = 0; i < c.digits.size(); ++i) {
            const auto& call = drawer.draws[i];
            const float x = 300.0f - 16.0f * static_cast<float>(i);
            EXPECT_EQ(call.destination.left, x) << c.value << " digit " << i;
            EXPECT_EQ(call.destination.right, x + 14) << c.value << " digit " << i;
            EXPECT_EQ(call.destination.top, 50);
            EXPECT_EQ(call.destination.bottom, 68);
            EXPECT_EQ(call.source.left, 20.0f * static_cast<float>(c.digits[i])) << c.value << " digit " << i;
        }
    }
}
