/*
 * Checks how a background replaces the picture it shows with a registered next one: at once, by a
 * fade, by a rule transition, or by its own tween uncovering it. Each test sets a picture, usually
 * registers a next one, starts a switch and lets Update or Commit carry it to its end. The results
 * are read from the background's public fields and from the holder counts of the shared streamer's
 * slots. Drawing is checked through recorded draw calls, except in the last test, which renders on
 * an off-screen device and reads pixels back.
 */
#include "adventure/CAdvBackground.h"

#include "AdventureStreamerFixture.h"
#include "support/OffscreenGraphics.h"

#include <functional>

namespace {

using Kavra::Testing::RecordedDraw;

/// A 24-bit BMP file of the size whose pixel (x, y) has the colour given as 0xRRGGBB.
std::vector<std::uint8_t> Bmp(int width, int height, const std::function<std::uint32_t(int, int)>& colour)
{
    // A BMP row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16,
    // while a width of 64 needs 192 and takes no padding.
    const int row = (width * 3 + 3) & ~3;
    // The pixels start after 54 bytes, the 14-byte file header plus the 40-byte info header.
    const std::uint32_t size = 54 + std::uint32_t(row * height);
    std::vector<std::uint8_t> file(size, 0);
    // BMP numbers are little-endian, so the lowest byte goes first whatever the byte order of the
    // machine.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = std::uint8_t(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, std::uint32_t(width));
    put32(22, std::uint32_t(height));
    // One plane and 24 bits a pixel. The header fields not written stay zero from the vector,
    // which for the compression field means plain pixels.
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, height - 1 - y); // rows are stored bottom up
            std::uint8_t* p = &file[54 + std::size_t(y) * row + std::size_t(x) * 3];
            // Pixels are stored blue, green, red, so 0xFF0000 becomes the bytes 0, 0, 255.
            p[0] = std::uint8_t(c);
            p[1] = std::uint8_t(c >> 8);
            p[2] = std::uint8_t(c >> 16);
        }
    return file;
}

// The backgrounds are locals of the test bodies, so they are destroyed before TearDown closes the
// streamer.
class CAdvBackgroundTest : public AdventureTesting::AdventureStreamerFixture {
protected:
    /// A background showing entry 1 with entry 2 registered as its next picture.
    void ShowWithNext(CAdvBackground& background)
    {
        background.SetTexture(1, CAdvBackground::kPictureRect);
        background.x = 640;
        background.y = 360;
        background.flags = CAdvImage::Visible;
        // Registering a next picture takes a holder on its slot but leaves the shown texture as it
        // is.
        background.SetNext(2, CAdvBackground::kPictureRect);
    }
};

TEST_F(CAdvBackgroundTest, SwitchWithoutANextPictureDoesNothing)
{
    CAdvBackground background;
    background.SetTexture(1, CAdvBackground::kPictureRect);
    AdvTextureSlot* shown = background.texture;
    // All three ways to start a switch are tried. The holder count of 1 afterwards shows that none
    // of them gave the shown slot back.
    background.SwitchNow();
    background.BeginFade(1.0f);
    background.BeginTransition(0, 0.1f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(background.texture, shown);
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchNone);
    EXPECT_EQ(HoldersOf(1), 1u);
}

TEST_F(CAdvBackgroundTest, SwitchNowBringsTheNextPictureInAndGivesTheOldOneBack)
{
    CAdvBackground background;
    ShowWithNext(background);
    // Set by hand, so that the last check can show the switch clears it.
    background.flags |= CAdvImage::BackDrawn;
    background.SwitchNow();
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
    EXPECT_EQ(background.next, nullptr);
    EXPECT_EQ(background.nextSource.right, 0.0f);
    EXPECT_EQ(HoldersOf(1), 0u);
    // The holder moves from next to texture: the count stays 1 and no second holder is taken.
    EXPECT_EQ(HoldersOf(2), 1u);
    EXPECT_EQ(background.flags & CAdvImage::BackDrawn, 0);
}

