#include "MapFixture.h"

#include "dungeon/map/Minimap.h"
#include "support/FixedMapCamera.h"

#include "dungeon/map/IMapCameraView.h"

#include <gtest/gtest.h>

namespace {

// A room (0) with an entrance on its right wall, a corridor going on, and a maze room (1).
const std::vector<std::string> kDungeonMapSightTestFloor = {
    "HHHHHHHHHHHHH",
    "H...#########",
    "H...E++++...H",
    "H...#####...H",
    "HHHHHHHHHHHHH",
};

using FixedCamera = FixedMapCamera;

TEST(MapSight, FromARoomTheEntranceIsInSightButNotTheCorridorBeyond)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kDungeonMapSightTestFloor, {eRoomType::Normal, eRoomType::Maze}));
    EXPECT_TRUE(f.map.IsInSightRange({2, 2}, {4, 2}, 1));
    EXPECT_FALSE(f.map.IsInSightRange({2, 2}, {5, 2}, 10));
    EXPECT_TRUE(f.map.IsInSightRange({1, 1}, {4, 3}, 0)); // the wall ring counts
    // From the corridor, a normal room is seen only from inside its border.
    EXPECT_TRUE(f.map.IsInSightRange({4, 2}, {1, 1}, 0));
    EXPECT_FALSE(f.map.IsInSightRange({5, 2}, {3, 2}, 5));
    // A Maze room sees by range, and is seen by range.
    EXPECT_TRUE(f.map.IsInSightRange({10, 2}, {8, 2}, 2));
    EXPECT_FALSE(f.map.IsInSightRange({11, 2}, {8, 2}, 2));
    EXPECT_TRUE(f.map.IsInSightRange({7, 2}, {9, 3}, 2));
    EXPECT_FALSE(f.map.IsInSightRange({-3, 2}, {0, 2}, 2)); // outside the map: range
}

TEST(MapSight, LeaderSightFollowsTheRoomOrTheSightRange)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kDungeonMapSightTestFloor, {eRoomType::Normal, eRoomType::Maze}, {"", "", "  @    e   e"}));
    const auto enemies = f.floor.Objects('e');
    FakeFloorObject* leader = RecordingMapHost::Fake(f.map.Leader);
    EXPECT_FALSE(f.map.IsInLeaderSight(enemies[0]));
    f.map.MoveObjectToCell(6, 2, leader); // into the corridor
    leader->Sight = 1;
    EXPECT_TRUE(f.map.IsInLeaderSight(enemies[0]));
    f.map.MoveObjectToCell(9, 2, leader); // into the maze
    EXPECT_FALSE(f.map.IsInLeaderSight(enemies[1]));
    leader->Sight = 2;
    EXPECT_TRUE(f.map.IsInLeaderSight(enemies[1]));
}

TEST(MapSight, TilesOnADarkFloorNeedTheLeadersSight)
{
    MapFixture f;
    FixedCamera camera;
    f.map.SetCameraView(&camera);
    ASSERT_TRUE(f.floor.Build(kDungeonMapSightTestFloor, {eRoomType::Normal, eRoomType::Maze}, {"", "", "     @"}));
    const IGameObj* leader = f.map.Leader;
    RecordingMapHost::Fake(leader)->Sight = 1;
    EXPECT_TRUE(f.map.IsTileVisible(leader, {7, 2})); // bright floor: every on-screen cell
    f.map.SetDark(true);
    EXPECT_FALSE(f.map.IsTileVisible(leader, {7, 2}));
    RecordingMapHost::Fake(leader)->Sight = 2;
    EXPECT_TRUE(f.map.IsTileVisible(leader, {7, 2}));
    f.map.SetDark(false);
    camera.rect = {0, 0, 650, 500}; // cell 7 starts at 700 - 50
    EXPECT_FALSE(f.map.IsTileVisible(leader, {7, 2}));
    EXPECT_TRUE(f.map.IsOffScreen(leader, {700.0f, 250.0f}));
    EXPECT_FALSE(f.map.IsOffScreen(leader, {699.0f, 250.0f}));
}

