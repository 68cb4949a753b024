/*
 * Checks that taking items out of a container hands them to the actor, and that a frozen container
 * keeps them and says so. Both cases share one body; only the status bit and the expected results
 * differ.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CSukimaRetrieveAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "items/kinds/CSukimaImpl.h"

namespace {

using ItemActionSteps::NameOf;
using CSukimaRetrieveActionTest = ItemActionFloor;

TEST_F(CSukimaRetrieveActionTest, ItemsComeOutOfTheirContainer_AFrozenOneKeepsThem)
{
    for (const bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        TearDown();
        SetUp();
        Build({"HHHHH", "H@..H", "HHHHH"});
        CActor& leader = Actor('@');
        auto* holder = static_cast<CSukimaImpl*>(Give(leader, Sukima, 2));
        holder->SetCapacity(3);
        // Made by the registry and put straight into the container, so that the owner checks at
        // the end can only pass if the action handed them over.
        IItemImpl* a = registry->CreateItem(Other, 0);
        IItemImpl* b = registry->CreateItem(Other, 1);
        ASSERT_TRUE(holder->Insert(a));
        ASSERT_TRUE(holder->Insert(b));
        if (frozen)
            holder->SetStatus(0x08);
        const std::string holderName = NameOf(holder);
        CSukimaRetrieveAction action(&leader, {a, b}, nullptr);
        // Also true for the frozen container, whose refusal is a line that must be played.
        ASSERT_TRUE(Prepare(action));
        PlayAction(action);
        const std::vector<std::string> lines = Lines();
        ASSERT_FALSE(lines.empty());
        if (frozen) {
            EXPECT_EQ(holder->Contents()->size(), 2u);
            EXPECT_EQ(lines, (std::vector<std::string>{holderName + "は凍っていて、とりだすことができない！"}));
            continue;
        }
        EXPECT_TRUE(holder->Contents()->empty());
        EXPECT_EQ(a->GetOwner(), &leader);
        EXPECT_EQ(b->GetOwner(), &leader);
        EXPECT_EQ(lines.back(), std::string(leader.GetName()) + "は" + holderName + "から、2個のアイテムをとりだした。");
    }
}

} // namespace
