// The post-effect passes on Mesa's software rasteriser, pixel by pixel against a CPU
// reference of each formula; the background transition; switching the effects off.

#include "engine/graphics/GlRendererFixture.h"
#include "engine/graphics/IKavraSpriteDraw.h"
#include "engine/graphics/IKavraTextureManager.h"
#include "engine/graphics/TestPictures.h"
#include "engine/media/CTransitionShader.h"
#include "engine/media/PostEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace Kavra::Media {
namespace {

using namespace Graphics;
using platform::picture::Picture;
using Rgb = std::array<float, 3>; // 0..1

// Eight steps of 32 keep the pattern's red and green at 0 to 224, inside one byte.
constexpr int kPatternSide = 8;
// ARGB 48, 96, 144: three different channels, so a swapped channel would show on cleared pixels
// too.
constexpr std::uint32_t kClearColour = 0xFF306090;

/// An 8 x 8 pattern of many colours, drawn at the top-left corner of the frame.
std::vector<std::uint32_t> Pattern()
{
    std::vector<std::uint32_t> argb;
    // Rows run from the top and x changes fastest. Texel (6, 4) becomes red 192, green 128, blue
    // 96; the largest blue is 7 * 7 * 4 = 196.
    for (int y = 0; y < kPatternSide; ++y)
        for (int x = 0; x < kPatternSide; ++x)
            argb.push_back(0xFF000000 | std::uint32_t(x * 32) << 16 | std::uint32_t(y * 32) << 8 |
                           std::uint32_t((x * y * 4) & 255));
    return argb;
}

/// A rule picture of 64 x 4: red 64 (0.25) on the left half, 191 (0.75) on the right.
std::vector<std::uint32_t> HalfRule()
{
    std::vector<std::uint32_t> argb;
    // Stretched over a 1280-pixel screen, one texel is 20 pixels wide, so the step between the
    // halves falls at x = 640.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x)
            argb.push_back(x < 32 ? 0xFF400000 : 0xFFBF0000);
    return argb;
}

float Dot(const std::array<float, 3>& a, const Rgb& p) { return a[0] * p[0] + a[1] * p[1] + a[2] * p[2]; }

class PostEffectTest : public Testing::GlRendererFixture {
protected:
    // The pixel shader version has to be asked for when the graphics are created; without it
    // PostEffect refuses to initialise, as OffWithoutPixelShaderRequirement shows.
    PostEffectTest() : GlRendererFixture(PostEffect::kRequiredPixelShader) {}

    void SetUp() override
    {
        GlRendererFixture::SetUp();
        drawer = renderer->GetSpriteDraw();
        // MakeTexture goes through the renderer, so the textures can only be made after the base
        // SetUp.
        pattern = MakeTexture(kPatternSide, kPatternSide, Pattern());
        rule = MakeTexture(64, 4, HalfRule());
    }

    void TearDown() override
    {
        // The effect is a member and would otherwise be destroyed only after TearDown, yet a test
        // may have given it the rule and the renderer. It therefore lets go first, then the
        // textures, then the fixture.
        effect.Reset();
        KaSafeRelease(pattern);
        KaSafeRelease(rule);
        GlRendererFixture::TearDown();
    }

    IKavraTexture* MakeTexture(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& argb)
    {
        const auto file = Testing::MakeDdsFile(width, height, argb);
        IKavraTexture* texture = nullptr;
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. The caller
        // owns the texture and releases it.
        EXPECT_EQ(renderer->GetTextureManager()->CreateTextureFromMemory(&texture, file.data(), file.size()), kKaOk);
        return texture;
    }

    /// Clears the frame and draws the pattern into its corner.
    void DrawScene(std::uint32_t clearColour = kClearColour)
    {
        renderer->SetRenderTarget(renderer->GetRenderTarget());
        ASSERT_EQ(renderer->Clear(kKaClearTarget | kKaClearDepth, clearColour, 1.0f, 0), kKaOk);
        // The scene stays open on return, so that the effect can be applied inside it;
        // ExpectApplied ends it.
        ASSERT_EQ(renderer->BeginScene(), kKaOk);
        ASSERT_EQ(drawer->Begin(), kKaOk);
        // The destination has the size of the texture, so each texel lands on exactly one pixel.
        const KaRectF destination{0, 0, float(kPatternSide), float(kPatternSide)};
        drawer->Draw(pattern, &destination, nullptr);
        drawer->End();
    }

