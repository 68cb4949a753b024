/*
 * Checks carving steps one at a time on small ASCII floors, then whole floors made through
 * CDungeonMap::GenerateFloor. A carving test builds a picture, attaches a CarvingGenerator to the
 * map with Wall as its type, calls a carving method and reads the result back from the cells and
 * the GeneratorRoom record. Draws come from a ScriptedRandom where exact places matter, and from a
 * seeded generator where a rule must hold over many layouts. The driver tests need the
 * description, the size, the cell grid and the generator at index 5 in place before GenerateFloor
 * runs.
 */
#include "MapFixture.h"

#include "app/Serializer.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CLayer.h"
#include "dungeon/map/IMapGenerator.h"
#include "dungeon/map/ShuffleBytes.h"
#include "engine/random/KaXorshiftRandomGenerator.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

namespace {

using Kavra::Random::KaXorshiftRandomGenerator;

// Two rooms side by side joined by a corridor; the left one becomes a maze when it can, the
// right one a monster house when one is wanted.
class TwoRoomGenerator : public IMapGenerator {
public:
    bool Generate() override
    {
        // The areas meet at Width / 2 and leave the outer ring free: on the 50 x 30 test floor the
        // left one spans columns 1 to 24, the right one 25 to 48, both rows 1 to 28. The reference
        // left is still used after the second room is placed, so adding a room must not move the
        // earlier ones.
        GeneratorRoom& left = PlaceRoomInArea({4, 4}, {1, 1, Width / 2 - 1, Height - 2}, {9, 9}, true, 2);
        GeneratorRoom& right = PlaceRoomInArea({4, 4}, {Width / 2, 1, Width - 2, Height - 2}, {9, 9}, true, 2);
        ConnectRooms(left, right, false);
        if (Features & WantsMonsterHouse)
            right.Kind = static_cast<std::int16_t>(eRoomType::MonsterHouse);
        // The result is dropped on purpose: a room whose size does not suit a maze is refused, and
        // the floor is still good without one.
        MakeMaze(left);
        return true;
    }
};

// A generator that only carves what a test asks of it.
class CarvingGenerator : public IMapGenerator {
public:
    bool Generate() override { return true; }
};

std::vector<std::string> Filled(std::int32_t width, std::int32_t height, char inside)
{
    // The inside is filled first and the ring of 'H' laid over it, one cell thick. CountType on
    // HardWall then gives 2 * width + 2 * (height - 2), the figure the water tests compare with.
    std::vector<std::string> rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), inside));
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 'H';
    return rows;
}

std::int32_t CountType(const CDungeonMap& map, eCellType type)
{
    std::int32_t count = 0;
    for (const auto& cell : map.Cells)
        count += cell->Type == type ? 1 : 0;
    return count;
}

// A floor map over the recording host and the game's seeded generator.
struct SeededMap {
    // Seeding runs after the members are built, and before a test can build a floor or draw from
    // the generator.
    explicit SeededMap(std::uint32_t seed) { random.Seed(seed); }
    RecordingMapHost host;
    KaXorshiftRandomGenerator random;
    // The map takes the host and the generator declared above it, and the floor takes the map, so
    // the order of these members must stay as it is.
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
};

TEST(Shuffles, SwapEachPlaceWithOneAtOrAfterIt)
{
    ScriptedRandom random({2, 0, 1}); // places 0..2 swap with 0 + 2, 1 + 0, 2 + 1
    std::uint8_t bytes[4] = {10, 11, 12, 13};
    ShuffleBytes(bytes, 4, random);
    // Traced: places 0 and 2 swap to give 12, 11, 10, 13; place 1 swaps with itself; places 2 and
    // 3 swap to give 12, 11, 13, 10. Four bytes take three draws, since the last place has no
    // later partner.
    EXPECT_EQ((std::vector<std::uint8_t>(bytes, bytes + 4)), (std::vector<std::uint8_t>{12, 11, 13, 10}));
    struct Pair {
        std::int32_t a, b;
    };
    Pair pairs[2] = {{1, 2}, {3, 4}};
    random.Queue({1});
    ShufflePairs(pairs, 2, random);
    EXPECT_EQ(pairs[0].a, 3);
    ShufflePairs(pairs, 1, random); // one record: no draw
}

