// Aya's wind storm with real items: a container shaken loose from a blown actor that breaks at
// the storm's end spills what it held around that cell and is gone.

#include "game/actions/items/ItemActionFloor.h"

#include "app/eActorType.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CAttackAction.h"
#include "items/kinds/CSukimaImpl.h"
#include "support/FixedMapCamera.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kAya = static_cast<std::int32_t>(eActorType::Aya);

class WindStormSpill : public ItemActionFloor {
protected:
    void SetUp() override
    {
        ItemActionFloor::SetUp();
        // Every roll lowest: the drop chance met, the fewest items shaken loose, the break rolled.
        random.AnswerWhenEmpty(0);
        rig->objects.ActorKind().run.random = &random;
        rig->map.SetCameraView(&camera);
        camera.rect = {0, 0, 4000, 1000};
        Build({
            "HHHHHHHHHHHHHHHHHHHHH",
            "H...................H",
            "H...................H",
            "H...................H",
            "HHHHHHHHHHHHHHHHHHHHH",
        });
    }

    ScriptedRandom random;
    FixedMapCamera camera;
};

// Seen or not, a gap broken at the storm's end does what it does: a storage gap spills what it
// held downwind, an explosion gap goes off there with its contents.
TEST_F(WindStormSpill, AGapBrokenAtTheStormsEndSpillsOrExplodesSeenOrNot)
{
    for (const bool seen : {true, false}) {
        for (const std::int32_t kind : {CSukimaImpl::StorageSukima, CSukimaImpl::ExplosionSukima}) {
            SCOPED_TRACE(std::string(seen ? "seen" : "unseen") + (kind == CSukimaImpl::StorageSukima ? ", storage" : ", explosion"));
            TearDown();
            SetUp();
            if (!seen)
                camera.rect = {100000, 100000, 104000, 101000};
            std::vector<GridPoint> blasts;
            rig->makers.detonate.Set([&blasts](IGameObj*, GridPoint centre, std::int32_t, std::int32_t, IItemImpl*, IGameObj*) {
                blasts.push_back(centre);
                return true;
            });
            CActor& aya = rig->Place(kAya, kActorEnemy, {1, 2}, 2);
            CActor& blown = rig->Place(0, kActorFriend, {3, 2});
            auto* container = static_cast<CSukimaImpl*>(Give(blown, Sukima, kind));
            container->SetDropValue(2);
            IItemImpl* drug = container->CreateInside(Drug, 0);
            ASSERT_NE(drug, nullptr);

            CAttackAction storm(&aya, &blown, aya.GetBehaviour()->GetAttack(1));
            EXPECT_EQ(Prepare(storm), seen);
            if (seen)
                PlayAction(storm);
            Play();

            EXPECT_FALSE(Registered(container)) << "the broken container is gone";
            if (kind == CSukimaImpl::StorageSukima) {
                ASSERT_TRUE(Registered(drug));
                EXPECT_EQ(drug->GetHolderKind(), eItemHolder::Floor) << "what it held lies near the storm's end";
                const CItem* lying = CItem::LyingIn(drug);
                ASSERT_NE(lying, nullptr);
                EXPECT_GT(lying->cell.x, 3) << "downwind of where the actor stood";
            } else {
                EXPECT_FALSE(Registered(drug)) << "the blast takes what it held";
                ASSERT_EQ(blasts.size(), 1u) << "it went off";
                EXPECT_GT(blasts[0].x, 3) << "downwind of where the actor stood";
            }
        }
    }
}

} // namespace
