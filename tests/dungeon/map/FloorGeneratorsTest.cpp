// The eleven floor generators on the generation driver: invariants over many seeds and sizes,
// same seed same floor, golden pictures, and the exact cases worked out by hand.
#include "MapFixture.h"

#include "app/Serializer.h"
#include "dungeon/DungeonDescription.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/FourRooms.h"
#include "dungeon/map/NPartition.h"
#include "dungeon/map/NonePartition.h"
#include "dungeon/map/Racanhack.h"
#include "dungeon/map/TwelvePartition.h"
#include "dungeon/map/WarpMap.h"
#include "engine/random/KaXorshiftRandomGenerator.h"
#include "support/RecordingPopulationHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <queue>
#include <sstream>

namespace {

using Kavra::Random::KaXorshiftRandomGenerator;

// A map with real random draws that a seed makes repeatable. Member order matters: the map takes
// the host and the generator, and the ASCII view takes the map, so they must be constructed in
// this order.
struct SeededFloor {
    explicit SeededFloor(std::uint32_t seed) { random.Seed(seed); }
    RecordingMapHost host;
    KaXorshiftRandomGenerator random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
};

// A floor that always uses one generator, with every special room wanted at the given rate.
void OneGenerator(DungeonDescription& description, std::int32_t generator, std::int32_t width, std::int32_t height,
                  std::int8_t rate)
{
    description.Floor.Width = width;
    description.Floor.Height = height;
    description.Floor.WallType = static_cast<std::uint8_t>(eCellType::Wall);
    // With a single entry in the list the choice of generator has only one outcome.
    description.Floor.Generators = {{static_cast<std::int16_t>(generator), 1}};
    description.Floor.Layers = {LayerDesc{}};
    // The tests pass 100, 50 or 0; with 0 no special room is asked for, which keeps the layout
    // cases plain.
    description.Dungeon.MonsterHouseRate = rate;
    description.Dungeon.ShopRate = rate;
    description.Dungeon.TreasureRate = rate;
}

// Runs the whole generation in the order it needs: generator table, size, grid of that size,
// floor. The map is given the description by pointer, so callers declare the description before
// the SeededFloor and it is destroyed after it.
bool Generate(SeededFloor& s, DungeonDescription& description)
{
    s.map.BuildGeneratorTable(&description);
    s.map.SetSize(description.Floor.Width, description.Floor.Height);
    s.map.CreateCellGrid();
    return s.map.GenerateFloor();
}

// Entrances and doors count because a path from a corridor into a room leads through them. Walls
// of both kinds and water stop the walk.
bool IsWalkable(eCellType type)
{
    return type == eCellType::Floor || type == eCellType::Corridor || type == eCellType::Entrance ||
           type == eCellType::Door;
}

// Rooms other than buried treasure that cannot be walked to from the first such room, plus one
// when the buried treasure can be walked into; with `byWarps`, a room holding a warp trap
// counts as reached (the warp floor's rooms are joined by their traps, not by corridors).
std::int32_t UnreachedRooms(CDungeonMap& map, bool byWarps = false)
{
    // A floor without rooms has nothing to join and gives 0, so a result of 0 alone does not prove
    // that rooms exist.
    if (map.Rooms.empty())
        return 0;
    // One flag per cell, at y * width + x, the same order as map.Cells.
    std::vector<bool> seen(map.Cells.size());
    std::queue<GridPoint> open;
    // Queues a cell at most once, since it is marked when it is pushed and not when it is taken
    // out. The index may be meaningless for a place outside the map; the null test on the cell
    // comes first and keeps it from being used.
    const auto visit = [&](std::int32_t x, std::int32_t y) {
        const CCell* cell = map.GetCell(x, y);
        const auto index = static_cast<std::size_t>(y * map.GetWidth() + x);
        if (cell && IsWalkable(cell->Type) && !seen[index]) {
            seen[index] = true;
            open.push({x, y});
        }
    };
    // Starting in the buried treasure would be useless: it is walled off, so the walk would end
    // there and report the other rooms as unreached.
    const auto start = std::find_if(map.Rooms.begin(), map.Rooms.end(),
                                    [](const auto& room) { return room->Kind != eRoomType::BuriedTreasure; });
    if (start == map.Rooms.end())
        return 0;
    // The walk starts from all walkable cells of the first room at once.
    for (std::int32_t y = (*start)->Y0; y <= (*start)->Y1; ++y)
        for (std::int32_t x = (*start)->X0; x <= (*start)->X1; ++x)
            visit(x, y);
    // A breadth-first walk in four directions. Diagonal steps are left out, so two areas that
    // touch only at a corner count as separate.
    while (!open.empty()) {
        const GridPoint at = open.front();
        open.pop();
        visit(at.x + 1, at.y), visit(at.x - 1, at.y), visit(at.x, at.y + 1), visit(at.x, at.y - 1);
    }
    // The second pass turns seen cells into reached rooms; one seen cell is enough. Cells with a
    // negative room number belong to no room and are skipped.
    std::vector<bool> reached(map.Rooms.size());
    std::int32_t treasureWalkedInto = 0;
    for (std::size_t i = 0; i < map.Cells.size(); ++i) {
        const CCell& cell = *map.Cells[i];
        if (cell.Room < 0 || static_cast<std::size_t>(cell.Room) >= reached.size())
            continue;
        const auto room = static_cast<std::size_t>(cell.Room);
        // For a warp floor, a trap lying in a room is taken as proof that it can be reached. The
        // walk itself does not follow the trap.
        const IGameObj* item = cell.Occupant(kGameObjItem);
        if (map.Rooms[room]->Kind == eRoomType::BuriedTreasure)
            treasureWalkedInto += seen[i] ? 1 : 0; // joined to nothing by design
        else if (seen[i] || (byWarps && item && map.Host().DescribeFloorItem(item).WarpTrap))
            reached[room] = true;
    }
    // A treasure room that was walked into adds 1 however many of its cells were seen, so the
    // result stays a count of faults and not of cells.
    std::int32_t unreached = treasureWalkedInto > 0 ? 1 : 0;
    for (std::size_t i = 0; i < reached.size(); ++i)
        unreached += !reached[i] && map.Rooms[i]->Kind != eRoomType::BuriedTreasure ? 1 : 0;
    return unreached;
}

// Stops at the first broken rule. An ASSERT returns only from this function, so the caller has to
// look at HasFatalFailure before it goes on.
void ExpectSound(const CDungeonMap& map, const std::string& label)
{
    const std::int32_t w = map.GetWidth(), h = map.GetHeight();
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const CCell* cell = map.GetCell(x, y);
            // On very small maps all cells can belong to the ring: at 1 x 1 the one cell is first
            // and last in both directions.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                ASSERT_EQ(cell->Type, eCellType::HardWall) << label << " ring at " << x << "," << y;
            }
            if (cell->Type == eCellType::Floor) {
                ASSERT_GE(cell->Room, 0) << label << " floor without room at " << x << "," << y;
            }
            if (cell->Type == eCellType::Entrance) {
                // One door among the four neighbours is enough. The null test covers neighbours
                // outside the map.
                bool door = false;
                for (const GridPoint d : {GridPoint{1, 0}, GridPoint{-1, 0}, GridPoint{0, 1}, GridPoint{0, -1}}) {
                    const CCell* next = map.GetCell(x + d.x, y + d.y);
                    door = door || (next && next->Type == eCellType::Door);
                }
                ASSERT_TRUE(door) << label << " entrance without door at " << x << "," << y;
            }
        }
    }
    // Each special kind may occur once or not at all; a rate of 100 does not force one onto a
    // floor that has no space for it.
    for (const eRoomType kind : {eRoomType::MonsterHouse, eRoomType::Shop, eRoomType::BuriedTreasure})
        ASSERT_LE(std::count_if(map.Rooms.begin(), map.Rooms.end(), [&](const auto& room) { return room->Kind == kind; }), 1)
            << label << " kind " << static_cast<int>(kind);
}

