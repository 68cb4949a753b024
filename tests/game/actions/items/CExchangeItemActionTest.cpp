/*
 * Checks the trade of a carried item for the one on the actor's cell. Prepare succeeds whether or
 * not the trade can happen, and the floor changes during playing. Under gravity the presentation
 * consists of a refusal, and both items stay where they were.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CExchangeItemAction.h"
#include "game/actions/items/ItemActionSteps.h"

namespace {

using ItemActionSteps::NameOf;
using CExchangeItemActionTest = ItemActionFloor;

TEST_F(CExchangeItemActionTest, TheCarriedItemAndTheOneUnderfootTradePlaces_UnderGravityNothingMoves)
{
    for (const bool heavy : {false, true}) {
        SCOPED_TRACE(heavy);
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        IItemImpl* carried = Give(leader, Other, 0);
        IItemImpl* underfoot = registry->CreateItem(Other, 1);
        ASSERT_TRUE(Lay(underfoot, leader.cell));
        ASSERT_EQ(ItemAt(leader.cell), underfoot);
        if (heavy) {
            // The condition is confirmed before the action is made, so a failed setup can't pass
            // for a refusal.
            leader.AddCondition(Gravity, 10);
            ASSERT_TRUE(leader.conditions.IsActive(Gravity));
        }
        // Both names are read before the trade, so the expected line doesn't depend on the items'
        // later state.
        const std::string carriedName = NameOf(carried), underfootName = NameOf(underfoot);
        CExchangeItemAction action(&leader, carried, underfoot, nullptr);
        ASSERT_TRUE(Prepare(action));
        EXPECT_EQ(ItemAt(leader.cell), underfoot) << "nothing moves before the presentation";
        PlayAction(action);
        if (heavy) {
            EXPECT_EQ(Lines(), (std::vector<std::string>{"重くて、ひろうことができない！"}));
            EXPECT_EQ(ItemAt(leader.cell), underfoot);
            EXPECT_EQ(carried->GetHolderKind(), eItemHolder::Inventory);
            continue;
        }
        EXPECT_EQ(Sounds(action), (std::vector<std::int32_t>{17}));
        // The line names the picked-up item first and the one laid down second.
        EXPECT_EQ(Lines(), (std::vector<std::string>{underfootName + "をひろって、\n" + carriedName + "をおいた。"}));
        EXPECT_EQ(ItemAt(leader.cell), carried);
        EXPECT_EQ(underfoot->GetHolderKind(), eItemHolder::Inventory);
    }
}

} // namespace
