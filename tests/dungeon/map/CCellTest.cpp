/*
 * Checks the cell grid under a dungeon floor: how a cell's type and flag bits combine into a
 * terrain class, how water and fire mark the cells around them, how cells are linked and indexed,
 * and how search data is reset. The flags are shared by several features, so the tests also look
 * for bits that an operation must leave alone.
 */
#include "MapFixture.h"

#include <gtest/gtest.h>

namespace {

struct TerrainCase {
    eCellType type;
    std::uint8_t flags;
    TerrainClass expected;
};

// Being constexpr lets the combinations below fit into the std::uint8_t member; inside braces a
// non-constant int would be rejected as narrowing.
constexpr std::uint8_t kWater = CCell::kNextToWater;
constexpr std::uint8_t kFire = CCell::kNextToFire;
constexpr std::uint8_t kSanctuary = CCell::kSanctuary;

TEST(CCell, TerrainClassFollowsTypeAndFlags)
{
    // The rows fix the order of precedence: the sanctuary bit blocks floor, entrance, water and
    // fire but leaves a wall a wall, and water wins where a floor cell is next to both water and
    // fire.
    const TerrainCase cases[] = {
        {eCellType::Floor, kSanctuary | kWater, TerrainBlocked},
        {eCellType::Floor, kWater | kFire, TerrainFloorNextToWater},
        {eCellType::Corridor, kFire, TerrainFloorNextToFire},
        {eCellType::Door, 0, TerrainFloor},
        {eCellType::Entrance, kSanctuary, TerrainBlocked},
        {eCellType::Water, kSanctuary, TerrainBlocked},
        {eCellType::Water, kFire, TerrainWater},
        {eCellType::Fire, 0, TerrainFire},
        {eCellType::Fire, kSanctuary, TerrainBlocked},
        {eCellType::Wall, kSanctuary, TerrainWall},
        {eCellType::HardWall, 0, TerrainHardWall},
        {eCellType::Impenetrable, 0, TerrainBlocked},
        {eCellType::None, kWater, TerrainNone},
    };
    for (const TerrainCase& c : cases) {
        CCell cell;
        cell.Type = c.type;
        cell.Flags = c.flags;
        EXPECT_EQ(cell.GetTerrainClass(), c.expected) << "type " << static_cast<int>(c.type) << " flags " << int(c.flags);
    }
}

TEST(CDungeonMap, WaterBesideFireMarksBothEdgesAndKeepsOldBits)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({
        "HHHHH",
        "H~^.H",
        "H...H",
        "HHHHH",
    }));
    const CCell* water = f.map.GetCell(1, 1);
    const CCell* fire = f.map.GetCell(2, 1);
    EXPECT_EQ(fire->Flags, CCell::kNextToWater);
    EXPECT_EQ(water->Flags, CCell::kNextToFire);
    EXPECT_EQ(f.map.GetCell(3, 2)->Flags, CCell::kNextToFire); // diagonal to the fire only
    // Below the water and diagonal to the fire, so it carries both bits.
    EXPECT_EQ(f.map.GetCell(1, 2)->Flags, CCell::kNextToWater | CCell::kNextToFire);

    f.map.GetCell(3, 1)->Flags |= CCell::kSanctuary;
    // Marking a second time must add to the flags and not overwrite them, or the sanctuary bit
    // would be lost.
    f.map.MarkWaterAndFireEdges();
    EXPECT_EQ(f.map.GetCell(3, 1)->Flags, CCell::kSanctuary | CCell::kNextToFire);
}

TEST(CDungeonMap, GridLinksNeighboursAndAnswersOutsideAsNone)
{
    MapFixture f;
    f.map.SetSize(3, 2);
    f.map.CreateCellGrid();
    const CCell* corner = f.map.GetCell(0, 0);
    EXPECT_EQ(corner->TileIndex, 0);
    EXPECT_EQ(corner->Neighbours[2], f.map.GetCell(1, 0)); // E
    EXPECT_EQ(corner->Neighbours[3], f.map.GetCell(1, 1)); // SE
    EXPECT_EQ(corner->Neighbours[0], nullptr);
    EXPECT_EQ(corner->Neighbours[6], nullptr);
    // The index runs row by row: y * width + x = 1 * 3 + 2 = 5.
    EXPECT_EQ(f.map.GetCell(2, 1)->TileIndex, 5);
    EXPECT_EQ(f.map.GetCell(3, 0), nullptr);
    EXPECT_EQ(f.map.GetCell(-1, 0), nullptr);
    EXPECT_EQ(f.map.GetRoomIndexAt(5, 5), -1);
    EXPECT_EQ(f.map.GetCell(1, 1)->Room, -1);
    EXPECT_EQ(f.map.GetCell(1, 1)->Reserved, -1);
}

TEST(CDungeonMap, PathDataAndActorBlocksAreClearedOnEveryCell)
{
    MapFixture f;
    f.map.SetSize(2, 2);
    f.map.CreateCellGrid();
    for (const auto& cell : f.map.Cells) {
        cell->Search = 0xFF;
        cell->PathCost = 3;
        cell->PathEstimate = 4;
        cell->PathParent = cell.get();
    }
    f.map.ResetPathData();
    const CCell* cell = f.map.GetCell(1, 1);
    // Resetting path data clears the two lowest bits, 0xFF to 0xFC, and keeps the others. Clearing
    // the actor blocks then removes bit 0x10, giving 0xEC.
    EXPECT_EQ(cell->Search, 0xFC);
    EXPECT_EQ(cell->PathCost, 0);
    EXPECT_EQ(cell->PathParent, nullptr);
    f.map.ClearActorBlockFlags();
    EXPECT_EQ(cell->Search, 0xEC);
}

TEST(CRoom, BorderGrowsTheBoundsByOne)
{
    CRoom room;
    room.X0 = 2;
    room.X1 = 4;
    room.Y0 = 3;
    room.Y1 = 3;
    // The bounds x 2 to 4 and y 3 to 3 grow to x 1 to 5 and y 2 to 4. The first two points are
    // opposite corners of that area, the other two lie one step beyond it.
    EXPECT_TRUE(room.ContainsWithBorder(1, 2));
    EXPECT_TRUE(room.ContainsWithBorder(5, 4));
    EXPECT_FALSE(room.ContainsWithBorder(0, 3));
    EXPECT_FALSE(room.ContainsWithBorder(3, 5));
}

} // namespace
