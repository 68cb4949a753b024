/*
 * Pins down the grid helpers by tables of values: vectors and offsets to direction numbers, which
 * run clockwise from 0 at north with y growing downwards, then distances, adjacency and the
 * weighted pick.
 */
#include "support/ScriptedRandom.h"

#include "dungeon/map/MapGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(MapGeometry, VectorsPointToTheNearestOfEightDirections)
{
    struct Case {
        float x, y;
        std::int32_t direction;
    };
    // Sectors are 45 degrees wide: (2, -0.9) rises about 24 degrees from east and goes to 1, (2,
    // -0.5) about 14 and stays 2. A zero vector gives 0, unlike OffsetToDirection, which gives -1.
    const Case cases[] = {
        {0, -1, 0}, {1, -1, 1}, {1, 0, 2},  {1, 1, 3},    {0, 1, 4},  {-1, 1, 5},
        {-1, 0, 6}, {-1, -1, 7}, {0.3f, -1, 0}, {-0.1f, -1, 0}, {2, -0.9f, 1}, {2, -0.5f, 2}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorToDirection(c.x, c.y), c.direction) << c.x << ", " << c.y;
}

TEST(MapGeometry, OffsetsDistancesAndAdjacency)
{
    EXPECT_EQ(OffsetToDirection(0, -1), 0);
    EXPECT_EQ(OffsetToDirection(-1, -1), 7);
    EXPECT_EQ(OffsetToDirection(2, 0), -1);
    EXPECT_EQ(OffsetToDirection(0, 0), -1);
    EXPECT_EQ(GridDistance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(GridDistance({1, 1}, {2, 2}), 1);
    EXPECT_EQ(GridDistance({2, 2}, {2, 2}), 0);
    EXPECT_TRUE(IsAdjacent({1, 1}, {2, 2}));
    EXPECT_FALSE(IsAdjacent({1, 1}, {1, 1}));
    EXPECT_FALSE(IsAdjacent({1, 1}, {3, 1}));
}

TEST(MapGeometry, WeightedByteEntriesTakeTheBandHoldingTheDraw)
{
    // An entry is four bytes with its weight last: 3, 0 and 1 here. Draws 1 to 3 take entry 0 and
    // draw 4 takes entry 2.
    const std::uint8_t entries[] = {9, 9, 9, 3, 9, 9, 9, 0, 9, 9, 9, 1};
    struct Case {
        std::int32_t draw;
        std::int32_t index;
    };
    for (const Case c : {Case{1, 0}, Case{3, 0}, Case{4, 2}}) {
        ScriptedRandom random;
        random.QueueRange(1, 4, c.draw);
        EXPECT_EQ(PickWeightedByteEntry(entries, 3, random), c.index) << c.draw;
    }
    const std::uint8_t none[] = {1, 2, 3, 0};
    ScriptedRandom random{0};
    EXPECT_EQ(PickWeightedByteEntry(none, 1, random), -1);
}

} // namespace