TEST(Carving, AStraightCorridorIsOneRunAndDrawsNothing)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(Filled(30, 30, '#')));
    CarvingGenerator generator;
    generator.Attach(f.map, eCellType::Wall);
    // Both ends are carved: rows 5 to 20 make 16 cells. No answer has been queued for this call.
    generator.CarveCorridor({10, 5}, {10, 20}, true);
    EXPECT_EQ(CountType(f.map, eCellType::Corridor), 16);
    for (std::int32_t y = 5; y <= 20; ++y)
        EXPECT_EQ(f.map.GetCell(10, y)->Type, eCellType::Corridor);

    // A bend: the middle row is drawn between the ends, the runs meet on it.
    f.random.QueueRange(3, 12, 7);
    // With row 7 drawn, the path leaves (5, 12) along column 5, crosses on row 7 and reaches (20,
    // 3) along column 20. The wall at (12, 8) shows that the crossing is one cell wide.
    generator.CarveCorridor({5, 12}, {20, 3}, true);
    EXPECT_EQ(f.map.GetCell(20, 7)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(5, 7)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(12, 7)->Type, eCellType::Corridor);
    EXPECT_EQ(f.map.GetCell(12, 8)->Type, eCellType::Wall);
}

TEST(Carving, ShortSidesNeverGrowAndLongOnesGrowAPartialColumn)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(Filled(20, 20, '#')));
    CarvingGenerator generator;
    generator.Attach(f.map, eCellType::Wall);
    // The west and east sides are three cells long and stay as they are, so nothing is queued for
    // those two calls.
    GeneratorRoom& room = generator.AddRoom(5, 5, 10, 7); // 6 wide, 3 high
    generator.GrowRoomSide(room, GeneratorRoom::West);
    generator.GrowRoomSide(room, GeneratorRoom::East);
    EXPECT_EQ(room.X0, 5);
    EXPECT_TRUE(room.Rectangular);

    // The north side is 6 long, so the length is drawn from 3 to 6. A length of 4 can start at 5,
    // 6 or 7 and still end by x = 10; a start of 6 covers x 6 to 9.
    f.random.QueueRange(3, 6, 4);  // length
    f.random.QueueRange(5, 7, 6);  // start
    generator.GrowRoomSide(room, GeneratorRoom::North);
    // Y0 moves out to the partial row although its two end cells stay wall. Code that walks the
    // room's box must therefore look at Rectangular, or at the side's First and Last, before
    // taking a cell for floor.
    EXPECT_EQ(room.Y0, 4);
    EXPECT_FALSE(room.Rectangular);
    EXPECT_EQ(room.Sides[GeneratorRoom::North].First, 6);
    EXPECT_EQ(room.Sides[GeneratorRoom::North].Last, 9);
    for (std::int32_t x = 5; x <= 10; ++x) {
        EXPECT_EQ(f.map.GetCell(x, 4)->Type, x >= 6 && x <= 9 ? eCellType::Floor : eCellType::Wall) << x;
        // The whole new row belongs to room 0, the wall cells at x = 5 and x = 10 included.
        EXPECT_EQ(f.map.GetCell(x, 4)->Room, 0) << x;
    }
}

TEST(Carving, ADoorWithinThreeCellsReusesTheEntrance)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build(Filled(20, 20, '#')));
    CarvingGenerator generator;
    generator.Attach(f.map, eCellType::Wall);
    GeneratorRoom& room = generator.AddRoom(5, 3, 9, 14); // west side range y 4 .. 13
    // The place is drawn before the check for a near entrance, so a call that reuses one still
    // takes a draw. Corners are left out of the range: the room's rows are 3 to 14, the draw
    // covers 4 to 13.
    f.random.QueueRange(4, 13, 5);
    EXPECT_EQ(generator.MakeDoor(GeneratorRoom::West, room), (GridPoint{4, 5}));
    // Row 8 is three from the entrance at row 5, so that one is returned and (4, 8) stays wall.
    // Row 9 below is four away and opens a new one.
    f.random.QueueRange(4, 13, 8);
    EXPECT_EQ(generator.MakeDoor(GeneratorRoom::West, room), (GridPoint{4, 5}));
    EXPECT_EQ(room.Entrances.size(), 1u);
    EXPECT_EQ(f.map.GetCell(4, 8)->Type, eCellType::Wall);
    f.random.QueueRange(4, 13, 9);
    EXPECT_EQ(generator.MakeDoor(GeneratorRoom::West, room), (GridPoint{4, 9}));
    f.random.QueueRange(6, 8, 6);
    EXPECT_EQ(generator.MakeDoor(GeneratorRoom::North, room), (GridPoint{6, 2})) << "another line: a new entrance";
    EXPECT_EQ(room.Entrances.size(), 3u);
    EXPECT_EQ(f.map.GetCell(4, 9)->Type, eCellType::Entrance);
}

