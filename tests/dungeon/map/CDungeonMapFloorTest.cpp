/*
 * Checks how a floor is set up, resumed and cleared. InitFloor(false) makes a new grid of the
 * described size and runs the builder for the map kind; InitFloor(true) reads the grid from a
 * saved record instead and adds again what the progress flags call for. Both lay out the minimap.
 * The resume tests first save a floor from the fixture's map and then load those bytes into a
 * second fixture, with the description set on the map before InitFloor.
 */
#include "MapFixture.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/DarknessOverlay.h"
#include "dungeon/map/Minimap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FloorSetUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        description.Floor.Width = 6;
        description.Floor.Height = 4;
        f.map.SetDescription(&description);
    }

    /// The saved record of the fixture's new floor with one water cell at (x, y).
    std::vector<std::uint8_t> SavedFloorWithWaterAt(std::int32_t x, std::int32_t y)
    {
        f.map.InitFloor(false);
        f.map.GetCell(x, y)->Type = eCellType::Water;
        Serializer out([] { return 0u; });
        // Starts from empty, so that the returned bytes hold nothing but what Save of the map
        // writes.
        out.Bytes.clear();
        f.map.Save(out);
        return {out.Bytes.begin(), out.Bytes.end()};
    }

    // Declared before the fixture and therefore destroyed after it, because the map is given a
    // pointer to it.
    DungeonDescription description;
    MapFixture f;
};

TEST_F(FloorSetUp, NewFloorRunsTheBuilderOfItsMapKind)
{
    struct Case {
        std::uint8_t mapType;
        std::int32_t generated, fixed;
    };
    // Kind 7 has no builder: nothing is generated or built, yet the floor still gets its grid,
    // minimap and darkness, and InitFloor succeeds.
    for (const Case c : {Case{ProceduralMap, 1, 0}, Case{FixedMap, 0, 1}, Case{7, 0, 0}}) {
        MapFixture g;
        description.Floor.MapType = c.mapType;
        description.Floor.EnableDimness = true;
        g.map.SetDescription(&description);
        EXPECT_TRUE(g.map.InitFloor(false));
        EXPECT_EQ(g.host.Generated, c.generated);
        EXPECT_EQ(g.host.FixedBuilt, c.fixed);
        EXPECT_NE(g.map.GetMinimap(), nullptr);
        EXPECT_NE(g.map.GetDarkness(), nullptr);
        EXPECT_EQ(g.map.Cells.size(), 24u);
        EXPECT_EQ(g.map.OpenList.Cells.size(), 24u);
        EXPECT_TRUE(g.map.IsDark());
        EXPECT_EQ(g.map.MapKind, c.mapType);
        EXPECT_TRUE(g.map.Rooms.empty());
        // No cell seen: the minimap centres on (width, height)-(0, 0).
        EXPECT_EQ(g.map.GetMinimap()->OriginX(), 300 - 5 * 6);
        EXPECT_EQ(g.map.GetMinimap()->OriginY(), 158 + 200 - 5 * 4);
    }
}

TEST_F(FloorSetUp, SeenCellsCentreTheMinimapAtTheChosenSide)
{
    f.host.MinimapSetting = 2;
    f.map.InitFloor(false);
    f.map.SetAllCellsSeen(1);
    // Setting 2 shifts the minimap 660 to the right. The seen cells span x 0 to 5 and y 0 to 3, so
    // the origin is 960 - 25 = 935 across and 358 - 15 = 343 down.
    EXPECT_EQ(f.map.GetMinimap()->OriginX(), 660 + 300 - 5 * (0 + 5));
    EXPECT_EQ(f.map.GetMinimap()->OriginY(), 158 + 200 - 5 * (0 + 3));
    EXPECT_EQ(f.map.GetCell(5, 3)->Seen, 1);
}

