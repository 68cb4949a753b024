// Kyouko's sling on real floors with real items: what she may sling, how far, the heavy item,
// the forced equip and the shop's bill.

#include "characters/changers/FloorChangersFloor.h"

#include "characters/changers/CSlingItem.h"
#include "characters/changers/Kyouko.h"
#include "items/CTrapImpl.h"
#include "items/kinds/CSukimaImpl.h"
#include "support/ScriptedController.h"
#include "support/ScriptedRandom.h"

namespace {

class KyoukoTest : public FloorChangersFloor {
protected:
    // A shop on the left (room 0) and a plain room on the right.
    void Floor()
    {
        TwoRooms({eRoomType::Shop});
        rig->map.ShopRoom = 0;
    }
    CSlingItem& Sling(CActor& kyouko) { return static_cast<CSlingItem&>(Method(kyouko, 1)); }
    /// Every roll from now on comes out lowest: the sling hits, the container and equip rolls
    /// pass.
    void LowestRolls()
    {
        scripted.AnswerWhenEmpty(0);
        rig->objects.ActorKind().run.random = &scripted;
    }
    /// Fills the leader's bag with food up to the count.
    void FillBag(CActor& leader, std::int32_t count)
    {
        for (std::int32_t n = 0; n < count; ++n)
            ASSERT_NE(Give(leader, Other, 4), nullptr);
    }
    /// The sling played to its end, with what it started beside it.
    void SlingAt(CActor& kyouko, CActor& target)
    {
        Run(kyouko, &target, Sling(kyouko));
        Play();
    }

    ScriptedRandom scripted;
};

TEST_F(KyoukoTest, HerReachFollowsHerRankAndAtRank06ReachesNoOne)
{
    Floor();
    const std::int32_t reaches[] = {5, 5, 10, 15, 20, 0, 0};
    for (std::int32_t rank = 0; rank <= 6; ++rank) {
        CActor& kyouko = Kind(kKyouko, {4, 2}, rank);
        EXPECT_TRUE(kyouko.status.raceBits & RaceBit(RaceEar));
        EXPECT_TRUE(kyouko.status.raceBits & RaceBit(RaceSpecter));
        EXPECT_EQ(kyouko.motions[25].frameCount, 12);
        EXPECT_EQ(Sling(kyouko).reach, reaches[rank]);
        EXPECT_EQ(Sling(kyouko).rangeType, 3);
        EXPECT_EQ(CAttackMethod::IsInRange(&kyouko, &Actor('@'), Sling(kyouko)), rank < 5) << rank;
        rig->map.RemoveObject(&kyouko);
    }
}

TEST_F(KyoukoTest, SheNeverSlingsStairsWarpTrapsOrHiddenTrapsNorGoodsBelowRank03)
{
    Floor();
    CActor& low = Kind(kKyouko, {1, 1}, 1);
    CActor& high = Kind(kKyouko, {1, 3}, 2);
    auto trap = [this](std::int16_t kind, bool revealed) {
        auto* made = static_cast<CTrapImpl*>(registry->CreateItem(Trap, kind));
        made->SetRevealed(revealed);
        return made;
    };
    IItemImpl* goods = registry->CreateItem(Weapon, 0);
    goods->SetUnpaid();
    struct Case {
        const char* what;
        IItemImpl* item;
        bool low, high;
    };
    const Case cases[] = {
        {"a weapon", registry->CreateItem(Weapon, 0), true, true},
        {"stairs", registry->CreateItem(Stair, 0), false, false},
        {"a warp trap", trap(CTrapImpl::Warp, true), false, false},
        {"a hidden trap", trap(CTrapImpl::Hunger, false), false, false},
        {"a revealed trap", trap(CTrapImpl::Hunger, true), true, true},
        {"shop goods", goods, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CSlingItem::CanSling(c.item, low), c.low);
        EXPECT_EQ(CSlingItem::CanSling(c.item, high), c.high);
    }
    FloorFlags() |= 0x08;
    EXPECT_TRUE(CSlingItem::CanSling(cases[3].item, low)) << "the floor's traps are revealed";
}

TEST_F(KyoukoTest, AbleSheWalksToTheNearestItemAndSlingsFromIt)
{
    Floor();
    CActor& kyouko = Kind(kKyouko, {1, 1}, 3);
    IGameObj* far = Lay(registry->CreateItem(Other, 4), {5, 3});
    IGameObj* near = Lay(registry->CreateItem(Other, 3), {3, 1});
    ASSERT_TRUE(far && near);
    auto& behaviour = *static_cast<Kyouko*>(kyouko.GetBehaviour());
    EXPECT_EQ(behaviour.PathGoal(), rig->map.GetCell(3, 1));
    EXPECT_EQ(behaviour.CanAttackNow(), 0);
    rig->map.PutObject(3, 1, &kyouko);
    EXPECT_EQ(behaviour.CanAttackNow(), 1);
    EXPECT_TRUE(behaviour.Attack());
    EXPECT_EQ(rig->actions.QueuedCount(), 1);
    kyouko.conditions.SetActive(Confusion, true);
    EXPECT_NE(behaviour.PathGoal(), rig->map.GetCell(5, 3)) << "confused, items do not draw her";
}

TEST_F(KyoukoTest, TooHeavyTheItemStaysAndOnlyTheShownSlingSaysSo)
{
    Floor();
    CActor& leader = Actor('@');
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "unseen");
        CActor& kyouko = Kind(kKyouko, {4, 2}, 3);
        kyouko.conditions.SetActive(Gravity, true);
        IItemImpl* food = registry->CreateItem(Other, 4);
        Lay(food, {4, 2});
        if (!shown)
            LookAway();
        const std::size_t before = Lines().size();
        Run(kyouko, &leader, Sling(kyouko));
        EXPECT_EQ(ItemAt({4, 2}), food);
        const std::vector<std::string> lines = Lines();
        if (shown) {
            EXPECT_EQ(lines.back(), std::string(food->GetDisplayName()) + "は重くて持ち上がらない！");
        } else {
            EXPECT_EQ(lines.size(), before);
        }
        registry->DestroyItem(food, false);
        rig->map.RemoveObject(&kyouko);
    }
}

