/*
 * Checks how a layer turns map cells into tiles, redoes them after digging, saves and loads them,
 * and draws them. Autotiled layers choose sheet pieces from the neighbouring cells and from random
 * rolls, so a test queues its rolls before the build, in the order the cells use them. The chosen
 * pieces are then compared by source rectangle, and drawing is checked through a recording drawer
 * and a fixed camera.
 */
#include "MapFixture.h"
#include "support/FixedMapCamera.h"
#include "support/RecordingSpriteDrawer.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "dungeon/map/CLayer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using Kavra::Testing::RecordingSpriteDrawer;

// Queues `count` rolls of NextIntRange(1, 100) answering `value`.
void QueueRolls(ScriptedRandom& random, std::int32_t count, std::int32_t value)
{
    for (std::int32_t i = 0; i < count; ++i)
        random.QueueRange(1, 100, value);
}

struct PieceSource {
    float left, top, width, height;
};

PieceSource SourceOf(const LayerTile::Quarter& q)
{
    return {q.SourceLeft, q.SourceTop, q.SourceWidth, q.SourceHeight};
}

bool operator==(const PieceSource& a, const PieceSource& b)
{
    // Exact comparison of floats works here because the sources are whole pixel numbers.
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The wall pieces 3 and 11 (no row shift).
constexpr PieceSource kPiece3{192, 0, 64, 32};
// An upper piece is 32 high and a lower one 96, so two of each, 64 wide, make a tile of 128 x 128.
// Cells lie 100 apart, so neighbouring tiles overlap by 28.
constexpr PieceSource kPiece11{192, 32, 64, 96};

TEST(Layer, AWallAmongWallsAndACornerWallAreSolid)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"###", "###", "###"}));
    // Nine walls take one roll for each of their four quarters: 9 x 4 = 36.
    QueueRolls(f.random, 36, 1);
    CLayer layer(f.map);
    layer.BuildAutotiled(12, true, 2);
    // Tile 4 is the centre and tile 0 a corner. The corner comes out just as solid, so cells
    // beyond the map count as wall.
    for (const LayerTile* tile : {&layer.Tiles[4], &layer.Tiles[0]}) {
        EXPECT_EQ(SourceOf(tile->Quarters[0]), kPiece3);
        EXPECT_EQ(SourceOf(tile->Quarters[1]), kPiece3);
        EXPECT_EQ(SourceOf(tile->Quarters[2]), kPiece11);
        EXPECT_EQ(SourceOf(tile->Quarters[3]), kPiece11);
        EXPECT_EQ(tile->Quarters[3].OffsetX, 64);
        EXPECT_EQ(tile->Quarters[3].OffsetY, 32);
    }
    EXPECT_EQ(layer.PixelWidth, 300);
    EXPECT_EQ(layer.Tiles[5].X, 200);
    EXPECT_EQ(layer.Tiles[5].Y, 100);
}

TEST(Layer, FloorVariantsAndWallRowShiftsFollowTheirBands)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"....", "#~HH"}));
    // Rolls are used row by row, so the queue must follow the grid. The values sit at band edges:
    // 85 gives variant 0, 86 variant 1, 95 variant 2 and 96 variant 3, each 128 further right in
    // the sheet.
    for (const std::int32_t roll : {85, 86, 95, 96}) // the four floor cells
        f.random.QueueRange(1, 100, roll);
    for (const std::int32_t roll : {50, 51, 80, 81}) // the wall's four quarters; water rolls none
        f.random.QueueRange(1, 100, roll);
    QueueRolls(f.random, 8, 1); // the two hard walls
    CLayer layer(f.map);
    layer.BuildAutotiled(12, true, 0);
    for (std::size_t x = 0; x < 4; ++x) {
        EXPECT_TRUE(layer.Tiles[x].Floor);
        EXPECT_EQ(SourceOf(layer.Tiles[x].Quarters[0]), (PieceSource{128.0f * static_cast<float>(x), 128, 128, 128}));
    }
    const LayerTile& wall = layer.Tiles[4];
    EXPECT_FALSE(wall.Floor);
    // Upper pieces start at 0 and lower ones at 32, so taking that off leaves the shift alone:
    // none for a roll of 50, 256 for 51 and 80, 384 for 81.
    const float shifts[] = {0, 256, 256, 384};
    // The wall has floor above it and water to its right: quarters 0 and 1 see only W/NW and E.
    for (std::size_t q = 0; q < 4; ++q)
        EXPECT_EQ(wall.Quarters[q].SourceTop - (q < 2 ? 0.0f : 32.0f), shifts[q]) << q;
    const LayerTile& water = layer.Tiles[5];
    EXPECT_TRUE(water.Water);
    // Water splits its tile lower down than a wall, whose lower quarters start at 32.
    EXPECT_EQ(water.Quarters[2].OffsetY, 96);
}

TEST(Layer, DiggingMakesAFloorTileAndRebuildsTheTouchingQuarters)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"###", "###", "###"}));
    QueueRolls(f.random, 36, 1);
    CLayer layer(f.map);
    layer.BuildAutotiled(12, true, 0);
    // The cell type changes first, because the neighbours' quarters are chosen from the types
    // around them.
    f.map.GetCell(1, 1)->Type = eCellType::Floor;
    // Each of the four side neighbours redoes two quarters and each of the four corner neighbours
    // one: 4 x 2 + 4 x 1 = 12.
    QueueRolls(f.random, 1 + 12, 1); // the floor variant, then 2 + 1 + 2 + 1 + 2 + 1 + 2 + 1 quarters
    layer.RebuildCellAsFloor(1, 1);
    EXPECT_TRUE(layer.Tiles[4].Floor);
    // The north neighbour's lower quarters now see the floor below them.
    EXPECT_EQ(SourceOf(layer.Tiles[1].Quarters[2]), (PieceSource{64, 32, 64, 96}));
    EXPECT_EQ(SourceOf(layer.Tiles[1].Quarters[3]), (PieceSource{64, 32, 64, 96}));
    EXPECT_EQ(SourceOf(layer.Tiles[1].Quarters[0]), kPiece3) << "quarters away from the cell stay";
    layer.RebuildCellAsFloor(5, 5); // outside: nothing, no draw
}

