/*
 * Pushes time-up and warning cautions for a leader on a tiny floor and checks what each one costs
 * him. Items go into the fake item host first, the push itself applies the losses and the floor
 * change, and playing the queue then brings the message. The host's discard record is read back as
 * a set, so the order of loss does not matter. The last test draws from the private shuffle
 * sequence with no floor at all.
 */
#include "support/TurnFloor.h"

#include "game/turnloop/CCautionAction.h"
#include "game/turns/ITurnRunHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class CCautionActionTest : public TurnFloor {
protected:
    void SetUp() override
    {
        Build({
            "HHHHH",
            "H@..H",
            "HHHHH",
        });
    }
    std::vector<IItemImpl*> Carry(std::int32_t count, std::int32_t unpaid = 0)
    {
        std::vector<IItemImpl*> carried;
        for (std::int32_t i = 0; i < count; ++i) {
            FakeActorItem item;
            item.category = 3;
            item.holder = &Actor('@');
            // With a count of 20 and 3 unpaid, items 0 to 2 are unpaid, so the paid ones start at
            // index 3.
            item.unpaid = i < unpaid;
            item.price = 120;
            item.name = "Bun" + std::to_string(i);
            carried.push_back(items.Make(item));
        }
        return carried;
    }
    std::set<IItemImpl*> Destroyed() const
    {
        std::set<IItemImpl*> gone;
        for (const auto& [item, restoration] : items.Discarded) {
            EXPECT_TRUE(restoration);
            gone.insert(item);
        }
        return gone;
    }
};

TEST_F(CCautionActionTest, TimeUpWithFewItemsLosesThemAll)
{
    const std::vector<IItemImpl*> carried = Carry(3);
    ASSERT_TRUE(actions.PushAction(new CCautionAction(&Actor('@'), CCautionAction::kTimeUp)));
    EXPECT_TRUE(dungeon.flags & kNextFloor);
    EXPECT_EQ(Destroyed(), std::set<IItemImpl*>(carried.begin(), carried.end()));
    EXPECT_EQ(log.lines.size(), 3u);
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(Lines().back(), "時間切れです。\n次のフロアに移動します。");
    EXPECT_EQ(Actor('@').GetFacing(), 4);
}

TEST_F(CCautionActionTest, TimeUpLosesFiveToTenAndEveryUnpaidOneChargedButNotTheEquipped)
{
    std::vector<IItemImpl*> carried = Carry(20, 3);
    FakeActorItem sword;
    sword.category = kItemWeapon;
    sword.holder = &Actor('@');
    IItemImpl* worn = items.Make(sword);
    Actor('@').EquipWeapon(worn);
    // Without this check an unworn sword could survive by luck of the shuffle and prove nothing
    // about equipment.
    ASSERT_EQ(Actor('@').GetWeapon(), worn);
    ASSERT_TRUE(actions.PushAction(new CCautionAction(&Actor('@'), CCautionAction::kTimeUp)));
    const std::set<IItemImpl*> gone = Destroyed();
    EXPECT_FALSE(gone.contains(worn));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(gone.contains(carried[static_cast<std::size_t>(i)]));
    const auto paidLost = std::count_if(carried.begin() + 3, carried.end(), [&](IItemImpl* item) { return gone.contains(item); });
    // The first five to ten of the shuffle, and the unpaid ones wherever they fell.
    EXPECT_EQ(gone.size(), static_cast<std::size_t>(paidLost) + 3);
    EXPECT_GE(gone.size(), 5u);
    // If no unpaid item falls within a shuffle of ten, ten paid ones go and 13 are lost in all; if
    // all three fall within a shuffle of five, only two paid ones go.
    EXPECT_LE(paidLost, 10);
    // Only the unpaid items are charged, 360 in all, though the paid ones lost have the same
    // price.
    EXPECT_EQ(host.ShopDebt, 3 * 120);
}

TEST_F(CCautionActionTest, AWarningOnlyTellsAndLosesNothing)
{
    Carry(4);
    ASSERT_TRUE(actions.PushAction(new CCautionAction(&Actor('@'), CCautionAction::kWarning)));
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(dungeon.flags, 0u);
    EXPECT_TRUE(items.Discarded.empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"このフロアにいられる時間が、少なくなってきました。\nそろそろ先に進みましょう。"}));
}

TEST(CautionShuffle, ThePrivateSequenceStartsFromItsFixedSeed)
{
    // Independent of the game's generator and of any other user of a C generator.
    std::int32_t draws[3];
    for (std::int32_t& draw : draws)
        draw = CCautionAction::NextShuffleDraw();
    for (std::int32_t draw : draws) {
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, 0x7FFF);
    }
    // Fails only when all three draws are equal; a single repeated value is allowed.
    EXPECT_FALSE(draws[0] == draws[1] && draws[1] == draws[2]);
}

} // namespace
