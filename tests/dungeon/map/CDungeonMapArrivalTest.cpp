/*
 * Checks what happens when the leader arrives on a cell with an item or an event, and what
 * destroying a floor item does. The map decides from the item's facts and the leader's state, and
 * its effects go to a recording host, where messages, sounds, events and retired objects are
 * compared. StepOnItem answers true where it opens the stairs menu and false where it takes money
 * or is held back by Berserk, so a test must look at the host to see what was done.
 */
#include "MapFixture.h"

#include "app/GameProgressData.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::int32_t kStair = 13;
constexpr std::int32_t kTrap = 10;

class Arrival : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A single row: the leader at (1, 0) and free floor at (2, 0) and (3, 0), which the tests
        // use for further items.
        ASSERT_TRUE(f.floor.Build({"H@..H"}));
        leader = RecordingMapHost::Fake(f.map.Leader);
        leader->Category = 0;
    }

    // A floor item with those facts under the leader.
    FakeFloorObject& ItemUnderLeader(const IFloorMapHost::FloorItemFacts& facts, std::string name = "りんご")
    {
        FakeFloorObject& item = f.host.MakeFloorItem(facts, std::move(name));
        f.map.PutObject(leader->cell.x, leader->cell.y, &item);
        return item;
    }

    static IFloorMapHost::FloorItemFacts Facts(std::int32_t category, std::int32_t kind = 0)
    {
        IFloorMapHost::FloorItemFacts facts;
        facts.Category = category;
        facts.Kind = kind;
        return facts;
    }

    MapFixture f;
    FakeFloorObject* leader = nullptr;
};

TEST_F(Arrival, MoneyFillsThePurseUpToTheCap)
{
    IFloorMapHost::FloorItemFacts money = Facts(9);
    money.Money = true;
    money.Amount = 20;
    FakeFloorObject& coins = ItemUnderLeader(money, "20円");
    // Adding 20 would make 1,000,000,010, so the purse stops at 999,999,999. The message and the
    // popup still name the full 20.
    f.host.Progress().Purse = 999'999'990;
    EXPECT_FALSE(f.map.StepOnItem(leader));
    EXPECT_EQ(f.host.Progress().Purse, 999'999'999);
    EXPECT_EQ(f.host.Messages, (std::vector<std::string>{"20円をひろった。"}));
    EXPECT_EQ(f.host.Sounds, (std::vector<std::int32_t>{32}));
    EXPECT_EQ(f.host.MoneyPopups, (std::vector<std::pair<IGameObj*, std::int32_t>>{{leader, 20}}));
    EXPECT_EQ(f.host.DestroyedItems, (std::vector<IGameObj*>{&coins}));
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjItem), nullptr);
}

TEST_F(Arrival, AFullInventoryLeavesTheItemWhereItLies)
{
    FakeFloorObject& item = ItemUnderLeader(Facts(3));
    // At 20 items the pick-up is refused. One message then carries both the refusal and the line
    // for standing on the item, and no sound is played.
    leader->InventoryCount = 20;
    f.map.StepOnItem(leader);
    EXPECT_EQ(f.host.Messages, (std::vector<std::string>{"持ち物がいっぱいで、ひろえない。\nりんごの上にのった。"}));
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjItem), &item);
    EXPECT_TRUE(f.host.Sounds.empty());
}

// Calls PickUpItem directly, since StepOnItem does not pick up unpaid goods. Picking up moves the
// item into the inventory, pushes its take event, checks for a thief because the item is unpaid,
// and retires the floor object.
TEST_F(Arrival, PickingUpPutsTheItemIntoTheInventory)
{
    IFloorMapHost::FloorItemFacts unpaid = Facts(4);
    unpaid.Unpaid = true;
    FakeFloorObject& item = ItemUnderLeader(unpaid);
    // Remembered before the pick-up, so that the item can be checked without going through the
    // floor object that gets retired.
    FakeItem* held = item.Held;
    auto takeEvent = std::make_unique<EventRecord>();
    takeEvent->type = 0;
    takeEvent->mode = kEventModeTakeItem;
    item.SetEvent(kEventModeTakeItem, std::move(takeEvent));
    leader->Psychography = true;
    // 20 is the highest roll that still identifies; the next test uses 21, the lowest that does
    // not.
    f.random.QueueRange(1, 100, 20);
    f.map.PickUpItem(&item, leader);

    EXPECT_EQ(f.host.Messages, (std::vector<std::string>{"りんごをひろった。"}));
    EXPECT_EQ(f.host.Sounds, (std::vector<std::int32_t>{17}));
    ASSERT_EQ(f.host.Events.size(), 1u);
    EXPECT_EQ(f.host.Events[0].second.mode, kEventModeTakeItem);
    EXPECT_EQ(leader->InventoryCount, 1);
    EXPECT_TRUE(held->Identified);
    EXPECT_EQ(f.host.ThiefChecks, 1);
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjItem), nullptr);
    EXPECT_EQ(f.host.Retired, (std::vector<IGameObj*>{&item}));
}

TEST_F(Arrival, PsychographyIdentifiesOnlyOnARollOfTwentyOrLess)
{
    FakeFloorObject& item = ItemUnderLeader(Facts(4));
    FakeItem* held = item.Held;
    leader->Psychography = true;
    f.random.QueueRange(1, 100, 21);
    f.map.PickUpItem(&item, leader);
    EXPECT_FALSE(held->Identified);
    // This item is not marked unpaid, so taking it calls for no check.
    EXPECT_EQ(f.host.ThiefChecks, 0);
}