TEST_F(KyoukoTest, WithTwentyItemsAndNothingWornOneItemIsDroppedAndTheSlungWeaponIsEquipped)
{
    Floor();
    CActor& leader = Actor('@');
    FillBag(leader, CSlingItem::kCarryLimit);
    CActor& kyouko = Kind(kKyouko, {10, 2}, 3);
    IItemImpl* sword = registry->CreateItem(Weapon, 0);
    Lay(sword, {10, 2});
    LowestRolls();
    SlingAt(kyouko, leader);
    EXPECT_EQ(leader.GetWeapon(), sword);
    EXPECT_EQ(sword->GetOwner(), &leader);
    EXPECT_EQ(rig->objects.ActorKind().run.items->CountCarriedItems(leader), CSlingItem::kCarryLimit);
    EXPECT_NE(ItemAt({2, 2}), nullptr) << "the dropped item lies at his feet";
    EXPECT_TRUE(Logged(std::string(leader.GetName()) + "は" + sword->GetDisplayName() + "を装備してしまった！"));
}

TEST_F(KyoukoTest, ACursedWeaponInTheSlotBlocksTheForcedEquip)
{
    Floor();
    CActor& leader = Actor('@');
    IItemImpl* cursed = Give(leader, Weapon, 1);
    cursed->SetStatus(kItemCursed);
    leader.EquipWeapon(cursed);
    ASSERT_EQ(leader.GetWeapon(), cursed);
    CActor& kyouko = Kind(kKyouko, {10, 2}, 3);
    IItemImpl* sword = registry->CreateItem(Weapon, 0);
    Lay(sword, {10, 2});
    LowestRolls();
    SlingAt(kyouko, leader);
    EXPECT_EQ(leader.GetWeapon(), cursed);
    EXPECT_EQ(Sling(kyouko).equip, 0);
    EXPECT_FALSE(Registered(sword)) << "it hit him and broke";
}

// Slung goods are billed only when they hit him, in the shop, and stay in his hands: then the
// unpaid mark goes with the bill. Missed, or caught by his container or his equipment, they
// stay unpaid. Outside the shop they are his, unbilled.
TEST_F(KyoukoTest, SlungGoodsAreBilledOnlyWhenTheyHitTheLeaderInTheShopAndStayUnpaidOtherwise)
{
    constexpr std::int32_t kRank03 = 2; // she may sling goods, and hits on the lowest roll
    enum Landing { Miss, Container, Equip, Hit };
    struct Case {
        const char* what;
        Landing landing;
    };
    const Case cases[] = {{"missed", Miss}, {"into his container", Container}, {"equipped", Equip}, {"a plain hit", Hit}};
    for (const bool inShop : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inShop ? ", leader in the shop" : ", leader outside"));
            TearDown();
            SetUp();
            Floor();
            LowestRolls();
            CActor& leader = Actor('@');
            rig->map.PutObject(inShop ? 2 : 10, 2, &leader);
            CActor& kyouko = Kind(kKyouko, {4, 2}, kRank03);
            if (c.landing == Container) {
                auto* bag = static_cast<CSukimaImpl*>(Give(leader, Sukima, CSukimaImpl::StrengthenSukima));
                bag->SetDropValue(2);
            }
            // Kind 1 of the others never hits from a Rank03 sling.
            IItemImpl* goods = c.landing == Equip ? registry->CreateItem(Weapon, 0)
                               : c.landing == Miss ? registry->CreateItem(Other, 1)
                                                   : registry->CreateItem(Other, 4);
            goods->SetUnpaid();
            const std::int32_t price = goods->GetBuyPrice();
            ASSERT_GT(price, 0);
            Lay(goods, {4, 2});
            CAttackAction action(&kyouko, &leader, &Sling(kyouko));
            const bool shown = Prepare(action);
            EXPECT_EQ(Sling(kyouko).container != nullptr, c.landing == Container);
            EXPECT_EQ(Sling(kyouko).equip != 0, c.landing == Equip);
            const bool billed = inShop && c.landing == Hit;
            EXPECT_EQ(goods->IsUnpaid(), inShop && !billed);
            EXPECT_EQ(rig->host.ShopDebt, billed ? price : 0);
            if (shown)
                PlayAction(action);
            Play();
        }
    }
}

