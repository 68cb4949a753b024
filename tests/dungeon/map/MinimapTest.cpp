/*
 * Checks which atlas tile a cell or an object gets on the minimap, which markers are shown, where
 * the map is placed and in what order it is drawn. Floors and objects come from ASCII pictures;
 * CreateOverlays must run before GetMinimap is used, and RevealAround then marks what the leader
 * has seen. The marker tests change conditions, abilities or floor flags on the fake objects and
 * ask again at once, so the answers have to follow the present state.
 */
#include "MapFixture.h"

#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTextureManager.h"

#include "dungeon/map/Minimap.h"

#include <gtest/gtest.h>

namespace {

using MinimapTestCondition = IFloorMapHost::ActorCondition;

TEST(Minimap, WallPatternNamesTheOrthogonalWalls)
{
    struct Case {
        std::vector<std::string> picture;
        std::int32_t tile;
    };
    // The cell under test is the middle of each 3 x 3 picture.
    const Case cases[] = {
        {{".#.", "..#", "..."}, 1},  // north and east
        {{"...", "...", "..."}, 14}, // none
        {{".#.", "#.#", ".#."}, 14}, // all four
        {{"...", "..~", "..."}, 2},  // water counts as wall: east
        {{"...", "H..", ".H."}, 5},  // south and west
        {{".#.", "...", ".#."}, 8},  // north and south
        {{".X.", "...", "..."}, 14}, // impenetrable is not a wall
    };
    // A cell with no walls and one walled on all four sides share tile 14, so the tile alone does
    // not tell them apart.
    for (const Case& c : cases) {
        MapFixture f;
        ASSERT_TRUE(f.floor.Build(c.picture));
        EXPECT_EQ(Minimap::WallPattern(*f.map.GetCell(1, 1)), c.tile) << c.picture[0] << "/" << c.picture[1];
    }
}

const std::vector<std::string> kMinimapTestFloor = {
    "HHHHHHHHHHHHHHHH",
    "H......#.......H",
    "H......E++++...H",
    "H......#.......H",
    "HHHHHHHHHHHHHHHH",
};

class MinimapMarkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last picture lays objects over the floor at the same columns and rows: the leader
        // stands at (1, 1) in the left room, the first 'e' near him at (3, 1), the second at (12,
        // 1) beyond the wall.
        ASSERT_TRUE(f.floor.Build(kMinimapTestFloor, {}, {"", " @peni  .   e", " stL", ""}));
        f.map.CreateOverlays();
        f.map.RevealAround(f.map.Leader->cell, nullptr, nullptr);
    }
    Minimap& minimap() { return *f.map.GetMinimap(); }
    FakeFloorObject& leader() { return *RecordingMapHost::Fake(f.map.Leader); }
    IGameObj& object(char letter) { return *f.floor.Object(letter); }

    MapFixture f;
};

TEST_F(MinimapMarkers, TilesByKindAndUnderTrip)
{
    struct Case {
        char letter;
        std::int32_t plain, trip;
    };
    // While the leader has Trip, partners and enemies take the tile of 'n', and traps and stairs
    // take the tile of items, so the kinds can no longer be told apart. His own marker keeps its
    // tile.
    for (const Case c : {Case{'@', 30, 30}, Case{'p', 31, 32}, Case{'n', 32, 32}, Case{'e', 33, 32},
                         Case{'i', 34, 34}, Case{'t', 35, 34}, Case{'s', 36, 34}, Case{'L', 37, 37}}) {
        // The round before left Trip set, which would spoil the plain case.
        leader().Conditions.clear();
        EXPECT_EQ(minimap().MarkerTile(object(c.letter)), c.plain) << c.letter;
        leader().Conditions.insert(MinimapTestCondition::Trip);
        EXPECT_EQ(minimap().MarkerTile(object(c.letter)), c.trip) << c.letter;
    }
}

TEST_F(MinimapMarkers, EnemiesShowInSightUnlessHiddenOrStealthy)
{
    // Objects come in the order of the picture, so the first is the one in the leader's room.
    IGameObj& near = *f.floor.Objects('e')[0];
    IGameObj& far = *f.floor.Objects('e')[1];
    f.map.PutObject(13, 1, &far); // the other room
    EXPECT_TRUE(minimap().IsMarkerShown(near));
    EXPECT_FALSE(minimap().IsMarkerShown(far));
    f.host.Progress().CurrentFloor.FloorFlags = Minimap::kFlagEnemiesShown;
    EXPECT_TRUE(minimap().IsMarkerShown(far));
    f.host.Progress().CurrentFloor.FloorFlags = 0;
    // This ability stays on for the rest of the test, so the checks below also show that the
    // hiding flag and stealth win over it.
    leader().Abilities.insert(34); // Map
    EXPECT_TRUE(minimap().IsMarkerShown(far));

    f.host.Progress().CurrentFloor.FloorFlags = Minimap::kFlagEnemiesHidden;
    EXPECT_FALSE(minimap().IsMarkerShown(near));
    EXPECT_TRUE(minimap().IsMarkerShown(object('n'))); // only enemies hide
    EXPECT_TRUE(minimap().IsMarkerShown(object('p')));
    f.host.Progress().CurrentFloor.FloorFlags = 0;

    // The rules are stacked from here on: Clairvoyance beats Stealth, StealthEx beats
    // Clairvoyance, ShowAll beats StealthEx, and an object that is not visible beats ShowAll. The
    // conditions are left in place, so the order of these steps matters.
    RecordingMapHost::Fake(&near)->Conditions.insert(MinimapTestCondition::Stealth);
    EXPECT_FALSE(minimap().IsMarkerShown(near));
    leader().Conditions.insert(MinimapTestCondition::Clairvoyance);
    EXPECT_TRUE(minimap().IsMarkerShown(near));
    RecordingMapHost::Fake(&near)->Conditions.insert(MinimapTestCondition::StealthEx);
    EXPECT_FALSE(minimap().IsMarkerShown(near));

    minimap().ShowAll = 1;
    EXPECT_TRUE(minimap().IsMarkerShown(near));
    near.visible = false;
    EXPECT_FALSE(minimap().IsMarkerShown(near)); // even show-all skips hidden objects
}

