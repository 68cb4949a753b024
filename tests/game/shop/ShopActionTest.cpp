// The shop dialogues: nothing to trade, buying, billing, and the stronghold's loans and
// repayments.

#include "game/actions/CActionManager.h"
#include "game/attacks/AttackFloor.h"
#include "game/shop/CShop.h"
#include "game/shop/CShopAction.h"
#include "game/shop/CStrongholdShopAction.h"
#include "game/shop/ShopActionSlots.h"
#include "items/IItemImpl.h"
#include "support/RecordingShopDialog.h"

#include <map>
#include <memory>

namespace {

// Runs the shop conversations frame by frame through an action queue, with a recording dialog in
// place of the player's window. A test sets purse and debts, pushes an action, steps until a
// question is shown, stores an answer in the dialog and steps again to see money, texts and voices
// change. The ordinary action buys the party's goods and then presents the bill. The stronghold's
// action also works with a long-term debt, which can cover a shortfall or be paid down by a sale.
class ShopActionTestGoods final : public IItemImpl {
public:
    explicit ShopActionTestGoods(std::int32_t sell) : sell_(sell) {}
    const char* GetName() const override { return "goods"; }
    const char* GetReading() const override { return ""; }
    const char* GetDescription() const override { return ""; }
    std::int32_t GetSellPrice() const override { return sell_; }

private:
    std::int32_t sell_;
};

class ShopActions : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        queue.SetMap(&map);
        shop.BindRoom(map.GetRoomIndexAt(2, 2));
    }
    void TearDown() override
    {
        // Clears the queue first, since a test may end with an action whose actors belong to the
        // floor the base class takes down.
        queue.ClearAll();
        AttackFloor::TearDown();
    }
    void Lying(GridPoint at, std::int32_t sell)
    {
        owned.push_back(std::make_unique<ShopActionTestGoods>(sell));
        // The map entry made below lets the shop get from this object to the item, which is how a
        // lying item becomes something to sell.
        IGameObj* object = host.CreateItemObject(owned.back().get());
        map.PutObject(at.x, at.y, object);
        lying[object] = owned.back().get();
    }
    /// Frames until the dialog is open again or the action is over.
    void Step() { queue.Update(1.0f / 60); }

    std::int32_t shopDebt = 0;
    // The stronghold's loan, kept apart from shopDebt: a loan moves an amount from one to the
    // other.
    std::int32_t debt = 0;
    bool bankruptcy = false;
    // Stays empty, so no carried goods reach the bill and it equals shopDebt.
    std::vector<IItemImpl*> none;
    std::vector<std::unique_ptr<ShopActionTestGoods>> owned;
    std::map<IGameObj*, IItemImpl*> lying;
    CShop shop{map, ShopAccount{&purse, &shopDebt, [this]() -> const std::vector<IItemImpl*>& { return none; },
                                [this](IGameObj* object) { return lying.count(object) ? lying[object] : nullptr; },
                                {}}};
    CActionManager queue;
    RecordingShopDialog dialog;
};

// With no goods on the floor and nothing owed, the talk ends at once with one voice line and a
// false result. The keeper's gauge still drops by 100, from 150 to 50, and the keeper turns west
// (6) to face the player, who stands on its left.
TEST_F(ShopActions, NothingToTradeCostsTheKeeperItsGaugeAndOpensNoDialog)
{
    CActor& player = Place(kActorPlayer, {2, 2});
    CActor& keeper = Place(kActorNonPlayer, {3, 2});
    player.SetFacing(2);
    keeper.gauge = 150;
    // Fills the shop slot in actions; this has to come before the call below, which goes through
    // that slot.
    InstallShopActionSlots(actions, queue, shop, dialog);
    EXPECT_FALSE(actions.shop(&player, &keeper)); // the controller's talk goes through the slot
    EXPECT_EQ(dialog.VoiceNames(), (std::vector<std::string>{"Rinnosuke_voice_05_B_000"}));
    EXPECT_EQ(keeper.gauge, 50);
    EXPECT_EQ(keeper.GetFacing(), 6);
    EXPECT_TRUE(dialog.shown.empty());
}

