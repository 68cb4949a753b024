// Landforms meeting real items on a turn floor: what they take, what they give back.

#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CBlowOutAction.h"

#include "dungeon/landforms/CBambooImpl.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "dungeon/landforms/CTurbulentAirImpl.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "items/kinds/CBurnOutTag.h"
#include "items/kinds/CSanctuaryTag.h"
#include "app/ItemStorageBase.h"
#include "dungeon/landforms/CBogImpl.h"
#include "game/actors/ConditionController.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCommandController.h"
#include "items/StorageItemManager.h"
#include "support/ScriptedRandom.h"
#include "support/SeededChances.h"

#include <gtest/gtest.h>

namespace {

// Kinds are numbered within a category: this one is looked for under Other, while the water below
// is created under Drug.
constexpr std::int32_t kWonderCandy = 2;
constexpr std::int32_t kNaturalWater = 5;

// Puts real landforms on the item rig. Tests lay an item or place an actor, pass it to a
// landform's hook, play the queue, then look at the floor, the log and the landform itself.
class RealItemLandforms : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        rig->host.UseRealLandforms();
        CLandform::SetActionManager(&rig->actions);
        // The leader starts at (1, 1); the floor runs from there to (5, 3), and the tests'
        // coordinates depend on it.
        Build({"HHHHHHH", "H@....H", "H.....H", "H.....H", "HHHHHHH"});
    }
    void TearDown() override
    {
        // CLandform holds a pointer into the rig, so it is cleared before the base class tears
        // down.
        CLandform::SetActionManager(nullptr);
        ItemActionFloor::TearDown();
    }
    CLandform& Place(std::int32_t kind, GridPoint at)
    {
        IGameObj* placed = rig->map.PlaceLandform(kind, at, 0);
        EXPECT_NE(placed, nullptr) << "kind " << kind;
        return *static_cast<CLandform*>(placed);
    }
    /// Every item lying on the floor.
    std::vector<IItemImpl*> FloorItems() const
    {
        // The bounds match the 7 x 5 map built in SetUp and must grow with it. Items in an
        // inventory are not found, which lets tests tell dropped from kept.
        std::vector<IItemImpl*> items;
        for (std::int32_t y = 0; y < 5; ++y)
            for (std::int32_t x = 0; x < 7; ++x)
                if (IItemImpl* item = ItemAt({x, y}))
                    items.push_back(item);
        return items;
    }
    bool OnFloor(const IItemImpl* item) const
    {
        const std::vector<IItemImpl*> items = FloorItems();
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    CActor& Enemy(GridPoint at)
    {
        CActor& enemy = rig->Make(kActorEnemy);
        rig->map.PutObject(at.x, at.y, &enemy);
        return enemy;
    }
};

TEST_F(RealItemLandforms, ATrapBaitedWithPaidFoodKillsAnEnemyForTheLeader)
{
    CActor& leader = Actor('@');
    struct Case {
        const char* what;
        std::int32_t category;
        bool unpaid;
        bool kills;
    };
    // The bait must be both food and paid for. The last column drives every expectation below: the
    // hook's answer, the death, the trap's end and the eaten bait.
    const Case cases[] = {
        {"paid food", Food, false, true},
        {"unpaid food", Food, true, false},
        {"paid weapon", Weapon, false, false},
    };
    std::int32_t x = 2;
    for (const Case& c : cases) {
        // Each case gets its own column, x 2, 3 and 4, because traps and baits that did not kill
        // stay on the floor.
        const GridPoint at{x++, 2};
        CLandform& trap = Place(LandformKind::Trap, at);
        IItemImpl* bait = registry->CreateItem(c.category, 0);
        ASSERT_NE(Lay(bait, at), nullptr) << c.what;
        if (c.unpaid)
            bait->SetUnpaid();
        CActor& enemy = Enemy({at.x, 3});
        // A reference to the running list, so its size is copied before the trap is entered. The
        // death is recorded by QueueEnter itself, ahead of Play.
        const auto& deaths = rig->turns.Resolver().Deaths();
        const std::size_t before = deaths.size();
        EXPECT_EQ(trap.QueueEnter(&enemy), c.kills) << c.what;
        // Asserted rather than expected, so that back() below is not called on an empty list.
        ASSERT_EQ(deaths.size(), before + (c.kills ? 1 : 0)) << c.what;
        if (c.kills) {
            EXPECT_EQ(deaths.back().victim, &enemy);
            EXPECT_EQ(deaths.back().killer, &leader);
        }
        Play();
        EXPECT_EQ(trap.IsRetired(), c.kills) << c.what;
        EXPECT_EQ(ItemAt(at) == nullptr, c.kills) << c.what << ": the bait is eaten only by a kill";
    }
}

