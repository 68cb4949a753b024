// Flandre's wave and sweep, Futo's geomancy, on real floors with real items and landforms.

#include "characters/changers/FloorChangersFloor.h"

#include "characters/changers/DestructionWave.h"
#include "characters/changers/Flandre.h"
#include "characters/changers/Futo.h"
#include "characters/changers/Geomancy.h"
#include "characters/changers/Laevatain.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"

#include <cmath>
#include <numbers>
#include <set>

namespace {

// Places Flandre or Futo on a drawn floor, lays items or landforms around them and checks what
// their attacks leave behind. The floor has to be built before actors or items are put on it.
// Tests of the decision call CanAttackNow or Attack on the behaviour and let Play work through the
// queue; tests of one attack hand it straight to Run. Items, landforms, HP and log lines are then
// read back from the shared rig and registry.
class FlandreTest : public FloorChangersFloor {
protected:
    void Room(const std::vector<eRoomType>& kinds = {}) { TwoRooms(kinds); }
    // The cast is unchecked, so the actor passed in must have been placed as kFlandre.
    Flandre& Behaviour(CActor& flandre) { return *static_cast<Flandre*>(flandre.GetBehaviour()); }
};

TEST_F(FlandreTest, SheBuildsAFloatingBossWithHerThreeAttacksAtEveryRank)
{
    Room();
    for (std::int32_t rank = 0; rank <= 6; ++rank) {
        CActor& flandre = Kind(kFlandre, {1, 1}, rank);
        EXPECT_TRUE(flandre.status.raceBits & RaceBit(RaceBoss));
        EXPECT_TRUE(flandre.conditions.IsActive(Float));
        EXPECT_TRUE(flandre.CanStandOn(TerrainWater));
        EXPECT_EQ(flandre.motions[25].frameCount, 16);
        EXPECT_EQ(flandre.motions[0].framesPerSecond, 12);
        EXPECT_EQ(Method(flandre, 0).GetTypeId(), 0);
        EXPECT_EQ(Method(flandre, 1).GetTypeId(), DestructionWave::kTypeId);
        // She has the wave at each rank, yet it is refused here; it comes into play through the
        // check for items near her instead.
        EXPECT_FALSE(Method(flandre, 1).CanChoose(&flandre)) << "the wave is never drawn by weight";
        EXPECT_EQ(Method(flandre, 2).GetTypeId(), Laevatain::kTypeId);
        EXPECT_EQ(Method(flandre, 2).choiceWeight, 15);
        // The next rank is placed on the same cell.
        rig->map.RemoveObject(&flandre);
    }
}

TEST_F(FlandreTest, OnlyAnItemWorthSomethingNearHerCallsTheWave)
{
    Room();
    struct Case {
        std::int32_t category, kind;
        GridPoint at;
        bool calls;
    };
    // The items at (4, 3) and (5, 1) share her room, and (10, 2) lies in the second one. The two
    // rows of category Other differ only in kind: 4 calls the wave, while 0, the junk it leaves
    // behind, does not, so her own junk cannot set it off again.
    const Case cases[] = {
        {Weapon, 0, {4, 3}, true},    {Other, 4, {5, 1}, true},    {Other, 0, {4, 3}, false}, // junk
        {Power, 0, {4, 3}, false},    {Stair, 0, {4, 3}, false},  {Weapon, 0, {10, 2}, false}, // other room
    };
    CActor& flandre = Kind(kFlandre, {1, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << "/" << c.kind);
        IItemImpl* item = registry->CreateItem(c.category, c.kind);
        ASSERT_NE(item, nullptr);
        IGameObj* lying = Lay(item, c.at);
        ASSERT_NE(lying, nullptr);
        EXPECT_EQ(Behaviour(flandre).ItemInWaveRange(), c.calls);
        // The decision must agree with the range check: 1 when an item calls the wave, 0 when none
        // does.
        EXPECT_EQ(Behaviour(flandre).CanAttackNow(), c.calls ? 1 : 0);
        // Flandre stays for the whole loop, so each item has to go before the next case or it
        // would still call the wave.
        registry->DestroyItem(item, false);
    }
}

TEST_F(FlandreTest, TheWaveHitsEveryoneNearHerAlliesTooAndTurnsTheItemsToJunk)
{
    Room();
    CActor& leader = Actor('@');
    CActor& flandre = Kind(kFlandre, {1, 2});
    CActor& ally = Kind(0, {5, 1});
    CActor& away = Kind(0, {10, 2});
    IItemImpl* sword = registry->CreateItem(Weapon, 0);
    Lay(sword, {4, 3});
    // The line is put together before the attack because the sword is no longer registered
    // afterwards, and its name must not be read from it then.
    const std::string junkLine = std::string(sword->GetDisplayName()) + "はガラクタになってしまった！";
    const std::int32_t hp[] = {leader.status.hp, ally.status.hp, away.status.hp};
    // Goes through her own decision, with the sword as the reason, instead of naming the wave;
    // Play then runs what was queued.
    ASSERT_TRUE(flandre.GetBehaviour()->Attack());
    Play();
    EXPECT_LT(leader.status.hp, hp[0]);
    EXPECT_LT(ally.status.hp, hp[1]) << "her own side is not spared";
    EXPECT_EQ(away.status.hp, hp[2]);
    // The junk is a different item on the same cell: the sword has left the registry and a kind 0
    // of category Other lies in its place.
    const IItemImpl* junk = ItemAt({4, 3});
    ASSERT_NE(junk, nullptr);
    EXPECT_EQ(junk->GetCategory(), Other);
    EXPECT_EQ(junk->GetKind(), 0);
    EXPECT_FALSE(Registered(sword));
    EXPECT_TRUE(Logged(junkLine));
    EXPECT_TRUE(Logged(std::string(flandre.GetName()) + "の破壊の波動で周囲が満たされる！！"));
}

TEST_F(FlandreTest, UnseenTheWaveTakesEffectAtOnce)
{
    Room();
    CActor& leader = Actor('@');
    CActor& flandre = Kind(kFlandre, {10, 2});
    IItemImpl* sword = registry->CreateItem(Weapon, 0);
    Lay(sword, {11, 3});
    // Must come before Run. Unseen, the attack takes effect during Prepare and Run returns false
    // without playing anything, so false here does not mean that the wave failed.
    LookAway();
    const std::int32_t hp = leader.status.hp;
    EXPECT_FALSE(Run(flandre, nullptr, Method(flandre, 1))) << "the leader is far from the wave";
    EXPECT_EQ(ItemAt({11, 3})->GetKind(), 0);
    EXPECT_EQ(ItemAt({11, 3})->GetCategory(), Other);
    EXPECT_EQ(leader.status.hp, hp);
}

TEST_F(FlandreTest, AConfusedBlindOrAlliedFlandreNeverCallsTheWave)
{
    Room();
    Lay(registry->CreateItem(Weapon, 0), {4, 3});
    struct Case {
        const char* what;
        std::int32_t category;
        std::int32_t condition;
    };
    // A condition of -1 means that none is set; the partner case differs by category alone. The
    // sword is laid once before the loop, since no case may change it.
    for (const Case& c : {Case{"confused", kActorEnemy, Confusion}, Case{"blind", kActorEnemy, Blind},
                          Case{"a partner", kActorFriend, -1}}) {
        SCOPED_TRACE(c.what);
        CActor& flandre = Kind(kFlandre, {1, 2}, 0, c.category);
        if (c.condition >= 0)
            flandre.conditions.SetActive(c.condition, true);
        EXPECT_FALSE(flandre.GetBehaviour()->Attack()) << "no target: the normal attack has nothing to hit";
        // Nothing may be left in the queue either, or the wave would still go off later.
        EXPECT_EQ(rig->actions.QueuedCount(), 0);
        EXPECT_EQ(ItemAt({4, 3})->GetCategory(), Weapon);
        rig->map.RemoveObject(&flandre);
    }
}

TEST_F(FlandreTest, UnpaidGoodsSheBreaksGoOnTheBillOnlyWhileTheLeaderIsInTheShop)
{
    Room({eRoomType::Shop});
    rig->map.ShopRoom = 0;
    CActor& leader = Actor('@');
    CActor& flandre = Kind(kFlandre, {1, 2});
    for (const bool inShop : {false, true}) {
        SCOPED_TRACE(inShop ? "leader in the shop" : "leader outside");
        // x 3 lies in room 0, the shop, and x 10 in the other room. The goods are broken in both
        // passes; only the bill depends on where the leader stands.
        rig->map.PutObject(inShop ? 3 : 10, 2, &leader);
        // Both counters are cleared so that each pass sees only its own charge.
        rig->host.ShopDebt = rig->host.ThiefChecks = 0;
        IItemImpl* goods = registry->CreateItem(Weapon, 0);
        goods->SetUnpaid();
        // Read before the wave, which replaces the goods with junk.
        const std::int32_t price = goods->GetBuyPrice();
        ASSERT_GT(price, 0);
        Lay(goods, {4, 3});
        Run(flandre, nullptr, Method(flandre, 1));
        EXPECT_EQ(ItemAt({4, 3})->GetCategory(), Other);
        EXPECT_EQ(rig->host.ShopDebt, inShop ? price : 0);
        EXPECT_EQ(rig->host.ThiefChecks > 0, inShop);
        registry->DestroyItem(ItemAt({4, 3}), false);
    }
}

TEST_F(FlandreTest, TheSweepCoversNineCellsStraightAndTenDiagonally)
{
    // Facing 0 looks towards smaller y, and the numbers go round in eighths of a turn, so even
    // facings are straight and odd ones diagonal. From (5, 5) facing 0, the first cell is (5, 4)
    // and the last is two to the side and three ahead, (7, 2).
    const std::vector<GridPoint> north = Laevatain::SweepCells({5, 5}, 0);
    const std::vector<GridPoint> northEast = Laevatain::SweepCells({5, 5}, 1);
    EXPECT_EQ(north.size(), 9u);
    EXPECT_EQ(northEast.size(), 10u);
    EXPECT_EQ(north.front(), (GridPoint{5, 4}));
    EXPECT_EQ(north.back(), (GridPoint{7, 2}));
    EXPECT_EQ(northEast.back(), (GridPoint{8, 5}));
    for (std::int32_t facing = 0; facing < 8; ++facing)
        EXPECT_EQ(Laevatain::SweepCells({5, 5}, facing).size(), facing % 2 ? 10u : 9u);
    // The step is a ninth of a full turn, 40 degrees.
    EXPECT_NEAR(Laevatain::kRotationStep, 2 * std::numbers::pi_v<float> / 9, 1e-6f);
}

TEST_F(FlandreTest, TheSweepRekindlesABurningCellAndPassesOverATrap)
{
    Build({
        "HHHHHHHHH",
        "H.......H",
        "H.......H",
        "H.......H",
        "H...@...H",
        "H.......H",
        "HHHHHHHHH",
    });
    // Switched on before the fire is placed, as the test needs a real CFireImpl whose strength it
    // can set and read.
    rig->host.UseRealLandforms();
    CActor& flandre = Kind(kFlandre, {4, 5});
    CActor& target = Actor('@');
    IGameObj* burning = rig->map.PlaceLandform(LandformKind::Fire, {3, 3}, 0);
    ASSERT_NE(burning, nullptr);
    auto* fire = dynamic_cast<CFireImpl*>(static_cast<CLandform*>(burning)->GetImpl());
    ASSERT_NE(fire, nullptr);
    // The strength is set by hand so that the later comparison with kFreshStrength shows the old
    // fire being renewed.
    fire->SetStrength(5);
    IItemImpl* trap = registry->CreateItem(Trap, 0);
    ASSERT_NE(trap, nullptr);
    Lay(trap, {5, 3});
    const std::int32_t hp = target.status.hp;
    Run(flandre, &target, Method(flandre, 2));
    EXPECT_EQ(flandre.GetFacing(), 0) << "she turns to her target";
    EXPECT_LT(target.status.hp, hp);
    // Comparing pointers shows that the old fire object is still there and was not replaced by a
    // new one.
    EXPECT_EQ(rig->map.GetCell(3, 3)->Occupant(kGameObjLandform), burning) << "no second fire";
    EXPECT_EQ(fire->GetStrength(), CFireImpl::kFreshStrength);
    EXPECT_EQ(rig->map.GetCell(5, 3)->Occupant(kGameObjLandform), nullptr) << "a trap's cell is passed over";
    // These cells have neither the old fire nor the trap. (2, 2) and (6, 2) are the far corners,
    // three rows ahead of her at (4, 5), so the sweep reaches its full width.
    for (GridPoint at : {GridPoint{4, 3}, GridPoint{2, 2}, GridPoint{6, 2}})
        EXPECT_NE(rig->map.GetCell(at.x, at.y)->Occupant(kGameObjLandform), nullptr) << at.x << "," << at.y;
}

class FutoTest : public FloorChangersFloor {
protected:
    // Unchecked like the Flandre helper: the actor must have been placed as kFuto.
    Futo& Behaviour(CActor& futo) { return *static_cast<Futo*>(futo.GetBehaviour()); }
};

TEST_F(FutoTest, BesideCorridorsAloneSheNeverPreparesGeomancy)
{
    Build({
        "HHHHHHHHH",
        "H...+++.H",
        "H@..HHH.H",
        "HHHHHHHHH",
    });
    // Cell (5, 1) is in the middle of the corridor, with corridor on both sides and wall above and
    // below. She is made Unhinged as in the next test, so the lack of a room cell is what makes
    // the difference.
    CActor& futo = Kind(kFuto, {5, 1});
    futo.conditions.SetActive(Unhinged, true);
    EXPECT_EQ(Behaviour(futo).CanAttackNow(), 0);
    EXPECT_FALSE(Behaviour(futo).geomancyPending);
}

TEST_F(FutoTest, UnhingedBesideAFreeRoomCellSheRaisesALandformWhereSheFaces)
{
    Build({
        "HHHHHHH",
        "H.....H",
        "H.....H",
        "H@....H",
        "HHHHHHH",
    });
    rig->host.UseRealLandforms();
    CActor& futo = Kind(kFuto, {3, 2});
    futo.conditions.SetActive(Unhinged, true);
    // Facing 2 points towards larger x, so from (3, 2) the landform has to appear at (4, 2).
    futo.SetFacing(2);
    // This call is more than a question: it sets geomancyPending, which Attack then uses up. The
    // two must be called in this order for the geomancy to be queued.
    EXPECT_EQ(Behaviour(futo).CanAttackNow(), 1);
    EXPECT_TRUE(Behaviour(futo).geomancyPending);
    ASSERT_TRUE(Behaviour(futo).Attack());
    EXPECT_FALSE(Behaviour(futo).geomancyPending);
    Play();
    IGameObj* raised = rig->map.GetCell(4, 2)->Occupant(kGameObjLandform);
    ASSERT_NE(raised, nullptr);
    EXPECT_TRUE(raised->visible);
    // The kind is drawn at random, so the expected line takes its name from the landform found on
    // the cell.
    EXPECT_TRUE(Logged(std::string(futo.GetName()) + "は、" + raised->GetName() + "を発生させた！"));
}

TEST_F(FutoTest, FourKindsUpToRank03FireFromRank04AndTheFountainOnlyFromRankByte3)
{
    Build({
        "HHHH",
        "H@.H",
        "HHHH",
    });
    const std::set<std::int32_t> low{LandformKind::Bog, LandformKind::TurbulentAir, LandformKind::Updraft,
                                      LandformKind::Icicle};
    for (std::int32_t rank = 0; rank <= 6; ++rank) {
        CActor& futo = Kind(kFuto, {2, 1}, rank);
        std::set<std::int32_t> seen;
        // Enough draws to meet the rare kinds as well: one with a chance of 1 in 100 would be
        // missed 3000 times running with a probability of about 8 in 10^14.
        for (std::int32_t n = 0; n < 3000; ++n)
            seen.insert(Geomancy::PickKind(futo));
        std::set<std::int32_t> expected = low;
        // The rank byte counts from 0, so byte 3 is rank 04. Fire and the fountain both join the
        // set there.
        if (rank >= 3)
            expected.insert({LandformKind::Fire, LandformKind::FountainOfWonder});
        // Comparing whole sets catches a kind that appears too early as well as one that is never
        // drawn.
        EXPECT_EQ(seen, expected) << "rank byte " << rank;
        rig->map.RemoveObject(&futo);
    }
}

} // namespace