TEST_F(MinimapMarkers, AHiddenTrapOnASeenCellNeedsClairvoyanceOrDiscovery)
{
    IGameObj& trap = object('t');
    // The cell must be seen for this test to mean anything; otherwise the trap could be missing
    // just because its cell is unknown.
    ASSERT_TRUE(f.map.GetCell(trap.cell.x, trap.cell.y)->Seen);
    EXPECT_TRUE(minimap().IsMarkerShown(object('i')));
    EXPECT_FALSE(minimap().IsMarkerShown(trap));
    leader().Conditions.insert(MinimapTestCondition::Clairvoyance);
    EXPECT_TRUE(minimap().IsMarkerShown(trap));
    // Clairvoyance is taken away first, so that the discovery alone has to bring the marker back.
    leader().Conditions.clear();
    RecordingMapHost::Fake(&trap)->Held->Facts.Revealed = true;
    EXPECT_TRUE(minimap().IsMarkerShown(trap));
}

TEST_F(MinimapMarkers, UnseenItemsNeedMapOrATreasureHunterButNeverStairs)
{
    IGameObj& item = object('i');
    IGameObj& stairs = object('s');
    // The reveal from SetUp is undone, so that sight of the cell no longer shows the item.
    f.map.SetAllCellsSeen(0);
    EXPECT_FALSE(minimap().IsMarkerShown(item));
    FakeFloorObject& partner = *RecordingMapHost::Fake(&object('p'));
    partner.Abilities.insert(174);
    EXPECT_FALSE(minimap().IsMarkerShown(item)); // the hunter must follow the treasure tactic
    // Ability 174 and tactic 3 are needed together. They bring back the item but not the stairs or
    // the 'L' object checked below.
    partner.Tactic = 3;
    EXPECT_TRUE(minimap().IsMarkerShown(item));
    EXPECT_FALSE(minimap().IsMarkerShown(stairs));
    EXPECT_FALSE(minimap().IsMarkerShown(object('L')));
}

TEST(MinimapLayout, SeenBoxCentresAtTheChosenSide)
{
    for (const auto& [setting, centreX] : {std::pair{0, 300}, std::pair{1, 630}, std::pair{2, 960}}) {
        MapFixture f;
        // The setting is in place before the overlays are made and the room revealed, so the
        // layout is worked out with it.
        f.host.MinimapSetting = setting;
        ASSERT_TRUE(f.floor.Build(kMinimapTestFloor, {}, {"", " @"}));
        f.map.CreateOverlays();
        f.map.RevealAround(f.map.Leader->cell, nullptr, nullptr);
        std::int32_t minX = 99, maxX = 0, minY = 99, maxY = 0;
        for (const auto& cell : f.map.Cells)
            if (cell->Seen) {
                minX = std::min(minX, cell->X), maxX = std::max(maxX, cell->X);
                minY = std::min(minY, cell->Y), maxY = std::max(maxY, cell->Y);
            }
        ASSERT_EQ(maxX - minX, 6); // the room and its entrance
        const Minimap& minimap = *f.map.GetMinimap();
        // The seen box's middle at 10 pixels a cell.
        EXPECT_EQ(minimap.OriginX() + 5 * (minX + maxX), centreX) << setting;
        EXPECT_EQ(minimap.OriginY() + 5 * (minY + maxY), 358);
    }
}

TEST(MinimapLayout, DrawsSeenCellsThenMarkersFromTheAtlas)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kMinimapTestFloor, {}, {"", " @p", " ie"}));
    f.map.CreateOverlays();
    f.map.RevealAround(f.map.Leader->cell, nullptr, nullptr);
    f.map.GetCell(9, 2)->Seen = 1; // a corridor cell: its tile is 15 on
    Kavra::Testing::RecordingSpriteDrawer drawer;
    Kavra::Testing::FakeTexture atlas("atlas", nullptr);
    f.map.GetMinimap()->Draw(drawer, &atlas);
    const Minimap& minimap = *f.map.GetMinimap();
    const auto at = [&](std::int32_t x, std::int32_t y) {
        // The first match counts. Cells are drawn before markers, so (1, 1) yields the floor tile
        // although the leader stands there too. A place with no draw gives -1, which no expected
        // value equals.
        for (const auto& draw : drawer.draws)
            if (draw.destination.left == static_cast<float>(minimap.OriginX() + 10 * x) &&
                draw.destination.top == static_cast<float>(minimap.OriginY() + 10 * y))
                return draw.source;
        return Kavra::Graphics::KaRectF{-1, -1, -1, -1};
    };
    EXPECT_EQ(at(1, 1).left, 10 * 7); // north and west walls: tile 7, row 0
    EXPECT_EQ(at(1, 1).top, 0);
    EXPECT_EQ(at(9, 2).left, 10 * 6); // a corridor cell without walls: 15 + 14 = 29, row 3 place 6
    EXPECT_EQ(at(9, 2).top, 30);
    // Items, enemies, partners, then the leader's marker on top (row 4: markers 30 on).
    std::vector<float> markers;
    for (const auto& draw : drawer.draws)
        if (draw.source.top == 40)
            markers.push_back(draw.source.left / 10 + 30);
    EXPECT_EQ(markers, (std::vector<float>{34, 33, 31, 30}));
    EXPECT_TRUE(drawer.fills.empty());
}

} // namespace
