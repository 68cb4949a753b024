/*
 * Runs terrain landforms in a small room with a leader and an enemy, and checks what entering,
 * turn ends and strikes do to the actors and to the landform. Hooks such as QueueEnter and
 * QueueTurnAction queue an action and answer whether there is something to play; Play then carries
 * it out, so damage, drains and growth show only afterwards. StepOnto and TurnEnd join the two
 * steps, and SeedChance fixes the outcome where a chance decides. A landform still in place is
 * retired by hand before another takes its cell.
 */
#include "dungeon/landforms/LandformFloor.h"

#include "app/Serializer.h"
#include "dungeon/landforms/CBambooImpl.h"
#include "dungeon/landforms/CBogImpl.h"
#include "dungeon/landforms/CFireImpl.h"
#include "dungeon/landforms/CPoisonswampImpl.h"
#include "dungeon/landforms/CTurbulentAirImpl.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "game/actors/ConditionController.h"
#include "game/actors/DeadInfo.h"
#include "support/SeededChances.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kFlandre = 9, kUtsuho = 64, kMokou = 35, kMedicine = 31;

class TerrainLandforms : public LandformFloor {
protected:
    void SetUp() override
    {
        // Gives the coordinates used below: x counts columns and y rows from 0, so the leader '@'
        // starts at (1, 1) and the enemy 'e' at (3, 3).
        BuildRoom({".......", ".@.....", ".......", "...e...", "......."});
    }
    /// Moves the actor onto the cell (no walk) and lets the landform there hear of it.
    void StepOnto(CActor& actor, GridPoint at, CLandform& landform)
    {
        map.PutObject(at.x, at.y, &actor);
        landform.QueueEnter(&actor);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_TRUE(Play());
    }
    void TurnEnd(CLandform& landform)
    {
        landform.QueueTurnAction();
        ASSERT_TRUE(Play());
    }
    /// Seeds the game generator so that its next chance of the percentage comes out as asked.
    void SeedChance(std::int32_t percent, bool comesOut)
    {
        // Must come right before the step that rolls the chance, because any draw in between would
        // use up the seeded outcome.
        ASSERT_TRUE(SeedChances(game.GetRandom(), percent, {comesOut}));
    }
    const std::vector<DeadInfo>& Deaths() { return turns.Resolver().Deaths(); }
};

// Each turn end takes 5 off the strength, so 25 goes to 20 and four more turn ends bring it to 0.
// The width follows: 5 strength less makes the picture 15 narrower.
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
    // Neither kind gets an action queued, so QueueEnter answers false and no Play is needed.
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
    // Entering already burned the actor, so the first turn end passes it over and the second hurts
    // it again. The fire lasts that long, falling from 25 to 20 to 15.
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
    // No Play follows: the attack is back at 100 as soon as QueueLeave returns, unlike the drain,
    // which waits for its action. The Medicine part relies on this, as its 120 is measured from
    // 100.
    swamp.QueueLeave(&enemy);
    EXPECT_EQ(enemy.status.baseAttack, 100);

    enemy.status.type = kMedicine;
    CLandform& other = Place(LandformKind::Poisonswamp, {2, 3});
    StepOnto(enemy, {2, 3}, other);
    EXPECT_EQ(enemy.status.baseAttack, 120) << "a Medicine grows stronger";
}

// The strength goes from 8 to 7 on entering, stays at 7 through the first turn end and falls to 6
// at the second. The third would take another point if the weapon did not prevent it.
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

// A landform can outlive the actor it refers to, so the reference must read as null once the actor
// is destroyed. Otherwise the later turn end and the save would reach for a deleted object.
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
    // The last four of the eight bytes hold the owner; all 0xFF is -1 as a signed 32-bit number.
    EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes.begin() + 4, out.Bytes.end()),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}))
        << "a fire whose owner is gone saves no owner";
}

// Directions count clockwise in eighths from north, so 4 is south and 5 south-west. From (3, 1)
// the leader at (1, 1) and the enemy at (3, 3) are equally far, and the answer points to the
// enemy.
TEST_F(TerrainLandforms, TurbulentAirBlowsTowardsTheNearestActorInSight)
{
    CLandform& tie = Place(LandformKind::TurbulentAir, {3, 1});
    EXPECT_EQ(Impl<CTurbulentAirImpl>(tie).BlowDirection(), 4) << "leader west and enemy south, both two away";
    CLandform& near = Place(LandformKind::TurbulentAir, {4, 2});
    EXPECT_EQ(Impl<CTurbulentAirImpl>(near).BlowDirection(), 5) << "the enemy next to it, south-west";
}