// His container may be gone before the slung item lands (the list still plays): the item
// drops at his feet, and nothing touches the container.
TEST_F(KyoukoTest, AnItemWhoseContainerIsGoneBeforeItLandsDropsAtHisFeet)
{
    Floor();
    LowestRolls();
    CActor& leader = Actor('@');
    rig->map.PutObject(10, 2, &leader);
    CActor& kyouko = Kind(kKyouko, {4, 2}, 2);
    auto* bag = static_cast<CSukimaImpl*>(Give(leader, Sukima, CSukimaImpl::StrengthenSukima));
    bag->SetDropValue(2);
    IItemImpl* slung = registry->CreateItem(Other, 4);
    Lay(slung, {4, 2});
    CAttackAction action(&kyouko, &leader, &Sling(kyouko));
    ASSERT_TRUE(Prepare(action)) << "shown";
    ASSERT_EQ(Sling(kyouko).container, bag);
    rig->objects.ActorKind().run.items->RemoveFromInventory(leader, bag);
    registry->DestroyItem(bag, false);
    PlayAction(action);
    Play();
    EXPECT_EQ(ItemAt({10, 2}), slung);
}

// The item she slings may be gone from the floor before its flight starts (taken up or destroyed
// by what plays beside her sling): the flight and its landing skip it.
TEST_F(KyoukoTest, AnItemGoneFromTheFloorBeforeItsFlightIsSkipped)
{
    Floor();
    LowestRolls();
    CActor& leader = Actor('@');
    rig->map.PutObject(10, 2, &leader);
    CActor& kyouko = Kind(kKyouko, {4, 2}, 2);
    IItemImpl* slung = registry->CreateItem(Other, 4);
    Lay(slung, {4, 2});
    CAttackAction action(&kyouko, &leader, &Sling(kyouko));
    ASSERT_TRUE(Prepare(action)) << "shown";
    registry->DestroyItem(slung, false);
    PlayAction(action);
    Play();
    EXPECT_EQ(ItemAt({4, 2}), nullptr);
    EXPECT_EQ(ItemAt({10, 2}), nullptr);
}

// With nobody in her sling's reach, on an item, she walks on as a plain enemy: at Rank06 her
// reach is 0 and she would stand there for good.
TEST_F(KyoukoTest, OnAnItemWithNobodyInReachSheWalksOn)
{
    Floor();
    ScriptedController::Install(true); // she runs on her own controller
    TurnRig::Control(Actor('@')).input = [](CActor&) { return true; };
    CActor& kyouko = Kind(kKyouko, {4, 2}, 5);
    Lay(registry->CreateItem(Other, 4), {4, 2});
    ASSERT_EQ(Sling(kyouko).reach, 0);
    ASSERT_TRUE(rig->RunToTurn(2));
    EXPECT_NE(kyouko.cell, (GridPoint{4, 2}));
}

// With nobody in reach of her sling from the items about her she hunts as a plain enemy: she
// steps off the item she stood on toward the far leader and is not drawn back to it, nor to
// the item beside it.
TEST_F(KyoukoTest, WithNobodyInReachSheHuntsAndIsNotDrawnBackToTheItemSheLeft)
{
    Build({
        "HHHHHHHHHHHHHHHHHHHH",
        "H@.................H",
        "H..................H",
        "H..................H",
        "HHHHHHHHHHHHHHHHHHHH",
    });
    ScriptedController::Install(true); // she runs on her own controller
    TurnRig::Control(Actor('@')).input = [](CActor&) { return true; };
    CActor& kyouko = Kind(kKyouko, {17, 2}, 0);
    Lay(registry->CreateItem(Other, 4), {17, 2});
    Lay(registry->CreateItem(Other, 3), {18, 2});
    ASSERT_EQ(Sling(kyouko).reach, 5);
    std::int32_t x = kyouko.cell.x;
    for (std::int32_t turn = 1; turn <= 6; ++turn) {
        ASSERT_TRUE(rig->RunToTurn(turn));
        EXPECT_LT(kyouko.cell.x, x) << "turn " << turn << ": she closes in";
        x = kyouko.cell.x;
    }
}

} // namespace
