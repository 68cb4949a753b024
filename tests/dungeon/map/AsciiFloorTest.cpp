/*
 * Checks the two helpers that the map tests build on: the floor drawn as text and the random
 * source that answers from a script. A picture is turned into cells, rooms and objects and then
 * dumped back to text or read through the map. The scripted source has to report both a draw
 * nobody queued and a queued value nobody drew, and those tests expect the failure itself.
 */
#include "MapFixture.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(AsciiFloor, BuildAndDumpRoundTrip)
{
    // The last row has only 8 characters while the map is 12 wide; Dump still gives it back as
    // written. The leading spaces become cells of type None.
    const std::vector<std::string> picture = {
        "HHHHHHHHHHHH",
        "H@.D+++E..sH",
        "H.i.#X#E.e.H",
        "H~~^##+D..LH",
        "HHHHHH+HHHHH",
        "     H+H",
    };
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(picture, {eRoomType::Normal, eRoomType::Shop}));
    EXPECT_EQ(f.floor.Dump(), picture);
    EXPECT_EQ(f.map.GetWidth(), 12);
    EXPECT_EQ(f.map.GetHeight(), 6);
    EXPECT_EQ(f.map.GetCell(0, 5)->Type, eCellType::None);
}

TEST(AsciiFloor, RoomsComeFromConnectedFloorWithTheirDoorsAndEntrances)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(
        {
            "HHHHHHHHHHHH",
            "H@.D+++E..sH",
            "H.i.#X#E.e.H",
            "H~~^##+D..LH",
            "HHHHHHHHHHHH",
        },
        {eRoomType::Normal, eRoomType::Shop}));
    ASSERT_EQ(f.map.Rooms.size(), 2u);
    const CRoom& left = *f.map.Rooms[0];
    EXPECT_EQ(left.Kind, eRoomType::Normal);
    // The bounds cover the floor cells and the door at x = 3, but not row 3, where water and fire
    // lie.
    EXPECT_EQ(std::vector<std::int16_t>({left.X0, left.Y0, left.X1, left.Y1}), std::vector<std::int16_t>({1, 1, 3, 2}));
    EXPECT_EQ(left.Doors, (std::vector<GridPoint>{{3, 1}}));
    EXPECT_TRUE(left.Entrances.empty()); // the corridor meets the door directly
    const CRoom& right = *f.map.Rooms[1];
    EXPECT_EQ(right.Kind, eRoomType::Shop);
    EXPECT_EQ(right.Doors, (std::vector<GridPoint>{{7, 3}}));
    EXPECT_EQ(right.Entrances, (std::vector<GridPoint>{{7, 1}, {7, 2}}));
    EXPECT_EQ(f.map.GetRoomIndexAt(9, 2), 1);
    EXPECT_EQ(f.map.GetRoomIndexAt(7, 1), -1);
    EXPECT_EQ(f.map.GetRoomIndexAt(5, 1), -1);

    EXPECT_EQ(f.map.Leader, f.floor.Object('@'));
    EXPECT_EQ(f.map.GetCell(2, 2)->Occupant(kGameObjItem), f.floor.Object('i'));
    EXPECT_EQ(f.map.GetCell(10, 3)->Occupant(kGameObjLandform), f.floor.Object('L'));
    // Water lies directly below this cell, while the fire at (3, 3) is two columns away, so just
    // the one bit is set.
    EXPECT_EQ(f.map.GetCell(1, 2)->Flags, CCell::kNextToWater);
}

TEST(AsciiFloor, ObjectPictureStandsLettersOnAnyTerrain)
{
    MapFixture f;
    // The third argument is laid over the terrain column by column, and a space there leaves the
    // cell empty: 'e' lands on x = 1 and 'p' on x = 3.
    ASSERT_TRUE(f.floor.Build({"H+++H"}, {}, {" e p"}));
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjActor), f.floor.Object('e'));
    EXPECT_EQ(f.map.GetCell(3, 0)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.PartnerCount, 1);
    EXPECT_EQ(f.floor.DumpTerrain(), (std::vector<std::string>{"H+++H"}));
    EXPECT_EQ(f.floor.Dump(), (std::vector<std::string>{"He+pH"}));
}

TEST(AsciiFloor, UnknownCharacterFailsTheTest)
{
    // Passes when the block raises exactly one nonfatal failure containing the given text.
    EXPECT_NONFATAL_FAILURE(
        {
            MapFixture f;
            f.floor.Build({"H?H"});
        },
        "unknown floor character");
}

TEST(ScriptedRandom, AnswersQueuedValuesAndRanges)
{
    ScriptedRandom random{7, 8};
    random.QueueRange(1, 100, 20);
    random.QueueRange(5, 5, 5); // an empty range draws nothing
    EXPECT_EQ(random.Next(), 7u);
    EXPECT_EQ(random.Next(), 8u);
    EXPECT_EQ(random.NextIntRange(1, 100), 20);
    EXPECT_EQ(random.NextIntRange(5, 5), 5);
    // Two from Next and one from the range 1 to 100; the range 5 to 5 adds none.
    EXPECT_EQ(random.Draws(), 3u);
}

TEST(ScriptedRandom, FailsOnAnUnexpectedDraw)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedRandom random;
            random.Next();
        },
        "unexpected random draw");
}

TEST(ScriptedRandom, FailsWhenScriptedValuesAreLeft)
{
    // The failure comes when the object is destroyed, so it has to die inside the block. The
    // parentheses keep the comma away from the macro, which would otherwise split its argument
    // there.
    EXPECT_NONFATAL_FAILURE({ ScriptedRandom random({1, 2}); }, "never drawn");
}

} // namespace