std::string Picture(SeededFloor& s)
{
    std::string picture;
    for (const std::string& row : s.floor.DumpTerrain())
        picture += row + "\n";
    return picture;
}

struct MapSize {
    std::int32_t width, height;
};
// Sizes the generators were written for, near-square ones and tiny ones.
constexpr MapSize kSizes[] = {{64, 40}, {56, 36}, {80, 48}, {40, 40}, {36, 38}, {30, 16}, {12, 9}, {3, 3}, {1, 1}};

// Covers 11 generators, 9 sizes and 40 seeds, 3960 floors in all. Odd seeds ask for special rooms
// at a rate of 100, even ones at 50.
TEST(FloorGenerators, EverySeedAndSizeKeepsTheRingRoomsAndDoorsAndJoinsEveryRoom)
{
    constexpr std::int32_t kWarpGenerator = 10;
    for (std::int32_t generator = 0; generator < 11; ++generator) {
        for (const MapSize size : kSizes) {
            for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                DungeonDescription description;
                OneGenerator(description, generator, size.width, size.height, static_cast<std::int8_t>(seed % 2 ? 100 : 50));
                // Gives each pair of seed and generator its own random stream: seed 1 with
                // generator 2 uses 7921. The generator number stays far below 7919, so no two
                // pairs meet.
                SeededFloor s(seed * 7919u + static_cast<std::uint32_t>(generator));
                ASSERT_TRUE(Generate(s, description)) << generator;
                std::ostringstream label;
                label << "generator " << generator << " size " << size.width << "x" << size.height << " seed " << seed;
                ExpectSound(s.map, label.str());
                // Without this return one broken rule would be followed by reports from the
                // remaining floors.
                if (HasFatalFailure())
                    return;
                const bool byWarps = generator == kWarpGenerator;
                // The warp traps are laid while the special rooms are set up, not during
                // generation, so UnreachedRooms needs this step first. The population host lives
                // only in this block, hence the reset to null before it ends.
                if (byWarps) {
                    RecordingPopulationHost population{s.host};
                    s.map.SetPopulationHost(&population);
                    ASSERT_TRUE(s.map.SetUpSpecialRooms(false));
                    s.map.SetPopulationHost(nullptr);
                }
                EXPECT_EQ(UnreachedRooms(s.map, byWarps), 0) << label.str() << "\n" << Picture(s);
            }
        }
    }
}