// Whether every entrance of the room reaches every other through cells that are not walls.
bool EntrancesConnected(const CDungeonMap& map, const GeneratorRoom& room)
{
    // A flood fill from the first entrance. The room must have at least one, as front() is taken
    // unchecked.
    std::set<std::pair<std::int32_t, std::int32_t>> seen;
    std::deque<GridPoint> open = {room.Entrances.front()};
    seen.insert({open.front().x, open.front().y});
    while (!open.empty()) {
        const GridPoint at = open.front();
        open.pop_front();
        // Even directions are the four orthogonal ones, so two cells that touch at a corner do not
        // count as joined.
        for (std::size_t d = 0; d < kDirectionCount; d += 2) {
            const GridPoint next{at.x + kDirectionOffsets[d].x, at.y + kDirectionOffsets[d].y};
            const CCell* cell = map.GetCell(next.x, next.y);
            // The insert comes last so that a cell is marked as seen once it has passed the other
            // tests. Entrances are looked up in this set afterwards, so IsFloor() has to accept
            // their type too.
            if (!cell || !cell->IsFloor() || !seen.insert({next.x, next.y}).second)
                continue;
            open.push_back(next);
        }
    }
    for (const GridPoint& entrance : room.Entrances)
        if (!seen.count({entrance.x, entrance.y}))
            return false;
    return true;
}

TEST(Carving, OnlyEvenRoomsOfFourOrMoreTakeAMazeAndItsEntrancesStayReachable)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeededMap s(seed);
        ASSERT_TRUE(s.floor.Build(Filled(16, 16, '#')));
        CarvingGenerator generator;
        generator.Attach(s.map, eCellType::Wall);
        GeneratorRoom& room = generator.AddRoom(4, 4, 8, 8); // 5 x 5: w = h = 4
        for (std::int32_t side = 0; side < 4; ++side)
            generator.MakeDoor(side, room);
        // Doors just inside the entrances are floor, as the driver will mark them.
        ASSERT_TRUE(generator.MakeMaze(room)) << seed;
        EXPECT_EQ(room.Kind, static_cast<std::int16_t>(eRoomType::Maze));
        // The bound is the wall count without a maze: 256 cells less 60 of the ring, 25 of the
        // room and at most 4 entrances leave 167. Anything above that was put up inside the room.
        EXPECT_GT(CountType(s.map, eCellType::Wall), 16 * 16 - 4 * 15 - 25 - 4) << "walls grew inside";
        EXPECT_TRUE(EntrancesConnected(s.map, room)) << seed;
    }

    MapFixture f;
    ASSERT_TRUE(f.floor.Build(Filled(16, 16, '#')));
    CarvingGenerator generator;
    generator.Attach(f.map, eCellType::Wall);
    // Here X1 - X0 is 5, which is odd, so the maze is refused. The shop below has the right size,
    // 4 by 4 in the same measure, and is refused for its kind.
    GeneratorRoom& wide = generator.AddRoom(2, 2, 7, 6); // 6 x 5
    EXPECT_FALSE(generator.MakeMaze(wide));
    GeneratorRoom& shop = generator.AddRoom(9, 9, 13, 13);
    shop.Kind = static_cast<std::int16_t>(eRoomType::Shop);
    EXPECT_FALSE(generator.MakeMaze(shop));
    // Both rooms keep their full floor, so a refused maze must leave the cells untouched.
    EXPECT_EQ(CountType(f.map, eCellType::Floor), 30 + 25);
}

TEST(Carving, AWaterwayWalledByFloorLeavesNoWater)
{
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SeededMap s(seed);
        ASSERT_TRUE(s.floor.Build(Filled(60, 40, '.')));
        CarvingGenerator generator;
        generator.Attach(s.map, eCellType::Wall);
        generator.CarveWaterway();
        EXPECT_EQ(CountType(s.map, eCellType::Water), 0) << seed;
    }
    SeededMap s(7);
    ASSERT_TRUE(s.floor.Build(Filled(60, 40, '#')));
    CarvingGenerator generator;
    generator.Attach(s.map, eCellType::Wall);
    generator.CarveWaterway();
    EXPECT_GT(CountType(s.map, eCellType::Water), 0);
    // The ring, 196 cells here, survives the waterway whole.
    EXPECT_EQ(CountType(s.map, eCellType::HardWall), 2 * 60 + 2 * 38);
}

