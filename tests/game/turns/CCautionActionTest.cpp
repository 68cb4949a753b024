/*
 * Checks the cost of a time-up and of a warning, and that the items lost depend on the game's own
 * random seed. The fixture tests load the fake item host, push the action, which applies the
 * losses at once, and play the queue for the message. The seed test instead builds a separate rig
 * for each run and compares which places in the pack were lost. Both ways share one floor plan and
 * one helper that fills the pack.
 */
#include "support/TurnFloor.h"

#include "game/turns/CCautionAction.h"
#include "game/actors/ITurnRunHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

const std::vector<std::string> kCautionFloor{
    "HHHHH",
    "H@..H",
    "HHHHH",
};

/// Items the leader carries, the first `unpaid` of them unpaid.
std::vector<IItemImpl*> CarriedBy(TurnRig& rig, std::int32_t count, std::int32_t unpaid = 0)
{
    std::vector<IItemImpl*> carried;
    for (std::int32_t i = 0; i < count; ++i) {
        FakeActorItem item;
        item.category = 3;
        item.holder = &rig.Actor('@');
        item.unpaid = i < unpaid;
        item.price = 120;
        item.name = "Bun" + std::to_string(i);
        carried.push_back(rig.items.Make(item));
    }
    return carried;
}

class CCautionActionTest : public TurnFloor {
protected:
    void SetUp() override { Build(kCautionFloor); }
    // Forwards to the free helper, which takes any rig, so that the seed test can fill packs on
    // rigs outside the fixture.
    std::vector<IItemImpl*> Carry(std::int32_t count, std::int32_t unpaid = 0) { return CarriedBy(*this, count, unpaid); }
    std::set<IItemImpl*> Destroyed() const
    {
        std::set<IItemImpl*> gone;
        for (const auto& [item, restoration] : items.Discarded) {
            // Each discard must carry the restoration flag; the set then drops the order in which
            // the items went.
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
    ASSERT_EQ(Actor('@').GetWeapon(), worn);
    ASSERT_TRUE(actions.PushAction(new CCautionAction(&Actor('@'), CCautionAction::kTimeUp)));
    const std::set<IItemImpl*> gone = Destroyed();
    EXPECT_FALSE(gone.contains(worn));
    for (std::int32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(gone.contains(carried[static_cast<std::size_t>(i)]));
    // Skips the three unpaid items at the front, so this counts only paid items that the shuffle
    // itself took.
    const auto paidLost = std::count_if(carried.begin() + 3, carried.end(), [&](IItemImpl* item) { return gone.contains(item); });
    // The first five to ten of the shuffle, and the unpaid ones wherever they fell.
    EXPECT_EQ(gone.size(), static_cast<std::size_t>(paidLost) + 3);
    // The shuffle takes at least five, and unpaid items outside it only add to that. With ten
    // taken and no unpaid one among them, the total reaches 13, so the upper limit is checked on
    // the paid items alone.
    EXPECT_GE(gone.size(), 5u);
    EXPECT_LE(paidLost, 10);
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

TEST(CautionShuffle, TheLostItemsFollowFromTheGamesSeedAlone)
{
    // Which of twenty carried items a time-up costs, by their places in the pack, on a fresh
    // floor whose generator has the seed: the same seed loses the same ones, however many
    // floors lost items before in the same program.
    const auto lost = [](std::uint32_t seed) {
        // A new rig for each call keeps items, discards and generator state of one run out of the
        // next.
        TurnRig rig;
        EXPECT_TRUE(rig.BuildFloor(kCautionFloor));
        // Seeded after the floor is built, so draws made while building cannot shift the sequence
        // the action starts from.
        rig.game.GetRandom().Seed(seed);
        // No item is unpaid here, so the loss comes from the shuffle alone.
        const std::vector<IItemImpl*> carried = CarriedBy(rig, 20);
        EXPECT_TRUE(rig.actions.PushAction(new CCautionAction(&rig.Actor('@'), CCautionAction::kTimeUp)));
        std::vector<std::ptrdiff_t> places;
        // Item pointers differ between rigs, so each lost item is turned into its index in the
        // pack, which can be compared across runs.
        for (const auto& discarded : rig.items.Discarded)
            places.push_back(std::find(carried.begin(), carried.end(), discarded.first) - carried.begin());
        // Sorted because the test compares which items went, not the order in which they were
        // discarded.
        std::sort(places.begin(), places.end());
        return places;
    };
    const std::vector<std::ptrdiff_t> first = lost(7);
    EXPECT_EQ(lost(7), first);
    // A third run would differ if state that outlives a rig moved on with every time-up.
    EXPECT_EQ(lost(7), first);
    EXPECT_NE(lost(8), first) << "another seed, another loss";
}

} // namespace
