// The post effects' parameter maths, without a device: blur weights, tone animation, rule
// progress and the busy state.

#include "engine/media/PostEffect.h"
#include "engine/media/RuleParameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Kavra::Media {
namespace {

TEST(PostEffectParameterTest, BlurWeightsAreAGaussianSummingToOne)
{
    BlurEffect blur;
    blur.SetOffsets(1280, 720);
    blur.SetSigma(1.0f, 0);
    EXPECT_NEAR(blur.Horizontal()[0][2], 0.3989f, 1e-4);
    EXPECT_NEAR(blur.Horizontal()[1][2], 0.2420f, 1e-4);
    float sum = blur.Horizontal()[0][2];
    for (int k = 1; k < BlurEffect::kTaps; ++k) {
        sum += 2 * blur.Horizontal()[k][2];
        EXPECT_EQ(blur.Vertical()[k][2], blur.Horizontal()[k][2]);
        EXPECT_FLOAT_EQ(blur.Horizontal()[k][0], k / 1280.0f);
        EXPECT_FLOAT_EQ(blur.Vertical()[k][1], k / 720.0f);
    }
    EXPECT_NEAR(sum, 1.0f, 1e-6);

    blur.SetSigma(0, 0);
    for (int k = 0; k < BlurEffect::kTaps; ++k)
        EXPECT_EQ(blur.Horizontal()[k][2], 0.0f);
}

TEST(PostEffectParameterTest, AnimationsRunToTheirTargetsAndComplete)
{
    PostEffect effect; // off: the parameters still work
    effect.ColorTone().SetSepia(1.0f, 2.0f);
    effect.Blur().SetSigma(4.0f, 2.0f);
    EXPECT_TRUE(effect.IsBusy());
    effect.Update(0.5f);
    EXPECT_FLOAT_EQ(effect.ColorTone().Amount(), 0.25f);
    EXPECT_FLOAT_EQ(effect.Blur().Sigma(), 1.0f);
    EXPECT_NEAR(effect.Blur().Horizontal()[0][2], 0.3989f, 1e-4); // recomputed on each step
    effect.Complete();
    EXPECT_FALSE(effect.IsBusy());
    EXPECT_FLOAT_EQ(effect.ColorTone().Amount(), 1.0f);
    EXPECT_FLOAT_EQ(effect.Blur().Sigma(), 4.0f);
    EXPECT_FLOAT_EQ(effect.ColorTone().Constants()[0][3], 0.0f); // 1 - amount follows

    // Past the duration the amount lands exactly on the target.
    effect.ColorTone().SetGrayscale(0.0f, 1.0f);
    effect.Update(0.6f);
    effect.Update(0.6f);
    EXPECT_EQ(effect.ColorTone().Amount(), 0.0f);
    EXPECT_FALSE(effect.IsBusy());
}

TEST(PostEffectParameterTest, MonotoneTintIsTheColoursChroma)
{
    ColorToneEffect tone;
    tone.SetMonotone(1.0f, 0.5f, 0.25f, 0, 0.75f);
    EXPECT_FLOAT_EQ(tone.Cb(), -0.168777f - 0.3312229f * 0.5f + 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(tone.Cr(), 0.5f - 0.4183576f * 0.5f - 0.08164239f * 0.25f);
    EXPECT_FLOAT_EQ(tone.Amount(), 0.75f);
}

TEST(PostEffectParameterTest, RuleFormulaAndProgress)
{
    struct Case {
        float position, duration, t;
    };
    for (const Case& c : {Case{1, 2, 0.5f}, Case{0, 2, 0}, Case{2, 2, 1}, Case{0, -2, 1}, Case{-2, -2, 0},
                          Case{-0.5f, -2, 0.75f}})
        EXPECT_FLOAT_EQ(RuleProgress(c.position, c.duration), c.t) << c.position << " / " << c.duration;

    EXPECT_FLOAT_EQ(RuleOffset(0.25f, 0.5f), 0.25f - 1.25f * 0.5f);
    EXPECT_EQ(RuleSteepness(0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(RuleSteepness(-1), std::numeric_limits<float>::max());
    // Hard edge half way: values below 0.5 are gone, above still covered, 0.5 itself 0.
    const float x = RuleOffset(0, 0.5f), y = RuleSteepness(0);
    EXPECT_EQ(RuleAlpha(0.25f, x, y), 0.0f);
    EXPECT_EQ(RuleAlpha(0.75f, x, y), 1.0f);
    EXPECT_EQ(RuleAlpha(0.5f, x, y), 0.0f);
    // At t = 0 every rule value covers; at t = 1 none does.
    EXPECT_EQ(RuleAlpha(0.0f, RuleOffset(0.1f, 0), RuleSteepness(0.1f)), 1.0f);
    EXPECT_EQ(RuleAlpha(1.0f, RuleOffset(0.1f, 1), RuleSteepness(0.1f)), 0.0f);
}

TEST(PostEffectParameterTest, RulePassesRunTowardTheirDurationAndStop)
{
    TransFadeEffect fade;
    int rule = 0; // any non-null texture pointer turns the pass on; it is never read here
    fade.Set(reinterpret_cast<Graphics::IKavraTexture*>(&rule), 300, 128, 0, 0.1f, -2, 0, -1);
    EXPECT_EQ(fade.BackColour(), (std::array<float, 4>{1.0f, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(fade.Constants()[2], 1.0f); // scales of 0 and below become 1
    EXPECT_EQ(fade.Constants()[3], 1.0f);
    EXPECT_FLOAT_EQ(fade.Progress(), 1.0f);
    fade.Update(1.5f);
    EXPECT_TRUE(fade.IsBusy());
    fade.Update(1.5f);
    EXPECT_FALSE(fade.IsBusy());
    EXPECT_FLOAT_EQ(fade.Progress(), 0.0f);
}

} // namespace
} // namespace Kavra::Media