// The sale comes before the bill, so its money counts toward paying: 30 + 40 = 70. That is still
// less than the 100 owed, and the purse stays at 70.
TEST_F(ShopActions, SellingThenBillingAsksTwice)
{
    CActor& player = Place(kActorPlayer, {2, 2});
    CActor& keeper = Place(kActorNonPlayer, {3, 2});
    Lying({1, 1}, 40);
    shopDebt = 100;
    purse = 30;
    ASSERT_TRUE(queue.PushAction(new CShopAction(&player, &keeper, shop, dialog)));
    Step();
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_NE(dialog.shown[0].second.find("40"), std::string::npos);
    // The answer stays set, so the bill is answered with Yes as well; the refusal comes from the
    // purse and not from the player.
    dialog.answer = IShopDialog::Yes;
    Step();
    EXPECT_EQ(purse, 70);
    Step(); // the bill: 100 owed, 70 in the purse
    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_NE(dialog.shown[1].second.find("100"), std::string::npos);
    Step();
    // The buy offer, the bill, and the refusal of a purse that holds too little.
    EXPECT_EQ(dialog.VoiceNames(), (std::vector<std::string>{"Rinnosuke_voice_Event_006", "Rinnosuke_voice_Event_001",
                                                              "Rinnosuke_voice_Event_003"}));
    EXPECT_EQ(purse, 70);
    EXPECT_EQ(queue.BatchCount(), 0u);
}

// Nothing lies in the shop, so the first dialog is already the bill. Owing 300 with 100 in the
// purse leaves 200 to borrow: the loan becomes 200, and purse and shop debt both end at 0. A
// bankrupt party gets no loan, and all three amounts stay as they were.
TEST_F(ShopActions, StrongholdLendsTheShortfallUnlessBankrupt)
{
    CActor& player = Place(kActorPlayer, {2, 2});
    CActor& keeper = Place(kActorNonPlayer, {3, 2});
    for (const bool bankrupt : {false, true}) {
        bankruptcy = bankrupt;
        shopDebt = 300;
        purse = 100;
        debt = 0;
        // A fresh dialog for each pass, since its texts, voices and answer would otherwise carry
        // over and spoil the count below.
        dialog = RecordingShopDialog{};
        ASSERT_TRUE(queue.PushAction(
            new CStrongholdShopAction(&player, &keeper, shop, dialog, debt, purse, bankruptcy)));
        Step();
        ASSERT_EQ(dialog.shown.size(), 1u);
        // Compares two truths: the text offering a loan of 200 must be there when the party is
        // solvent and absent when it is bankrupt.
        EXPECT_EQ(dialog.shown[0].second.find("200円、借金") != std::string::npos, !bankrupt);
        dialog.answer = IShopDialog::Yes;
        Step();
        EXPECT_EQ(debt, bankrupt ? 0 : 200);
        EXPECT_EQ(purse, bankrupt ? 100 : 0);
        EXPECT_EQ(shopDebt, bankrupt ? 300 : 0);
        EXPECT_EQ(dialog.VoiceNames().back(), bankrupt ? "Rinnosuke_voice_Event_003" : "Rinnosuke_voice_Event_002");
        EXPECT_EQ(queue.BatchCount(), 0u);
    }
}

// The sale's 50 joins the purse's 100, and the whole 150 goes to the loan: 500 - 150 = 350, which
// leaves the purse empty.
TEST_F(ShopActions, StrongholdSaleInDebtRepaysFromThePurse)
{
    CActor& player = Place(kActorPlayer, {2, 2});
    CActor& keeper = Place(kActorNonPlayer, {3, 2});
    Lying({1, 1}, 50);
    debt = 500;
    purse = 100;
    ASSERT_TRUE(queue.PushAction(new CStrongholdShopAction(&player, &keeper, shop, dialog, debt, purse, bankruptcy)));
    Step();
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_NE(dialog.shown[0].second.find("返済"), std::string::npos);
    dialog.answer = IShopDialog::Yes;
    Step();
    EXPECT_EQ(debt, 350);
    EXPECT_EQ(purse, 0);
    EXPECT_EQ(dialog.VoiceNames().back(), "Rinnosuke_voice_Event_002");

    // In debt with an empty purse and nothing to sell: a message, then the end.
    dialog = RecordingShopDialog{};
    ASSERT_TRUE(queue.PushAction(new CStrongholdShopAction(&player, &keeper, shop, dialog, debt, purse, bankruptcy)));
    Step();
    ASSERT_EQ(dialog.shown.size(), 1u);
    // The item sold above now belongs to the shop and the purse holds 0, so there is neither a
    // sale nor a repayment to offer, and the dialog asks nothing.
    EXPECT_EQ(dialog.shown[0].first, IShopDialog::MessageOnly);
    dialog.answer = IShopDialog::Yes;
    Step();
    EXPECT_EQ(queue.BatchCount(), 0u);
    // Closing the message ends the action without touching the loan.
    EXPECT_EQ(debt, 350);
}

} // namespace
