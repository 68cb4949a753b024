#include "adventure/CAdvBackground.h"

#include "AdventureStreamerFixture.h"
#include "support/OffscreenGraphics.h"

namespace {

using AdventureTesting::DrawCall;

class CAdvBackgroundTest : public AdventureTesting::AdventureStreamerFixture {
protected:
    /// A background showing entry 1 with entry 2 registered as its next picture.
    void ShowWithNext(CAdvBackground& background)
    {
        background.SetTexture(1, CAdvBackground::kPictureRect);
        background.x = 640;
        background.y = 360;
        background.flags = CAdvImage::Visible;
        background.SetNext(2, CAdvBackground::kPictureRect);
    }
};

TEST_F(CAdvBackgroundTest, SwitchWithoutANextPictureDoesNothing)
{
    CAdvBackground background;
    background.SetTexture(1, CAdvBackground::kPictureRect);
    AdvTextureSlot* shown = background.texture;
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
    background.flags |= CAdvImage::BackDrawn;
    background.SwitchNow();
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
    EXPECT_EQ(background.next, nullptr);
    EXPECT_EQ(background.nextSource.right, 0.0f);
    EXPECT_EQ(HoldersOf(1), 0u);
    EXPECT_EQ(HoldersOf(2), 1u);
    EXPECT_EQ(background.flags & CAdvImage::BackDrawn, 0);
}

TEST_F(CAdvBackgroundTest, ADurationOfZeroSwitchesOnTheNextUpdate)
{
    CAdvBackground background;
    ShowWithNext(background);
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
    background.Update(0.25f);
    background.Draw(drawer);
    ASSERT_EQ(drawer.calls.size(), 2u);
    EXPECT_STREQ(drawer.calls[0].texture->GetName(), "pic:1");
    EXPECT_EQ(drawer.calls[0].alpha, 1.0f);
    EXPECT_STREQ(drawer.calls[1].texture->GetName(), "pic:2");
    EXPECT_EQ(drawer.calls[1].alpha, 0.25f);
    EXPECT_EQ(drawer.calls[1].destination.left, 640.0f - 720.0f);

    background.Update(0.75f);
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
}

TEST_F(CAdvBackgroundTest, WithoutAPixelProgramATransitionIsAFadeOfTheSameDuration)
{
    CAdvBackground background;
    ASSERT_FALSE(background.CanTransition());
    ShowWithNext(background);
    background.BeginTransition(3, 0.2f, 1.5f, 1.0f, 1.0f);
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchFade);
    EXPECT_EQ(background.switchDuration, 1.5f);
    EXPECT_EQ(background.rule, nullptr);
}

TEST_F(CAdvBackgroundTest, ARuleEntryOutsideTheTableIsRefused)
{
    Kavra::Testing::OffscreenGraphics graphics(CAdvBackground::kTransitionPixelShader);
    if (!graphics.Ready())
        GTEST_SKIP() << "no off-screen device";
    CAdvBackground background(graphics.renderer);
    ASSERT_TRUE(background.CanTransition());
    ShowWithNext(background);

    background.BeginTransition(30, 0.2f, 1.0f, 1.0f, 1.0f); // entry 166: a portrait, not a rule
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchNone);
    EXPECT_EQ(background.rule, nullptr);

    background.BeginTransition(2, 0.2f, 1.0f, 0.0f, -1.0f);
    EXPECT_EQ(background.switchMode, CAdvBackground::SwitchTransition);
    EXPECT_EQ(background.rule, Streamer().SlotOf(138));
    EXPECT_EQ(background.ruleScaleX, 1.0f);
    EXPECT_EQ(background.ruleScaleY, 1.0f);

    background.Commit();
    EXPECT_EQ(background.texture, Streamer().SlotOf(2));
    EXPECT_EQ(HoldersOf(138), 0u);
    background.Reset();
}

TEST_F(CAdvBackgroundTest, AMovingPictureRevealsTheNextOneDrawnBelow)
{
    CAdvBackground background;
    ShowWithNext(background);
    background.flags |= CAdvImage::TweenPlaying;
    background.tracks.Add(TweenAlpha, EasingLinear, -1.0f, 0.0f, 1.0f);
    background.Update(0.5f);
    background.Draw(drawer);
    ASSERT_EQ(drawer.calls.size(), 2u);
    EXPECT_STREQ(drawer.calls[0].texture->GetName(), "pic:2");
    EXPECT_STREQ(drawer.calls[1].texture->GetName(), "pic:1");
    EXPECT_NE(background.flags & CAdvImage::BackDrawn, 0);
}

TEST_F(CAdvBackgroundTest, ResetGivesBackEverySlot)
{
    CAdvBackground background;
    ShowWithNext(background);
    background.Reset();
    EXPECT_EQ(HoldersOf(1), 0u);
    EXPECT_EQ(HoldersOf(2), 0u);
    EXPECT_EQ(background.texture, nullptr);
    EXPECT_EQ(background.next, nullptr);
}

} // namespace
