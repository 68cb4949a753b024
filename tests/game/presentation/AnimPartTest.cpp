// Keyed sprite parts: position keys add their eased amounts and pin at their end, frame keys
// step through their sheet and pass on, and drawing cuts the current frame.

#include "game/presentation/AnimPart.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTextureManager.h"

#include <gtest/gtest.h>

namespace {

using Key = CCmdAnim::Key;

TEST(AnimPart, PositionKeysAddNothingBeforeStartAndPinAtTheirEnd)
{
    AnimPart part;
    // The X key runs from 0.5 s to 1.5 s and adds 100; the Alpha key starts and ends at 0, so it
    // gives its full amount at the first evaluation.
    const Key keys[] = {{CCmdAnim::X, CCmdAnim::Linear, 100, 1, 0.5f, 1.5f, 0},
                        {CCmdAnim::Alpha, CCmdAnim::Step, 1, 1, 0, 0, 0}};
    part.AddPositionKeys(keys, 2);
    EXPECT_TRUE(part.flags & AnimPart::HasPositionKeys);

    part.EvalPositionKeys(0.25f, false);
    EXPECT_FLOAT_EQ(part.sums[CCmdAnim::X], 0);
    EXPECT_FLOAT_EQ(part.sums[CCmdAnim::Alpha], 1);
    EXPECT_TRUE(part.HasRunningPositionKey());
    // Time adds up over the calls: 0.25 + 0.75 = 1.0 s, and (1.0 - 0.5) / (1.5 - 0.5) is half of
    // 100.
    part.EvalPositionKeys(0.75f, false); // 1.0 s: half way
    EXPECT_FLOAT_EQ(part.sums[CCmdAnim::X], 50);
    // Would reach 6 s, but the elapsed time is held at the key's end, which is also what stops it
    // counting as running.
    part.EvalPositionKeys(5.0f, false);
    EXPECT_FLOAT_EQ(part.sums[CCmdAnim::X], 100);
    EXPECT_FLOAT_EQ(part.positionKeys[0].elapsed, 1.5f);
    EXPECT_FALSE(part.HasRunningPositionKey());
}

TEST(AnimPart, LoopingKeysRewindOnceNoneRuns)
{
    AnimPart part;
    const Key key{CCmdAnim::Y, CCmdAnim::Linear, 10, 1, 0, 1, 0};
    part.AddPositionKeys(&key, 1);
    // Overshoots the 1 s key by a second. The rewind goes to 0 and drops that excess, so the next
    // 0.5 s shows exactly half of the 10.
    part.EvalPositionKeys(2.0f, true);
    EXPECT_FLOAT_EQ(part.sums[CCmdAnim::Y], 10); // this frame still shows the end
    EXPECT_FLOAT_EQ(part.positionKeys[0].elapsed, 0);
    part.EvalPositionKeys(0.5f, true);
    EXPECT_FLOAT_EQ(part.sums[CCmdAnim::Y], 5);
}

TEST(AnimPart, FrameKeysCountTowardsTheLastAndPassOn)
{
    AnimPart part;
    part.AddFrameKey({32, 16, 4, 5, 3, 5, 0, 0.1f}); // counts down 5, 4, 3
    part.AddFrameKey({32, 16, 4, 0, 1, 0, 0, 0.1f});
    // Holds two whole steps of 0.1 s, taking frame 5 to 4 and then to 3. The last frame is shown
    // before the key hands over.
    part.StepFrameKeys(0.25f, false);
    EXPECT_EQ(part.frameKeys[0].currentFrame, 3);
    // Frame 3 of a 4-wide sheet of 32 x 16 cells.
    EXPECT_EQ(part.SourceRect(), (std::array<float, 4>{96, 0, 128, 16}));
    part.StepFrameKeys(0.1f, false);
    EXPECT_EQ(part.currentFrameKey, 1u);
    // The second key moves from frame 0 to 1 here and runs out on the following call; with
    // looping, the same two steps lead back to frame 0.
    part.StepFrameKeys(0.1f, false);
    part.StepFrameKeys(0.1f, false);
    EXPECT_TRUE(part.FrameKeysEnded());

    AnimPart looping;
    looping.AddFrameKey({32, 16, 4, 0, 1, 0, 0, 0.1f});
    looping.StepFrameKeys(0.1f, true);
    looping.StepFrameKeys(0.1f, true);
    EXPECT_FALSE(looping.FrameKeysEnded());
    EXPECT_EQ(looping.frameKeys[0].currentFrame, 0);
}

TEST(AnimPart, DrawAppliesTheKeyedTransformAndMirrors)
{
    Kavra::Testing::RecordingSpriteDrawer drawer;
    // Declared ahead of the texture that is given its address, as it must outlive it.
    std::atomic<int> released{0};
    auto* texture = new Kavra::Testing::FakeTexture("t", &released);

    AnimPart part;
    part.x = 10;
    part.y = 20;
    part.width = 64;
    part.height = 32;
    part.scaleX = 2;
    part.colour = 0xFF804020;
    part.flags |= AnimPart::Mirrored;
    const Key keys[] = {{CCmdAnim::X, CCmdAnim::Step, 5, 1, 0, 0, 0},   {CCmdAnim::ScaleX, CCmdAnim::Step, 1.5f, 1, 0, 0, 0},
                        {CCmdAnim::ScaleY, CCmdAnim::Step, 1, 1, 0, 0, 0}, {CCmdAnim::Rotation, CCmdAnim::Step, 90, 1, 0, 0, 0},
                        {CCmdAnim::Alpha, CCmdAnim::Step, 0.5f, 1, 0, 0, 0}};
    part.AddPositionKeys(keys, 5);
    // The keys are evaluated before drawing because Draw works from the sums; these step keys
    // apply at time 0.
    part.EvalPositionKeys(0.0f, false);
    part.Draw(drawer, nullptr, 1.0f);
    EXPECT_TRUE(drawer.draws.empty());

    // The opacities multiply: 1 from the colour, 0.5 from the key and 0.5 from the argument make
    // 0.25. Position adds, 10 + 5 = 15, while scale multiplies, 2 x 1.5 = 3, and the key's 90
    // degrees become radians.
    part.Draw(drawer, texture, 0.5f);
    ASSERT_EQ(drawer.draws.size(), 1u);
    const auto& draw = drawer.draws[0];
    EXPECT_FLOAT_EQ(draw.destination.left, 15);
    EXPECT_FLOAT_EQ(draw.destination.top, 20);
    EXPECT_FLOAT_EQ(draw.source.left, 64); // mirrored: x edges swapped
    EXPECT_FLOAT_EQ(draw.source.right, 0);
    EXPECT_FLOAT_EQ(draw.pivotX, 32);
    EXPECT_FLOAT_EQ(draw.pivotY, 16);
    EXPECT_FLOAT_EQ(draw.scaleX, 3);
    EXPECT_NEAR(draw.angle, 1.5707963f, 1e-5f);
    EXPECT_FLOAT_EQ(draw.color[0], 128.0f / 255);
    EXPECT_FLOAT_EQ(draw.color[3], 63.0f / 255); // floor(0.25 x 255)
    EXPECT_FLOAT_EQ(drawer.color[3], 1); // state reset
    texture->Release();
}

} // namespace
