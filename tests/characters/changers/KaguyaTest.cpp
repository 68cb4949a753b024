// Kaguya's riddles on real floors: her tables by rank, new traps, changed enemies, moved
// items, a forgotten map and unseen enemies.

#include "characters/changers/FloorChangersFloor.h"

#include "characters/changers/Kaguya.h"
#include "characters/changers/RiddleEnemyZero.h"
#include "characters/changers/RiddleKingsField.h"
#include "characters/changers/RiddleMemoryDisorder.h"
#include "characters/changers/RiddleMetamorphose.h"
#include "characters/changers/RiddleRellocation.h"
#include "dungeon/FloorDesc.h"
#include "dungeon/map/CCell.h"
#include "items/CTrapImpl.h"

#include <set>

namespace {

constexpr std::int32_t kKaguyaTestChen = static_cast<std::int32_t>(eActorType::Chen);

class KaguyaTest : public FloorChangersFloor {
protected:
    // The room spans x 1 to 9 and y 1 to 5, with the leader at (5,3), which leaves the cells near
    // the corners free for Kaguya and other enemies.
    void Hall()
    {
        Build({
            "HHHHHHHHHHH",
            "H.........H",
            "H.........H",
            "H....@....H",
            "H.........H",
            "H.........H",
            "HHHHHHHHHHH",
        });
        // The map is handed the description's address, so a test can still fill in trap or enemy
        // rows after Hall() and the riddles will draw from them.
        rig->map.SetDescription(&rig->description);
    }
    // The name is read at the time of the call, so this must run while she still goes by the name
    // that was logged; once her enemies are hidden, GetName() gives ？？？ instead.
    std::string Selection(CActor& kaguya) { return std::string(kaguya.GetName()) + "は【5つの難題】のひとつを選定した。"; }
    // `from` is the line count taken just before a run, so the result holds what that run logged
    // and can be compared whole, which also catches extra lines. It must not exceed the present
    // count.
    std::vector<std::string> Since(std::size_t from) const
    {
        const std::vector<std::string> lines = Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
    }
};

TEST_F(KaguyaTest, HerRiddlesTakeWeightReachAndRangeTypeFromHerRank)
{
    Hall();
    // All three tables are indexed by the rank value, which starts at 0 for Rank01. At rank 3, for
    // instance, each riddle has weight 4, reach 3 and range type 2; ranks 0 and 6 have weight 0
    // and reach 0.
    const std::int32_t weights[] = {0, 2, 3, 4, 4, 4, 0};
    const std::int32_t reaches[] = {0, 1, 2, 3, 1, 1, 0};
    const std::int32_t rangeTypes[] = {0, 0, 2, 2, 4, 4, 4};
    // Entry 0 of her attack list is the plain strike, so riddle entries 1 to 5 read this table at
    // entry - 1: entry 3 has type id 47.
    const std::int32_t typeIds[] = {45, 46, 47, 48, 49};
    for (std::int32_t rank = 0; rank <= 6; ++rank) {
        CActor& kaguya = Kind(kKaguya, {1, 1}, rank);
        EXPECT_TRUE(kaguya.status.raceBits & RaceBit(RaceMoonRace));
        EXPECT_EQ(Method(kaguya, 0).GetTypeId(), 0);
        for (std::int32_t entry = 1; entry <= 5; ++entry) {
            const CAttackMethod& riddle = Method(kaguya, entry);
            EXPECT_EQ(riddle.GetTypeId(), typeIds[entry - 1]);
            EXPECT_EQ(riddle.choiceWeight, weights[rank]) << rank;
            EXPECT_EQ(riddle.reach, reaches[rank]) << rank;
            EXPECT_EQ(riddle.rangeType, rangeTypes[rank]) << rank;
        }
        // The next rank's Kaguya is placed on the same cell, so this one has to leave it first.
        rig->map.RemoveObject(&kaguya);
    }
}

TEST_F(KaguyaTest, AtRank01SheNeverRiddlesEvenUnhinged)
{
    Hall();
    CActor& kaguya = Kind(kKaguya, {1, 1}, 0);
    kaguya.conditions.SetActive(Unhinged, true);
    IActorImpl& behaviour = *kaguya.GetBehaviour();
    // Ten turn numbers are tried, 0 to 45 in fives. Her riddles have weight 0 at this rank, so the
    // strike in entry 0 must come out each time.
    for (std::int32_t turn = 0; turn < 50; turn += 5) {
        behaviour.ChooseAttack(turn, false);
        EXPECT_EQ(behaviour.method, behaviour.GetAttack(0));
    }
}

TEST_F(KaguyaTest, KingsFieldLaysEightToFifteenTrapsFromTheFloorsTable)
{
    Hall();
    DropRow row;
    row.Category = Trap;
    row.Kind = CTrapImpl::Hunger;
    row.Weight = 1;
    // The table keeps a pointer to the local row, which therefore has to live until the riddle has
    // run. As the sole row, it is the one the draw can land on.
    rig->description.FloorDrops[DungeonDescription::Traps] = {&row};
    CActor& kaguya = Kind(kKaguya, {2, 2}, 3);
    const std::size_t before = rig->host.FloorItems().size();
    Run(kaguya, &Actor('@'), Method(kaguya, 1));
    Play();
    auto& field = static_cast<RiddleKingsField&>(Method(kaguya, 1));
    const std::size_t added = rig->host.FloorItems().size() - before;
    // The number of traps is not scripted here, so the test checks its bounds, and that the
    // riddle's own list agrees with what really lies on the floor.
    EXPECT_EQ(added, field.placedTraps.size());
    EXPECT_GE(added, 8u);
    EXPECT_LE(added, 15u);
    EXPECT_TRUE(Logged("罠が増えてしまった！"));
    EXPECT_TRUE(Logged(Selection(kaguya)));
}

TEST_F(KaguyaTest, MetamorphoseDrawsOnlyUnbarredRowsAndLogsTheSelectionAloneWithoutThem)
{
    Hall();
    CActor& kaguya = Kind(kKaguya, {1, 1}, 3);
    CActor& imp = Kind(0, {8, 4});
    // The single row is barred while RunWord is 0, so nothing can be drawn: the selection line
    // stands alone and the imp keeps its kind.
    rig->description.Floor.Enemies = {FloorEnemyRow{.ActorType = 0, .Rank = 0, .Level = 3, .Weight = 10}};
    rig->host.Progress().RunState.RunWord = 0;
    std::size_t from = Lines().size();
    Run(kaguya, &Actor('@'), Method(kaguya, 2));
    EXPECT_EQ(Since(from), std::vector<std::string>{Selection(kaguya)});
    EXPECT_EQ(imp.status.type, 0);

    // -1 sets all the bits of RunWord and so lifts the bar that held in the first half.
    rig->host.Progress().RunState.RunWord = -1;
    rig->description.Floor.Enemies.push_back(FloorEnemyRow{.ActorType = kKaguyaTestChen, .Rank = 0, .Level = 5, .Weight = 10});
    // Weight 0 takes the first row out of the draw. Chen's row is then the sole candidate, which
    // makes the outcome certain without scripting the random numbers.
    rig->description.Floor.Enemies[0].Weight = 0;
    from = Lines().size();
    Run(kaguya, &Actor('@'), Method(kaguya, 2));
    EXPECT_EQ(Since(from), (std::vector<std::string>{Selection(kaguya), "フロア全体の敵が変異した！"}));
    EXPECT_EQ(imp.status.type, kKaguyaTestChen);
    EXPECT_EQ(imp.status.level, 5);
    EXPECT_EQ(kaguya.status.type, kKaguya) << "she stays herself";
}

TEST_F(KaguyaTest, AChangedEnemyTakesARankItsNewKindHasAndLosesItsOldPermanentQuick)
{
    Hall();
    CActor& chen = Kind(kKaguyaTestChen, {8, 4}, 4);
    ASSERT_TRUE(chen.conditions.IsActive(Quick));
    // The rig's default kind defines a single enemy rank.
    RiddleMetamorphose::Transform(chen, FloorEnemyRow{.ActorType = 0, .Rank = 4, .Level = 120, .Weight = 1});
    EXPECT_EQ(chen.status.type, 0);
    EXPECT_EQ(chen.status.rank, 0);
    // The row asks for level 120, but the changed enemy stops at 99.
    EXPECT_EQ(chen.status.level, 99);
    EXPECT_FALSE(chen.conditions.IsActive(Quick));
}

TEST_F(KaguyaTest, RellocationNeverSharesACellAndLeavesWarpTrapsAndGoodsWhereTheyAre)
{
    // The layout leaves no slack: with x 1 and 2 kept by the warp trap and the goods, the room has
    // four cells, x 3 to 6, for exactly four movers. Two movers sharing a destination would leave
    // one item without a cell.
    Build({
        "HHHHHHHHH",
        "H@.....+H",
        "HHHHHHHHH",
    });
    CActor& kaguya = Kind(kKaguya, {2, 1}, 3);
    IItemImpl* warp = registry->CreateItem(Trap, CTrapImpl::Warp);
    IItemImpl* goods = registry->CreateItem(Weapon, 0);
    // The unpaid mark is what makes this weapon shop goods, and so keeps it in place.
    goods->SetUnpaid();
    IItemImpl* food = registry->CreateItem(Other, 4);
    IItemImpl* stairs = registry->CreateItem(Stair, 0);
    IItemImpl* trap = registry->CreateItem(Trap, CTrapImpl::Hunger);
    IItemImpl* more = registry->CreateItem(Other, 3);
    ASSERT_TRUE(warp && goods && food && stairs && trap && more);
    // Six room cells, two of them kept by items that stay; one mover lies in the corridor.
    const std::vector<std::pair<IItemImpl*, GridPoint>> laid = {
        {warp, {1, 1}}, {goods, {2, 1}}, {food, {3, 1}}, {stairs, {4, 1}}, {trap, {5, 1}}, {more, {7, 1}}};
    for (const auto& [item, at] : laid)
        ASSERT_NE(Lay(item, at), nullptr);
    auto& relocation = static_cast<RiddleRellocation&>(Method(kaguya, 3));
    EXPECT_TRUE(relocation.CanChoose(&kaguya));
    // Each round starts from the layout the last one left, so from the second round on the movers
    // already fill x 3 to 6 and have to trade places.
    for (std::int32_t round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // The plan is first computed by hand so that its destinations can be checked directly;
        // Run() below then plays the riddle and the floor itself is checked.
        relocation.Begin(&kaguya, &Actor('@'), nullptr);
        std::set<std::pair<std::int32_t, std::int32_t>> cells;
        for (const auto& move : relocation.ComputeDestinations()) {
            EXPECT_TRUE(cells.insert({move.to.x, move.to.y}).second) << "no shared destination";
            EXPECT_NE(move.to, (GridPoint{1, 1}));
            EXPECT_NE(move.to, (GridPoint{2, 1}));
            EXPECT_LE(move.to.x, 6) << "the corridor takes nothing";
        }
        Run(kaguya, &Actor('@'), relocation);
        EXPECT_EQ(ItemAt({1, 1}), warp);
        EXPECT_EQ(ItemAt({2, 1}), goods);
        // Empty cells put a null in the set, which does no harm: the check looks up the six laid
        // items, and one that was overwritten or dropped from the map would be absent.
        std::set<const IItemImpl*> lying;
        for (std::int32_t x = 1; x <= 7; ++x)
            lying.insert(ItemAt({x, 1}));
        for (const auto& [item, at] : laid)
            EXPECT_TRUE(lying.count(item)) << "every item still lies on its own cell";
    }
    EXPECT_TRUE(Logged("フロアの地殻変動が起きたようだ。"));
}

TEST_F(KaguyaTest, ARecordingShieldOrARevealedMapKeepsTheMapAndBothLinesAreLogged)
{
    Hall();
    CActor& leader = Actor('@');
    CActor& kaguya = Kind(kKaguya, {1, 1}, 3);
    auto& disorder = Method(kaguya, 4);
    EXPECT_FALSE(disorder.CanUseOn(&kaguya, &kaguya)) << "only the player";
    EXPECT_TRUE(disorder.CanUseOn(&kaguya, &leader));
    // With this bit set the riddle still announces itself and its effect, then adds the line
    // saying the map was kept, and the condition is not given.
    FloorFlags() |= 0x10;
    std::size_t from = Lines().size();
    Run(kaguya, &leader, disorder);
    EXPECT_EQ(Since(from), (std::vector<std::string>{Selection(kaguya), "フロア構造が把握できなくなった！",
                                                     "早苗はマップを忘れることはなかった。"}));
    EXPECT_FALSE(leader.conditions.IsActive(MemoryDisorder));

    FloorFlags() &= static_cast<std::uint16_t>(~0x10);
    // The cells are marked seen beforehand, so finding 0 at (3,3) afterwards proves that the
    // riddle wiped the mark.
    rig->map.SetAllCellsSeen(1);
    LookAway();
    Run(kaguya, &leader, disorder);
    EXPECT_TRUE(leader.conditions.IsActive(MemoryDisorder));
    EXPECT_EQ(rig->map.GetCell(3, 3)->Seen, 0);
}

TEST_F(KaguyaTest, EnemyZeroHidesTheFloorsEnemiesOnceAndIsNotChosenAgain)
{
    Hall();
    CActor& kaguya = Kind(kKaguya, {1, 1}, 3);
    auto& zero = Method(kaguya, 5);
    EXPECT_TRUE(zero.CanChoose(&kaguya));
    Run(kaguya, &Actor('@'), zero);
    // One run sets both the floor's bit and the run's hidden state; after it CanChoose() refuses,
    // so the riddle is not spent again on enemies already unseen.
    EXPECT_TRUE(FloorFlags() & 0x40);
    EXPECT_TRUE(rig->objects.ActorKind().run.enemiesHidden);
    EXPECT_FALSE(zero.CanChoose(&kaguya));
    EXPECT_TRUE(Logged("敵が見えなくなってしまった！"));
    EXPECT_STREQ(kaguya.GetName(), "？？？") << "an unseen enemy goes by no name";
}

} // namespace
