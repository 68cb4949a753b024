/*
 * Exercises the ranged shot: its hit and damage draws, the flight of its projectile, and the
 * moment its damage is applied. Unseen shots are settled inside Prepare, while seen ones are
 * stepped frame by frame until the projectile arrives. Random values are queued in the exact order
 * in which the shot draws them, so a change in that order breaks these tests. A subclass that
 * fires twice checks that a target dies once, whichever swing kills it.
 */
#include "AttackFloor.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CShootAttack.h"
#include "game/attacks/OrbType.h"
#include "game/commands/CCommandController.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kShootAttackTestHalf = 0x80000000u;

class CShootAttackTest : public AttackFloor {
protected:
    /// A partner's shot (a partner may be unseen) with a projectile and a sound.
    static void Arm(CShootAttack& shot)
    {
        shot.projectileEffectId = 20;
        shot.shotSe = 9;
    }
};

TEST_F(CShootAttackTest, AnUnseenShotHitsLikeAStrikeWithoutItsWeaponSideEffects)
{
    CActor& pal = Place(kActorFriend, {2, 2}, 30);
    pal.EquipWeapon(Held(pal, kItemWeapon, {{OrbType::Sadist, 1}, {OrbType::Weather, 1}}));
    // The shooter's HP is set apart from the usual 100, so that healing through the weapon would
    // be noticed.
    pal.SetHp(50);
    pal.SetFacing(2);
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.status.raceBits = 1u << 1; // a race Weather would learn
    LookAway();
    description.Floor.EnableMiss = false;
    CShootAttack shot;
    Arm(shot);
    CAttackAction action(&pal, &imp, &shot);
    random.Queue({0, 0, kShootAttackTestHalf}); // defence roll, critical roll, random factor; no Weather draw
    random.Queue({99, 9999, 99}); // after the hit: no Fatal, no Lost, no Snatcher
    EXPECT_FALSE(action.Prepare());
    ASSERT_EQ(shot.HitRecords().size(), 1u);
    const DamageResult& result = shot.HitRecords()[0].results[0];
    ASSERT_EQ(result.hit, 1);
    EXPECT_EQ(imp.status.hp, 100 - result.lost);
    EXPECT_EQ(pal.status.hp, 50) << "no healing on hit";
    EXPECT_EQ(items.Abilities(pal.GetWeapon()).size(), 2u) << "Weather learns nothing";
}

TEST_F(CShootAttackTest, AnUnseenShotLeavesTheWallInFrontStanding)
{
    CActor& pal = Place(kActorFriend, {1, 1});
    pal.EquipWeapon(Held(pal, kItemWeapon, {{OrbType::Destruction, 1}}));
    pal.SetFacing(0);
    // Puts a plain wall right in front of the shooter, facing north, for the weapon's Destruction
    // ability to act on.
    map.GetCell(1, 0)->Type = eCellType::Wall;
    LookAway();
    CShootAttack shot;
    CAttackAction action(&pal, nullptr, &shot);
    EXPECT_FALSE(action.Prepare());
    EXPECT_EQ(map.GetCell(1, 0)->Type, eCellType::Wall);
}

TEST_F(CShootAttackTest, TheHitRollComesFirstAndAMissCostsNoDamageDraws)
{
    CActor& pal = Place(kActorFriend, {2, 2});
    pal.SetFacing(2);
    CActor& imp = Place(kActorEnemy, {3, 2});
    CShootAttack shot;
    shot.Begin(&pal, &imp, nullptr);
    // Only the hit roll is queued. A miss ends the draws there, with no defence roll, critical
    // roll or random factor.
    random.QueueRange(1, 100, 96); // above the 95 of a party attacker
    ASSERT_TRUE(shot.Execute());
    const DamageResult& result = shot.HitRecords()[0].results[0];
    EXPECT_EQ(result.hit, 0);
    EXPECT_EQ(result.lost, 0);
    EXPECT_FLOAT_EQ(result.time, 0.0f) << "times count from the swing";
}

TEST_F(CShootAttackTest, TheProjectileFliesAtHalfAMillisecondPerPixel)
{
    CActor& pal = Place(kActorFriend, {1, 2});
    pal.SetFacing(2);
    CCommandController list;
    CShootAttack shot;
    Arm(shot);
    shot.reach = 4;
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        // The second pass repeats the checks with nothing on show; the projectile and its commands
        // are expected all the same.
        if (!shown)
            LookAway(); // nothing shown: the flight runs to the end of the line
        // Emptied on each pass so that the count of five commands does not add up, just as the
        // effect count is taken anew below.
        list.Clear();
        shot.Begin(&pal, nullptr, &list);
        const std::int32_t effects = manager.Count(kGameObjEffect);
        // From the centre of (2, 2) to the centre of (5, 2): 300 pixels.
        EXPECT_NEAR(shot.AddShotSteps(0.25f), 0.25f + 300 * 0.0005f, 1e-5f);
        EXPECT_EQ(manager.Count(kGameObjEffect), effects + 1);
        EXPECT_EQ(list.GetCount(), 5u); // start, move, show, hide, sound
    }
}

