// The screen fade's states and alpha over time, and how it draws.

#include "engine/media/ScreenFade.h"

#include "engine/graphics/IKavraSpriteDraw.h"

#include <gtest/gtest.h>

namespace Kavra {
namespace {

TEST(ScreenFadeTest, FadeOutReachesHalfwayThenCovers)
{
    ScreenFade fade;
    fade.FadeOut(0.5f, 0, 0, 0);
    fade.Update(0.125f);
    fade.Update(0.125f);
    EXPECT_FLOAT_EQ(fade.color[3], 0.5f);
    EXPECT_EQ(fade.state, ScreenFade::FadingOut);
    fade.Update(0.25f); // exactly the duration: still fading
    EXPECT_EQ(fade.state, ScreenFade::FadingOut);
    EXPECT_FLOAT_EQ(fade.color[3], 1.0f);
    fade.Update(0.01f);
    EXPECT_EQ(fade.state, ScreenFade::Covered);
    EXPECT_FLOAT_EQ(fade.color[3], 1.0f);
    fade.Update(1.0f);
    EXPECT_EQ(fade.state, ScreenFade::Covered);
}

TEST(ScreenFadeTest, FadeInEndsIdleWithAlphaBlending)
{
    ScreenFade fade;
    fade.blendMode = Graphics::kKaBlendAdditive;
    fade.FadeIn(1.0f, 1, 1, 1);
    fade.Update(0.25f);
    EXPECT_FLOAT_EQ(fade.color[3], 0.75f);
    fade.Update(1.0f);
    EXPECT_EQ(fade.state, ScreenFade::Idle);
    EXPECT_FLOAT_EQ(fade.color[3], 0.0f);
    EXPECT_EQ(fade.blendMode, std::uint32_t(Graphics::kKaBlendAlpha));
}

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
    const struct { float elapsed, alpha; } cases[] = {{0.5f, 0.5f}, {0.25f, 0.15625f}, {0.75f, 0.84375f}};
    for (const auto& c : cases) {
        ScreenFade fade;
        fade.curve = ScreenFade::Smooth;
        fade.FadeOut(1.0f, 0, 0, 0);
        fade.Update(c.elapsed);
        EXPECT_FLOAT_EQ(fade.color[3], c.alpha) << c.elapsed;
    }
}

// Records what the fade asks of the drawer.
class FillRecorder final : public Graphics::KaRefCounted<Graphics::IKavraSpriteDraw> {
public:
    std::uint32_t mode = Graphics::kKaBlendAdditive;
    std::vector<std::uint32_t> fillModes;
    Graphics::KaRectF lastRect;
    Graphics::KaResult Begin() override { return 0; }
    Graphics::KaResult End() override { return 0; }
    void ResetState() override {}
    void SetBlendMode(std::uint32_t m) override { mode = m; }
    std::uint32_t GetBlendMode() const override { return mode; }
    void SetTextureMode(std::uint32_t) override {}
    std::uint32_t GetTextureMode() const override { return 1; }
    void SetColor(const float*) override {}
    const float* GetColor() const override { return nullptr; }
    Graphics::KaResult FillRect(const float*, const Graphics::KaRectF* rect) override
    {
        fillModes.push_back(mode);
        lastRect = *rect;
        return 0;
    }
    Graphics::KaResult FillRectGradient(const Graphics::KaRectF*, const float*, const float*, const float*,
                                        const float*) override { return 0; }
    Graphics::KaResult Draw(Graphics::IKavraTexture*, const Graphics::KaRectF*, const Graphics::KaRectF*) override { return 0; }
    Graphics::KaResult DrawRotated(Graphics::IKavraTexture*, const Graphics::KaRectF*, const Graphics::KaRectF*,
                                   float) override { return 0; }
    Graphics::KaResult DrawTransformed(Graphics::IKavraTexture*, float, float, float, float, float, float, float,
                                       float, float, float, float) override { return 0; }
    void SetTransform(const float*) override {}
    const float* GetTransform() const override { return nullptr; }
    void ResetTransform() override {}
};

TEST(ScreenFadeTest, DrawsOverTheLogicalScreenInItsModeAndPutsTheDrawerBack)
{
    auto* drawer = new FillRecorder();
    ScreenFade fade;
    fade.Draw(drawer);
    EXPECT_TRUE(drawer->fillModes.empty());
    fade.FadeOut(1.0f, 0, 0, 0);
    fade.Draw(drawer);
    EXPECT_EQ(drawer->fillModes, std::vector<std::uint32_t>{Graphics::kKaBlendAlpha});
    EXPECT_FLOAT_EQ(drawer->lastRect.right, 1280);
    EXPECT_FLOAT_EQ(drawer->lastRect.bottom, 720);
    EXPECT_EQ(drawer->mode, std::uint32_t(Graphics::kKaBlendAdditive));
    drawer->Release();
}

} // namespace
} // namespace Kavra
