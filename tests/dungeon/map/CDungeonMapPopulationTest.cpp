/*
 * Checks how a floor and a run are populated: first enemies, enemies that appear as turns pass,
 * item drops, starting items, and the leader with up to two partners. A test sets limits and
 * tables in the floor description and party data in the host's progress record, calls one of the
 * map's population steps, and then counts objects on the map or reads what the fixture recorded.
 * The party is held both as objects in the map's partner list and as friend types in the progress
 * slots, and the last tests check that the two stay in step.
 */
#include "dungeon/map/PopulationFixture.h"

#include "app/GameProgressData.h"
#include "dungeon/map/CCell.h"
#include "support/FixedMapCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int32_t kEnemy = 3;
const std::vector<std::string> kRoom{"HHHHHHHH", "H......H", "H......H", "H......H", "H......H", "HHHHHHHH"};

class Population : public PopulationFixture {};

// The limit counts what already stands on the floor: 4 enemies plus an initial 5 would make 9, so
// the limit of 6 leaves room for two.
TEST_F(Population, FirstEnemiesFillUpToTheFloorsLimitCountingThoseAlreadyThere)
{
    ASSERT_TRUE(floor.Build(kRoom, {}, {"........", ".eeee...", "........", "........", "........", "........"}));
    description.Floor.Enemies = {{.ActorType = 5, .Weight = 1}};
    description.Floor.InitEnemyCount = 5;
    description.Floor.MaxEnemyCount = 6;
    EXPECT_TRUE(map.PlaceNpcsAndEnemies());
    EXPECT_EQ(CountOnMap(kEnemy), 6) << "four in the monster house, two more";
}

TEST_F(Population, AFloorWithoutEnemyRoomNeverGetsAnEnemy)
{
    ASSERT_TRUE(floor.Build(kRoom));
    description.Floor.Enemies = {{.ActorType = 5, .Weight = 1}};
    description.Floor.InitEnemyCount = 5;
    // A limit of 0 overrides the initial count of 5 and holds for all three ways tried here: the
    // first placement, fifty turns of spawning and the summoning.
    description.Floor.MaxEnemyCount = 0;
    map.PlaceNpcsAndEnemies();
    for (std::int32_t turn = 0; turn < 50; ++turn)
        map.UpdateEnemyPop(turn);
    map.SummonUnzan(nullptr);
    EXPECT_EQ(CountOnMap(kEnemy), 0);
}

TEST_F(Population, TurnEndSpawnsOnScreenAreRetiredAndTriedAgain)
{
    ASSERT_TRUE(floor.Build(kRoom));
    description.Floor.Enemies = {{.ActorType = 5, .Weight = 1}};
    description.Floor.MaxEnemyCount = 3;
    description.Floor.EnemyPopInterval = 10;
    FixedMapCamera camera;
    map.SetCameraView(&camera); // the whole room is on screen
    // The enemy is made first and retired once it proves to be in view. LastSpawnTurn stays at 0,
    // so turn 11 may try again without waiting for another interval.
    map.UpdateEnemyPop(10);
    EXPECT_EQ(CountOnMap(kEnemy), 0);
    EXPECT_EQ(host.Retired.size(), 1u);
    EXPECT_EQ(map.LastSpawnTurn, 0) << "the turn is not recorded";

    camera.rect = {5000, 5000, 6000, 6000};
    map.UpdateEnemyPop(11);
    EXPECT_EQ(CountOnMap(kEnemy), 1);
    EXPECT_EQ(map.LastSpawnTurn, 11);
    // Counted from the spawn at turn 11, turn 20 is 9 turns later and too early; turn 21 completes
    // the interval of 10.
    map.UpdateEnemyPop(20);
    EXPECT_EQ(CountOnMap(kEnemy), 1) << "an off-screen spawn waits the full interval";
    map.UpdateEnemyPop(21);
    EXPECT_EQ(CountOnMap(kEnemy), 2);
}