TEST_F(FloorSetUp, ResumedFloorLoadsTheMapAndReaddsTheEnemyPack)
{
    const auto saved = SavedFloorWithWaterAt(2, 2);

    description.Floor.EnableDimness = true;
    description.Floor.Enemies = {FloorEnemyRow{.ActorType = 3, .Weight = 5}, FloorEnemyRow{.ActorType = 4, .Weight = 7}};
    MapFixture resumed;
    Deserializer in;
    in.Bytes.assign(saved.begin(), saved.end());
    // Set by hand, since the bytes hold only the map's record.
    in.Version = 0x10009;
    resumed.host.SavedFloor = &in;
    resumed.host.Progress().CurrentFloor.FloorFlags = CDungeonMap::kFloorFlagEnemyPack | CDungeonMap::kFloorFlagLit;
    resumed.host.CurrentFloorIndex = 4;
    resumed.map.SetDescription(&description);
    EXPECT_TRUE(resumed.map.InitFloor(true));

    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(resumed.host.Generated, 0);
    EXPECT_EQ(resumed.map.GetCell(2, 2)->Type, eCellType::Water);
    // This cell is diagonal to the water at (2, 2). The water was put in after the floor was made
    // and its edges were never marked, so marking them on loading would show up here.
    EXPECT_EQ(resumed.map.GetCell(1, 1)->Flags, 0); // edges come from the record, not marked again
    // The lit flag of the saved progress wins over the dimness that the description asks for.
    EXPECT_FALSE(resumed.map.IsDark());
    // The minimap is laid out over the record's seen cells.
    EXPECT_EQ(resumed.map.GetMinimap()->OriginX(), 300 - 5 * 6);
    ASSERT_EQ(description.Floor.Enemies.size(), 3u);
    const FloorEnemyRow& pack = description.Floor.Enemies.back();
    EXPECT_EQ(pack.ActorType, 9);
    EXPECT_EQ(pack.Rank, 1);
    EXPECT_EQ(pack.Level, 4);
    // The sum of the weights already in the list, 5 + 7. The level above is the current floor
    // index of 4.
    EXPECT_EQ(pack.Weight, 12);
    EXPECT_EQ(pack.Kept, 4);
    EXPECT_EQ(pack.LastKept, -1);
}

TEST_F(FloorSetUp, AResumedEnemyPackRowWeighsNoMoreThanARowHolds)
{
    const auto saved = SavedFloorWithWaterAt(2, 2);
    description.Floor.Enemies = {FloorEnemyRow{.ActorType = 3, .Weight = 40000}, FloorEnemyRow{.ActorType = 4, .Weight = 40000}};
    MapFixture resumed;
    Deserializer in;
    in.Bytes.assign(saved.begin(), saved.end());
    in.Version = 0x10009;
    resumed.host.SavedFloor = &in;
    resumed.host.Progress().CurrentFloor.FloorFlags = CDungeonMap::kFloorFlagEnemyPack;
    resumed.map.SetDescription(&description);
    EXPECT_TRUE(resumed.map.InitFloor(true));
    ASSERT_EQ(description.Floor.Enemies.size(), 3u);
    // The weights add up to 80000, more than 16 bits hold. The sum has to stop at 65535; cut down
    // to 16 bits it would come out as 14464.
    EXPECT_EQ(description.Floor.Enemies.back().Weight, 65535);
}

TEST_F(FloorSetUp, AResumedGridTakesTheSizeOfItsSavedCellsAndACutRecordIsNotReadBack)
{
    // (5, 3) is the last cell of the 6 by 4 grid, index 23, so finding its water again shows that
    // the cells were read to the end and in the right places.
    const auto saved = SavedFloorWithWaterAt(5, 3);

    struct Case {
        std::int32_t describedWidth, describedHeight;
        std::size_t cutBytes;
        bool readBack;
    };
    // The description as saved, one that changed size since, and a record cut short.
    for (const Case c : {Case{6, 4, 0, true}, Case{9, 7, 0, true}, Case{4, 3, 0, true}, Case{6, 4, 4, false}}) {
        SCOPED_TRACE(std::to_string(c.describedWidth) + "x" + std::to_string(c.describedHeight) + " cut " +
                     std::to_string(c.cutBytes));
        DungeonDescription changed;
        changed.Floor.Width = c.describedWidth;
        changed.Floor.Height = c.describedHeight;
        MapFixture resumed;
        Deserializer in;
        in.Bytes.assign(saved.begin(), saved.end() - static_cast<std::ptrdiff_t>(c.cutBytes));
        in.Version = 0x10009;
        resumed.host.SavedFloor = &in;
        resumed.map.SetDescription(&changed);
        EXPECT_EQ(resumed.map.InitFloor(true), c.readBack);
        EXPECT_EQ(resumed.map.GetWidth(), 6);
        EXPECT_EQ(resumed.map.GetHeight(), 4);
        EXPECT_EQ(resumed.map.Cells.size(), 24u);
        EXPECT_EQ(resumed.map.GetCell(5, 3)->Type, eCellType::Water);
        EXPECT_NE(resumed.map.GetMinimap(), nullptr);
    }
}

TEST_F(FloorSetUp, ClearDropsEverythingOfTheFloor)
{
    f.map.InitFloor(false);
    // A new floor of this description starts without rooms, so one is added by hand, and a layer
    // too, to give Clear something to drop.
    f.map.Rooms.push_back(std::make_unique<CRoom>());
    f.map.Layers.push_back(std::make_unique<RecordingMapLayer>());
    f.map.Clear();
    EXPECT_TRUE(f.map.Cells.empty());
    EXPECT_TRUE(f.map.Rooms.empty());
    EXPECT_TRUE(f.map.Layers.empty());
    EXPECT_TRUE(f.map.OpenList.Cells.empty());
    EXPECT_EQ(f.map.GetMinimap(), nullptr);
    EXPECT_EQ(f.map.GetDarkness(), nullptr);
}

} // namespace