TEST_F(RealItemLandforms, AFountainTurnsOneItemIntoOneCandyAndIsGone)
{
    CLandform& fountain = Place(LandformKind::FountainOfWonder, {3, 2});
    IItemImpl* first = registry->CreateItem(Weapon, 0);
    IGameObj* lying = Lay(first, {3, 3}); // handed over as a thrown item would be
    ASSERT_NE(lying, nullptr);
    EXPECT_TRUE(fountain.QueueEnter(lying));
    Play();
    EXPECT_TRUE(fountain.IsRetired());
    EXPECT_FALSE(OnFloor(first)) << "the item went into the fountain";
    const std::vector<IItemImpl*> items = FloorItems();
    // Exactly one item: the weapon is gone and a single candy has taken its place.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetCategory(), Other);
    EXPECT_EQ(items[0]->GetKind(), kWonderCandy);

    IItemImpl* second = registry->CreateItem(Weapon, 0);
    IGameObj* next = Lay(second, {4, 2});
    EXPECT_FALSE(fountain.QueueEnter(next)) << "a spent fountain takes nothing";
    // The candy from before and the refused weapon.
    EXPECT_EQ(FloorItems().size(), 2u);
}

TEST_F(RealItemLandforms, BlacksmithsForgeWeaponsAndShieldsOnlyAndGiveTheItemBack)
{
    // The last two fields bound the bonus. For a category the smith does not forge both are 0: the
    // smith is still used up and the item comes back unchanged.
    struct Case {
        std::int32_t kind;
        std::int32_t category;
        std::int32_t least, most;
    };
    const Case cases[] = {
        {LandformKind::Blacksmith, Weapon, 1, 3},      {LandformKind::Blacksmith, Shield, 1, 3},
        {LandformKind::MetalBlacksmith, Weapon, 4, 6}, {LandformKind::MetalBlacksmith, Shield, 4, 6},
        {LandformKind::Blacksmith, Other, 0, 0},       {LandformKind::MetalBlacksmith, Amulet, 0, 0},
    };
    for (const Case& c : cases) {
        // The bonus may fall anywhere in its range, so each case is tried four times, in columns 2
        // to 5.
        for (std::int32_t round = 0; round < 4; ++round) {
            const GridPoint at{2 + round, 2};
            CLandform& smith = Place(c.kind, at);
            IItemImpl* item = registry->CreateItem(c.category, 0);
            IGameObj* lying = Lay(item, {at.x, 3}); // handed over as a thrown item would be
            ASSERT_NE(lying, nullptr);
            item->SetCorrection(-99); // from the floor of its bounds, so the whole bonus fits
            // Read back instead of assumed to be -99, since the item limits the value to its own
            // bounds.
            const std::int32_t before = item->GetCorrection();
            EXPECT_TRUE(smith.QueueEnter(lying));
            Play();
            EXPECT_TRUE(smith.IsRetired());
            ASSERT_TRUE(OnFloor(item)) << "kind " << c.kind << " category " << c.category;
            const std::int32_t gain = item->GetCorrection() - before;
            EXPECT_GE(gain, c.least) << "kind " << c.kind << " category " << c.category;
            EXPECT_LE(gain, c.most) << "kind " << c.kind << " category " << c.category;
            // Clears the floor, so the next case can use the same columns.
            registry->DestroyItem(item, false);
        }
    }
}

