/*
 * Checks what digging does to single cells, and what merging a whole floor into one room does to
 * its cells, rooms and leader. The digging tests move an actor or pick a cell, call the map, and
 * compare the new cell types, in part also with the cells the recording layer was told to rebuild.
 * The single-room tests read the merged room and the calls noted by the recording host.
 */
#include "MapFixture.h"

#include <gtest/gtest.h>

namespace {

class Digging : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.floor.Build({
            "HHHHHHHH",
            "H..#####",
            "H..#####",
            "H#######",
            "HHHHHHHH",
        }));
        auto layer = std::make_unique<RecordingMapLayer>();
        // The map takes over the layer in the push below, so this pointer is the test's only way
        // to its records and is good only while the map keeps the layer.
        layer_ = layer.get();
        f.map.Layers.push_back(std::move(layer));
        digger = &f.host.MakeActor(0);
    }

    MapFixture f;
    RecordingMapLayer* layer_ = nullptr;
    FakeFloorObject* digger = nullptr;
};

TEST_F(Digging, RadiusZeroBesideARoomMakesAnEntrance)
{
    // This wall touches the room cell (2, 1), hence an entrance and not a corridor.
    f.map.MoveObjectToCell(3, 1, digger);
    f.map.DigWallsAround(0, digger);
    EXPECT_EQ(f.map.GetCell(3, 1)->Type, eCellType::Entrance);
    EXPECT_EQ(layer_->Rebuilt, (std::vector<GridPoint>{{3, 1}}));
    EXPECT_EQ(f.map.GetCell(4, 1)->Type, eCellType::Wall);
}

TEST_F(Digging, WallsBecomeFloorEntranceOrCorridorAndHardWallStays)
{
    f.map.MoveObjectToCell(6, 2, digger);
    f.map.DigWallsAround(0, digger);
    EXPECT_EQ(f.map.GetCell(6, 2)->Type, eCellType::Corridor);

    f.map.GetCell(3, 3)->Room = 0; // a wall inside a room's bounds
    f.map.MoveObjectToCell(3, 3, digger);
    f.map.DigWallsAround(1, digger);
    EXPECT_EQ(f.map.GetCell(3, 3)->Type, eCellType::Floor);
    EXPECT_EQ(f.map.GetCell(2, 3)->Type, eCellType::Entrance); // beside the room cell (2, 2)
    EXPECT_EQ(f.map.GetCell(4, 2)->Type, eCellType::Entrance); // beside the new room cell
    EXPECT_EQ(f.map.GetCell(3, 4)->Type, eCellType::HardWall);
    EXPECT_EQ(f.map.GetCell(2, 4)->Type, eCellType::HardWall);
    // One rebuild is from (6, 2). The square around (3, 3) adds five, (3, 2), (4, 2), (2, 3), (3,
    // 3) and (4, 3), because (2, 2) is already floor and row 4 is hard wall.
    EXPECT_EQ(layer_->Rebuilt.size(), 6u);
}

TEST_F(Digging, AcrossDigsBothSidesUntilTheGridEnds)
{
    // Facing east (2): across are north and south.
    f.map.DigAcross(f.map.GetCell(5, 2), 5, 2);
    EXPECT_EQ(f.map.GetCell(5, 2)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(5, 1)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(5, 3)->Type, eCellType::Corridor);
    // Five steps are allowed each way, but only one cell on each side can change: rows 0 and 4 are
    // hard wall.
    EXPECT_EQ(f.map.GetCell(5, 0)->Type, eCellType::HardWall);
    // Facing north-east (1): across are west (1 - 3 = 6) and south (1 + 3 = 4).
    f.map.DigAcross(f.map.GetCell(6, 1), 1, 1);
    EXPECT_EQ(f.map.GetCell(6, 1)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(6, 2)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(4, 1)->Type, eCellType::Wall); // only one step west, and (5, 1) was already dug
}

TEST(SingleRoom, TheWholeFloorBecomesOneLitRoomInsideTheRing)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(
        {
            "HHHHHHHH",
            "H.s#..~H",
            "H..#.@.H",
            "HHHHHHHH",
        },
        {eRoomType::Shop, eRoomType::MonsterHouse}));
    f.map.SetDark(true);
    FakeFloorObject* leader = RecordingMapHost::Fake(f.map.Leader);
    // Room 1 is the monster house the leader stands in, an index that names nothing once the rooms
    // are merged.
    leader->LastRoom = 1;
    f.map.MakeSingleRoom();

    ASSERT_EQ(f.map.Rooms.size(), 1u);
    const CRoom& room = *f.map.Rooms[0];
    // With both kinds on the floor, the shop wins over the monster house.
    EXPECT_EQ(room.Kind, eRoomType::Shop);
    EXPECT_EQ(std::vector<std::int16_t>({room.X0, room.Y0, room.X1, room.Y1}), std::vector<std::int16_t>({1, 1, 6, 2}));
    EXPECT_EQ(f.map.GetCell(3, 1)->Type, eCellType::Floor);
    EXPECT_EQ(f.map.GetCell(6, 1)->Type, eCellType::Floor);
    EXPECT_EQ(f.map.GetCell(5, 1)->Flags, 0);
    EXPECT_EQ(f.map.GetCell(3, 2)->Room, 0);
    EXPECT_EQ(f.map.GetCell(0, 0)->Type, eCellType::HardWall);
    EXPECT_EQ(f.map.GetCell(0, 0)->Room, -1);
    EXPECT_FALSE(f.map.IsDark());
    // The host hears of the monster house under its old index 1, although only room 0 is left.
    EXPECT_EQ(f.host.RoomsEntered, (std::vector<std::pair<IGameObj*, std::int32_t>>{{leader, 1}}));
    ASSERT_EQ(f.host.ShopBindings.size(), 1u);
    EXPECT_EQ(f.host.ShopBindings[0].second, (GridPoint{2, 1}));
    // 255 matches no room, so the old index cannot be mistaken for a current one when the leader's
    // room is updated.
    EXPECT_EQ(leader->LastRoom, 255);
    EXPECT_EQ(f.host.RoomUpdates, (std::vector<IGameObj*>{leader}));
}

TEST(SingleRoom, KindFollowsMonsterHouseThenNormal)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"HHHH", "H.#.", "HHHH"}, {eRoomType::Normal, eRoomType::MonsterHouse}));
    f.map.MakeSingleRoom();
    EXPECT_EQ(f.map.Rooms[0]->Kind, eRoomType::MonsterHouse);
    EXPECT_TRUE(f.host.RoomsEntered.empty()); // no leader to wake it
    EXPECT_TRUE(f.host.ShopBindings.empty());
    // Merging again must keep the kind, now read from the one room left by the first merge.
    f.map.MakeSingleRoom();
    EXPECT_EQ(f.map.Rooms[0]->Kind, eRoomType::MonsterHouse);
    ASSERT_TRUE(f.floor.Build({"HHH", "H.H", "HHH"}));
    f.map.MakeSingleRoom();
    EXPECT_EQ(f.map.Rooms[0]->Kind, eRoomType::Normal);
}

} // namespace