// Generates one floor and returns its saved bytes, which lets two runs be compared as a whole. It
// checks with EXPECT because ASSERT can't be used in a function that returns a value.
std::vector<std::uint8_t> Record(std::int32_t generator, std::uint32_t seed)
{
    DungeonDescription description;
    OneGenerator(description, generator, 64, 40, 100);
    SeededFloor s(seed);
    EXPECT_TRUE(Generate(s, description));
    // The callback gives a constant, so it can't make two records differ. Clearing Bytes leaves
    // just what Save writes.
    Serializer out([] { return 0u; });
    out.Bytes.clear();
    s.map.Save(out);
    return out.Bytes;
}

TEST(FloorGenerators, OneSeedGivesTheSameRecordTwice)
{
    // This floor is not generated; it only supplies the table, whose null entries are generator
    // numbers to pass over.
    DungeonDescription probe;
    SeededFloor table(1);
    table.map.BuildGeneratorTable(&probe);
    for (std::int32_t generator = 0; generator < 11; ++generator) {
        if (!table.map.MapGenerators[static_cast<std::size_t>(generator)])
            continue;
        EXPECT_EQ(Record(generator, 99), Record(generator, 99)) << generator;
    }
}

std::string GoldenPath(std::int32_t generator)
{
    return std::string(KAVRA_TEST_FIXTURES) + "/../dungeon/map/golden/generator" + std::to_string(generator) + ".txt";
}