// Queueing may decide what will happen but must not change it yet: the values are read once before
// Play, where they are still the old ones, and once after it.
TEST_F(TerrainLandforms, WhatAHookChangesOnTheFloorWaitsForItsActionToPlay)
{
    CActor& enemy = Actor('e');
    CActor& leader = Actor('@');

    // The swamp's drain.
    enemy.status.baseAttack = 100;
    CLandform& swamp = Place(LandformKind::Poisonswamp, {4, 3});
    map.PutObject(4, 3, &enemy);
    ASSERT_TRUE(swamp.QueueEnter(&enemy));
    EXPECT_EQ(enemy.status.baseAttack, 100) << "queued, not yet played";
    ASSERT_TRUE(Play());
    EXPECT_EQ(enemy.status.baseAttack, 85);
    map.RetireObject(&swamp);

    // The fire's growth by a victim it swallows.
    enemy.status.hp = 1;
    CLandform& fire = Place(LandformKind::Fire, {5, 3});
    map.PutObject(5, 3, &enemy);
    ASSERT_TRUE(fire.QueueEnter(&enemy));
    EXPECT_EQ(Impl<CFireImpl>(fire).GetStrength(), 25);
    EXPECT_EQ(fire.objectAnim.drawWidth, 200);
    ASSERT_TRUE(Play());
    EXPECT_EQ(Impl<CFireImpl>(fire).GetStrength(), 45);
    EXPECT_EQ(fire.objectAnim.drawWidth, 250);

    // The bamboo's growth at its 250th turn end, pushing away the leader standing on it.
    CLandform& shoot = Place(LandformKind::BambooShoot, {1, 3});
    map.PutObject(1, 3, &leader);
    // Turn ends 1 to 249 count up and queue nothing; the 250th, asked for after the loop, queues
    // the growth. The kind changes, the count returns to 0 and the leader is moved only when that
    // action plays.
    for (std::int32_t turn = 1; turn < CBambooImpl::kGrowTurns; ++turn)
        ASSERT_FALSE(shoot.QueueTurnAction()) << "nothing plays before turn end " << turn;
    EXPECT_EQ(Impl<CBambooImpl>(shoot).Turns(), 249);
    ASSERT_TRUE(shoot.QueueTurnAction()) << "the growth plays";
    EXPECT_EQ(shoot.GetKind(), LandformKind::BambooShoot);
    EXPECT_EQ(leader.cell, (GridPoint{1, 3}));
    ASSERT_TRUE(Play());
    EXPECT_EQ(shoot.GetKind(), LandformKind::Bamboo);
    EXPECT_EQ(Impl<CBambooImpl>(shoot).Turns(), 0);
    EXPECT_EQ(Impl<CBambooImpl>(shoot).HitsLeft(), 2);
    EXPECT_EQ(shoot.objectAnim.drawHeight, 220);
    EXPECT_NE(leader.cell, (GridPoint{1, 3})) << "a new bamboo pushes away who stands on it";
    EXPECT_FALSE(shoot.QueueTurnAction()) << "a bamboo grows no further";
}

TEST_F(TerrainLandforms, ABogBindsForItsTurnsTakesItemsAfterItsFirstTurnEndAndRarelyDries)
{
    CActor& enemy = Actor('e');
    CLandform& bog = Place(LandformKind::Bog, {4, 3});
    EXPECT_FALSE(bog.GetImpl()->LetsItemsLie()) << "until its first turn end";
    EXPECT_FALSE(bog.QueueTurnAction()) << "a turn end plays nothing";
    EXPECT_TRUE(bog.GetImpl()->LetsItemsLie());

    // The first step is seeded to miss the 1 percent chance and the second to hit it, so both
    // outcomes are seen without depending on luck.
    SeedChance(1, false);
    StepOnto(enemy, {4, 3}, bog);
    EXPECT_TRUE(enemy.conditions.IsActive(Bind));
    EXPECT_EQ(enemy.conditions.slots[Bind].limit, 2);
    EXPECT_FALSE(bog.IsRetired());
    // Taken off so that finding it again shows that the second step set it, even though the bog
    // dries up on that step.
    enemy.conditions.RemoveCondition(Bind);
    SeedChance(1, true);
    StepOnto(enemy, {4, 3}, bog);
    EXPECT_TRUE(enemy.conditions.IsActive(Bind));
    EXPECT_TRUE(bog.IsRetired()) << "one step in a hundred dries it";
}

TEST_F(TerrainLandforms, AnUpdraftFloatsWhoStepsInAndGoesAQuarterOfTheTime)
{
    CActor& enemy = Actor('e');
    // The round where the updraft stays comes first. It must then be retired by hand, because the
    // second round places another on the same cell.
    for (const bool goes : {false, true}) {
        enemy.conditions.RemoveCondition(Float);
        CLandform& updraft = Place(LandformKind::Updraft, {4, 2});
        SeedChance(25, goes);
        StepOnto(enemy, {4, 2}, updraft);
        EXPECT_TRUE(enemy.conditions.IsActive(Float)) << goes;
        EXPECT_EQ(updraft.IsRetired(), goes);
        if (!goes)
            map.RetireObject(&updraft);
        map.PutObject(4, 3, &enemy);
    }
}

