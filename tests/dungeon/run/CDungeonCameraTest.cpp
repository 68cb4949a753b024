/*
 * Drives the dungeon camera and the floor's screen effect directly, with no dungeon run around
 * them, and checks the values they report after each step. The camera tests choose a mode and a
 * starting point, then call Update in sixtieths of a second to move the shake or the easing on.
 * The effect test hands the effect a floor record and reads back the counters it writes there.
 */
#include "dungeon/run/CDungeonCamera.h"
#include "dungeon/run/CDungeonEffect.h"

#include "app/FloorState.h"
#include "support/TestGameObj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CDungeonCamera, AShakeOfFifteenWavesEndsExactlyAtItsDurationWithNoOffset)
{
    CDungeonCamera camera;
    camera.SetFollow(0);
    camera.SnapTo(500, 400);
    const float duration = 1.2f;
    // One wave lasts 1.2 / 15 = 0.08 s, and the whole shake takes 72 frames of a sixtieth.
    camera.Shake(30.0f, duration, duration / 15.0f);
    float largest = 0;
    float elapsed = 0;
    const float dt = 1.0f / 60.0f;
    // The bound of 2 s turns a shake that never stops into a failed check instead of an endless
    // loop.
    while (camera.IsShaking() && elapsed < 2.0f) {
        camera.Update(dt);
        elapsed += dt;
        largest = std::max(largest, std::abs(camera.GetShakeOffset().x));
    }
    EXPECT_NEAR(elapsed, duration, dt * 0.5f) << "the shake stops on the frame that reaches 1.2 s";
    EXPECT_EQ(camera.GetShakeOffset().x, 0.0f);
    EXPECT_EQ(camera.GetShakeOffset().y, 0.0f);
    EXPECT_GT(largest, 5.0f) << "it did shake";
    EXPECT_LE(largest, 30.0f) << "never beyond its amplitude";
    EXPECT_EQ(camera.GetOrigin().x, 500.0f - 640.0f);
}

TEST(CDungeonCamera, FollowsItsTargetClosingTheDistanceAndSnapsWhenNotSmooth)
{
    std::uint32_t counter = 0;
    TestGameObj leader(counter, 0);
    leader.position = {1000, 800};
    CDungeonCamera camera;
    camera.SetTarget(&leader);
    camera.SetVerticalOffset(75);
    camera.SnapTo(0, 0);
    EXPECT_EQ(camera.GetLookAt(), (FloatPoint{1000, 800})) << "snapping looks at the target, not the point";
    const IMapCameraView::ViewRect rect = camera.GetViewRect();
    EXPECT_EQ(rect.Left, 360.0f);
    EXPECT_EQ(rect.Top, 800.0f - 360.0f - 75.0f) << "the view is shifted up by the vertical offset";

    leader.position = {1100, 800};
    camera.Update(1.0f / 60.0f);
    const float moved = camera.GetLookAt().x - 1000.0f;
    EXPECT_GT(moved, 0.0f);
    EXPECT_LT(moved, 100.0f) << "the spring eases towards the target";
    for (int i = 0; i < 120; ++i)
        camera.Update(1.0f / 60.0f);
    EXPECT_NEAR(camera.GetLookAt().x, 1100.0f, 0.5f);

    camera.SetSmooth(false);
    leader.position = {300, 200};
    camera.Update(1.0f / 60.0f);
    EXPECT_EQ(camera.GetLookAt(), (FloatPoint{300, 200}));
    // Smoothing is still off, so a camera that went on following would jump to (0, 0) at the next
    // update.
    camera.SetFollow(0);
    leader.position = {0, 0};
    camera.Update(1.0f / 60.0f);
    EXPECT_EQ(camera.GetLookAt(), (FloatPoint{300, 200})) << "a fixed camera stays";
}

TEST(CDungeonEffect, KeepsItsBankAndAnimationInTheFloorRecordAndRefusesUnknownOnes)
{
    FloorState floor;
    CDungeonEffect effect(&floor);
    EXPECT_FALSE(effect.Play(0)) << "no bank yet";
    // The size is the first index past the last bank.
    EXPECT_FALSE(effect.SetBank(static_cast<std::int32_t>(CDungeonEffect::BankNames().size())));
    EXPECT_FALSE(effect.SetBank(-1));
    ASSERT_TRUE(effect.SetBank(0));
    ASSERT_TRUE(effect.Play(1));
    // Each counter holds its index plus one, bank 0 as 1 and animation 1 as 2, so that 0 can mean
    // no animation, as after Stop below.
    EXPECT_EQ(floor.Counters[0], 1);
    EXPECT_EQ(floor.Counters[1], 2);
    ASSERT_NE(effect.GetPart(), nullptr);
    effect.Update(0.5f);
    EXPECT_FALSE(effect.Play(99));
    EXPECT_EQ(effect.GetAnimation(), 1) << "a refused animation leaves the running one";
    effect.Stop();
    EXPECT_EQ(floor.Counters[1], 0);
    EXPECT_EQ(effect.GetPart(), nullptr);
}

} // namespace
