/*
 * Checks the map's rules for stepping, cutting corners, entering a cell, laying items and tracing
 * lines, on small floors drawn as text. A test builds its picture through the fixture, fetches
 * cells and objects from it, then changes a fact such as a cell type, a flag or a landform's
 * switch and asks again, so that a changed answer points at that fact. The last two tests move and
 * remove objects and follow them through the cells' slots. Coordinates are column first, then row,
 * and later checks build on the state left by earlier ones.
 */
#include "MapFixture.h"

#include "dungeon/map/MapPassage.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kWallEntry = 2; // passability index of the Wall class

// The step from (1,1) to (2,2) cuts between (2,1), a Wall, and (1,2), floor. One walled corner is
// enough to refuse it until the leader's passability entry for Wall carries the diagonal bit.
TEST(MapPassage, DiagonalStepPastAWallCornerNeedsBit31)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({
        "HHHHH",
        "H@#.H",
        "H...H",
        "HHHHH",
    }));
    IGameObj* leader = f.map.Leader;
    const CCell* from = f.map.GetCell(1, 1);
    const CCell* southEast = f.map.GetCell(2, 2); // corners: the Wall east, floor south
    EXPECT_TRUE(f.map.CanEnterCell(southEast, leader, false));
    EXPECT_FALSE(CanStepDiagonal(leader, f.map, southEast, from, false));
    // Only the diagonal bit is set, so the entry opens corners without opening Wall cells: the two
    // refusals below still hold with it in place.
    leader->passability[kWallEntry] = static_cast<std::int32_t>(kPassDiagonalBit);
    EXPECT_TRUE(CanStepDiagonal(leader, f.map, southEast, from, false));
    EXPECT_FALSE(CanStepDiagonal(leader, f.map, f.map.GetCell(2, 1), from, false)); // cannot stand on Wall
    EXPECT_FALSE(CanStepDiagonal(leader, f.map, f.map.GetCell(2, 0), from, false)); // HardWall target
    leader->passability[kWallEntry] = 0;
    EXPECT_TRUE(CanStepDiagonal(leader, f.map, f.map.GetCell(1, 2), from, false)); // straight steps ignore corners
}

// CanPassDiagonal is the stricter rule, for walkers, and CanPassToNeighbour the one for lines.
// They part at a single walled corner, and with both corners closed the line is stopped too,
// unless its last argument is true.
TEST(MapPassage, LinesAcrossCornersForWalkersAndMissiles)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({
        "#.#",
        "...",
        "#.#",
    }));
    const CCell* centre = f.map.GetCell(1, 1);
    const CCell* corner = f.map.GetCell(0, 0);
    const CCell* top = f.map.GetCell(1, 0);
    f.map.GetCell(0, 0)->Type = eCellType::Floor;
    // (1,1) -> (0,0): corners (0,1) floor and (1,0) floor.
    EXPECT_TRUE(CanPassDiagonal(corner, centre));
    f.map.GetCell(0, 1)->Type = eCellType::Wall;
    EXPECT_FALSE(CanPassDiagonal(corner, centre));       // one walled corner blocks a walker
    EXPECT_TRUE(CanPassToNeighbour(corner, centre, false)); // a line needs both corners walled
    f.map.GetCell(1, 0)->Type = eCellType::HardWall;
    EXPECT_FALSE(CanPassToNeighbour(corner, centre, false));
    EXPECT_TRUE(CanPassToNeighbour(corner, centre, true));
    EXPECT_FALSE(CanPassToNeighbour(top, centre, false));
    EXPECT_FALSE(CanPassDiagonal(top, centre));
}

