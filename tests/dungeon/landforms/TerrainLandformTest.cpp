#include "dungeon/landforms/LandformFloor.h"

#include "app/Serializer.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CPoisonswampImpl.h"
#include "dungeon/landforms/CTurbulentAirImpl.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "game/actors/ConditionController.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kFlandre = 9, kUtsuho = 64, kMokou = 35, kMedicine = 31;

class TerrainLandforms : public LandformFloor {
protected:
    void SetUp() override
    {
        BuildRoom({".......", ".@.....", ".......", "...e...", "......."});
    }
    /// Moves the actor onto the cell (no walk) and lets the landform there hear of it.
    void StepOnto(CActor& actor, GridPoint at, CLandform& landform)
    {
        map.PutObject(at.x, at.y, &actor);
        landform.QueueEnter(&actor);
        ASSERT_TRUE(Play());
    }
    void TurnEnd(CLandform& landform)
    {
        landform.QueueTurnAction();
        ASSERT_TRUE(Play());
    }
};

TEST_F(TerrainLandforms, FireWeakensEachTurnEndAndBurnsOutAtZero)
{
    CLandform& fire = Place(LandformKind::Fire, {5, 1});
    auto& impl = Impl<CFireImpl>(fire);
    EXPECT_EQ(impl.GetStrength(), 25);
    EXPECT_EQ(fire.objectAnim.drawWidth, 200);
    TurnEnd(fire);
    EXPECT_EQ(impl.GetStrength(), 20);
    EXPECT_EQ(fire.objectAnim.drawWidth, 185);
    EXPECT_NE(map.GetCell(4, 1)->Flags & CCell::kNextToFire, 0) << "the cells around are next to fire";
    for (int i = 0; i < 4; ++i)
        TurnEnd(fire);
    EXPECT_TRUE(fire.IsRetired()) << "strength 0 puts it out";
    EXPECT_EQ(map.GetCell(4, 1)->Flags & CCell::kNextToFire, 0);
}

TEST_F(TerrainLandforms, RekindlingRaisesAWeakFireToFreshStrength)
{
    CLandform& fire = Place(LandformKind::Fire, {5, 1});
    auto& impl = Impl<CFireImpl>(fire);
    impl.SetStrength(5);
    impl.Rekindle();
    EXPECT_EQ(impl.GetStrength(), 25);
    EXPECT_EQ(fire.objectAnim.drawWidth, 200);
    impl.SetStrength(40);
    impl.Rekindle();
    EXPECT_EQ(impl.GetStrength(), 40) << "a stronger fire is left as it is";
}

TEST_F(TerrainLandforms, FireLeavesFlandreAndUtsuhoAloneAndBurnsOthersOnceATurn)
{
    CActor& enemy = Actor('e');
    for (std::int32_t kind : {kFlandre, kUtsuho}) {
        enemy.status.type = static_cast<std::uint8_t>(kind);
        CLandform& fire = Place(LandformKind::Fire, {4, 3});
        const std::int32_t hp = enemy.status.hp;
        EXPECT_FALSE(fire.QueueEnter(&enemy)) << kind;
        EXPECT_EQ(enemy.status.hp, hp);
        map.RetireObject(&fire);
    }
    enemy.status.type = 0;
    enemy.SetMaxHpBonus(500);
    enemy.status.hp = enemy.status.GetMaxHp();
    CLandform& fire = Place(LandformKind::Fire, {4, 3});
    const std::int32_t hp = enemy.status.hp;
    StepOnto(enemy, {4, 3}, fire);
    EXPECT_LT(enemy.status.hp, hp);
    const std::int32_t afterEntering = enemy.status.hp;
    TurnEnd(fire);
    EXPECT_EQ(enemy.status.hp, afterEntering) << "the actor burned on entering is skipped that turn end";
    TurnEnd(fire);
    EXPECT_LT(enemy.status.hp, afterEntering);
}

