#include "game/actions/items/ItemActionFloor.h"

#include "game/actors/CPlayerController.h"
#include "game/actors/IActorImpl.h"
#include "support/ScriptedRandom.h"

namespace {

using HypnoticItemUseTest = ItemActionFloor;

// Under Hypnotic the leader's attack turn may use a random carried item instead: equipment is
// put on, goods are thrown in a random direction.
TEST_F(HypnoticItemUseTest, TheLeaderPutsOnOrThrowsARandomCarriedItem)
{
    for (const bool weapon : {true, false}) {
        SCOPED_TRACE(weapon);
        TearDown();
        SetUp();
        Build({
            "HHHHHHHH",
            "H@.....H",
            "HHHHHHHH",
        });
        CActor& leader = Actor('@');
        leader.AddCondition(Hypnotic, 10);
        IItemImpl* sword = Give(leader, Weapon, 0);
        IItemImpl* junk = Give(leader, Other, 0);
        ActorRunContext& run = rig->objects.ActorKind().run;
        ScriptedRandom scripted;
        scripted.QueueRange(1, 100, 50);              // not the plain strike
        scripted.QueueRange(0, 1, weapon ? 0 : 1);    // which item
        if (!weapon)
            scripted.QueueRange(0, 7, 2);             // thrown east
        run.random = &scripted;
        CPlayerController controller(leader);
        controller.Attack(*leader.GetBehaviour());
        scripted.ExpectAllDrawn();
        run.random = &rig->game.GetRandom();
        Play();
        if (weapon) {
            EXPECT_EQ(leader.GetWeapon(), sword);
        } else {
            EXPECT_EQ(leader.GetFacing(), 2);
            EXPECT_EQ(ItemAt({6, 1}), junk);
        }
    }
}

} // namespace