TEST_F(Population, FriendSpellsDropOnlyForPartnersInTheParty)
{
    ASSERT_TRUE(floor.Build(kRoom));
    host.Progress().PartySlots[0] = 3; // Riduzi alone
    host.Progress().PartySlots[1] = -1;
    constexpr std::uint8_t kCard = 5, kMasterSpark = 33, kDoubleSanctuary = 30, kOtherCard = 40;
    SetDrops(DungeonDescription::FriendSpells, {{.Category = kCard, .Kind = kMasterSpark, .Weight = 1, .First = 1},
                                                {.Category = kCard, .Kind = kDoubleSanctuary, .Weight = 1, .First = 1},
                                                {.Category = kCard, .Kind = kOtherCard, .Weight = 1, .First = 1}});
    // The room has 6 x 4 = 24 cells, so 20 items fit at one per cell, and that many equally
    // weighted drops give both permitted kinds ample chance to appear.
    SetDropCount(DungeonDescription::FriendSpells, 20);
    map.PlaceDrops(DungeonDescription::FriendSpells, WithoutShop | WithoutTreasure);
    std::set<std::int32_t> kinds;
    for (IGameObj* item : host.FloorItems())
        kinds.insert(host.DescribeFloorItem(item).Kind);
    EXPECT_TRUE(kinds.contains(kMasterSpark));
    EXPECT_TRUE(kinds.contains(kOtherCard)) << "cards of no partner are not filtered";
    EXPECT_FALSE(kinds.contains(kDoubleSanctuary));
}

TEST_F(Population, RunStartGivesStartingItemsByDungeon)
{
    struct Case {
        std::int32_t dungeon;
        std::vector<std::pair<std::int32_t, std::int32_t>> items;
    };
    // The 9 in the expected pairs comes from Values[2] below, so it follows the progress record,
    // while dungeon 3 adds a second item that does not depend on it. Dungeon 0 gives nothing even
    // though items may be taken in.
    for (const Case& c : std::vector<Case>{{0, {}}, {3, {{3, 9}, {4, 7}}}, {6, {{3, 9}}}, {12, {{3, 9}}}}) {
        population.Created.clear();
        host.Progress().RunState.DungeonId = c.dungeon;
        host.Progress().Values[2] = 9; // the lunch box kind
        description.Dungeon.EnableItemTakeIn = true;
        FakeFloorObject& leader = host.MakeActor(0, "leader");
        map.Leader = &leader;
        map.PrepareRunStart();
        EXPECT_EQ(population.Created, c.items) << "dungeon " << c.dungeon;
    }
}

TEST_F(Population, RunStartWithoutTakingItemsInBanksThePurseAndStoresTheInventory)
{
    host.Progress().Purse = 600'000'000;
    host.Progress().Bank = 500'000'000;
    host.Progress().RunState.DungeonId = 0;
    description.Dungeon.UnidentifiedItem = true;
    description.Dungeon.IdentifiedCategories = (1u << 3) | (1u << 13);
    FakeFloorObject& leader = host.MakeActor(0, "leader");
    leader.InventoryCount = 5;
    map.Leader = &leader;
    map.PrepareRunStart();
    // 600,000,000 + 500,000,000 is 1,100,000,000, which is cut to the bank's ceiling of
    // 999,999,999. The purse is emptied all the same, so the excess is lost.
    EXPECT_EQ(host.Progress().Bank, 999'999'999);
    EXPECT_EQ(host.Progress().Purse, 0);
    EXPECT_EQ(population.Calls,
              (std::vector<std::string>{"RestoreParty(empty)", "ReturnInventoryToStorage", "UnidentifyAll"}));
    // Bits 3 and 13 of IdentifiedCategories come back as category numbers, lowest first.
    EXPECT_EQ(population.Identified, (std::vector<std::int32_t>{3, 13}));
}