TEST(Layer, TheMapsDiggingRebuildsItsFirstLayer)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"###", "###", "###"}));
    QueueRolls(f.random, 36, 1);
    auto layer = std::make_unique<CLayer>(f.map);
    layer->BuildAutotiled(12, true, 0);
    // Moving the unique_ptr hands over ownership but leaves the layer where it is, so this
    // reference stays good while the map holds it.
    const CLayer& built = *layer;
    f.map.Layers.push_back(std::move(layer));
    QueueRolls(f.random, 1 + 12, 1);
    // A distance of 0 digs just the given cell, so the rolls are the same 13 as for a direct
    // rebuild.
    f.map.DigAcross(f.map.GetCell(1, 1), 0, 0);
    EXPECT_EQ(f.map.GetCell(1, 1)->Type, eCellType::Corridor);
    EXPECT_TRUE(built.Tiles[4].Floor);
    EXPECT_EQ(SourceOf(built.Tiles[7].Quarters[0]), (PieceSource{64, 0, 64, 32})) << "the south wall sees the corridor";
}

TEST(Layer, RecordRoundTripsByteForByteAndRemapsOldPriorities)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"#.~", "H.#"}));
    // Two floors roll once and three walls four times, 14 in all; water rolls none. One batch
    // serves the loop, as only the pass with 11 autotiles.
    QueueRolls(f.random, 2 + 4 * 3, 93);
    for (const std::int32_t stored : {11, 9, 12}) {
        CLayer layer(f.map);
        if (stored == 11)
            layer.BuildAutotiled(stored, true, 3);
        else
            layer.BuildFixed(stored, false, 1, 2, {4, -1, 9, 0, 1, 2});
        Serializer out([] { return 0u; });
        out.Bytes.clear();
        layer.Save(out);
        const auto bytes = out.Bytes;
        // 26 bytes come before the tiles, then 116 for each of the six cells: 722.
        ASSERT_EQ(bytes.size(), 4 + 1 + 1 + 4 * 5 + 6 * 116u);

        Deserializer in;
        in.Bytes = bytes;
        CLayer loaded(f.map);
        loaded.Load(in);
        ASSERT_FALSE(in.Failed());
        // A stored 9 loads as 10 and 11 as 12, while 12 stays as it is.
        EXPECT_EQ(loaded.Priority, stored == 12 ? 12 : stored + 1);
        EXPECT_EQ(loaded.Tiles.size(), 6u);
        // Loading may have raised the priority, so the stored value is put back; otherwise the
        // second record would differ from the first.
        loaded.Priority = stored;
        Serializer again([] { return 0u; });
        again.Bytes.clear();
        loaded.Save(again);
        EXPECT_EQ(again.Bytes, bytes);
    }
}

TEST(Layer, FixedTilesDrawTheirIndexAndOnlyAutotiledLayersWallTheOutside)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"..", ".."}));
    FixedMapCamera camera;
    camera.rect = {-200, 0, 200, 200};
    RecordingSpriteDrawer drawer;

    CLayer fixed(f.map);
    fixed.BuildFixed(12, true, 0, 2, {-1, 9, -1, -1});
    fixed.Draw(drawer, nullptr, nullptr, camera);
    // Three of the four cells hold -1, which draws nothing.
    ASSERT_EQ(drawer.draws.size(), 1u);
    const auto& draw = drawer.draws[0];
    // Index 9 is column 1 of row 1 with eight tiles to a row: 9 % 8 = 1 and 9 / 8 = 1, each times
    // 128. Right and bottom are inclusive, hence 255.
    EXPECT_EQ(draw.source.left, 128);
    EXPECT_EQ(draw.source.top, 128);
    EXPECT_EQ(draw.source.right, 255);
    EXPECT_EQ(draw.source.bottom, 255);
    EXPECT_EQ(draw.destination.left, 300) << "cell (1, 0) less the origin";
    EXPECT_EQ(drawer.blendMode, Kavra::Graphics::kKaBlendAdditive);
    EXPECT_EQ(drawer.ends, 1);

    drawer.ClearRecords();
    // One roll for each floor cell; none are queued for the walls drawn outside the map.
    QueueRolls(f.random, 4, 1);
    CLayer autotiled(f.map);
    autotiled.BuildAutotiled(12, true, 0);
    autotiled.Draw(drawer, nullptr, nullptr, camera);
    // Four floor tiles, then x from -300 to 100 by 100 and y from -100 to 100: the 11 of
    // those 15 cells outside the map, each four solid quarters.
    std::size_t walls = 0;
    bool leftOfMap = false;
    for (const auto& d : drawer.draws) {
        if (d.source.top == 0 && d.source.left == 192) {
            ++walls;
            leftOfMap = leftOfMap || d.destination.left == 100; // world x -100, left of the map
        }
    }
    EXPECT_EQ(drawer.draws.size(), 4u + 4u * 11);
    // Only the two upper quarters of a solid cell have a source top of 0, so the 11 outside cells
    // count 22 here out of their 44 draws.
    EXPECT_EQ(walls, 2u * 11);
    EXPECT_TRUE(leftOfMap);
    EXPECT_EQ(drawer.blendMode, Kavra::Graphics::kKaBlendAlpha);
}

} // namespace