// By column: leader 1, free floor 2, enemy 3, landform 4, water 5. Passing true as the third
// argument overlooks a reservation, but not terrain the actor cannot cross.
TEST(MapPassage, EnteringACellFollowsSlotsReservationsLandformsAndTerrain)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"H@.eL~H"}));
    IGameObj* leader = f.map.Leader;
    FakeFloorObject* landform = RecordingMapHost::Fake(f.floor.Object('L'));
    CCell* free = f.map.GetCell(2, 0);
    EXPECT_TRUE(f.map.CanEnterCell(free, leader, false));
    free->Search |= CCell::kActorReserved;
    EXPECT_FALSE(f.map.CanEnterCell(free, leader, false));
    EXPECT_TRUE(f.map.CanEnterCell(free, leader, true));
    EXPECT_FALSE(f.map.CanEnterCell(f.map.GetCell(3, 0), leader, false)); // taken
    EXPECT_TRUE(f.map.CanEnterCell(f.map.GetCell(4, 0), leader, false));
    landform->LetsActorsEnter = false;
    EXPECT_FALSE(f.map.CanEnterCell(f.map.GetCell(4, 0), leader, false));
    EXPECT_FALSE(f.map.CanEnterCell(f.map.GetCell(5, 0), leader, true)); // water, whatever the flag
    leader->passability[TerrainWater] = 1;
    EXPECT_TRUE(f.map.CanEnterCell(f.map.GetCell(5, 0), leader, false));

    // A landform that keeps actors out cannot come onto an actor; stairs refuse any landform.
    FakeFloorObject& wall = f.host.Make(kGameObjLandform);
    wall.LetsActorsEnter = false;
    EXPECT_FALSE(f.map.CanEnterCell(f.map.GetCell(3, 0), &wall, false));
    FakeFloorObject& open = f.host.Make(kGameObjLandform);
    IFloorMapHost::FloorItemFacts stairs;
    stairs.Category = 13;
    f.map.PutObject(2, 0, &f.host.MakeFloorItem(stairs));
    EXPECT_FALSE(f.map.CanEnterCell(f.map.GetCell(2, 0), &open, false));
    // The leader stands here, yet the landform may come, because it lets actors in and occupies a
    // different slot from theirs.
    EXPECT_TRUE(f.map.CanEnterCell(f.map.GetCell(1, 0), &open, false));
}

TEST(MapPassage, ItemsLieOnlyOnFreeFloorAwayFromShopEntrances)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(
        {
            "HHHHHHHH",
            "H..HE..H",
            "H.iH+..H",
            "HHHHHHHH",
        },
        {eRoomType::Normal, eRoomType::Shop}, {"", "", "      L"}));
    FakeFloorObject& item = f.host.MakeFloorItem({});
    IFloorMapHost::FloorItemFacts trapFacts;
    trapFacts.Category = 10;
    FakeFloorObject& trap = f.host.MakeFloorItem(trapFacts);
    const IGameObj* lying = f.floor.Object('i');
    EXPECT_TRUE(CanPlaceItemOnCell(&item, f.map.GetCell(1, 1), f.map));
    EXPECT_FALSE(CanPlaceItemOnCell(&item, f.map.GetCell(2, 2), f.map));
    // The item already in the slot does not block itself, so an object can be checked against the
    // cell it lies on.
    EXPECT_TRUE(CanPlaceItemOnCell(lying, f.map.GetCell(2, 2), f.map));
    EXPECT_FALSE(CanPlaceItemOnCell(&item, f.map.GetCell(3, 1), f.map)); // wall
    EXPECT_FALSE(CanPlaceItemOnCell(&item, nullptr, f.map));
    EXPECT_TRUE(CanPlaceItemOnCell(&item, f.map.GetCell(4, 2), f.map)); // corridor
    EXPECT_FALSE(CanPlaceItemOnCell(&item, f.map.GetCell(5, 1), f.map)); // shop cell beside the entrance
    EXPECT_TRUE(CanPlaceItemOnCell(&item, f.map.GetCell(6, 1), f.map));
    EXPECT_FALSE(CanPlaceItemOnCell(&trap, f.map.GetCell(6, 2), f.map)); // a landform refuses traps
    EXPECT_TRUE(CanPlaceItemOnCell(&item, f.map.GetCell(6, 2), f.map));
    RecordingMapHost::Fake(f.floor.Object('L'))->LetsItemsLie = false;
    EXPECT_FALSE(CanPlaceItemOnCell(&item, f.map.GetCell(6, 2), f.map));
    f.map.GetCell(1, 1)->Flags |= CCell::kSanctuary;
    EXPECT_FALSE(CanPlaceItemOnCell(&item, f.map.GetCell(1, 1), f.map));
}

// By column: start 1, enemies 2 and 4, landform 6, Wall 8. With a range, TraceLine returns the
// last cell it reaches and lists the objects met on the way: range 3 from column 1 ends at 1 + 3 =
// 4, and the enemy standing there still counts.
TEST(MapPassage, TraceStopsAtWallsRangeAndClosedLandforms)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"H.e.e.L.#"}));
    const CCell* start = f.map.GetCell(1, 0);
    const auto enemies = f.floor.Objects('e');
    // Starts with a stale entry. The list must equal the two enemies exactly afterwards, which
    // fails if TraceLine appends without emptying it first.
    std::vector<IGameObj*> hit{enemies[0]};
    const std::int32_t east = 2;
    EXPECT_EQ(f.map.TraceLine(start, hit, east, 3, kGameObjActor, false, false), f.map.GetCell(4, 0));
    EXPECT_EQ(hit, enemies);
    EXPECT_EQ(f.map.TraceLine(start, hit, east, 20, kGameObjActor, false, false), f.map.GetCell(7, 0));
    RecordingMapHost::Fake(f.floor.Object('L'))->LetsWalkersPass = false;
    EXPECT_EQ(f.map.TraceLine(start, hit, east, 20, kGameObjActor, false, false), f.map.GetCell(5, 0));
    EXPECT_EQ(f.map.TraceLine(start, hit, east, 20, kGameObjActor, false, true), f.map.GetCell(7, 0)); // sliders pass
    EXPECT_EQ(f.map.TraceLine(start, hit, east, 0, kGameObjActor, false, false), nullptr);
    EXPECT_EQ(hit.size(), 2u); // without range nothing stops it but walls
    EXPECT_EQ(f.map.TraceLine(start, hit, 6, 5, kGameObjActor, false, false), start); // HardWall at once
    EXPECT_TRUE(hit.empty());
}

