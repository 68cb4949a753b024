// The screen fade's states and alpha over time, and how it draws.

#include "engine/media/ScreenFade.h"

#include "engine/graphics/IKavraSpriteDraw.h"
#include "support/RecordingSpriteDrawer.h"

#include <gtest/gtest.h>

namespace Kavra {
namespace {

TEST(ScreenFadeTest, FadeOutReachesHalfwayThenCovers)
{
    ScreenFade fade;
    fade.FadeOut(0.5f, 0, 0, 0);
    // Two steps of 0.125 are half of the 0.5 seconds. These fractions are exact in binary, so the
    // later step of 0.25 lands precisely on the duration.
    fade.Update(0.125f);
    fade.Update(0.125f);
    EXPECT_FLOAT_EQ(fade.color[3], 0.5f);
    EXPECT_EQ(fade.state, ScreenFade::FadingOut);
    fade.Update(0.25f); // exactly the duration: still fading
    EXPECT_EQ(fade.state, ScreenFade::FadingOut);
    EXPECT_FLOAT_EQ(fade.color[3], 1.0f);
    // The state changes only once the elapsed time has passed the duration; the alpha was already
    // full one update earlier.
    fade.Update(0.01f);
    EXPECT_EQ(fade.state, ScreenFade::Covered);
    EXPECT_FLOAT_EQ(fade.color[3], 1.0f);
    // Covered lasts: more time alone does not uncover the screen.
    fade.Update(1.0f);
    EXPECT_EQ(fade.state, ScreenFade::Covered);
}

TEST(ScreenFadeTest, FadeInEndsIdleWithAlphaBlending)
{
    ScreenFade fade;
    // A mode other than alpha blending, so that the reset at the end of the fade can be seen.
    fade.blendMode = Graphics::kKaBlendAdditive;
    fade.FadeIn(1.0f, 1, 1, 1);
    // Fading in runs the alpha down: 1 - 0.25 = 0.75.
    fade.Update(0.25f);
    EXPECT_FLOAT_EQ(fade.color[3], 0.75f);
    fade.Update(1.0f);
    EXPECT_EQ(fade.state, ScreenFade::Idle);
    EXPECT_FLOAT_EQ(fade.color[3], 0.0f);
    EXPECT_EQ(fade.blendMode, std::uint32_t(Graphics::kKaBlendAlpha));
}

// A duration of 0 must reach the end state inside the call itself, with no Update and no division
// by the duration.
TEST(ScreenFadeTest, ZeroDurationsActAtOnce)
{
    ScreenFade fade;
    fade.FadeOut(0, 1, 0, 0);
    EXPECT_EQ(fade.state, ScreenFade::Covered);
    EXPECT_FLOAT_EQ(fade.color[3], 1.0f);
    fade.blendMode = Graphics::kKaBlendScreen;
    fade.FadeIn(0, 0, 0, 0);
    EXPECT_EQ(fade.state, ScreenFade::Idle);
    EXPECT_EQ(fade.blendMode, std::uint32_t(Graphics::kKaBlendAlpha));
}

TEST(ScreenFadeTest, SmoothCurveShapesTheLinearValue)
{
    // The values follow 3t² - 2t³: for t = 0.25 that is 0.1875 - 0.03125 = 0.15625, and 0.75 gives
    // the mirrored 0.84375.
    const struct { float elapsed, alpha; } cases[] = {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}};
    for (const auto& c : cases) {
        ScreenFade fade;
        fade.curve = ScreenFade::Smooth;
        fade.FadeOut(1.0f, 0, 0, 0);
        fade.Update(c.elapsed);
        EXPECT_FLOAT_EQ(fade.color[3], c.alpha) << c.elapsed;
    }
}

TEST(ScreenFadeTest, DrawsOverTheLogicalScreenInItsModeAndPutsTheDrawerBack)
{
    auto* drawer = new Testing::RecordingSpriteDrawer();
    // Differs from the fade's own mode, so the check at the end can tell whether Draw restored it.
    drawer->blendMode = Graphics::kKaBlendAdditive;
    ScreenFade fade;
    // An idle fade must record no fill.
    fade.Draw(drawer);
    EXPECT_TRUE(drawer->fills.empty());
    fade.FadeOut(1.0f, 0, 0, 0);
    // No Update has run since FadeOut, yet the fill is already drawn.
    fade.Draw(drawer);
    ASSERT_EQ(drawer->fills.size(), 1u);
    EXPECT_EQ(drawer->fills[0].blendMode, std::uint32_t(Graphics::kKaBlendAlpha));
    EXPECT_FLOAT_EQ(drawer->fills[0].rect.right, 1280);
    EXPECT_FLOAT_EQ(drawer->fills[0].rect.bottom, 720);
    EXPECT_EQ(drawer->blendMode, std::uint32_t(Graphics::kKaBlendAdditive));
    drawer->Release();
}

} // namespace
} // namespace Kavra
