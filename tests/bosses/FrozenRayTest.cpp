// The ice fairy's ray over the registry's real items: the blow-out it queues drives the player
// into what stops her, and a player hurt by that collision scatters abilities as orbs.

#include "game/actions/items/ItemActionFloor.h"

#include "app/eActorType.h"
#include "bosses/FrozenRay.h"
#include "game/attacks/CAttackAction.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kRayBoss = static_cast<std::int32_t>(eActorType::BossCirno);

using FrozenRayTest = ItemActionFloor;

TEST_F(FrozenRayTest, APlayerTheRayBlowsIntoAWallScattersAbilitiesAsOrbs)
{
    Build({
        "HHHHHHH",
        "H..@..H",
        "H.....H",
        "H.....H",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    leader.status.maxHpBase = 999;
    leader.SetHp(999);
    IItemImpl* weapon = Make(Weapon, 0, {1, 2, 3, 4}, 4);
    ASSERT_EQ(leader.PutInInventory(weapon), weapon);
    leader.EquipWeapon(weapon);
    CActor& boss = rig->Place(kRayBoss, kActorEnemy, {1, 1});
    auto& ray = dynamic_cast<FrozenRay&>(*boss.GetBehaviour()->GetAttack(2));
    CAttackAction action(&boss, &leader, &ray);
    ASSERT_TRUE(Prepare(action));
    PlayAction(action);
    Play(); // the blow-out the ray queued

    ASSERT_EQ(leader.cell, (GridPoint{5, 1})) << "blown back until the wall stops her";
    std::vector<std::int16_t> orbs;
    for (std::int32_t y = 1; y <= 3; ++y)
        for (std::int32_t x = 1; x <= 5; ++x)
            if (IItemImpl* item = ItemAt({x, y}); item && item->GetCategory() == Orb)
                orbs.push_back(static_cast<std::int16_t>(item->GetKind()));
    EXPECT_TRUE(orbs.size() == 2 || orbs.size() == 3) << orbs.size() << " orbs scattered";
    EXPECT_EQ(weapon->GetAbilities().size() + orbs.size(), 4u) << "each orb is an ability the weapon lost";
}

} // namespace
