/*
 * Checks how the map picks cells for actors, items and landforms, and what becomes of an object
 * that gets none. Random draws are queued in advance, so a test can name the exact cell a search
 * must return; the queue has to match the draws the code makes, in number and order. The first
 * tests call the searches directly, while the Spawning tests go through the calls that create or
 * place an object and then look at the host's records of what was placed, retired or discarded.
 * The last test pins down how many draws a shortened shuffle uses.
 */
#include "MapFixture.h"

#include "dungeon/DungeonDescription.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

IFloorMapHost::FloorItemFacts ItemFacts(std::int32_t category, std::int32_t kind = 0)
{
    IFloorMapHost::FloorItemFacts facts;
    facts.Category = category;
    facts.Kind = kind;
    return facts;
}

TEST(MapPlacement, NearbyPositionWeighsTheCellsWithinTheRadius)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({
        "HHHHH",
        "H...H",
        "H...H",
        "H...H",
        "HHHHH",
    }));
    GridPoint out{};
    // Radius 1: (2,1), (1,2), (2,2), (3,2), (2,3) in that order.
    f.random.Queue({4, 7});
    EXPECT_TRUE(f.map.FindRandomPositionNear(out, nullptr, 1, {2, 2}, false));
    EXPECT_EQ(out, (GridPoint{2, 3}));
    EXPECT_TRUE(f.map.FindRandomPositionNear(out, nullptr, 1, {2, 2}, false));
    EXPECT_EQ(out, (GridPoint{2, 2}));
}

TEST(MapPlacement, RoomOnlyNearbyPositionsNeverLieInACorridor)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({
        "HHHHHH",
        "H..E+H",
        "HHHH+H",
    }));
    FakeFloorObject& actor = f.host.MakeActor(3);
    for (std::uint32_t draw = 0; draw < 4; ++draw) {
        f.random.Queue({draw});
        GridPoint out{};
        ASSERT_TRUE(f.map.FindRandomPositionNear(out, &actor, 2, {4, 1}, true));
        EXPECT_GE(f.map.GetRoomIndexAt(out.x, out.y), 0) << out.x << ", " << out.y;
    }
    GridPoint untouched{9, 9};
    // Radius 1 around (4,2) covers just corridor and HardWall. On failure the output keeps its old
    // value, so the return value is the only sign that no position was found.
    EXPECT_FALSE(f.map.FindRandomPositionNear(untouched, &actor, 1, {4, 2}, true));
    EXPECT_EQ(untouched, (GridPoint{9, 9}));
}

TEST(MapPlacement, ItemDropsOnTheFirstFreeCellAroundTheCentre)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({
        "HHHHHH",
        "H....H",
        "H.i#.H",
        "H....H",
        "HHHHHH",
    }));
    FakeFloorObject& item = f.host.MakeFloorItem(ItemFacts(3));
    GridPoint out{};
    // The next offset, (-1,0), wins although the cells above and below the centre are free as
    // well, so the order of the offsets decides the result.
    EXPECT_TRUE(f.map.FindItemDropPosition(out, &item, {2, 2})); // (0,0) taken, (1,0) a wall
    EXPECT_EQ(out, (GridPoint{1, 2}));

    MapFixture g;
    ASSERT_TRUE(g.floor.Build({"HHH", "H#H", "HHH"}));
    // Failure does write the output here: it held (1,2) from the search above and now holds the
    // centre.
    EXPECT_FALSE(g.map.FindItemDropPosition(out, &item, {1, 1}));
    EXPECT_EQ(out, (GridPoint{1, 1}));
}

TEST(MapPlacement, RandomRoomIndexIsNoneWithoutRooms)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"H+H"}));
    EXPECT_EQ(f.map.GetRandomRoomIndex(), -1); // and draws nothing
    ASSERT_TRUE(f.floor.Build({".#.#."}));
    f.random.Queue({5});
    EXPECT_EQ(f.map.GetRandomRoomIndex(), 2);
}

TEST(MapPlacement, RandomRoomPositionSkipsExcludedRoomsInShuffledOrder)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"..#..#..#.D"}, {eRoomType::Normal, eRoomType::Shop, eRoomType::MonsterHouse, eRoomType::Normal}));
    GridPoint out{};
    // Rooms 0 and 3 remain; one shuffle draw puts room 3 first; room 3 keeps only (9,0)
    // without its door.
    f.random.Queue({1, 0});
    EXPECT_TRUE(f.map.FindRandomRoomPosition(out, nullptr, WithoutShop | WithoutMH | WithoutDoor));
    EXPECT_EQ(out, (GridPoint{9, 0}));
    // Draw 0 leaves room 0 in front, and draw 1 takes the second of its two cells, (1,0).
    f.random.Queue({0, 1});
    EXPECT_TRUE(f.map.FindRandomRoomPosition(out, nullptr, WithoutShop | WithoutMH));
    EXPECT_EQ(out, (GridPoint{1, 0}));
}