TEST(Carving, ALakeNeverTouchesTheRing)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SeededMap s(seed);
        ASSERT_TRUE(s.floor.Build(Filled(40, 30, '#')));
        CarvingGenerator generator;
        generator.Attach(s.map, eCellType::Wall);
        generator.CarveLake();
        EXPECT_EQ(CountType(s.map, eCellType::HardWall), 2 * 40 + 2 * 28) << seed;
        EXPECT_GT(CountType(s.map, eCellType::Water), 0) << seed;
    }
}

// ---- The driver ----

DungeonDescription& TwoRoomFloor(DungeonDescription& description)
{
    description.Floor.Width = 50;
    description.Floor.Height = 30;
    description.Floor.WallType = static_cast<std::uint8_t>(eCellType::Wall);
    // The 5 is the index in MapGenerators where the tests put their generator.
    description.Floor.Generators = {{5, 1}};
    LayerDesc layer;
    layer.Priority = 12;
    layer.Visible = true;
    layer.TextureId = 2;
    description.Floor.Layers = {layer};
    // At 100 a monster house is wanted whatever the seed, which lets Generated expect one in the
    // right room.
    description.Dungeon.MonsterHouseRate = 100;
    return description;
}

std::vector<std::uint8_t> Generated(std::uint32_t seed, DungeonDescription& description)
{
    SeededMap s(seed);
    s.map.SetDescription(&description);
    s.map.SetSize(description.Floor.Width, description.Floor.Height);
    s.map.CreateCellGrid();
    s.map.MapGenerators[5] = std::make_unique<TwoRoomGenerator>();
    EXPECT_TRUE(s.map.GenerateFloor());
    EXPECT_EQ(s.map.Generator, 5);
    EXPECT_EQ(s.map.Rooms.size(), 2u);
    EXPECT_EQ(s.map.Layers.size(), 1u);
    for (const auto& room : s.map.Rooms) {
        EXPECT_FALSE(room->Entrances.empty());
        EXPECT_EQ(room->Doors.size(), room->Entrances.size());
        for (const GridPoint& door : room->Doors)
            EXPECT_EQ(s.map.GetCell(door.x, door.y)->Type, eCellType::Door);
    }
    EXPECT_EQ(s.map.Rooms[1]->Kind, eRoomType::MonsterHouse);
    EXPECT_EQ(s.map.GetCell(0, 0)->Type, eCellType::HardWall);
    EXPECT_EQ(static_cast<const CLayer&>(*s.map.Layers[0]).TextureId, 2);
    Serializer out([] { return 0u; });
    // Emptied just before the save, so that the returned bytes hold what Save wrote and nothing
    // from before.
    out.Bytes.clear();
    s.map.Save(out);
    return out.Bytes;
}

TEST(GenerateFloor, OneSeedAndDescriptionGiveTheSameRecord)
{
    DungeonDescription description;
    TwoRoomFloor(description);
    const auto first = Generated(42, description);
    EXPECT_EQ(Generated(42, description), first);
    // Without this, a record that ignored the seed would pass the comparison above.
    EXPECT_NE(Generated(43, description), first);
}

TEST(GenerateFloor, FailsWithoutAGeneratorOrALayer)
{
    DungeonDescription description;
    TwoRoomFloor(description);
    SeededMap s(1);
    s.map.SetDescription(&description);
    s.map.SetSize(50, 30);
    s.map.CreateCellGrid();
    EXPECT_FALSE(s.map.GenerateFloor()) << "no generator at index 5";
    EXPECT_TRUE(s.map.Rooms.empty());

    s.map.MapGenerators[5] = std::make_unique<TwoRoomGenerator>();
    // The map reads the description through the pointer it was given, so clearing the layers here
    // affects the next GenerateFloor without another SetDescription.
    description.Floor.Layers.clear();
    EXPECT_FALSE(s.map.GenerateFloor());
    EXPECT_TRUE(s.map.Layers.empty());
}

} // namespace
