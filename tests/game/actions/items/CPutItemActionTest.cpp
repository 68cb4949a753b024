/*
 * Checks laying a carried item down, in three steps on one floor that build on each other. The
 * first item fills the leader's cell, which pushes the second to a neighbour, and the last step
 * tries a worn, cursed weapon.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CPutItemAction.h"
#include "game/actions/items/ItemActionSteps.h"

namespace {

using ItemActionSteps::NameOf;
using CPutItemActionTest = ItemActionFloor;

TEST_F(CPutItemActionTest, OnAFreeOwnCellNothingFlies_ElseItHopsBeside_ACursedWornOneStays)
{
    Build({
        "HHHHH",
        "H@..H",
        "HHHHH",
    });
    CActor& leader = Actor('@');
    IItemImpl* first = Give(leader, Other, 0);
    const std::string firstName = NameOf(first);
    CPutItemAction here(&leader, first, nullptr);
    ASSERT_TRUE(Prepare(here));
    PlayAction(here);
    EXPECT_EQ(ItemAt({1, 1}), first);
    EXPECT_EQ(Lines(), (std::vector<std::string>{firstName + "をおいた。"}));
    // Clearing the log lets the next whole-log comparison see just its own lines.
    rig->log.lines.clear();

    IItemImpl* second = Give(leader, Other, 1);
    CPutItemAction beside(&leader, second, nullptr);
    ASSERT_TRUE(Prepare(beside));
    PlayAction(beside);
    // (1,1) still holds the first item, so this one goes to (2,1).
    EXPECT_EQ(ItemAt({2, 1}), second);
    rig->log.lines.clear();

    IItemImpl* sword = Give(leader, Weapon, 0);
    leader.EquipWeapon(sword);
    // The curse comes after equipping. The action still prepares, but plays a refusal.
    sword->SetStatus(0x02);
    CPutItemAction cursed(&leader, sword, nullptr);
    ASSERT_TRUE(Prepare(cursed));
    PlayAction(cursed);
    EXPECT_EQ(Sounds(cursed), (std::vector<std::int32_t>{226}));
    EXPECT_EQ(leader.GetWeapon(), sword);
    EXPECT_EQ(Lines(), (std::vector<std::string>{NameOf(sword) + "は呪われていて、はずすことができない！"}));
}

} // namespace