TEST_F(TerrainLandforms, IciclesAndOnbashiraMeltAfterTheirTurnEndsAndBreakAtOneStrike)
{
    struct Case {
        std::int32_t kind;
        std::int32_t turnEnds;
    };
    for (const Case c : {Case{LandformKind::Icicle, 15}, Case{LandformKind::Onbashira, 3}}) {
        CLandform& lasting = Place(c.kind, {3, 2});
        // For the icicle's 15 turn ends the loop runs 14 times and must queue nothing each time;
        // the call after it is the 15th and queues the melting.
        for (std::int32_t end = 1; end < c.turnEnds; ++end)
            EXPECT_FALSE(lasting.QueueTurnAction()) << c.kind << " turn end " << end;
        EXPECT_TRUE(lasting.QueueTurnAction()) << c.kind;
        ASSERT_TRUE(Play());
        EXPECT_TRUE(lasting.IsRetired()) << c.kind << " gone at turn end " << c.turnEnds;

        CLandform& struck = Place(c.kind, {3, 2});
        EXPECT_TRUE(struck.Struck(&Actor('e')));
        ASSERT_TRUE(Play());
        EXPECT_TRUE(struck.IsRetired()) << c.kind << " breaks at one strike";
    }
}

TEST_F(TerrainLandforms, AnOnbashiraBrokenByThePlayerSlidesIntoTheFirstActorInLine)
{
    CActor& player = Actor('@');
    CActor& enemy = Actor('e');
    enemy.SetMaxHpBonus(500);
    enemy.status.hp = 100;
    // Row 1 is the line of the strikes: the player stands at (1, 1), the enemy at (5, 1), and a
    // landform placed at (2, 1) slides east through (3, 1) and (4, 1) to reach the enemy.
    map.PutObject(5, 1, &enemy);

    CLandform& byEnemy = Place(LandformKind::Onbashira, {4, 1});
    EXPECT_TRUE(byEnemy.Struck(&enemy));
    ASSERT_TRUE(Play());
    EXPECT_TRUE(byEnemy.IsRetired());
    EXPECT_EQ(enemy.status.hp, 100) << "broken by another, it just breaks";

    CLandform& byPlayer = Place(LandformKind::Onbashira, {2, 1});
    EXPECT_TRUE(byPlayer.Struck(&player));
    ASSERT_TRUE(Play());
    EXPECT_TRUE(byPlayer.IsRetired());
    EXPECT_EQ(enemy.status.hp, 60) << "40 damage to the actor it slides into";

    // Equal to the damage of the slide, so the hit points reach 0, and the death must name the
    // player who struck as the killer.
    enemy.status.hp = 40;
    CLandform& killing = Place(LandformKind::Onbashira, {2, 1});
    const std::size_t before = Deaths().size();
    EXPECT_TRUE(killing.Struck(&player));
    ASSERT_TRUE(Play());
    ASSERT_EQ(Deaths().size(), before + 1);
    EXPECT_EQ(Deaths().back().victim, &enemy);
    EXPECT_EQ(Deaths().back().killer, &player);
    EXPECT_EQ(Deaths().back().causeKind, 0);

    // Against the wall with nobody in line it hurts nobody.
    map.PutObject(4, 3, &enemy);
    enemy.status.hp = 100;
    CLandform& empty = Place(LandformKind::Onbashira, {2, 1});
    EXPECT_TRUE(empty.Struck(&player));
    ASSERT_TRUE(Play());
    EXPECT_EQ(enemy.status.hp, 100);
}

TEST_F(TerrainLandforms, AFiresKillsAreCreditedToWhoeverLitIt)
{
    CActor& igniter = Actor('@');
    // The cast gives both list elements the type CActor*; a bare nullptr has a type of its own,
    // and the list's type could not be deduced. A fire without an owner must report a death
    // without a killer.
    for (CActor* owner : {&igniter, static_cast<CActor*>(nullptr)}) {
        CActor& enemy = Make(kActorEnemy);
        map.PutObject(4, 3, &enemy);
        enemy.status.hp = 1;
        CLandform& fire = Place(LandformKind::Fire, {4, 2});
        Impl<CFireImpl>(fire).SetOwnerActor(owner);
        const std::size_t before = Deaths().size();
        StepOnto(enemy, {4, 2}, fire);
        ASSERT_EQ(Deaths().size(), before + 1);
        const DeadInfo& death = Deaths().back();
        EXPECT_EQ(death.victim, &enemy);
        EXPECT_EQ(death.killer, owner);
        EXPECT_EQ(death.causeKind, 10);
        EXPECT_EQ(death.causeId, 311);
        EXPECT_EQ(Impl<CFireImpl>(fire).GetStrength(), 45) << "it grows by its victim";
        map.RetireObject(&fire);
        map.RetireObject(&enemy);
    }
}

} // namespace
