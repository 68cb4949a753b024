/*
 * Exercises items of category Other: money that combines, is saved and is collected, goods with a
 * fixed price, and two candies that raise a ranked item's rank or level. The fixture loads the
 * equipment tables and installs a shop debt sink that records each charge in debts, so a test can
 * compare what was billed. The candy tests share one path: Use receives a command controller, Play
 * runs it out and returns the logged lines, and the target's state is checked afterwards.
 */
#include "items/ItemTestTables.h"

#include "items/kinds/COtherImpl.h"
#include "items/kinds/CRankedItemImpl.h"

namespace {

class OtherItem : public ItemActorTest {
protected:
    void SetUp() override
    {
        ItemActorTest::SetUp();
        LoadEquipmentTables();
        SetShopDebtSink([this](std::int32_t amount) { debts.push_back(amount); });
    }
    void TearDown() override
    {
        // The sink captures this fixture, so an empty one replaces it before the base tears down;
        // a later charge would otherwise write into a destroyed vector.
        SetShopDebtSink({});
        ItemActorTest::TearDown();
    }
    Money* Coins(std::int32_t amount, std::int32_t kind = kOtherMoney)
    {
        // The cast is unchecked, so kind must be one of the money kinds.
        auto* coins = static_cast<Money*>(registry->CreateItem(Other, kind));
        coins->SetAmount(amount);
        return coins;
    }
    CRankedItemImpl* Equipment(std::int32_t category, std::int32_t kind = 0)
    {
        return static_cast<CRankedItemImpl*>(registry->CreateItem(category, kind));
    }