    // Coordinates outside the picture are clamped to its border, which lets the blur reference ask
    // for x = -7 and get column 0. Alpha is dropped.
    static Rgb At(const Picture& p, int x, int y)
    {
        x = std::clamp(x, 0, int(p.width) - 1);
        y = std::clamp(y, 0, int(p.height) - 1);
        const std::uint8_t* q = &p.rgba[(std::size_t(y) * p.width + x) * 4];
        return {q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f};
    }

    /// Applies the effect over the drawn scene and compares the pixels of the corner and
    /// one cleared pixel with the reference of the input frame.
    void ExpectApplied(const std::function<Rgb(const Picture&, int, int)>& reference)
    {
        // Apply overwrites the frame, so the reference's input has to be read before it.
        const Picture before = Read(renderer->GetRenderTarget());
        effect.Apply();
        // This empty sprite pass draws nothing, so the pixels must still be the effect's when they
        // are read.
        drawer->Begin();
        drawer->End();
        renderer->EndScene();
        const Picture after = Read(renderer->GetRenderTarget());
        // The 10 x 10 corner reaches two pixels past the pattern, where a blur mixes it with the
        // clear colour; (600, 300) lies far inside the cleared area.
        std::vector<std::pair<int, int>> probes = {{600, 300}};
        for (int y = 0; y < kPatternSide + 2; ++y)
            for (int x = 0; x < kPatternSide + 2; ++x)
                probes.push_back({x, y});
        // A formula may leave 0..1 but the frame cannot, so the expected value is clamped. A
        // difference of 2 steps in 255 is allowed for rounding.
        for (const auto& [x, y] : probes) {
            const Rgb expected = reference(before, x, y);
            const Rgb actual = At(after, x, y);
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(actual[c] * 255, std::clamp(expected[c], 0.0f, 1.0f) * 255, 2.0)
                    << "pixel (" << x << ", " << y << ") channel " << c;
        }
    }

    // Keeps the luma and moves the chroma towards (cb, cr): amount 0 leaves the pixel's own, 1
    // replaces it. An own blue chroma of 0.1 with cb -0.2 and amount 0.5 gives 0.05 - 0.1 = -0.05.
    static Rgb Tone(const Rgb& p, float cb, float cr, float amount)
    {
        const float y = Dot(ColorToneEffect::kRgbToY, p);
        const float b = Dot(ColorToneEffect::kRgbToCb, p) * (1 - amount) + cb * amount;
        const float r = Dot(ColorToneEffect::kRgbToCr, p) * (1 - amount) + cr * amount;
        const Rgb ybr = {y, b, r};
        return {Dot(ColorToneEffect::kYbrToR, ybr), Dot(ColorToneEffect::kYbrToG, ybr), Dot(ColorToneEffect::kYbrToB, ybr)};
    }

    // Fetched from the renderer in SetUp and not released here, unlike the two textures below.
    IKavraSpriteDraw* drawer = nullptr;
    IKavraTexture* pattern = nullptr;
    IKavraTexture* rule = nullptr;
    PostEffect effect;
};

// With no chroma left, the three channels must equal the luma. The reference writes that directly
// instead of calling Tone, so it does not depend on the tables that convert back to RGB.
TEST_F(PostEffectTest, GrayscaleGivesEachPixelItsLuma)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.ColorTone().SetGrayscale(1.0f, 0);
    DrawScene();
    ExpectApplied([](const Picture& p, int x, int y) {
        const float luma = Dot(ColorToneEffect::kRgbToY, At(p, x, y));
        return Rgb{luma, luma, luma};
    });
}

TEST_F(PostEffectTest, HalfSepiaHalvesTheOwnChromaAndAddsHalfTheTint)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.ColorTone().SetSepia(0.5f, 0);
    DrawScene();
    // At amount 0.5 the tint (-0.2, 0.1) adds -0.1 and 0.05 to the halved chroma.
    ExpectApplied([](const Picture& p, int x, int y) { return Tone(At(p, x, y), -0.2f, 0.1f, 0.5f); });
}