TEST_F(CAdvBackgroundTest, ADurationOfZeroSwitchesOnTheNextUpdate)
{
    CAdvBackground background;
    ShowWithNext(background);
    // A zero duration does not switch inside the call. The old picture stays and the background
    // counts as animating until Update runs.
    background.BeginFade(0.0f);
    EXPECT_EQ(background.texture, Streamer().SlotOf(1));
    EXPECT_TRUE(background.IsAnimatingFinite());
    background.Update(1.0f / 60);
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchNone);
}

TEST_F(CAdvBackgroundTest, AFadeEndsWhenItsTimeIsUpAndDrawsTheNextPictureRisingOverTheOld)
{
    CAdvBackground background;
    ShowWithNext(background);
    background.BeginFade(1.0f);
    // A quarter of the one-second fade gives an alpha of exactly 0.25. The old picture stays
    // opaque and is drawn first, so the next one blends over it.
    background.Update(0.25f);
    background.Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 2u);
    EXPECT_STREQ(drawer.draws[0].texture->GetName(), "pic:1");
    EXPECT_EQ(drawer.draws[0].color[3], 1.0f);
    EXPECT_STREQ(drawer.draws[1].texture->GetName(), "pic:2");
    EXPECT_EQ(drawer.draws[1].color[3], 0.25f);
    // x is the centre of the picture, so the left edge lies half the picture's width, 720, to its
    // left.
    EXPECT_EQ(drawer.draws[1].destination.left, 640.0f - 720.0f);

    // 0.25 + 0.75 reaches the duration exactly, and that is enough to end the fade.
    background.Update(0.75f);
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
}

TEST_F(CAdvBackgroundTest, WithoutAPixelProgramATransitionIsAFadeOfTheSameDuration)
{
    // Built without a renderer, the background has no pixel program to run.
    CAdvBackground background;
    ASSERT_FALSE(background.CanTransition());
    ShowWithNext(background);
    // The third argument is the duration and carries over to the fade. The rule is not taken, so
    // no slot is held for it.
    background.BeginTransition(3, 0.2f, 1.5f, 1.0f, 1.0f);
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchFade);
    EXPECT_EQ(background.switchDuration, 1.5f);
    EXPECT_EQ(background.rule, nullptr);
}

TEST_F(CAdvBackgroundTest, ARuleEntryOutsideTheTableIsRefused)
{
    // Declared before the background, so that the device outlives it.
    Kavra::Testing::OffscreenGraphics graphics(CAdvBackground::kTransitionPixelShader);
    if (!graphics.Ready())
        GTEST_SKIP() << "no off-screen device";
    CAdvBackground background(graphics.renderer);
    ASSERT_TRUE(background.CanTransition());
    ShowWithNext(background);

    background.BeginTransition(30, 0.2f, 1.0f, 1.0f, 1.0f); // entry 166: a portrait, not a rule
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchNone);
    EXPECT_EQ(background.rule, nullptr);

    // Rule 2 is entry 138, since the rules start at entry 136. Scales of 0 and -1 are not usable
    // and are both replaced by 1.
    background.BeginTransition(2, 0.2f, 1.0f, 0.0f, -1.0f);
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchTransition);
    EXPECT_EQ(background.rule, Streamer().SlotOf(138));
    EXPECT_EQ(background.ruleScaleX, 1.0f);
    EXPECT_EQ(background.ruleScaleY, 1.0f);

    // These recorded textures have no device picture, so the pass cannot run: a fade stands in.
    background.Update(0.5f);
    background.Draw(drawer);
    ASSERT_GE(drawer.draws.size(), 2u);
    EXPECT_STREQ(drawer.draws.back().texture->GetName(), "pic:2");
    EXPECT_EQ(drawer.draws.back().color[3], 0.5f);

    // Commit ends the switch without waiting for the remaining half second and gives the rule's
    // slot back as well.
    background.Commit();
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
    EXPECT_EQ(HoldersOf(138), 0u);
    background.Reset();
}