    std::vector<std::int32_t> debts;
};

TEST_F(OtherItem, CoinsCombineWithinTheLargestAmount)
{
    Money* coins = Coins(120);
    ASSERT_TRUE(coins->Combine(Coins(80)));
    EXPECT_STREQ(coins->GetDisplayName(), "￥200");

    Money* offering = Coins(5, kOtherEndowedMoney);
    EXPECT_FALSE(offering->Combine(Coins(5, kOtherEndowedMoney)));
    EXPECT_FALSE(coins->CanCombine(offering));
    EXPECT_STREQ(offering->GetDisplayName(), offering->GetName());

    // 999,999,000 and 1,000 make 1,000,000,000, one past the limit, and the refusal leaves both
    // amounts alone instead of filling up. Another 999 gives exactly 999,999,999, which is still
    // valid. SetAmount does not hold the value back, so Validate has to catch it.
    Money* large = Coins(999'999'000);
    Money* more = Coins(1'000);
    EXPECT_FALSE(large->Combine(more)) << "past the largest amount both stay";
    EXPECT_EQ(large->GetAmount(), 999'999'000);
    EXPECT_TRUE(large->Combine(Coins(999)));
    EXPECT_TRUE(large->Validate());
    large->SetAmount(1'000'000'000);
    EXPECT_FALSE(large->Validate());

    std::uint8_t bytes[4];
    coins->WriteExtraRecord(bytes, 4);
    Money* read = Coins(1);
    ASSERT_TRUE(read->ReadExtraRecord(bytes, 4));
    EXPECT_STREQ(read->GetDisplayName(), "￥200");
    EXPECT_TRUE(read->SameAs(coins));
    read->ApplyLegacyValue(77);
    EXPECT_STREQ(read->GetDisplayName(), "￥77");
}

TEST_F(OtherItem, CoinsInAnInventoryFillThePurseToItsCap)
{
    pump.GetProgressData()->Purse = 999'999'000;
    InventoryOf(*actor).Add(Coins(2'500));
    InventoryOf(*actor).Add(Coins(2'500));
    // 999,999,000 plus twice 2,500 would be 1,000,004,000. The purse stops at 999,999,999, and
    // both piles are used up although part of them no longer fits.
    InventoryOf(*actor).CollectMoney();
    EXPECT_EQ(pump.GetProgressData()->Purse, 999'999'999);
    EXPECT_EQ(InventoryOf(*actor).Count(), 0);
}

TEST_F(OtherItem, GoodsKeepTheirTablePricesWhateverTheirState)
{
    IItemImpl* shoot = registry->CreateItem(Other, 4);
    shoot->SetStatus(kItemCursed | kItemBlessed);
    EXPECT_EQ(shoot->GetBuyPrice(), 50);
    EXPECT_EQ(shoot->GetSellPrice(), 25);
}

TEST_F(OtherItem, AWonderCandyRanksUpAndWrapsWithTheRankChangeLine)
{
    IItemImpl* candy = registry->CreateItem(Other, kOtherWonderCandy);
    CRankedItemImpl* sword = Equipment(Weapon);
    CCommandController commands;
    candy->Use(&commands, actor, sword, 0);
    EXPECT_EQ(Play(commands), std::vector<std::string>{"ふしぎなちからで、陰陽ボールは陰陽玉に、ランクがあがった！"});
    EXPECT_EQ(sword->GetRank(), 1);

    // The first candy left the sword at rank 1, so this direct step takes it to rank 2, the last
    // one, and the next candy has to wrap.
    sword->RankUp();
    ASSERT_EQ(InventoryOf(*actor).Add(sword), sword);
    sword->Equip();
    candy->Use(&commands, actor, sword, 0);
    EXPECT_EQ(Play(commands), std::vector<std::string>{"ふしぎなちからで、陰陽鬼神玉は陰陽ボールに、ランクチェンジした！"});
    EXPECT_EQ(sword->GetRank(), 0);
    EXPECT_EQ(actor->GetWeapon(), sword) << "taken off for the change and worn again";
    EXPECT_TRUE(sword->HasStatus(kItemEquipped));
}

TEST_F(OtherItem, ACandyChargesUnpaidGoodsAtTheirOldPrice)
{
    IItemImpl* candy = registry->CreateItem(Other, kOtherWonderCandy);
    CRankedItemImpl* shield = Equipment(Shield);
    shield->SetUnpaid();
    // Read before the candy is used, because ranking up changes the price and the debt has to
    // match the old one.
    const std::int32_t price = shield->GetBuyPrice();
    CCommandController commands;
    candy->Use(&commands, actor, shield, 0);
    Play(commands);
    EXPECT_EQ(debts, std::vector<std::int32_t>{price});
    EXPECT_NE(shield->GetBuyPrice(), price);
    EXPECT_FALSE(shield->IsUnpaid());
}

TEST_F(OtherItem, ALargeCandyAddsALevelUntilFullyGrown)
{
    IItemImpl* candy = registry->CreateItem(Other, kOtherLargeWonderCandy);
    CRankedItemImpl* sword = Equipment(Weapon, 1); // does not grow by itself
    // 98 levels leave room for exactly one more, so the first candy reaches 99 and the second
    // finds nothing left to raise.
    sword->AddLevel(98);
    CCommandController commands;
    candy->Use(&commands, actor, sword, 0);
    EXPECT_EQ(Play(commands), std::vector<std::string>{"とても、ふしぎなちからで、竹箒はリビジョンがあがった！"});
    EXPECT_EQ(sword->GetLevel(), 99);
    EXPECT_EQ(sword->GetGrowth(), 99);

    candy->Use(&commands, actor, sword, 0);
    EXPECT_EQ(Play(commands), std::vector<std::string>{"竹箒のリビジョンは、最大だ！"});
    EXPECT_EQ(sword->GetLevel(), 99);

    for (IItemImpl* candyKind : {candy, registry->CreateItem(Other, kOtherWonderCandy)}) {
        candyKind->Use(&commands, actor, registry->CreateItem(Drug, 0), 0);
        EXPECT_EQ(Play(commands), std::vector<std::string>{"しかし、なにも起きなかった。"});
    }
}

} // namespace