TEST_F(PostEffectTest, InvertAfterMonotone)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.ColorTone().SetMonotone(1.0f, 0.0f, 0.0f, 0, 0.3f);
    effect.Invert() = true;
    DrawScene();
    // The target chroma is taken from the effect itself, so this test covers the mixing and the
    // order of the passes, not how SetMonotone derives chroma from a colour.
    const float cb = effect.ColorTone().Cb(), cr = effect.ColorTone().Cr();
    ExpectApplied([cb, cr](const Picture& p, int x, int y) {
        // The order matters: inverting after toning also inverts the tint, while the other order
        // would leave the tint as it was given.
        Rgb toned = Tone(At(p, x, y), cb, cr, 0.3f);
        for (float& c : toned)
            c = 1 - std::round(std::clamp(c, 0.0f, 1.0f) * 255) / 255; // stored in 8 bits between passes
        return toned;
    });
}

TEST_F(PostEffectTest, BlurIsSeparableWithFifteenTaps)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.Blur().SetSigma(1.5f, 0);
    DrawScene();
    // The same table serves both directions of the reference, so the vertical pass is expected to
    // use equal weights.
    const BlurEffect::Table weights = effect.Blur().Horizontal();
    ExpectApplied([&weights](const Picture& p, int x, int y) {
        // Across first, stored in 8 bits, then down; edges repeat the border pixel.
        auto across = [&](int px, int py) {
            Rgb sum{};
            // Entry |k| holds the weight in its third element, and one entry serves both sides of
            // the centre: 8 entries make 15 taps.
            for (int k = -7; k <= 7; ++k)
                for (int c = 0; c < 3; ++c)
                    sum[c] += weights[std::abs(k)][2] * At(p, px + k, py)[c];
            for (float& c : sum)
                c = std::round(std::clamp(c, 0.0f, 1.0f) * 255) / 255;
            return sum;
        };
        // Rows outside the frame repeat the border through At: for the probe (0, 0), the eight
        // taps from k = -7 to 0 all read row 0.
        Rgb sum{};
        for (int k = -7; k <= 7; ++k)
            for (int c = 0; c < 3; ++c)
                sum[c] += weights[std::abs(k)][2] * across(x, y + k)[c];
        return sum;
    });
}

TEST_F(PostEffectTest, CrossFadeWithNegativeDurationStartsInTheBackColourAndEndsPlain)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.TransFade().Set(rule, 255, 0, 255, 0.0f, -2.0f, 1, 1);
    DrawScene();
    // At time 0 the back colour hides the whole picture, so the reference ignores its input.
    ExpectApplied([](const Picture&, int, int) { return Rgb{1, 0, 1}; });
    EXPECT_TRUE(effect.IsBusy());

    effect.Update(1.0f); // t = 0.5: the rule's bright half already shows the picture
    // The previous Apply replaced the frame's content, so the scene is drawn afresh before each
    // comparison.
    DrawScene();
    ExpectApplied([](const Picture& p, int x, int y) { return x < 640 ? Rgb{1, 0, 1} : At(p, x, y); });

    // The elapsed time is now 2.0, exactly the length of the fade, and that already counts as
    // finished.
    effect.Update(1.0f);
    EXPECT_FALSE(effect.IsBusy());
    DrawScene();
    ExpectApplied([](const Picture& p, int x, int y) { return At(p, x, y); });
}

TEST_F(PostEffectTest, TransitionAtHalfTimeUncoversWhereTheRuleIsDark)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.Transition().Set(rule, 0.0f, 2.0f, 1, 1);
    // One second of a two-second transition gives a progress of 0.5, halfway between the rule's
    // two values.
    effect.Update(1.0f);
    EXPECT_FLOAT_EQ(effect.Transition().Progress(), 0.5f);
    // The scene without the story layer is the plain clear colour; the layer (white) is
    // drawn into the captured work target.
    DrawScene(0xFF000000);
    ASSERT_TRUE(effect.CaptureFrame());
    drawer->Begin();
    const float white[4] = {1, 1, 1, 1};
    const KaRectF screen{0, 0, 1280, 720};
    drawer->FillRect(white, &screen);
    drawer->End();
    // Drawing returns to the frame, which is cleared to black; any white read later can only have
    // come from the work target through Apply.
    renderer->SetRenderTarget(renderer->GetRenderTarget());
    ASSERT_EQ(renderer->Clear(kKaClearTarget, 0xFF000000, 1.0f, 0), kKaOk);
    const Picture before = Read(renderer->GetRenderTarget());
    effect.Apply();
    renderer->EndScene();
    const Picture after = Read(renderer->GetRenderTarget());
    // Both probes lie well away from the rule's step at x = 640, and pure black and white allow an
    // exact comparison.
    EXPECT_EQ(At(after, 100, 360), (Rgb{0, 0, 0}));  // rule 0.25 < 0.5: the frame shows
    EXPECT_EQ(At(after, 1100, 360), (Rgb{1, 1, 1})); // rule 0.75 > 0.5: the layer covers
    (void)before;
}