// Set KAVRA_WRITE_GOLDEN=1 to rewrite the pictures after a deliberate change.
TEST(FloorGenerators, MatchTheirGoldenPictures)
{
    DungeonDescription probe;
    SeededFloor table(1);
    table.map.BuildGeneratorTable(&probe);
    for (std::int32_t generator = 0; generator < 11; ++generator) {
        if (!table.map.MapGenerators[static_cast<std::size_t>(generator)])
            continue;
        DungeonDescription description;
    OneGenerator(description, generator, 64, 40, 100);
        // A picture depends on the seed, the size, the rates and the order of random draws. One
        // draw more or less in a generator can change all that follows it, even when the floor is
        // still valid.
        SeededFloor s(2026);
        ASSERT_TRUE(Generate(s, description));
        const std::string picture = Picture(s);
        // When rewriting, the loop goes on to the next generator without comparing, so the run
        // says nothing about the old pictures.
        if (std::getenv("KAVRA_WRITE_GOLDEN")) {
            std::ofstream(GoldenPath(generator)) << picture;
            continue;
        }
        std::ifstream file(GoldenPath(generator));
        ASSERT_TRUE(file) << GoldenPath(generator);
        const std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(picture, golden) << "generator " << generator;
    }
}

// ---- Cases worked out by hand on scripted draws ----

TEST(NonePartitionCase, FortyByThirtyWithTheMiddleVariantMakesOneWideHouse)
{
    // Draw 0 gives height 24 and leaves a choice for y0, which takes a third number. Draw 1 gives
    // height 25 with no choice left, so only two numbers are queued.
    for (const std::uint32_t heightDraw : {0u, 1u}) {
        MapFixture f;
        f.map.SetSize(40, 30);
        f.map.CreateCellGrid();
        NonePartition generator;
        // r = 1; width fixed at 35 and x0 at 3 (no draws); height 24 + draw mod 2; y0 3 + 0 when
        // the height leaves it a choice.
        if (heightDraw == 0)
            f.random.Queue({1, 0, 0});
        else
            f.random.Queue({1, 1});
        generator.Attach(f.map, eCellType::Wall);
        ASSERT_TRUE(generator.Generate());
        ASSERT_EQ(generator.Rooms.size(), 1u);
        const GeneratorRoom& room = generator.Rooms[0];
        EXPECT_EQ(room.X0, 3);
        // Corners are inclusive, so the width is X1 - X0 + 1: from 3 to 37 makes 35.
        EXPECT_EQ(room.X1 - room.X0 + 1, 35);
        EXPECT_EQ(room.Y1 - room.Y0 + 1, 24 + static_cast<std::int32_t>(heightDraw));
        EXPECT_EQ(room.Kind, static_cast<std::int16_t>(eRoomType::MonsterHouse));
    }
}

TEST(WarpMapCase, AMapWhoseLargerSideIsTwentyKeepsOneArea)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        DungeonDescription description;
        OneGenerator(description, 10, 20, 18, 0);
        SeededFloor s(seed);
        ASSERT_TRUE(Generate(s, description));
        EXPECT_EQ(s.map.Rooms.size(), 1u);
    }
}

// Predicts the room count from the same random numbers the generator is about to use. The copy is
// taken before Generate, and drawing from it does not move the original on.
TEST(NPartitionCase, MakesColumnsTimesRowsRooms)
{
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SeededFloor s(seed);
        s.map.SetSize(64, 40);
        s.map.CreateCellGrid();
        // Read the column and row draws back from a copy of the generator.
        KaXorshiftRandomGenerator copy = s.random;
        // The draws must be read in the generator's own order, columns before rows. A roll of 0 to
        // 29 means two columns, 30 to 79 three and 80 to 99 four; a roll of 45 with three rows
        // gives 9 rooms.
        const std::uint32_t columnRoll = copy.Next() % 100;
        const std::int32_t columns = columnRoll <= 29 ? 2 : columnRoll <= 79 ? 3 : 4;
        const std::int32_t rows = copy.NextIntRange(2, 4);
        NPartition generator;
        generator.Attach(s.map, eCellType::Wall);
        generator.Generate();
        EXPECT_EQ(static_cast<std::int32_t>(generator.Rooms.size()), columns * rows) << seed;
    }
}