// A position with coordinates of zero or more is taken as given and refused when it is occupied or
// off the map, with no search for a substitute. A negative x asks for a random one, and (1,0) is
// the only free cell left.
TEST(MapPlacement, ResolvedPositionsMustBeEnterable)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"H.eH"}));
    FakeFloorObject& actor = f.host.MakeActor(3);
    GridPoint at{2, 0};
    EXPECT_FALSE(f.map.ResolvePlacement(at, &actor, 0));
    at = {9, 0};
    EXPECT_FALSE(f.map.ResolvePlacement(at, &actor, 0));
    at = {-1, 0};
    f.random.Queue({0});
    EXPECT_TRUE(f.map.ResolvePlacement(at, &actor, 0));
    EXPECT_EQ(at, (GridPoint{1, 0}));
}

TEST(MapPlacement, RoomBoundsBeyondTheMapOnlyYieldMapCells)
{
    MapFixture f;
    ASSERT_TRUE(f.floor.Build({"H..H"}));
    CRoom& room = *f.map.Rooms[0];
    // These are the ends of the signed 16-bit range, far outside the 4 by 1 grid. Both the search
    // and the reveal have to limit the bounds to the map before they use them to reach cells.
    room.X0 = room.Y0 = -32768;
    room.X1 = room.Y1 = 32767;
    GridPoint out{};
    f.random.Queue({1});
    EXPECT_TRUE(f.map.FindRandomPositionInRoom(0, out, nullptr, 0));
    EXPECT_EQ(out, (GridPoint{1, 0}));
    f.map.RevealAround({1, 0}, nullptr, nullptr);
    EXPECT_EQ(f.map.GetCell(2, 0)->Seen, 1);
}

// The floor is two columns wide: a HardWall row, then three rows of room with the leader at (0,1)
// and the door at (0,3). That makes six room cells, and several tests fill five of them to leave
// just the door.
class Spawning : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.floor.Build({"HH", "@.", "..", "D."}, {}, {}));
        description.Floor.EnableShadow = true;
        description.Dungeon.EquipCurseRate = 30;
        f.map.SetDescription(&description);
    }

    // Declared before the fixture, so it is destroyed after it: the map is given this object's
    // address in SetUp.
    DungeonDescription description;
    MapFixture f;
};

TEST_F(Spawning, ActorIsPlacedWithShadowAndTheLeadersTripLook)
{
    RecordingMapHost::Fake(f.map.Leader)->Conditions.insert(IFloorMapHost::ActorCondition::Trip);
    IGameObj* actor = f.map.SpawnActor(12, 3, 1, 5, {1, 1}, 0);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(f.map.GetCell(1, 1)->Occupant(kGameObjActor), actor);
    EXPECT_EQ(actor->position.x, 100.0f + actor->centre.x);
    EXPECT_EQ(RecordingMapHost::Fake(actor)->StatusFlags, 0x09u);
    EXPECT_EQ(f.host.Placed, (std::vector<IGameObj*>{actor}));
    EXPECT_EQ(f.host.RoomUpdates, (std::vector<IGameObj*>{actor}));
}

TEST_F(Spawning, ActorWithoutAPlaceIsRetiredAndNothingStays)
{
    // The actor exists before its place is checked, so a refused cell means retiring it again. The
    // one actor left is the leader.
    EXPECT_EQ(f.map.SpawnActor(12, 3, 1, 5, {0, 1}, 0), nullptr); // the leader's cell
    ASSERT_EQ(f.host.Retired.size(), 1u);
    EXPECT_EQ(f.host.Actors().size(), 1u);
}

TEST_F(Spawning, BarredEnemiesAreNotSpawned)
{
    f.host.Progress().RunState.RunWord = 12;
    EXPECT_EQ(f.map.SpawnEnemyAt(12, 1, 1, {1, 1}), nullptr);
    EXPECT_EQ(f.host.Actors().size(), 1u);
}

TEST_F(Spawning, NueSometimesWaitsDisguisedAsAnItem)
{
    const DropRow food{.Category = 3, .Kind = 2, .Weight = 3};
    const DropRow weapon{.Category = 0, .Kind = 1, .Weight = 5};
    const DropRow orb{.Category = 8, .Kind = 4, .Weight = 1};
    description.FloorDrops[DungeonDescription::Items] = {&food, &weapon, &orb};
    f.random.QueueRange(1, 100, 1);
    // The roll runs over 1 to 4, the weights of food (3) and orb (1); the weapon's weight of 5 is
    // left out, which shows that weapons are no disguise. A 4 lies past food's share and picks the
    // orb.
    f.random.QueueRange(1, 4, 4); // food 1-3, orb 4
    IGameObj* placed = f.map.SpawnEnemyAt(41, 2, 7, {1, 1});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetGameObjType(), kGameObjItem);
    const FakeItem* item = RecordingMapHost::Fake(placed)->Held;
    EXPECT_EQ(item->Facts.Category, 8);
    EXPECT_EQ(item->DisguiseRank, 2);
    EXPECT_EQ(item->DisguiseLevel, 7);

    // A roll of 1 in 100 gave the disguise above, and 2 already gives the plain actor.
    f.random.QueueRange(1, 100, 2);
    IGameObj* nue = f.map.SpawnEnemyAt(41, 2, 7, {1, 2});
    ASSERT_NE(nue, nullptr);
    EXPECT_EQ(nue->GetGameObjType(), kGameObjActor);
    EXPECT_EQ(RecordingMapHost::Fake(nue)->Category, 3);
}