TEST_F(PostEffectTest, DeviceLossEndsRuleFadesAndTheWorkTargetComesBack)
{
    ASSERT_TRUE(effect.Initialize(renderer));
    effect.TransFade().Set(rule, 0, 0, 0, 0.0f, 2.0f, 1, 1);
    effect.Apply();
    ASSERT_NE(effect.WorkTarget(), nullptr);
    // Releasing the target also ends the running rule fade, and with it the busy state, though no
    // time has passed.
    effect.ReleaseWorkTarget();
    EXPECT_EQ(effect.WorkTarget(), nullptr);
    EXPECT_FALSE(effect.TransFade().IsOn());
    EXPECT_FALSE(effect.IsBusy());
    // Apply makes the missing work target again even with no fade running.
    effect.Apply();
    EXPECT_NE(effect.WorkTarget(), nullptr);
}

TEST_F(PostEffectTest, OffWithoutPixelShaderRequirement)
{
    IKavraGraphics* plain = CreateKavraGraphics(kKavraGraphicsVersion);
    // The settings ask for no pixel shader version, which is the one condition this test needs.
    KaGraphicsSettings settings;
    settings.backBufferWidth = settings.logicalWidth = 1280;
    settings.backBufferHeight = settings.logicalHeight = 720;
    ASSERT_EQ(plain->Initialize(window.Handle(), &settings), kKaOk);
    IKavraRenderer* plainRenderer = nullptr;
    ASSERT_EQ(plain->CreateRenderer(&plainRenderer, nullptr), kKaOk);
    EXPECT_FALSE(effect.Initialize(plainRenderer));
    // Invert is switched on so that Apply would have something to do if the effects were
    // available.
    effect.Invert() = true;
    effect.Apply(); // nothing: no work target is made
    EXPECT_EQ(effect.WorkTarget(), nullptr);
    EXPECT_FALSE(effect.CreateWorkTarget());
    EXPECT_FALSE(effect.Initialize(nullptr));
    plainRenderer->ReleaseDeviceResources();
    plainRenderer->Release();
    plain->Release();
    // The second graphics object brought its own GL context. The fixture's must be current again
    // before TearDown releases its textures.
    graphics->GetDevice()->MakeCurrent();
}

TEST_F(PostEffectTest, BackgroundTransitionBlendsTwoPicturesThroughTheRule)
{
    // Without a renderer the call must report false rather than draw.
    CTransitionShader off(nullptr);
    EXPECT_FALSE(off.DrawTransition(pattern, pattern, rule, 0, 0.5f, 1, 1));

    IKavraTexture* other = MakeTexture(kPatternSide, kPatternSide, std::vector<std::uint32_t>(64, 0xFF00FF00));
    CTransitionShader shader(renderer);
    ASSERT_EQ(renderer->BeginScene(), kKaOk);
    ASSERT_TRUE(shader.DrawTransition(pattern, other, rule, 0.0f, 0.5f, 1, 1));
    // DrawTransition has to close whatever it began itself, since the caller only opens the scene.
    EXPECT_FALSE(shader.IsBegun());
    renderer->EndScene();
    const Picture after = Read(renderer->GetRenderTarget());
    EXPECT_EQ(At(after, 100, 360), (Rgb{0, 1, 0})); // rule 0.25: the other picture
    // Rule 0.75: the picture, stretched over the target (the centre of its texel (6, 4)).
    const Rgb expected = {6 * 32 / 255.0f, 4 * 32 / 255.0f, float((6 * 4 * 4) & 255) / 255.0f};
    const Rgb actual = At(after, 1040, 405);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(actual[c], expected[c], 2 / 255.0f) << c;
    KaSafeRelease(other);
}

} // namespace
} // namespace Kavra::Media