TEST(TwelvePartitionCase, OnlyAShopWantedLeavesTheShopRoomUngrown)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeededFloor s(seed);
        s.map.SetSize(64, 40);
        s.map.CreateCellGrid();
        KaXorshiftRandomGenerator copy = s.random;
        // The generator's first draw picks the shop room, so the copy tells which of the twelve to
        // look at.
        const std::uint32_t shop = copy.Next() % 12;
        TwelvePartition generator;
        generator.Attach(s.map, eCellType::Wall);
        // The generator is run without the map's own driver, so the wish for a shop and its size
        // are set by hand, before Generate reads them.
        generator.Features = IMapGenerator::WantsShop;
        generator.ShopSize = {5, 5};
        generator.Generate();
        ASSERT_EQ(generator.Rooms.size(), 12u);
        const GeneratorRoom& room = generator.Rooms[shop];
        EXPECT_EQ(room.Kind, static_cast<std::int16_t>(eRoomType::Shop)) << seed;
        EXPECT_TRUE(room.Rectangular) << seed;
        EXPECT_GE(room.X1 - room.X0 + 1, 5) << seed; // the shop size up to 6 x 6, never grown to 7
        EXPECT_LE(room.X1 - room.X0 + 1, 6) << seed;
        EXPECT_GE(room.Y1 - room.Y0 + 1, 5) << seed;
        EXPECT_LE(room.Y1 - room.Y0 + 1, 6) << seed;
    }
}

// The four rooms' least size is the area less nine cells (two or three cells on a 44 x 32
// floor): a shop room that small, never grown, holds no goods, and the floor loses its shop.
TEST(FourRoomsCase, TheShopRoomIsAtLeastTheShopSize)
{
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SeededFloor s(seed);
        s.map.SetSize(44, 32);
        s.map.CreateCellGrid();
        FourRooms generator;
        generator.Attach(s.map, eCellType::Wall);
        generator.Features = IMapGenerator::WantsShop;
        generator.ShopSize = {5, 5};
        generator.Generate();
        std::int32_t shops = 0;
        for (const GeneratorRoom& room : generator.Rooms) {
            if (room.Kind != static_cast<std::int16_t>(eRoomType::Shop))
                continue;
            ++shops;
            EXPECT_GE(room.X1 - room.X0 + 1, 5) << seed;
            EXPECT_GE(room.Y1 - room.Y0 + 1, 5) << seed;
            // A block width of 0 would mean that no goods fit into a room of this size.
            EXPECT_NE(CDungeonMap::ShopBlockSize(room.X1 - room.X0 + 1, room.Y1 - room.Y0 + 1).x, 0) << seed;
        }
        // Without this count the checks in the loop would pass on a floor with no shop at all.
        EXPECT_EQ(shops, 1) << seed;
    }
}

} // namespace

namespace {

TEST(RacanhackCase, TheBuriedTreasureRoomIsJoinedToNothing)
{
    // Counted over all seeds, because a floor without a treasure room would skip the checks below
    // unnoticed.
    std::int32_t treasures = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SeededFloor s(seed);
        s.map.SetSize(64, 40);
        s.map.CreateCellGrid();
        Racanhack generator;
        generator.Attach(s.map, eCellType::Wall);
        generator.Features = IMapGenerator::WantsTreasure;
        generator.TreasureSize = {3, 3};
        generator.Generate();
        for (const GeneratorRoom& room : generator.Rooms) {
            if (room.Kind != static_cast<std::int16_t>(eRoomType::BuriedTreasure))
                continue;
            ++treasures;
            EXPECT_TRUE(room.Entrances.empty()) << seed;
            EXPECT_EQ(room.X1 - room.X0 + 1, 3) << seed;
            EXPECT_EQ(room.Y1 - room.Y0 + 1, 3) << seed;
            // Looks at the room and the ring of cells around it, 5 x 5 cells for a 3 x 3 room. A
            // corridor in that ring would touch the room even though it has no entrance.
            for (std::int32_t y = room.Y0 - 1; y <= room.Y1 + 1; ++y)
                for (std::int32_t x = room.X0 - 1; x <= room.X1 + 1; ++x)
                    EXPECT_NE(s.map.GetCell(x, y)->Type, eCellType::Corridor) << seed << " at " << x << "," << y;
        }
    }
    EXPECT_EQ(treasures, 30);
}

} // namespace