// No switch is begun here: a playing tween on the shown picture is enough to have the next one
// drawn. The order is the reverse of a fade, with the next picture first and the fading old one
// over it.
TEST_F(CAdvBackgroundTest, AMovingPictureRevealsTheNextOneDrawnBelow)
{
    CAdvBackground background;
    ShowWithNext(background);
    background.flags |= CAdvImage::TweenPlaying;
    background.tracks.Add(TweenAlpha, EasingLinear, -1.0f, 0.0f, 1.0f);
    background.Update(0.5f);
    background.Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 2u);
    EXPECT_STREQ(drawer.draws[0].texture->GetName(), "pic:2");
    EXPECT_STREQ(drawer.draws[1].texture->GetName(), "pic:1");
    EXPECT_NE(background.flags & CAdvImage::BackDrawn, 0);
}

TEST_F(CAdvBackgroundTest, ResetGivesBackEverySlot)
{
    CAdvBackground background;
    ShowWithNext(background);
    // The shown and the next picture each hold a slot, and both must be given back.
    background.Reset();
    EXPECT_EQ(HoldersOf(1), 0u);
    EXPECT_EQ(HoldersOf(2), 0u);
    EXPECT_EQ(background.texture, nullptr);
    EXPECT_EQ(background.next, nullptr);
}

TEST_F(CAdvBackgroundTest, ARuleTransitionUncoversTheNewPictureWhereTheRuleIsDark)
{
    Kavra::Testing::OffscreenGraphics graphics(CAdvBackground::kTransitionPixelShader);
    if (!graphics.Ready())
        GTEST_SKIP() << "no off-screen device";
    // Entry 1 is red, entry 2 blue, and entry 136, the first rule, is a grey ramp from 0 at the
    // left to 63 * 4 = 252 at the right.
    const AdventureTesting::AdventureArchive pictures(
        260, {}, kfapack::Compression::Stored,
        {{1, Bmp(64, 32, [](int, int) { return 0xFF0000u; })},
         {2, Bmp(64, 32, [](int, int) { return 0x0000FFu; })},
         {136, Bmp(64, 32, [](int x, int) { return 0x010101u * std::uint32_t(x * 4); })}});
    // Replaces the archive and the recording manager that SetUp opened, because this test needs
    // textures with real device pictures.
    ASSERT_TRUE(Streamer().Open(const_cast<Kavra::FileArchiver::KaArchiveManager&>(pictures.parent),
                                graphics.renderer->GetTextureManager()));
    Kavra::Graphics::IKavraSpriteDraw* sprites = graphics.renderer->GetSpriteDraw();
    {
        // The inner block destroys the background before the streamer is closed below.
        CAdvBackground background(graphics.renderer);
        background.SetTexture(1, {0, 0, 64, 32});
        background.SetNext(2, {0, 0, 64, 32});
        background.x = 640;
        background.y = 360;
        // 64 * 20 = 1280 and 32 * 22.5 = 720, so the picture centred on (640, 360) covers x from 0
        // to 1280 and y from 0 to 720.
        background.scaleX = 20;
        background.scaleY = 22.5f;
        background.flags = CAdvImage::Visible;
        background.BeginTransition(0, 0.1f, 1.0f, 1.0f, 1.0f);
        background.Update(0.5f);

        ASSERT_EQ(graphics.renderer->BeginScene(), Kavra::Graphics::kKaOk);
        ASSERT_EQ(sprites->Begin(), Kavra::Graphics::kKaOk);
        background.Draw(*sprites);
        sprites->End();
        graphics.renderer->EndScene();
        platform::picture::Picture frame;
        ASSERT_TRUE(graphics.ReadFrame(frame));
        const auto at = [&](int x, int y) { return &frame.rgba[(std::size_t(y) * frame.width + x) * 4]; };
        // Screen x 100 falls in column 100 / 20 = 5 with rule value 20, and x 1180 in column 59
        // with 236. Half way through, the first is uncovered and the second is not.
        EXPECT_GT(at(100, 360)[2], 200); // dark rule: the new, blue picture
        EXPECT_LT(at(100, 360)[0], 50);
        EXPECT_GT(at(1180, 360)[0], 200); // light rule: still the old, red one
        EXPECT_LT(at(1180, 360)[2], 50);
    }
    Streamer().Close(); // the textures go while their device is still there
}

} // namespace
