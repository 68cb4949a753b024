// A fallen enemy's belongings go through the drop action, which owns each item from then on:
// seen or unseen, with a free cell or none, the item ends in one place or is gone once.

#include "game/actions/items/ItemActionFloor.h"

#include "game/turns/CDemiseAction.h"
#include "support/FloorInvariants.h"

namespace {

using DemiseDropTest = ItemActionFloor;

TEST_F(DemiseDropTest, AFallenEnemysItemLiesInOnePlaceOrIsGoneOnceSeenOrNot)
{
    struct Case {
        bool seen, freeCell;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::string(c.seen ? "seen" : "unseen") + (c.freeCell ? ", a free cell" : ", no free cell"));
        TearDown();
        SetUp();
        // A corridor boxed in by walls: with its last cells taken, no cell near the victim is free.
        Build({
            "HHHHHHHHHHHHHH",
            "H@++++++++HHHH",
            "HHHHHHHHH+HHHH",
            "HHHHHHHHHHHHHH",
        });
        rig->map.SetDark(true);
        CActor& leader = Actor('@');
        CActor& victim = rig->Make(kActorEnemy);
        rig->map.PutObject(9, 1, &victim);
        rig->map.MoveObjectToCell(c.seen ? 8 : 1, 1, &leader); // far away on a dark floor: unseen
        if (!c.freeCell) {
            for (const GridPoint at : {GridPoint{7, 1}, GridPoint{8, 1}, GridPoint{9, 1}, GridPoint{9, 2}}) {
                ASSERT_TRUE(Lay(registry->CreateItem(Other, 0), at));
            }
        }
        IItemImpl* carried = Give(victim, Other, 2);
        const std::size_t lying = static_cast<std::size_t>(rig->objects.Count(kGameObjItem));

        DeadInfo death;
        death.victim = &victim;
        death.killer = &leader;
        death.visible = c.seen ? 1 : 0;
        EXPECT_EQ(rig->actions.PushAction(new CDemiseAction({death}, &leader, &rig->actions)), c.seen);
        Play();

        EXPECT_TRUE(victim.IsRetired());
        EXPECT_EQ(Registered(carried), c.freeCell) << "dropped where there is room, else gone";
        EXPECT_EQ(static_cast<std::size_t>(rig->objects.Count(kGameObjItem)), lying + (c.freeCell ? 1 : 0));
        EXPECT_EQ(CheckItemPlaces(rig->objects, *registry, rig->map), "");
    }
}

} // namespace