TEST_F(Arrival, GravityKeepsTheItemOnTheFloor)
{
    FakeFloorObject& item = ItemUnderLeader(Facts(3));
    leader->Conditions.insert(IFloorMapHost::ActorCondition::Gravity);
    f.map.PickUpItem(&item, leader);
    EXPECT_EQ(f.host.Messages, (std::vector<std::string>{"重くて、ひろうことができない！"}));
    EXPECT_EQ(leader->InventoryCount, 0);
}

TEST_F(Arrival, StairsOpenTheirMenuUnlessBerserk)
{
    struct Case {
        std::int32_t kind;
        std::int32_t eventType;
    };
    // Kind 0 must push event type 1 and kind 2 event type 2. Each case has its own fixture, so the
    // event count starts from zero.
    for (const Case c : {Case{0, 1}, Case{2, 2}}) {
        MapFixture g;
        ASSERT_TRUE(g.floor.Build({"H@H"}));
        FakeFloorObject& stairs = g.host.MakeFloorItem(Facts(kStair, c.kind));
        g.map.PutObject(1, 0, &stairs);
        EXPECT_TRUE(g.map.StepOnItem(g.map.Leader));
        ASSERT_EQ(g.host.Events.size(), 1u);
        EXPECT_EQ(g.host.Events[0].second.type, c.eventType);
        EXPECT_EQ(g.host.Events[0].second.value1, -1);
        EXPECT_EQ(g.host.HudFlagsCleared, 0x10u);
    }
    ItemUnderLeader(Facts(kStair));
    // With the condition set the same step pushes no event and answers false.
    leader->Conditions.insert(IFloorMapHost::ActorCondition::Berserk);
    EXPECT_FALSE(f.map.StepOnItem(leader));
    EXPECT_TRUE(f.host.Events.empty());
}

TEST_F(Arrival, DashingUnpaidTrapsAndYukkuriLeaveItemsAlone)
{
    FakeFloorObject& item = ItemUnderLeader(Facts(3));
    leader->DashHeld = true;
    f.map.StepOnItem(leader);
    EXPECT_EQ(f.host.Messages, (std::vector<std::string>{"りんごの上にのった。"}));
    leader->DashHeld = false;

    // Each step below undoes the last reason before setting the next, so that one reason at a time
    // keeps the item on the floor.
    item.Held->Facts.Unpaid = true;
    f.map.StepOnItem(leader);
    EXPECT_EQ(f.host.UnpaidGoodsRaised, (std::vector<IGameObj*>{leader}));
    EXPECT_EQ(leader->InventoryCount, 0);

    item.Held->Facts.Unpaid = false;
    leader->Conditions.insert(IFloorMapHost::ActorCondition::Yukkuri);
    f.map.StepOnItem(leader);
    item.Held->Facts.Category = kTrap;
    // Yukkuri has to go first, or the trap would not be what prevents the pick-up.
    leader->Conditions.clear();
    f.map.StepOnItem(leader);
    EXPECT_EQ(leader->InventoryCount, 0);
    // The dashing step wrote the only message; the unpaid, Yukkuri and trap steps added none.
    EXPECT_EQ(f.host.Messages.size(), 1u);
}

TEST_F(Arrival, DestroyingAnItemSparesStairsAndWarpTrapsAndChargesUnpaidGoods)
{
    FakeFloorObject& stairs = ItemUnderLeader(Facts(kStair));
    f.map.DestroyItem(&stairs);
    IFloorMapHost::FloorItemFacts warp = Facts(kTrap, 5);
    warp.WarpTrap = true;
    FakeFloorObject& trap = f.host.MakeFloorItem(warp);
    f.map.PutObject(2, 0, &trap);
    f.map.DestroyItem(&trap);
    // Read before the goods are destroyed, so it covers just the stairs and the warp trap, which
    // must both stay on their cells.
    EXPECT_TRUE(f.host.Retired.empty());
    EXPECT_EQ(f.map.GetCell(1, 0)->Occupant(kGameObjItem), &stairs);
    EXPECT_EQ(f.map.GetCell(2, 0)->Occupant(kGameObjItem), &trap);

    IFloorMapHost::FloorItemFacts goods = Facts(3);
    goods.Unpaid = true;
    goods.BuyPrice = 150;
    FakeFloorObject& item = f.host.MakeFloorItem(goods);
    f.map.PutObject(3, 0, &item);
    f.map.DestroyItem(&item);
    // The full buying price is added to the debt, as destroyed goods can no longer be paid for or
    // put back.
    EXPECT_EQ(f.host.ShopDebt, 150);
    EXPECT_EQ(f.host.Retired, (std::vector<IGameObj*>{&item}));
    EXPECT_EQ(f.map.GetCell(3, 0)->Occupant(kGameObjItem), nullptr);
}

TEST_F(Arrival, OnlyOnCellEventsFireOnArrival)
{
    EXPECT_FALSE(f.map.TriggerCellEvent(leader));
    auto event = std::make_unique<EventRecord>();
    event->type = 0;
    event->mode = kEventModeTalk;
    // The cell takes over ownership and the local pointer is empty from here on, so later changes
    // go through the cell.
    f.map.GetCell(1, 0)->Event = std::move(event);
    EXPECT_FALSE(f.map.TriggerCellEvent(leader));
    f.map.GetCell(1, 0)->Event->mode = kEventModeOnCell;
    std::strcpy(f.map.GetCell(1, 0)->Event->function, "greet");
    EXPECT_TRUE(f.map.TriggerCellEvent(leader));
    // The host now refuses the event, and the map has to pass that answer on. The host records the
    // attempt all the same, which is why two events are counted below.
    f.host.EventPushResult = false;
    EXPECT_FALSE(f.map.TriggerCellEvent(leader));
    ASSERT_EQ(f.host.Events.size(), 2u);
    EXPECT_STREQ(f.host.Events[0].second.function, "greet");
    EXPECT_EQ(f.host.Events[0].first, leader);
}

} // namespace