TEST_F(Spawning, TrapsKeepOffDoorsWhenPlacedAtRandom)
{
    // Fill every room cell but the door.
    for (const GridPoint at : {GridPoint{0, 1}, {1, 1}, {0, 2}, {1, 2}, {1, 3}})
        f.map.PutObject(at.x, at.y, &f.host.MakeFloorItem(ItemFacts(3)));
    IItemImpl* trap = f.host.MakeItem(ItemFacts(10));
    // The only cell without an item is the door, which a trap refuses, so PlaceItem returns null
    // and the item is discarded. Food, placed with the same arguments, accepts the door.
    EXPECT_EQ(f.map.PlaceItem(trap, {-1, -1}, 0), nullptr);
    EXPECT_EQ(f.host.Discarded.size(), 1u);

    IItemImpl* food = f.host.MakeItem(ItemFacts(3));
    f.random.Queue({0});
    IGameObj* placed = f.map.PlaceItem(food, {-1, -1}, 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->cell, (GridPoint{0, 3}));
}

TEST_F(Spawning, EquipmentCurseRollsOnlyForLowKindsOfEquipment)
{
    struct Case {
        std::int32_t category, kind, roll;
        bool cursed;
    };
    // With the curse rate at 30, a roll of 30 curses and 31 does not. Kind 28 must really use its
    // roll: an unused 31 would stay queued for the last case, which expects the curse from a 1.
    const Case cases[] = {{0, 3, 30, true}, {1, 28, 31, false}, {2, 0, 1, true}};
    for (const Case& c : cases) {
        IItemImpl* item = f.host.MakeItem(ItemFacts(c.category, c.kind));
        f.random.QueueRange(1, 100, c.roll);
        f.map.RollEquipmentCurse(item);
        EXPECT_EQ(RecordingMapHost::ItemOf(item)->Cursed, c.cursed) << c.category << "/" << c.kind;
    }
    for (const auto& [category, kind] : {std::pair{2, 29}, std::pair{3, 0}}) {
        IItemImpl* item = f.host.MakeItem(ItemFacts(category, kind));
        f.map.RollEquipmentCurse(item); // draws nothing
        EXPECT_FALSE(RecordingMapHost::ItemOf(item)->Cursed);
    }
}

TEST_F(Spawning, LandformsThatCannotBePlacedAreRetired)
{
    f.map.PutObject(1, 1, &f.host.Make(kGameObjLandform));
    EXPECT_EQ(f.map.PlaceLandform(5, {1, 1}, 0), nullptr);
    EXPECT_EQ(f.host.Retired.size(), 1u);
    // Turbulent air keeps off the door even when placed at random.
    for (const GridPoint at : {GridPoint{1, 2}, {0, 2}, {1, 3}, {0, 1}})
        f.map.PutObject(at.x, at.y, &f.host.Make(kGameObjLandform));
    EXPECT_EQ(f.map.PlaceLandform(4, {-1, -1}, 0), nullptr);
    f.random.Queue({0});
    IGameObj* swamp = f.map.PlaceLandform(7, {-1, -1}, 0);
    ASSERT_NE(swamp, nullptr);
    EXPECT_EQ(swamp->cell, (GridPoint{0, 3}));
}

TEST(MapPlacement, AShuffledPrefixIsTheShuffleCutShortWithTheSameDraws)
{
    struct Case {
        std::size_t n, count;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{2, 3}, Case{5, 5}, Case{6, 3}, Case{300, 50}}) {
        // A shuffle of n indices takes n - 1 draws, and the shortened one must take as many: 5
        // draws for 6 indices even when 3 are kept, or later random results would shift. Writing i
        // + 1 < n avoids the unsigned wrap of n - 1 when n is 0.
        std::vector<std::uint32_t> draws;
        for (std::uint32_t i = 0, value = 7; i + 1 < c.n; ++i, value = value * 1103515245u + 12345u)
            draws.push_back(value >> 8);
        MapFixture whole, cut;
        std::vector<std::int32_t> shuffled(c.n);
        std::iota(shuffled.begin(), shuffled.end(), 0);
        for (std::uint32_t value : draws) {
            whole.random.Queue({value});
            cut.random.Queue({value});
        }
        whole.map.ShuffleIndices(shuffled);
        shuffled.resize(std::min(c.n, c.count));
        EXPECT_EQ(cut.map.ShuffledPrefix(c.n, c.count), shuffled) << c.n << " indices, " << c.count << " kept";
        EXPECT_EQ(cut.random.Draws(), draws.size()) << c.n << " indices, " << c.count << " kept";
    }
}

} // namespace