namespace {

// Room counts on the size the generators were written for, over many seeds.
TEST(FloorGenerators, MakeTheirNumberOfRooms)
{
    // Both bounds are inclusive; where they are equal, the generator has to make exactly that many
    // rooms.
    struct Expected {
        std::int32_t generator;
        std::size_t least, most;
    };
    const Expected table[] = {
        {0, 6, 9},  // six to nine, the buried treasure room among them
        {1, 1, 1},  {2, 2, 2}, {3, 4, 4}, {4, 12, 12}, {5, 4, 16}, {6, 4, 4},
        {7, 6, 9},  {8, 6, 9}, // the spirals make exactly their drawn number
        {9, 2, 11}, // the hall and up to ten rooms around it
        {10, 6, 7},
    };
    for (const Expected& expected : table) {
        for (std::uint32_t seed = 1; seed <= 50; ++seed) {
            DungeonDescription description;
            OneGenerator(description, expected.generator, 64, 40, 50);
            SeededFloor s(seed);
            ASSERT_TRUE(Generate(s, description));
            EXPECT_GE(s.map.Rooms.size(), expected.least) << expected.generator << " seed " << seed;
            EXPECT_LE(s.map.Rooms.size(), expected.most) << expected.generator << " seed " << seed;
        }
    }
}

} // namespace

namespace {

TEST(QuadrangleMapCase, TheHallIsTheFirstRoomInTheMiddle)
{
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        DungeonDescription description;
        OneGenerator(description, 9, 64, 40, 0);
        SeededFloor s(seed);
        ASSERT_TRUE(Generate(s, description));
        const CRoom& hall = *s.map.Rooms[0];
        // The hall is 27 x 13 cells, and its middle cell is (32, 20), half of 64 and 40. The rate
        // of 0 keeps special rooms out of the layout.
        EXPECT_EQ((std::array<int, 4>{hall.X0, hall.Y0, hall.X1, hall.Y1}), (std::array<int, 4>{19, 14, 45, 26}));
        EXPECT_FALSE(hall.Entrances.empty());
    }
}

} // namespace

// The loader refuses generated floors below each generator's smallest size: at that size and a
// little above, every seed lays out rooms (room cells for the leader, the stairs and an item)
// all joined.
TEST(FloorGenerators, LayOutJoinedRoomsFromTheirSmallestSizeUp)
{
    constexpr std::int32_t kWarpGenerator = 10;
    for (std::int32_t generator = 0; generator < 11; ++generator) {
        const auto smallest = DungeonDescription::kMinGeneratedSize[generator];
        for (std::int32_t grow = 0; grow < 3; ++grow) {
            // Three sizes are tried: the smallest, one with only the width larger by 1, and one
            // with both sides larger by 2. The middle one catches code that relies on the two
            // sides growing together.
            const std::int32_t width = smallest.Width + grow, height = smallest.Height + (grow == 1 ? 0 : grow);
            for (std::uint32_t seed = 1; seed <= 40; ++seed) {
                DungeonDescription description;
                OneGenerator(description, generator, width, height, static_cast<std::int8_t>(seed % 2 ? 100 : 50));
                SeededFloor s(seed * 7919u + static_cast<std::uint32_t>(generator));
                ASSERT_TRUE(Generate(s, description));
                std::ostringstream label;
                label << "generator " << generator << " size " << width << "x" << height << " seed " << seed;
                // Only Floor cells with a room number count, not doors or corridors. This also
                // guards the check below, which gives 0 for a floor without rooms.
                const auto roomCells = std::count_if(s.map.Cells.begin(), s.map.Cells.end(), [](const auto& cell) {
                    return cell->Type == eCellType::Floor && cell->Room >= 0;
                });
                EXPECT_GE(roomCells, 3) << label.str() << "\n" << Picture(s);
                // As in the larger test, the warp floor's rooms are joined only once the traps
                // have been laid.
                if (generator == kWarpGenerator) {
                    RecordingPopulationHost population{s.host};
                    s.map.SetPopulationHost(&population);
                    ASSERT_TRUE(s.map.SetUpSpecialRooms(false));
                    s.map.SetPopulationHost(nullptr);
                }
                EXPECT_EQ(UnreachedRooms(s.map, generator == kWarpGenerator), 0) << label.str() << "\n" << Picture(s);
            }
        }
    }
}