TEST_F(RealItemLandforms, ABurnOutTagRekindlesAFireOrLightsOneOwnedByTheUser)
{
    CActor& leader = Actor('@');
    CLandform& old = Place(LandformKind::Fire, {3, 2});
    auto* oldFire = dynamic_cast<CFireImpl*>(old.GetImpl());
    ASSERT_NE(oldFire, nullptr);
    // Set to a known low value, so that a return to full strength shows.
    oldFire->SetStrength(5);
    CBurnOutTag::IgniteCell(&leader, rig->map.GetCell(3, 2));
    EXPECT_EQ(oldFire->GetStrength(), CFireImpl::kFreshStrength);
    EXPECT_EQ(oldFire->GetOwnerActor(), nullptr) << "rekindling takes no owner";

    CBurnOutTag::IgniteCell(&leader, rig->map.GetCell(4, 2));
    // The cell was empty, so this fire is newly made; it is found through its cell and, unlike the
    // rekindled one, belongs to the leader.
    CLandform* fresh = CLandform::From(rig->map.GetCell(4, 2)->Occupant(kGameObjLandform));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetKind(), LandformKind::Fire);
    EXPECT_EQ(dynamic_cast<CFireImpl*>(fresh->GetImpl())->GetOwnerActor(), &leader);
}

TEST_F(RealItemLandforms, ARaisedBarrierMarksItsCellsAndBlowsTheActorsAway)
{
    CActor& leader = Actor('@');
    CActor& enemy = Enemy({4, 2});
    CSanctuaryTag::RaiseBarrier(rig->map.GetCell(3, 2), &leader, true);
    CLandform* barrier = CLandform::From(rig->map.GetCell(3, 2)->Occupant(kGameObjLandform));
    ASSERT_NE(barrier, nullptr);
    EXPECT_TRUE(dynamic_cast<CSanctuaryTagImpl*>(barrier->GetImpl())->IsWide());
    // The neighbouring cell is marked as soon as the barrier is raised, while the actor standing
    // there moves only once the queue is played.
    EXPECT_NE(rig->map.GetCell(4, 2)->Flags & CCell::kSanctuary, 0);
    Play();
    EXPECT_NE(enemy.cell, (GridPoint{4, 2})) << "blown out of the barrier";
}