TEST(MapSight, NearbyActorsAreTheRoomThenTheNeighbours)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kDungeonMapSightTestFloor, {eRoomType::Normal, eRoomType::Maze}, {"", " e", "  @ne", " e"}));
    const auto enemies = f.floor.Objects('e');
    std::vector<IGameObj*> nearby;
    EXPECT_EQ(f.map.CollectNearbyActors(nearby, f.map.Leader), 4);
    // Everyone inside the room grown by one, in the actor list's order.
    EXPECT_EQ(nearby, (std::vector<IGameObj*>{enemies[0], f.floor.Object('n'), enemies[1], enemies[2]}));

    std::vector<IGameObj*> fromCorridor;
    EXPECT_EQ(f.map.CollectNearbyActors(fromCorridor, enemies[1]), 1);
    EXPECT_EQ(fromCorridor, (std::vector<IGameObj*>{f.floor.Object('n')}));

    std::array<IGameObj*, kDirectionCount> around{};
    EXPECT_EQ(f.map.GetNeighbourOccupants(f.map.GetCell(2, 2), around, kGameObjActor), 3);
    EXPECT_EQ(around[7], enemies[0]); // NW
    EXPECT_EQ(around[2], f.floor.Object('n'));
    EXPECT_EQ(around[5], enemies[2]); // SW
}

TEST(MapSight, RevealInACorridorMarksFloorNeighboursAndTheCellItself)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kDungeonMapSightTestFloor, {eRoomType::Normal, eRoomType::Maze}));
    f.map.CreateOverlays();
    f.map.RevealAround({6, 2}, nullptr, nullptr);
    EXPECT_EQ(f.map.GetCell(5, 2)->Seen, 1);
    EXPECT_EQ(f.map.GetCell(7, 2)->Seen, 1);
    EXPECT_EQ(f.map.GetCell(6, 2)->Seen, 1);
    EXPECT_EQ(f.map.GetCell(6, 1)->Seen, 0); // a wall
    // The minimap centres the seen cells 5..7 of row 2.
    EXPECT_EQ(f.map.GetMinimap()->OriginX(), 0 - (10 - 300 + 50));
    EXPECT_EQ(f.map.GetMinimap()->OriginY(), 158 - (0 - 200 + 20));

    f.map.GetCell(4, 1)->Type = eCellType::Wall; // a wall cell is marked when it is the cell itself
    f.map.RevealAround({4, 1}, nullptr, nullptr);
    EXPECT_EQ(f.map.GetCell(4, 1)->Seen, 1);
}

TEST(MapSight, RevealInARoomMarksItsFloorAndWallGapsOnce)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(kDungeonMapSightTestFloor, {eRoomType::Normal, eRoomType::Maze}, {"", "", "", " @"}));
    FakeFloorObject* leader = RecordingMapHost::Fake(f.map.Leader);
    leader->Conditions.insert(IFloorMapHost::ActorCondition::MemoryDisorder);
    f.map.RevealAround({1, 3}, nullptr, leader);
    EXPECT_EQ(f.map.GetCell(1, 3)->Seen, 0);

    leader->Conditions.clear();
    f.map.RevealAround({1, 3}, nullptr, leader);
    EXPECT_EQ(f.map.GetCell(3, 1)->Seen, 1);
    EXPECT_EQ(f.map.GetCell(4, 2)->Seen, 1); // the entrance
    EXPECT_EQ(f.map.GetCell(4, 1)->Seen, 0); // walls stay unseen
    EXPECT_EQ(f.map.GetCell(5, 2)->Seen, 0);

    f.map.GetCell(3, 3)->Seen = 0;
    const GridPoint previous{1, 3};
    f.map.RevealAround({2, 3}, &previous, leader); // already seen from inside: nothing more
    EXPECT_EQ(f.map.GetCell(3, 3)->Seen, 0);
}

} // namespace
