/*
 * Checks how an image holds its streamer slot, applies tweens and cell runs, and turns its fields
 * into a single draw call. Tracks and cells are added first, then UpdateAnimation moves them on
 * and Draw combines their deltas with the resting fields, which stay unchanged until Commit bakes
 * the end values in. The flags decide whether the image is visible and whether its tweens or cells
 * play. The last test covers the pool that stores images, whose addresses must stay fixed while
 * others are removed.
 */
#include "adventure/CAdvImage.h"
#include "adventure/ImagePool.h"

#include "AdventureStreamerFixture.h"

namespace {

using Kavra::Testing::RecordedDraw;

class CAdvImageTest : public AdventureTesting::AdventureStreamerFixture {};

TEST_F(CAdvImageTest, HoldsOneSlotAndGivesItBackOnChangeResetAndDestruction)
{
    {
        CAdvImage image;
        image.SetTexture(40, {0, 0, 64, 64});
        EXPECT_EQ(HoldersOf(40), 1u);
        // Changing the picture gives the old slot back, so an image holds at most one.
        image.SetTexture(41, {0, 0, 64, 64});
        EXPECT_EQ(HoldersOf(40), 0u);
        EXPECT_EQ(HoldersOf(41), 1u);
        image.flags = CAdvImage::Visible;
        // Entry -1 means no picture: the slot is given back, and the flags and the source
        // rectangle are cleared with it.
        image.SetTexture(-1, {});
        EXPECT_EQ(HoldersOf(41), 0u);
        EXPECT_EQ(image.flags, 0);
        EXPECT_EQ(image.source.right, 0.0f);

        image.SetTexture(42, {0, 0, 64, 64});
        image.Reset();
        EXPECT_EQ(HoldersOf(42), 0u);
        // Left set on purpose, so that the end of the block tests the destructor.
        image.SetTexture(43, {0, 0, 64, 64});
    }
    EXPECT_EQ(HoldersOf(43), 0u);
}

TEST_F(CAdvImageTest, CommitAtMinusHalfWidthHidesTheImageAndResetsItsAlpha)
{
    CAdvImage image;
    // No slot is needed here: the width that Commit compares against comes from the source
    // rectangle.
    image.source = {0, 0, 100, 50};
    image.color[3] = 0.5f;
    image.flags = CAdvImage::Visible | CAdvImage::TweenPlaying;
    // The end value is 0 - 50 = -50, minus half the width of 100. The right edge then lies at 0,
    // so the image has left the screen on the left.
    image.tracks.Add(TweenX, EasingLinear, -50.0f, 0.0f, 1.0f);
    image.Commit();
    EXPECT_EQ(image.x, -50.0f);
    EXPECT_EQ(image.flags & CAdvImage::Visible, 0);
    // The alpha goes back to 1 rather than to the 0.5 set above, so the image is opaque when it is
    // next shown.
    EXPECT_EQ(image.color[3], 1.0f);
    EXPECT_EQ(image.flags & CAdvImage::TweenPlaying, 0);
    EXPECT_EQ(image.tracks.tracks.Count(), 1u); // kept, back at the start
    EXPECT_EQ(image.tracks.tracks.At(0)->elapsed, 0.0f);
}

TEST_F(CAdvImageTest, CommitOnScreenKeepsTheImageAndBakesEveryChannel)
{
    CAdvImage image;
    image.source = {0, 0, 100, 50};
    image.x = 300;
    image.flags = CAdvImage::Visible | CAdvImage::TweenPlaying;
    // The end values are x 300 + 20 = 320 and alpha 1 - 0.25 = 0.75. The scroll moves both edges
    // of the source by 8, from 0..50 to 8..58, so its height stays 50.
    image.tracks.Add(TweenX, EasingSmooth, 20.0f, 0.0f, 1.0f);
    image.tracks.Add(TweenAlpha, EasingLinear, -0.25f, 0.0f, 1.0f);
    image.tracks.Add(TweenScrollY, EasingLinear, 8.0f, 0.0f, 1.0f);
    image.Commit();
    EXPECT_EQ(image.x, 320.0f);
    EXPECT_EQ(image.color[3], 0.75f);
    EXPECT_EQ(image.source.top, 8.0f);
    EXPECT_EQ(image.source.bottom, 58.0f);
    EXPECT_NE(image.flags & CAdvImage::Visible, 0);
}

// An opaque image has to be made transparent before it can rise, so it gets a constant track of -1
// ahead of the ease-out. An image with alpha 0 is already there and needs only the ease-out.
TEST_F(CAdvImageTest, FadeInOnATransparentImageAddsOnlyTheEaseOut)
{
    CAdvImage image;
    image.color[3] = 0.0f;
    image.AddFadeIn(0.5f, 1.5f);
    ASSERT_EQ(image.tracks.tracks.Count(), 1u);
    EXPECT_EQ(image.tracks.tracks.At(0)->easing, EasingEaseOut);

    CAdvImage opaque;
    opaque.AddFadeIn(0.0f, 1.0f);
    ASSERT_EQ(opaque.tracks.tracks.Count(), 2u);
    EXPECT_EQ(opaque.tracks.tracks.At(0)->easing, EasingConstant);
    EXPECT_EQ(opaque.tracks.tracks.At(0)->amount, -1.0f);
    UpdateTweens(opaque.tracks, 0.01f, false);
    // After 0.01 s the ease-out has barely begun, so the sum of both tracks may lie slightly above
    // -1.
    EXPECT_NEAR(opaque.tracks.deltas[TweenAlpha], -1.0f, 0.03f);
}

TEST_F(CAdvImageTest, AnEndlessShakeLoopsAndFinishKeepsItRunning)
{
    CAdvImage image;
    // Ending in zeros, this call gives a track without an end, which repeats every 0.2 s.
    image.AddShake(4.0f, 0.0f, 0.2f, 0.0f, 0.0f);
    ASSERT_EQ(image.tracks.tracks.Count(), 1u);
    const TweenTrack& shake = *image.tracks.tracks.At(0);
    EXPECT_TRUE(shake.Loops());
    EXPECT_EQ(shake.end, kEndless);
    EXPECT_EQ(shake.span, 0.2f);

    image.flags = CAdvImage::TweenPlaying;
    EXPECT_TRUE(image.HasEndlessAnimation());
    // An endless track has no end value to jump to, so it keeps playing. It then counts as
    // animating but not as finite animation.
    image.Finish();
    EXPECT_NE(image.flags & CAdvImage::TweenPlaying, 0);
    EXPECT_TRUE(image.IsAnimating());
    EXPECT_FALSE(image.IsAnimatingFinite());
}

TEST_F(CAdvImageTest, DrawsCentredWithDeltasAndMirrorsByExchangingTheEdges)
{
    CAdvImage image;
    image.SetTexture(50, {0, 0, 100, 40});
    image.x = 640;
    image.y = 360;
    image.color[3] = 0.8f;
    image.flags = CAdvImage::Visible | CAdvImage::Mirrored | CAdvImage::TweenPlaying;
    // The centre moves to 640 + 10 = 650, so the 100 wide image spans 600 to 700, and mirroring
    // makes 700 the left edge. The alpha sums to 0.8 + 0.5 = 1.3 before it is limited.
    image.tracks.Add(TweenX, EasingConstant, 10.0f, 0.0f, 1.0f);
    image.tracks.Add(TweenAlpha, EasingConstant, 0.5f, 0.0f, 1.0f);
    image.UpdateAnimation(0.5f);
    image.Draw(drawer);

    ASSERT_EQ(drawer.draws.size(), 1u);
    const RecordedDraw& call = drawer.draws[0];
    EXPECT_EQ(call.kind, RecordedDraw::Straight);
    ASSERT_NE(call.texture, nullptr); // loaded on the spot
    EXPECT_STREQ(call.texture->GetName(), "pic:50");
    EXPECT_EQ(call.destination.left, 700.0f);
    EXPECT_EQ(call.destination.right, 600.0f);
    EXPECT_EQ(call.destination.top, 340.0f);
    EXPECT_EQ(call.color[3], 1.0f); // clamped
    EXPECT_EQ(drawer.resets, 1);
}

TEST_F(CAdvImageTest, ATurnAboutAnOffCentrePointIsDrawnTransformedWithoutMirroring)
{
    CAdvImage image;
    image.SetTexture(51, {0, 0, 100, 40});
    image.x = 200;
    image.y = 100;
    // The offset is counted from the middle of the picture, so the pivot in source pixels is 100 /
    // 2 + 10 = 60.
    image.centreX = 10;
    image.angle = 0.5f;
    image.flags = CAdvImage::Visible | CAdvImage::Mirrored;
    image.Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 1u);
    EXPECT_EQ(drawer.draws[0].kind, RecordedDraw::Transformed);
    EXPECT_EQ(drawer.draws[0].pivotX, 60.0f); // half the width + the offset
    // The edges are not exchanged although Mirrored is set: this path ignores the flag.
    EXPECT_EQ(drawer.draws[0].source.right, 100.0f);
}