// The air throws the item on in the leader's name at the nearest actor in line, the leader
// herself too: the throw hits whoever stands there.
TEST_F(RealItemLandforms, TurbulentAirThrowsAnItemOnAtTheNearestActorInLine)
{
    struct Case {
        const char* what;
        GridPoint air;
        // With the air at (4, 1) the enemy is two cells south and the leader three west, so the
        // enemy is struck. With the air at (3, 1) the leader is two cells west and the enemy, one
        // column and two rows off, is in no line at all.
        bool leaderNearest; // the leader stands at (1, 1), the enemy at (4, 3)
    };
    const Case cases[] = {
        {"the enemy two cells south, the leader three west", {4, 1}, false},
        {"the leader, its thrower, two cells west", {3, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case on a fresh floor with full hit points and an empty log. The pair stays
        // balanced with the framework's own calls: its SetUp is undone here, and its TearDown ends
        // the last case. References to actors must be taken after this point.
        TearDown();
        SetUp();
        CActor& leader = Actor('@');
        CActor& enemy = Enemy({4, 3});
        CActor& struck = c.leaderNearest ? leader : enemy;
        const std::int32_t hp = struck.status.hp;
        CLandform& air = Place(LandformKind::TurbulentAir, c.air);
        IItemImpl* thrown = registry->CreateItem(Weapon, 0);
        // Copied before the throw, because the expected line is built afterwards, when the item
        // may no longer exist.
        const std::string name = thrown->GetDisplayName();
        IGameObj* lying = Lay(thrown, {c.air.x + 1, c.air.y});
        ASSERT_NE(lying, nullptr);
        ScriptedRandom rolls;
        rolls.AnswerWhenEmpty(0); // every roll lowest: the throw hits
        rig->objects.ActorKind().run.random = &rolls;
        EXPECT_TRUE(air.QueueEnter(lying));
        Play();
        // The scripted rolls are local to this pass of the loop, so the rig's own generator must
        // be put back before they go out of scope.
        rig->objects.ActorKind().run.random = &rig->game.GetRandom();
        EXPECT_LT(struck.status.hp, hp);
        // The damage in the line is worked out from the hit points actually lost, so the message
        // and the effect must agree.
        const std::string line = TimedSteps::Format("%sは%sで、\n%sに%dのダメージをあたえた。", leader.GetName(),
                                                    name.c_str(), struck.GetName(), hp - struck.status.hp);
        const std::vector<std::string> lines = Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << "thrown in the leader's name";
    }
}

TEST_F(RealItemLandforms, ABlowOutTagSendsTheActorStraightBackwards)
{
    CActor& enemy = Enemy({3, 2});
    enemy.SetFacing(2); // east: blown west to the wall
    CLandform& tag = Place(LandformKind::BlowOutTag, {3, 2});
    EXPECT_TRUE(tag.QueueEnter(&enemy));
    Play();
    EXPECT_TRUE(tag.IsRetired());
    // Two cells west of (3, 2), the last floor cell before the wall at x 0.
    EXPECT_EQ(enemy.cell, (GridPoint{1, 2}));
}

TEST_F(RealItemLandforms, AnItemDropTagScattersThePlayersLooseItemsAndKeepsTheEquipped)
{
    CActor& leader = Actor('@');
    IItemImpl* worn = Give(leader, Weapon, 0);
    // Marked by hand; this status is what sets the item apart from the two loose ones.
    worn->SetStatus(kItemEquipped);
    IItemImpl* first = Give(leader, Other, 0);
    IItemImpl* second = Give(leader, Shield, 0);
    CLandform& tag = Place(LandformKind::ItemDropTag, {3, 2});
    EXPECT_TRUE(tag.QueueEnter(&leader));
    Play();
    EXPECT_TRUE(tag.IsRetired());
    EXPECT_TRUE(OnFloor(first));
    EXPECT_TRUE(OnFloor(second));
    EXPECT_FALSE(OnFloor(worn));
    // Compares the whole inventory, so a loose item that was dropped and also kept would fail.
    EXPECT_EQ(InventoryOf(leader).Items(), (std::vector<IItemImpl*>{worn}));
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::string(leader.GetName()) + "は、あっちこっちに、いろいろなものを、落としてしまった。"),
              lines.end());
}

