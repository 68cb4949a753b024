/*
 * Checks how many items a container takes when several are inserted at once and what is logged
 * about it. Each test sets the free places through the capacity, runs the insert action and
 * compares the contents or the lines. The "full" line belongs to the single item form; the list
 * form reports how many went in.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CSukimaInsertAction.h"
#include "game/actions/items/ItemActionSteps.h"
#include "items/kinds/CSukimaImpl.h"

namespace {

using ItemActionSteps::NameOf;
using CSukimaInsertActionTest = ItemActionFloor;

TEST_F(CSukimaInsertActionTest, ThreeItemsIntoOneFreePlace_OneGoesInAndNothingSaysItIsFull)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    auto* target = static_cast<CSukimaImpl*>(Give(leader, Sukima, 2));
    // One place for three items: the first of the list gets it, and the closing line counts 1.
    target->SetCapacity(1);
    IItemImpl* a = Give(leader, Other, 0);
    IItemImpl* b = Give(leader, Other, 1);
    IItemImpl* c = Give(leader, Other, 2);
    CSukimaInsertAction action(&leader, {a, b, c}, target, nullptr);
    ASSERT_TRUE(Prepare(action));
    const std::string targetName = NameOf(target);
    PlayAction(action);
    EXPECT_EQ(target->Contents()->size(), 1u);
    EXPECT_EQ(target->Contents()->front(), a);
    const std::vector<std::string> lines = Lines();
    // Looks for the word in every line, so a "full" message before the closing count would be
    // caught as well.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("いっぱい"), std::string::npos) << line;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string(leader.GetName()) + "は1個のアイテムを、" + targetName + "にいれた。");
}

TEST_F(CSukimaInsertActionTest, ASingleItemIntoAFullContainerSaysSo)
{
    Build({"HHHHH", "H@..H", "HHHHH"});
    CActor& leader = Actor('@');
    auto* target = static_cast<CSukimaImpl*>(Give(leader, Sukima, 2));
    // With no places at all, even an empty container counts as full.
    target->SetCapacity(0);
    IItemImpl* a = Give(leader, Other, 0);
    const std::string targetName = NameOf(target);
    CSukimaInsertAction action(&leader, a, target, nullptr);
    ASSERT_TRUE(Prepare(action));
    PlayAction(action);
    EXPECT_EQ(Lines(), (std::vector<std::string>{targetName + "はいっぱいだ。"}));
}

} // namespace