TEST_F(CAdvImageTest, PlayingCellsDrawTheCurrentCell)
{
    CAdvImage image;
    image.SetTexture(52, {0, 0, 256, 64});
    ASSERT_TRUE(AddCellRun(image.cells, 64, 64, 0, 3, 0.1f, image.source.right - image.source.left));
    image.flags = CAdvImage::Visible | CAdvImage::CellPlaying;
    // 0.25 s at 0.1 s a cell is two whole steps, so cell 2 shows. Its left edge is 2 * 64 = 128,
    // and the drawn width is that of one cell, not of the whole 256 wide picture.
    image.UpdateAnimation(0.25f);
    image.Draw(drawer);
    ASSERT_EQ(drawer.draws.size(), 1u);
    EXPECT_EQ(drawer.draws[0].source.left, 128.0f);
    EXPECT_EQ(drawer.draws[0].destination.right - drawer.draws[0].destination.left, 64.0f);
}

TEST_F(CAdvImageTest, HiddenOrEmptyImagesDrawNothing)
{
    CAdvImage image;
    // First visible without a picture, then with a picture but not visible: a draw needs both.
    image.flags = CAdvImage::Visible;
    image.Draw(drawer);
    image.SetTexture(53, {0, 0, 8, 8});
    image.flags = 0;
    image.Draw(drawer);
    EXPECT_TRUE(drawer.draws.empty());
}

TEST_F(CAdvImageTest, ThePoolDestroysItsLastImagesAndKeepsTheOthersInPlace)
{
    ImagePool pool;
    CAdvImage* first = pool.Append();
    first->SetTexture(60, {0, 0, 8, 8});
    // The entries cycle through 60, 61 and 62, so many images share one slot and each adds a
    // holder.
    for (int i = 1; i < 40; ++i)
        pool.Append()->SetTexture(60 + i % 3, {0, 0, 8, 8});
    EXPECT_EQ(pool.Next(first), pool.At(1));
    // The argument is the number of images to destroy, not to keep: 40 - 39 leaves 1. The holders
    // of entry 60 fall to the one of the first image.
    pool.Truncate(39);
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(HoldersOf(60), 1u);
    EXPECT_EQ(HoldersOf(61), 0u);
    EXPECT_EQ(pool.At(0), first);
    pool.DestroyAll();
    EXPECT_EQ(HoldersOf(60), 0u);
    // The storage is reused from the start, so the next image gets the address of the first.
    EXPECT_EQ(pool.Append(), first);
}

} // namespace