TEST_F(RealItemLandforms, ABlownActorFliesOverWhatLetsProjectilesPass)
{
    struct Case {
        const char* what;
        std::int32_t kind;
        bool floats;
        std::uint8_t flag; // of the record, 0 none
        GridPoint end;
    };
    // All three start at (2, 1) and are blown east, with the landform on (3, 1). A caught actor
    // ends on the landform's own cell, a stopped one stays in front of it at (2, 1), and one that
    // meets nothing reaches (5, 1) by the wall.
    const Case cases[] = {
        {"turbulent air catches a floater", LandformKind::TurbulentAir, true, CBlowOutAction::kCaught, {3, 1}},
        {"a blacksmith is flown over", LandformKind::Blacksmith, false, 0, {5, 1}},
        {"an icicle stops the flight", LandformKind::Icicle, false, CBlowOutAction::kHitLandform, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        CActor& enemy = Enemy({2, 1});
        if (c.floats)
            enemy.AddCondition(Float, 50);
        Place(c.kind, {3, 1});
        CBlowOutAction action(&Actor('@'), &enemy, 2, false);
        // The flight is worked out while preparing, so the record already holds its end and flags
        // and nothing is played.
        ASSERT_TRUE(Prepare(action));
        const auto& record = action.Records().at(0);
        // Masked to these two flags, so others the record may carry do not matter.
        EXPECT_EQ(record.flags & (CBlowOutAction::kCaught | CBlowOutAction::kHitLandform), c.flag);
        EXPECT_EQ(record.end, c.end);
    }
}

TEST_F(RealItemLandforms, NaturalWaterDeepensABogAndPutsOutAFire)
{
    CLandform& bog = Place(LandformKind::Bog, {3, 2});
    // Fixes the next two chances as misses, so that the water and the enemy after it do not depend
    // on luck.
    ASSERT_TRUE(SeedChances(rig->game.GetRandom(), 1, {false, false}));
    IItemImpl* water = registry->CreateItem(Drug, kNaturalWater);
    EXPECT_TRUE(bog.QueueEnter(Lay(water, {3, 3}))); // handed over as a thrown item would be
    Play();
    // Two turns for an untouched bog and two more for the water.
    EXPECT_EQ(dynamic_cast<CBogImpl*>(bog.GetImpl())->BindTurns(), 4);
    EXPECT_FALSE(OnFloor(water)) << "the water sank";
    CActor& enemy = Enemy({3, 2});
    EXPECT_TRUE(bog.QueueEnter(&enemy));
    Play();
    EXPECT_EQ(enemy.conditions.slots[Bind].limit, 4) << "every later victim is bound two turns longer";

    struct Case {
        const char* what;
        std::int32_t category, kind;
        bool putsOut;
        std::int32_t strength;
        const char* line; // "%s" the item's name; null for none
    };
    // Anything thrown in is swallowed, but only the water ends the fire. The weapon and the power
    // item both leave it at 45, and the power item does so without a message.
    const Case cases[] = {
        {"natural water", Drug, kNaturalWater, true, 25, "%sの効果で、炎が消えた。"},
        {"a weapon", Weapon, 0, false, 45, "%sが炎に飲みこまれた。"},
        {"power", Power, 0, false, 45, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLandform& fire = Place(LandformKind::Fire, {4, 2});
        IItemImpl* thrown = registry->CreateItem(c.category, c.kind);
        ASSERT_NE(thrown, nullptr);
        const std::string name = thrown->GetDisplayName();
        // The whole log is compared below, so lines from earlier cases must go first.
        rig->log.lines.clear();
        EXPECT_TRUE(fire.QueueEnter(Lay(thrown, {4, 3})));
        Play();
        EXPECT_EQ(fire.IsRetired(), c.putsOut);
        // Also read from a fire that has gone out: the retired landform can still be asked for its
        // strength.
        EXPECT_EQ(dynamic_cast<CFireImpl*>(fire.GetImpl())->GetStrength(), c.strength);
        EXPECT_FALSE(OnFloor(thrown)) << "swallowed in every case";
        std::string line;
        if (c.line) {
            line = c.line;
            line.replace(line.find("%s"), 2, name);
        }
        EXPECT_EQ(Lines(), c.line ? std::vector<std::string>{line} : std::vector<std::string>{});
        // Water has already removed its fire; the others still burn and must make room on (4, 2)
        // for the next case.
        if (!c.putsOut)
            rig->map.RetireObject(&fire);
    }
}

TEST_F(RealItemLandforms, ABoundingSukimaSendsPaidItemsToStorageAndChargesForUnpaidOnes)
{
    // The factory has to be in place before the manager is created from it. Both are shared beyond
    // this test, so the end of the test undoes them in reverse order.
    StorageItemManagers::SetFactory([] { return std::unique_ptr<ItemStorageBase>(std::make_unique<StorageItemManager>()); });
    CreateStorageItemManager();
    StorageItemManager* storage = ItemStorage();
    ASSERT_NE(storage, nullptr);

    CLandform& sukima = Place(LandformKind::BoundingSukima, {3, 2});
    // Two misses, one for each of the first two items, keep the gap open until the third.
    ASSERT_TRUE(SeedChances(rig->game.GetRandom(), 30, {false, false}));
    IItemImpl* paid = registry->CreateItem(Weapon, 0);
    EXPECT_TRUE(sukima.QueueEnter(Lay(paid, {3, 3})));
    Play();
    EXPECT_EQ(storage->Items(), (std::vector<IItemImpl*>{paid}));
    EXPECT_FALSE(OnFloor(paid));

    IItemImpl* unpaid = registry->CreateItem(Shield, 0);
    unpaid->SetUnpaid();
    // Taken while the item still exists. The check that it is above 0 matters, as a price of 0
    // would let the debt comparison pass with nothing charged.
    const std::int32_t price = unpaid->GetBuyPrice();
    ASSERT_GT(price, 0);
    EXPECT_TRUE(sukima.QueueEnter(Lay(unpaid, {3, 3})));
    Play();
    // Equal to this one price, so the paid item before it added no debt.
    EXPECT_EQ(rig->host.ShopDebt, price);
    EXPECT_FALSE(OnFloor(unpaid)) << "lost";
    EXPECT_EQ(storage->Items().size(), 1u);
    EXPECT_FALSE(sukima.IsRetired()) << "two items, both chances missed";

    // No chance is seeded for this item, because the third closes the gap without needing one.
    EXPECT_TRUE(sukima.QueueEnter(Lay(registry->CreateItem(Other, 0), {3, 3})));
    Play();
    EXPECT_TRUE(sukima.IsRetired()) << "the third item always closes it";
    EXPECT_EQ(storage->Items().size(), 2u);

    // Seeded anew with a hit, for a second gap whose count of items starts from nothing.
    ASSERT_TRUE(SeedChances(rig->game.GetRandom(), 30, {true}));
    CLandform& brief = Place(LandformKind::BoundingSukima, {4, 2});
    EXPECT_TRUE(brief.QueueEnter(Lay(registry->CreateItem(Other, 0), {4, 3})));
    Play();
    EXPECT_TRUE(brief.IsRetired()) << "closed by its chance after one item";

    DeleteStorageItemManager();
    StorageItemManagers::SetFactory({});
}

} // namespace

// Calls OnEnter and OnTurn with a local command controller instead of going through the queue.
// That leaves a moment between recording a step and playing it, in which the step's target can be
// taken away.
TEST_F(RealItemLandforms, AStepALandformQueuedSkipsWhatIsGoneWhenItPlays)
{
    // The item the wind was to carry on is destroyed before the step plays: nothing is thrown.
    CLandform& air = Place(LandformKind::TurbulentAir, {4, 1});
    ASSERT_TRUE(SeedChances(rig->game.GetRandom(), 5, {false}));
    IItemImpl* carried = registry->CreateItem(Weapon, 0);
    IGameObj* lying = Lay(carried, {5, 3});
    ASSERT_NE(lying, nullptr);
    CCommandController blow;
    ASSERT_TRUE(air.GetImpl()->OnEnter(blow, lying)); // handed over as a thrown item would be
    registry->DestroyItem(carried, false);
    // Counted after the item is destroyed and just before the step plays. Both queues are added
    // up, so a throw started in either one would show.
    const std::size_t queued = rig->actions.QueuedCount() + rig->actions.ConcurrentCount();
    TimedSteps::PlayOutNow(blow);
    EXPECT_EQ(rig->actions.QueuedCount() + rig->actions.ConcurrentCount(), queued) << "no throw of a destroyed item";

    // The shoot is removed before its growth plays: it does not grow.
    CLandform& shoot = Place(LandformKind::BambooShoot, {2, 2});
    // Counts from 1, so it plays one turn fewer than growth needs, and none of them may queue
    // anything. The OnTurn call after it is the turn on which the shoot would grow.
    for (std::int32_t turn = 1; turn < CBambooImpl::kGrowTurns; ++turn)
        ASSERT_FALSE(shoot.QueueTurnAction());
    CCommandController grow;
    ASSERT_TRUE(shoot.GetImpl()->OnTurn(grow, &shoot));
    // The growth is already recorded at this point, so the step itself has to notice that its
    // shoot is gone.
    rig->map.RetireObject(&shoot);
    TimedSteps::PlayOutNow(grow);
    EXPECT_EQ(shoot.GetKind(), LandformKind::BambooShoot) << "a removed shoot grows no more";
}