TEST_F(CShootAttackTest, ALineWithoutACellShowsNoProjectileAndArrivesAtZero)
{
    CActor& pal = Place(kActorFriend, {1, 1});
    pal.SetFacing(0); // the wall ring
    CCommandController list;
    CShootAttack shot;
    Arm(shot);
    shot.Begin(&pal, nullptr, &list);
    const std::int32_t effects = manager.Count(kGameObjEffect);
    // With no cell to fly through, the return value is plain 0, not the start time of 0.25 that
    // was passed in, and neither an effect nor a command is created.
    EXPECT_EQ(shot.AddShotSteps(0.25f), 0.0f);
    EXPECT_EQ(manager.Count(kGameObjEffect), effects);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(CShootAttackTest, ASeenShotAppliesItsHitWhenTheProjectileArrives)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    hero.SetFacing(2);
    CActor& imp = Place(kActorEnemy, {2, 2});
    description.Floor.EnableMiss = false;
    CShootAttack shot;
    Arm(shot);
    CAttackAction action(&hero, &imp, &shot);
    random.Queue({0, 0, kShootAttackTestHalf});
    ASSERT_TRUE(action.Prepare());
    // Arrival: 0.25 + 0 (the line's only cell is the one in front).
    action.Begin();
    float played = 0;
    // Stops just short of the arrival at 0.25 to see the HP untouched; the loop below then runs
    // past it to see the damage applied.
    while (played < 0.2f) {
        action.Update(1.0f / 60);
        played += 1.0f / 60;
    }
    EXPECT_EQ(imp.status.hp, 100);
    while (played < 0.3f) {
        action.Update(1.0f / 60);
        played += 1.0f / 60;
    }
    EXPECT_EQ(imp.status.hp, 100 - shot.HitRecords()[0].results[0].lost);
}

/// A character's shot that fires twice.
class TwoSwingShot : public CShootAttack {
public:
    void Begin(CActor* shooter, IGameObj* aim, CCommandController* list) override
    {
        // The base Begin runs first, so the strike count set after it cannot be overwritten there.
        CShootAttack::Begin(shooter, aim, list);
        strikeCount = 2;
    }
};

TEST_F(CShootAttackTest, WhicheverSwingLeavesTheTargetAtZeroQueuesItsDeathOnce)
{
    for (const bool secondKills : {false, true}) {
        SCOPED_TRACE(secondKills ? "the second swing kills" : "the first swing kills");
        // The fixture is shared by both passes, so the deaths of the first must not count in the
        // second.
        turns.deaths.clear();
        const std::int32_t row = secondKills ? 3 : 1; // each case on a row of its own
        CActor& hero = Place(kActorPlayer, {1, row});
        hero.SetFacing(2);
        CActor& imp = Place(kActorEnemy, {2, row});
        description.Floor.EnableMiss = false;
        TwoSwingShot shot;
        Arm(shot);
        CAttackAction action(&hero, &imp, &shot);
        random.Queue({0, 0, kShootAttackTestHalf, 0, 0, kShootAttackTestHalf}); // each swing: defence, critical, random factor
        ASSERT_TRUE(action.Prepare());
        const std::vector<DamageResult>& results = shot.HitRecords()[0].results;
        ASSERT_EQ(results.size(), 2u);
        ASSERT_TRUE(results[0].hit && results[1].hit);
        ASSERT_GT(results[1].time, 0.25f) << "the second swing lands after the weapon's after-hit step";
        // Prepare has already fixed the damage, so the HP can now be chosen to decide which swing
        // kills. With 1 HP the first swing does it. With the first swing's damage plus one, that
        // swing leaves 1 HP for the second to take.
        imp.SetHp(secondKills ? results[0].lost + 1 : 1);
        if (secondKills) { // the weapon's after-hit step on a standing target: no Fatal, Lost or Snatcher
            random.Queue({99, 9999, 99});
        }
        action.Begin();
        // Update returns true once the action is over. The limit of 600 frames, or 10 seconds,
        // keeps an action that never ends from hanging the test.
        for (std::int32_t frame = 0; frame < 600 && !action.Update(1.0f / 60); ++frame) {
        }
        action.End();
        EXPECT_EQ(imp.status.hp, 0);
        // Both swings land, yet only one death may be queued, even when the second one strikes a
        // target that is already at 0.
        ASSERT_EQ(turns.deaths.size(), 1u);
        EXPECT_EQ(turns.deaths[0].victim, &imp);
        EXPECT_EQ(turns.deaths[0].killer, &hero);
    }
}

} // namespace