TEST_F(Population, TheLeaderTakesARoomCellWhenItsPointIsRefusedAndAFloorWithoutOneFails)
{
    ASSERT_TRUE(floor.Build(kRoom));
    description.Floor.PlayerX = 0; // a wall
    description.Floor.PlayerY = 0;
    ASSERT_TRUE(map.PlaceParty());
    ASSERT_NE(map.Leader, nullptr);
    EXPECT_EQ(map.GetCell(map.Leader->cell.x, map.Leader->cell.y)->Occupant(kGameObjActor), map.Leader);
    EXPECT_GE(map.GetRoomIndexAt(map.Leader->cell.x, map.Leader->cell.y), 0);

    // The next floor has no room cell at all: the existing leader keeps no cell of the old one.
    IGameObj* leader = map.Leader;
    ASSERT_TRUE(floor.Build({"HHH", "HHH", "HHH"}));
    // Puts the leader of the previous floor back, so that PlaceParty has to deal with an existing
    // object and not create one.
    map.Leader = leader;
    EXPECT_FALSE(map.PlaceParty());
    EXPECT_EQ(leader->cell, (GridPoint{-1, -1}));
    EXPECT_FALSE(host.Messages.empty());

    map.Leader = nullptr;
    EXPECT_FALSE(map.PlaceParty()) << "no leader can be made on such a floor";
}

TEST_F(Population, PartnersFollowTheLeaderAndFallenOnesLeaveTheMapKeepingTheirPlace)
{
    ASSERT_TRUE(floor.Build(kRoom));
    host.Progress().PartySlots[0] = 2;
    host.Progress().PartySlots[1] = 0;
    description.Floor.PlayerX = 3;
    description.Floor.PlayerY = 2;
    ASSERT_TRUE(map.PlaceParty());
    ASSERT_EQ(map.PartnerCount, 2);
    EXPECT_EQ(host.ActorType(map.Partners[0]), 45);
    EXPECT_EQ(host.ActorType(map.Partners[1]), 58);
    for (IGameObj* partner : map.Partners)
        EXPECT_LE(std::abs(partner->cell.x - 3) + std::abs(partner->cell.y - 2), 2);

    // A partner without hit points loses its cell but keeps its entry in the list. The count
    // therefore stays at 2, and the attempt to add another partner finds the party full.
    population.Hp[map.Partners[0]] = 0;
    map.RePlaceParty();
    EXPECT_EQ(map.Partners[0]->cell, (GridPoint{-1, -1}));
    EXPECT_TRUE(map.Partners[0]->HasFlags(kGameObjOffMap));
    EXPECT_EQ(map.PartnerCount, 2);
    EXPECT_EQ(map.AddPartnerOfType(30), nullptr) << "a full party takes no one";
}

TEST_F(Population, PartnersLeaveAndJoinThroughTheProgressRecord)
{
    ASSERT_TRUE(floor.Build(kRoom));
    host.Progress().PartySlots[0] = 2;
    host.Progress().PartySlots[1] = 0;
    ASSERT_TRUE(map.PlaceParty());
    RecordingMapHost::Fake(map.Partners[0])->Friendship = 77;
    IGameObj* suwako = map.Partners[1];
    map.RemovePartnerOfType(2);
    EXPECT_EQ(map.PartnerCount, 1);
    EXPECT_EQ(map.Partners[0], suwako) << "the later member moves up";
    EXPECT_EQ(host.Progress().Friendship[2], 77);
    // Slots hold friend types, and 0 is a valid one, so -1 marks an empty slot. Removal closes the
    // gap here just as it does in the partner list.
    EXPECT_EQ(host.Progress().PartySlots[0], 0);
    EXPECT_EQ(host.Progress().PartySlots[1], -1);
    EXPECT_EQ(population.AmuletsKept.size(), 1u);

    FakeFloorObject& reimu = host.MakeActor(2, "npc");
    reimu.ActorType = 45;
    reimu.FriendshipMax = 50;
    map.AddPartner(&reimu);
    EXPECT_EQ(reimu.Category, 1);
    // The 77 saved when type 2 left comes back with this actor, whose maximum of 50 cuts it down.
    EXPECT_EQ(reimu.Friendship, 50) << "stored friendship capped at the maximum";
    EXPECT_EQ(host.Progress().PartySlots[1], 2);
    map.RemovePartner(&reimu);
    EXPECT_EQ(reimu.Category, 2);
    EXPECT_EQ(map.FindPartyIndex(2), -1);
    EXPECT_EQ(host.Progress().PartySlots[1], -1);
}

} // namespace