TEST_F(TerrainLandforms, MokouSwallowsTheFire)
{
    CActor& mokou = Actor('e');
    mokou.status.type = kMokou;
    mokou.status.hp = 1;
    mokou.status.baseAttack = 10;
    CLandform& fire = Place(LandformKind::Fire, {4, 3});
    StepOnto(mokou, {4, 3}, fire);
    EXPECT_EQ(mokou.status.hp, mokou.status.GetMaxHp());
    EXPECT_TRUE(mokou.conditions.IsActive(Unhinged));
    EXPECT_EQ(mokou.status.baseAttack, 12);
    EXPECT_TRUE(fire.IsRetired());
}

TEST_F(TerrainLandforms, PoisonSwampWeakensAnEnemyUntilItLeaves)
{
    CActor& enemy = Actor('e');
    enemy.status.baseAttack = 100;
    CLandform& swamp = Place(LandformKind::Poisonswamp, {4, 3});
    StepOnto(enemy, {4, 3}, swamp);
    EXPECT_EQ(enemy.status.baseAttack, 85);
    TurnEnd(swamp);
    TurnEnd(swamp);
    EXPECT_EQ(enemy.status.baseAttack, 85) << "an outsider is drained once";
    map.PutObject(5, 3, &enemy);
    swamp.QueueLeave(&enemy);
    EXPECT_EQ(enemy.status.baseAttack, 100);

    enemy.status.type = kMedicine;
    CLandform& other = Place(LandformKind::Poisonswamp, {2, 3});
    StepOnto(enemy, {2, 3}, other);
    EXPECT_EQ(enemy.status.baseAttack, 120) << "a Medicine grows stronger";
}

TEST_F(TerrainLandforms, PoisonSwampTakesThePlayersStrengthAtEveryLaterTurnEnd)
{
    CActor& player = Actor('@');
    player.status.maxStrength = 8;
    player.status.strength = 8;
    CLandform& swamp = Place(LandformKind::Poisonswamp, {2, 1});
    StepOnto(player, {2, 1}, swamp);
    EXPECT_EQ(player.GetStrength(), 7);
    TurnEnd(swamp);
    EXPECT_EQ(player.GetStrength(), 7) << "not at the first turn end";
    TurnEnd(swamp);
    EXPECT_EQ(player.GetStrength(), 6);

    constexpr std::int32_t kAntibody = 35;
    ASSERT_EQ(player.EquipWeapon(items.Held(player, 0, {{kAntibody, 1}})), 0);
    TurnEnd(swamp);
    EXPECT_EQ(player.GetStrength(), 6) << "Antibody protects";
}

TEST_F(TerrainLandforms, ASwampsVictimAndAFiresOwnerAreForgottenOnceDeleted)
{
    CActor& victim = Actor('e');
    CLandform& swamp = Place(LandformKind::Poisonswamp, {4, 3});
    StepOnto(victim, {4, 3}, swamp);
    ASSERT_EQ(Impl<CPoisonswampImpl>(swamp).Victim(), &victim);
    CActor& igniter = Make(kActorEnemy);
    map.PutObject(5, 2, &igniter);
    CLandform& fire = Place(LandformKind::Fire, {2, 2});
    Impl<CFireImpl>(fire).SetOwnerActor(&igniter);

    // Both die and are deleted at the turn end, while swamp and fire stay.
    map.RetireObject(&victim);
    map.RetireObject(&igniter);
    objects.DestroyRetired(nullptr);
    EXPECT_EQ(Impl<CPoisonswampImpl>(swamp).Victim(), nullptr);
    EXPECT_EQ(Impl<CFireImpl>(fire).GetOwnerActor(), nullptr);
    TurnEnd(swamp); // the next turn end looks for its victim
    Serializer out;
    Impl<CFireImpl>(fire).Save(out);
    ASSERT_EQ(out.Bytes.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes.begin() + 4, out.Bytes.end()),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}))
        << "a fire whose owner is gone saves no owner";
}

TEST_F(TerrainLandforms, TurbulentAirBlowsTowardsTheNearestActorInSight)
{
    CLandform& tie = Place(LandformKind::TurbulentAir, {3, 1});
    EXPECT_EQ(Impl<CTurbulentAirImpl>(tie).BlowDirection(), 4) << "leader west and enemy south, both two away";
    CLandform& near = Place(LandformKind::TurbulentAir, {4, 2});
    EXPECT_EQ(Impl<CTurbulentAirImpl>(near).BlowDirection(), 5) << "the enemy next to it, south-west";
}

} // namespace