TEST(MapOccupancy, ObjectsMoveSwapAndLeaveTheirSlots)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"H@.e.H"}));
    IGameObj* leader = f.map.Leader;
    IGameObj* enemy = f.floor.Object('e');
    EXPECT_TRUE(f.map.MoveObjectToCell(2, 0, leader));
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjActor), nullptr);
    EXPECT_EQ(f.map.GetCell(2, 0)->Occupant(kGameObjActor), leader);
    EXPECT_EQ(leader->previousCell, (GridPoint{1, 0}));

    EXPECT_TRUE(f.map.SwapObjects(leader, enemy));
    EXPECT_EQ(leader->cell, (GridPoint{3, 0}));
    EXPECT_EQ(enemy->cell, (GridPoint{2, 0}));
    EXPECT_EQ(enemy->previousCell, (GridPoint{3, 0}));
    EXPECT_EQ(f.map.GetCell(3, 0)->Occupant(kGameObjActor), leader);

    // RemoveObject resets the object's cell to (-1,-1), flags it as off the map and hides it.
    // VacateCell, further down, only frees the slot and leaves the object's own cell at (4,0).
    f.map.RemoveObject(enemy);
    EXPECT_EQ(enemy->cell, (GridPoint{-1, -1}));
    EXPECT_EQ(enemy->previousCell, (GridPoint{2, 0}));
    EXPECT_TRUE(enemy->HasFlags(kGameObjOffMap));
    EXPECT_FALSE(enemy->visible);
    EXPECT_EQ(f.map.GetCell(2, 0)->Occupant(kGameObjActor), nullptr);
    EXPECT_FALSE(f.map.SwapObjects(leader, enemy)); // off the map

    f.map.PutObject(4, 0, enemy);
    EXPECT_FALSE(enemy->HasFlags(kGameObjOffMap));
    EXPECT_TRUE(enemy->visible);
    // Cells are 100 units wide: column 4 gives 400, row 0 adds nothing, and the object's centre
    // offset goes on top.
    EXPECT_EQ(enemy->position, (FloatPoint{400.0f + enemy->centre.x, enemy->centre.y}));

    EXPECT_TRUE(f.map.VacateCell(enemy));
    EXPECT_EQ(f.map.GetCell(4, 0)->Occupant(kGameObjActor), nullptr);
    EXPECT_EQ(enemy->cell, (GridPoint{4, 0}));

    f.map.RetireObject(leader);
    EXPECT_EQ(f.map.GetCell(3, 0)->Occupant(kGameObjActor), nullptr);
    EXPECT_EQ(f.host.Retired, (std::vector<IGameObj*>{leader}));
}

TEST(MapOccupancy, LandformsLeaveByTheirOwnRemoval)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"HLLLH"}));
    const auto landforms = f.floor.Objects('L');
    RecordingMapHost::Fake(landforms[0])->LandformKind = 2;  // fire
    RecordingMapHost::Fake(landforms[1])->LandformKind = 38; // sanctuary tag
    RecordingMapHost::Fake(landforms[2])->LandformKind = 5;
    for (IGameObj* landform : landforms)
        f.map.RemoveLandform(landform);
    EXPECT_EQ(f.host.Extinguished, (std::vector<IGameObj*>{landforms[0]}));
    EXPECT_EQ(f.host.Deactivated, (std::vector<IGameObj*>{landforms[1]}));
    EXPECT_EQ(f.host.Retired, (std::vector<IGameObj*>{landforms[2]}));
    EXPECT_EQ(f.map.GetCell(3, 0)->Occupant(kGameObjLandform), nullptr);
    // The landform passed to the host for extinguishing still holds its slot when RemoveLandform
    // returns, while the retired one at (3,0) has already left its own.
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjLandform), landforms[0]);
}

} // namespace
