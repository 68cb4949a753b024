// Cirno's freezing over the registry's real items: the shown presentation finds each item
// again by the serial it got when it was made, and freezes it.

#include "game/actions/items/ItemActionFloor.h"

#include "app/eActorType.h"
#include "game/attacks/CAttackAction.h"
#include "support/FixedMapCamera.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kFreezingTestCirno = static_cast<std::int32_t>(eActorType::Cirno);

class FreezingTest : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        rig->map.SetCameraView(&camera);
        camera.rect = {0, 0, 3000, 1000};
        Build({"HHHHHH", "H@...H", "HHHHHH"});
    }
    FixedMapCamera camera;
};

TEST_F(FreezingTest, ShownCirnoFreezesTheRealItemsSheNames)
{
    CActor& leader = Actor('@');
    IItemImpl* drug = Give(leader, Drug, 0);
    IItemImpl* food = Give(leader, Food, 0);
    CActor& cirno = rig->Place(kFreezingTestCirno, kActorEnemy, {2, 1}, 4); // up to three items
    CAttackAction action(&cirno, &leader, cirno.GetBehaviour()->GetAttack(1));
    ASSERT_TRUE(Prepare(action)) << "shown: the freezing waits for the presentation";
    EXPECT_FALSE(drug->HasStatus(kItemFrozen));
    ASSERT_GT(PlayAction(action), 0);
    EXPECT_TRUE(drug->HasStatus(kItemFrozen));
    EXPECT_TRUE(food->HasStatus(kItemFrozen));
}

} // namespace
