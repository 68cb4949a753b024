/*
 * Plays the floor banner by hand-fed time and reads back what it sent to a recording drawer. A
 * test sets the textures, calls Show with a floor and a floor name, moves time with Update, then
 * draws and inspects the records by position. The drawer keeps its records between draws, so they
 * are cleared before a frame is examined. The last test asks the sprite table directly.
 */
#include "support/InterfaceTextureFixture.h"

#include "dungeon/CFloorAnnounce.h"
#include "dungeon/FloorAnnounceSprites.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFloorAnnounceTestFrame = 1.0f / 60;

class FloorAnnounce : public ::testing::Test {
protected:
    // The sprite rectangles of the parts drawn in one frame, as (left, top) pairs.
    std::vector<std::pair<float, float>> DrawnSources(CFloorAnnounce& banner)
    {
        // Without this the records of an earlier frame would be counted with the new ones.
        set.drawer.ClearRecords();
        banner.Draw();
        std::vector<std::pair<float, float>> sources;
        for (const auto& draw : set.drawer.draws)
            sources.push_back({draw.source.left, draw.source.top});
        return sources;
    }

    InterfaceTextureFixture set;
};

TEST_F(FloorAnnounce, FloorNumberDigitsSkipALeadingZero)
{
    CFloorAnnounce banner(set.drawer, 2);
    banner.SetTextures(set.textures);
    // The floor counts from 0, so 8 is shown as 9. Digits lie 100 apart on their texture, which
    // puts the 9 at 900.
    banner.Show(8, 3);
    banner.Update(2.0f);
    auto sources = DrawnSources(banner);
    ASSERT_EQ(sources.size(), 7u); // no tens digit
    EXPECT_EQ(sources[4], (std::pair{900.0f, 0.0f})); // the digit 9
    EXPECT_EQ(sources[5], (std::pair{0.0f, 114.0f + 70 * 3})); // floor name 17 on texture 9

    banner.Show(9, 3);
    sources = DrawnSources(banner);
    // Floor 9 is shown as 10, so the tens digit adds one draw: 7 + 1 = 8.
    ASSERT_EQ(sources.size(), 8u);
    EXPECT_EQ(sources[4], (std::pair{100.0f, 0.0f})); // 1
    EXPECT_EQ(sources[5], (std::pair{0.0f, 0.0f}));   // 0
    EXPECT_EQ(InterfaceTextureFixture::NameOf(set.drawer.draws[7].texture), "t9");
    EXPECT_EQ(set.drawer.draws[7].source.top, 446 + 40 * 2); // dungeon name 47
}

TEST_F(FloorAnnounce, HomeDungeonNeverShows)
{
    CFloorAnnounce banner(set.drawer, CFloorAnnounce::kHomeDungeon);
    banner.SetTextures(set.textures);
    banner.Show(0, 0);
    EXPECT_EQ(banner.GetState(), CFloorAnnounce::Hidden);
    EXPECT_TRUE(DrawnSources(banner).empty());
}

TEST_F(FloorAnnounce, IdsOutsideTheirRangeDrawNoPlate)
{
    CFloorAnnounce banner(set.drawer, 12); // dungeon name 57: past the table
    banner.SetTextures(set.textures);
    // Id 45 does have a sprite, but as the name of dungeon 0, so being in the table is not enough
    // for a floor name.
    banner.Show(0, 31);                    // floor name 45: a dungeon name's id
    const auto sources = DrawnSources(banner);
    EXPECT_EQ(sources.size(), 5u); // frame pieces, plate and the ones digit
    for (const auto& draw : set.drawer.draws) { // no name strip (70 or 40 high)
        EXPECT_NE(draw.source.bottom - draw.source.top, 70.0f);
        EXPECT_NE(draw.source.bottom - draw.source.top, 40.0f);
    }
}

TEST_F(FloorAnnounce, EndsAbout5Point63SecondsAfterShowAndRestarts)
{
    CFloorAnnounce banner(set.drawer, 0);
    banner.SetTextures(set.textures);
    banner.Show(0, 0);
    float t = 0;
    // The limit of 10 s ends the loop if the banner never finishes.
    while (banner.GetState() == CFloorAnnounce::Playing && t < 10) {
        banner.Update(kFloorAnnounceTestFrame);
        t += kFloorAnnounceTestFrame;
    }
    EXPECT_NEAR(t, 5.6333f, 2 * kFloorAnnounceTestFrame);
    // JustFinished lasts until the next Update, which turns it into Hidden.
    EXPECT_EQ(banner.GetState(), CFloorAnnounce::JustFinished);
    banner.Update(kFloorAnnounceTestFrame);
    EXPECT_EQ(banner.GetState(), CFloorAnnounce::Hidden);

    banner.Show(0, 0);
    banner.Update(3.0f);
    banner.Show(1, 0); // starts over: part 1 slides in from 1273 again
    // An Update of 0 places the parts for the restarted banner without moving its clock.
    banner.Update(0);
    set.drawer.ClearRecords();
    banner.Draw();
    ASSERT_GE(set.drawer.draws.size(), 2u);
    EXPECT_FLOAT_EQ(set.drawer.draws[1].destination.left, 1273);
    EXPECT_EQ(banner.GetState(), CFloorAnnounce::Playing);
}

TEST_F(FloorAnnounce, PartsFollowTheirKeys)
{
    CFloorAnnounce banner(set.drawer, 0);
    banner.SetTextures(set.textures);
    banner.Show(0, 0);
    banner.Update(2.0f); // everything in place and opaque
    set.drawer.ClearRecords();
    banner.Draw();
    const auto& frame = set.drawer.draws[0];
    // The slow drift has covered 7 / 3.5 = 2, so the left edge is at 1436 - 300 - 2 = 1134.
    EXPECT_FLOAT_EQ(frame.destination.left, 1436 - 300 - 7 * (1.0f / 3.5f));
    EXPECT_FLOAT_EQ(frame.pivotX, 165);
    // The angle is worked out in degrees and compared in radians: 2 - 4 / 3.5 = 0.857 degrees,
    // about 0.015.
    EXPECT_NEAR(frame.angle, (180 - 178 - 4 * (1.0f / 3.5f)) * 3.14159265f / 180, 1e-5);
    EXPECT_FLOAT_EQ(frame.color[3], 1);
    const auto& plate = set.drawer.draws[3]; // alpha 1 from 1.4667 s, y 559 - 22 - 4 * 0.5 / 2.4667
    EXPECT_FLOAT_EQ(plate.destination.top, 559 - 22 - 4 * (0.5f / 2.4666667f));
    EXPECT_EQ(set.drawer.resets, 1);
}

TEST(FloorAnnounceSprites, TableRanges)
{
    FloorAnnounceSprite s;
    ASSERT_TRUE(FloorAnnounceSprites::Find(31, s));
    EXPECT_EQ(s.texture, 10);
    EXPECT_EQ(s.top, 884);
    ASSERT_TRUE(FloorAnnounceSprites::Find(28, s));
    EXPECT_EQ(s.right - s.left, 259);
    // Ids on either side of the table give false, so callers must check the result before using
    // the sprite.
    EXPECT_FALSE(FloorAnnounceSprites::Find(56, s));
    EXPECT_FALSE(FloorAnnounceSprites::Find(-1, s));
}

} // namespace
