/*
 * Exercises the barrage attacks, which fire bullets along lines of grid cells, together with their
 * spread, transmit and burst variants. Each test places actors on a small floor, sets the
 * attacker's facing, and either switches misses off or scripts the hit roll. The random values a
 * cast will consume must be queued before Execute, or before Prepare where a CAttackAction runs
 * the method itself. Results, lines and queued deaths are then read back from the method and the
 * fixture's turn recorder.
 */
#include "AttackFloor.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CBarrageAttack.h"
#include "game/attacks/CBurstBarrageAttack.h"
#include "game/attacks/CSpreadBarrageAttack.h"
#include "game/attacks/CTransmitBarrageAttack.h"
#include "game/commands/CCmdPlaySE.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr std::uint32_t kBarrageAttackTestHalf = 0x80000000u; // the damage formula's random factor
constexpr std::int32_t kCannonShot = 82;

using CBarrageAttackTest = AttackFloor;

/// A long floor with a wall across the top row, for lines of more than ten cells.
class LongBarrageFloor : public AttackFloor {
protected:
    // Columns are x and rows are y, both from zero, so the inner '#' stands at x 7 in row 1. The
    // rest of that row is open from x 1 to x 16, which leaves room for a shooter at x 1 to have
    // targets at x 13 and x 14.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHHHHHHHHH",
            "H......#.........H",
            "H................H",
            "H................H",
            "HHHHHHHHHHHHHHHHHH",
        };
    }
};

// Reduces the results to distinct targets, so order and repeated hits are lost. Tests that depend
// on those also look at Results, Lines or LandedHits.
std::set<IGameObj*> Struck(const std::vector<DamageResult>& results)
{
    std::set<IGameObj*> struck;
    for (const DamageResult& result : results)
        struck.insert(result.target);
    return struck;
}

/// Queues one random factor per bullet: with misses disabled nothing else is drawn.
void QueueDamageDraws(ScriptedRandom& random, int bullets)
{
    for (int i = 0; i < bullets; ++i)
        random.Queue({kBarrageAttackTestHalf});
}

TEST_F(CBarrageAttackTest, SpreadFiredNorthCoversFiveOfTheEightDirections)
{
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.SetFacing(0);
    // N, NE, E, SE, S, SW, W, NW of the leader.
    const GridPoint around[] = {{3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3}, {2, 3}, {2, 2}, {2, 1}};
    // Filled in the order of the cells above, so the index equals the direction number: 0 is north
    // and the numbers go clockwise. For example at[6] is the actor to the west, at {2, 2}.
    std::vector<CActor*> at;
    for (GridPoint cell : around)
        at.push_back(&Place(kActorEnemy, cell));
    description.Floor.EnableMiss = false;
    CSpreadBarrageAttack spread;
    spread.Begin(&hero, nullptr, nullptr);
    QueueDamageDraws(random, 5);
    ASSERT_TRUE(spread.Execute());
    // Facing north, the covered cells are the front, both sides and the two rear diagonals. The
    // front diagonals (1 and 7) and the cell directly behind (4) stay untouched. The set says
    // nothing about order; the list of directions below pins it.
    EXPECT_EQ(Struck(spread.Results()), (std::set<IGameObj*>{at[0], at[2], at[6], at[3], at[5]}));
    std::vector<std::int32_t> directions;
    for (const CBarrageAttack::Line& line : spread.Lines())
        directions.push_back(line.direction);
    EXPECT_EQ(directions, (std::vector<std::int32_t>{0, 2, 6, 3, 5}));
    EXPECT_EQ(spread.LandedHits(), 5);
}

using CannonShotTest = LongBarrageFloor;

TEST_F(CannonShotTest, OneCannonShotReachesTwelveThroughWallsOnEveryCast)
{
    CActor& hero = Place(kActorPlayer, {1, 1});
    hero.SetFacing(2);
    hero.EquipWeapon(Held(hero, kItemWeapon, {{kCannonShot, 1}}));
    CActor& twelve = Place(kActorEnemy, {13, 1});
    Place(kActorEnemy, {14, 1});
    CActor& blocker = Place(kActorEnemy, {10, 2});
    description.Floor.EnableMiss = false;
    // One barrage object serves all ten casts, so a longer reach written back into the method
    // would show up in the check of its reach field.
    CBarrageAttack barrage;
    for (int cast = 1; cast <= 10; ++cast) {
        SCOPED_TRACE(cast);
        // On the first and the last cast an actor stands in the line before the twelfth cell.
        const bool blocked = cast == 1 || cast == 10;
        // Moves the blocker between {10, 1}, the ninth cell of the line, and {10, 2}, one row
        // below it. With the blocker in the line the bullet ends there; otherwise it flies on to x
        // 13, which is 1 + 12.
        map.MoveObjectToCell(10, blocked ? 1 : 2, &blocker);
        twelve.SetHp(100);
        blocker.SetHp(100);
        barrage.Begin(&hero, nullptr, nullptr);
        // One factor per cast is enough, because the line strikes a single actor whether or not
        // the blocker is in the way.
        QueueDamageDraws(random, 1);
        ASSERT_TRUE(barrage.Execute());
        EXPECT_EQ(barrage.CastReach(), 12);
        EXPECT_EQ(barrage.reach, 10) << "the method's own reach never grows";
        // The wall at x 7 is passed; x 14 is one cell too far.
        EXPECT_EQ(Struck(barrage.Results()), std::set<IGameObj*>{blocked ? &blocker : &twelve});
    }
}

TEST_F(CannonShotTest, ThePassingLineStillStopsAtTheFirstActorAndAPlainOneAtTheWall)
{
    CActor& hero = Place(kActorPlayer, {1, 1});
    hero.SetFacing(2);
    // Ninth cell of the line, with a second enemy behind it on the eleventh. Both are within the
    // longer reach of 12, so striking only the nearer one shows that passing walls does not mean
    // piercing actors.
    CActor& near = Place(kActorEnemy, {10, 1});
    Place(kActorEnemy, {12, 1});
    description.Floor.EnableMiss = false;
    CBarrageAttack barrage;
    barrage.Begin(&hero, nullptr, nullptr);
    // No random factor is queued for this cast, since the wall stops the bullet before it meets
    // anyone.
    ASSERT_TRUE(barrage.Execute());
    EXPECT_TRUE(barrage.Results().empty()) << "without CannonShot the wall stops the line";
    ASSERT_EQ(barrage.Lines().size(), 1u);
    // The line ends on the last open cell before the wall at x 7, not on the wall itself.
    EXPECT_EQ(barrage.Lines()[0].end, map.GetCell(6, 1));

    // The same barrage is cast again from the same place, so the amulet's ability is the only
    // thing that differs from the first cast.
    hero.EquipAmulet(Held(hero, kItemAmulet, {}, {{kCannonShot, 1}})); // a fixed ability counts too
    barrage.Begin(&hero, nullptr, nullptr);
    QueueDamageDraws(random, 1);
    ASSERT_TRUE(barrage.Execute());
    EXPECT_EQ(Struck(barrage.Results()), std::set<IGameObj*>{&near});
    // When an actor stops the line, the end is the actor's own cell, unlike the wall case, where
    // it is the cell before.
    EXPECT_EQ(barrage.Lines()[0].end, map.GetCell(10, 1));
    EXPECT_EQ(barrage.extraTargets, std::vector<IGameObj*>{&near});
}

// One way of watching the chain and the spacing expected from it. On screen the third enemy is
// struck 2 * 0.2 = 0.4 after the first; off screen all the hits share one time.
struct ChainCase {
    const char* name;
    bool shown;
    bool enableMiss;
    float step; // the delay from one struck enemy to the next
};

class TransmitChainTest : public AttackFloor, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransmitChainTest, ARowOfEnemiesIsStruckOneAfterAnotherWithSureHits)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    hero.SetFacing(2);
    // Kept in order of distance from the hero, so that row[i] can be matched with the i-th result.
    std::vector<IGameObj*> row;
    for (std::int32_t x = 2; x <= 6; ++x)
        row.push_back(&Place(kActorEnemy, {x, 2}));
    if (!GetParam().shown)
        LookAway();
    description.Floor.EnableMiss = GetParam().enableMiss;
    // Where misses are allowed only the line's own bullet rolls; the passed-on ones never do.
    if (GetParam().enableMiss)
        random.QueueRange(1, 100, 95);
    QueueDamageDraws(random, 5);
    CTransmitBarrageAttack transmit;
    transmit.Begin(&hero, nullptr, nullptr);
    ASSERT_TRUE(transmit.Execute());
    ASSERT_EQ(transmit.Results().size(), 5u);
    const float first = transmit.Results()[0].time;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const DamageResult& result = transmit.Results()[i];
        EXPECT_EQ(result.target, row[i]);
        EXPECT_EQ(result.hit, 1);
        EXPECT_EQ(result.attackTypeId, 4);
        EXPECT_NEAR(result.time, first + GetParam().step * static_cast<float>(i), 1e-5f);
    }
    // With a reach of 2 from x 1 the line itself ends at x 3, so the enemies at x 4 to x 6 can
    // only have been struck by passing the bullet on.
    EXPECT_EQ(transmit.CastReach(), 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, TransmitChainTest,
                         ::testing::Values(ChainCase{"OnScreen", true, true, 0.2f},
                                           ChainCase{"OffScreen", false, true, 0.0f},
                                           ChainCase{"OffScreenNoMisses", false, false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBarrageAttackTest, WithMissesDisabledEveryBulletLandsWithoutARoll)
{
    CActor& imp = Place(kActorEnemy, {1, 2});
    imp.SetFacing(2);
    Place(kActorPlayer, {3, 2});
    // Stands right behind the struck player, where an enemy of the hero would have been next in
    // the chain. Only one factor is queued, as the single expected hit needs no more.
    Place(kActorFriend, {4, 2});
    description.Floor.EnableMiss = false;
    CTransmitBarrageAttack transmit;
    transmit.Begin(&imp, nullptr, nullptr);
    QueueDamageDraws(random, 1);
    ASSERT_TRUE(transmit.Execute());
    ASSERT_EQ(transmit.Results().size(), 1u) << "the party is never passed on to";
    EXPECT_EQ(transmit.Results()[0].hit, 1);
}

TEST_F(CBarrageAttackTest, ALineMissRollsAgainstTheAttackersSide)
{
    CActor& imp = Place(kActorEnemy, {1, 2});
    imp.SetFacing(2);
    CActor& hero = Place(kActorPlayer, {3, 2});
    CBarrageAttack barrage;
    barrage.Begin(&imp, nullptr, nullptr);
    // The roll is one above the limit, so it just misses. No damage factor follows it, because a
    // missed bullet draws none.
    random.QueueRange(1, 100, 91); // above the 90 of an attacker outside the party
    ASSERT_TRUE(barrage.Execute());
    // A miss still leaves a result for its target, with hit and lost at 0, so the size of Results
    // is not the number of hits. LandedHits is.
    ASSERT_EQ(barrage.Results().size(), 1u);
    EXPECT_EQ(barrage.Results()[0].target, &hero);
    EXPECT_EQ(barrage.Results()[0].hit, 0);
    EXPECT_EQ(barrage.Results()[0].lost, 0);
    EXPECT_EQ(barrage.LandedHits(), 0);
}

TEST_F(CBarrageAttackTest, BurstExplodesOntoTheEnemiesAroundTheStruckOne)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    hero.SetFacing(2);
    CActor& struck = Place(kActorEnemy, {3, 2});
    CActor& above = Place(kActorEnemy, {4, 1});
    CActor& below = Place(kActorEnemy, {4, 3});
    // A neighbour of the struck enemy just like the two at x 4, but on the hero's side, so the
    // explosion has to leave it out.
    Place(kActorFriend, {3, 1});
    Place(kActorEnemy, {5, 2}); // two cells from the struck one
    description.Floor.EnableMiss = false;
    CBurstBarrageAttack burst;
    burst.Begin(&hero, nullptr, nullptr);
    // One factor for the bullet and one for each of the two enemies caught by the explosion.
    QueueDamageDraws(random, 3);
    ASSERT_TRUE(burst.Execute());
    // The explosion's hits are kept apart in Explosions; Results holds only what the bullet itself
    // struck.
    ASSERT_EQ(Struck(burst.Results()), std::set<IGameObj*>{&struck});
    EXPECT_EQ(Struck(burst.Explosions()), (std::set<IGameObj*>{&above, &below}));
    for (const DamageResult& blast : burst.Explosions()) {
        EXPECT_EQ(blast.hit, 1);
        EXPECT_NEAR(blast.time, burst.Results()[0].time + 0.2f, 1e-5f);
    }
}

TEST_F(CBarrageAttackTest, ABulletThatTakesTheLastHpQueuesTheDeath)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    hero.SetFacing(2);
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.SetHp(1);
    description.Floor.EnableMiss = false;
    CBarrageAttack barrage;
    // Set before Begin, which leaves it alone, and expected back as the causeKind of the queued
    // death.
    barrage.hitKind = 2;
    barrage.Begin(&hero, nullptr, nullptr);
    QueueDamageDraws(random, 1);
    ASSERT_TRUE(barrage.Execute());
    // The death is queued during Execute, stamped with the bullet's time, while the victim's HP
    // still stands at 1. Code that looks at HP right after Execute sees the old value.
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &imp);
    EXPECT_EQ(turns.deaths[0].killer, &hero);
    EXPECT_EQ(turns.deaths[0].causeKind, 2);
    EXPECT_EQ(turns.deaths[0].causeId, 1);
    EXPECT_FLOAT_EQ(turns.deaths[0].time, barrage.Results()[0].time);
    EXPECT_EQ(imp.status.hp, 1) << "applied only when the presentation reaches it";
}

TEST_F(CBarrageAttackTest, TheSeenCastLogsSoundsAndPutsTheWeaponAwayWhileItPlays)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    hero.status.SetName("Hero");
    hero.SetFacing(2);
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.status.SetName("Imp");
    description.Floor.EnableMiss = false;
    CBarrageAttack barrage;
    CAttackAction action(&hero, nullptr, &barrage);
    QueueDamageDraws(random, 1);
    // Runs the whole cast and returns true because there are commands left to play. Results can be
    // read from here on, but the damage is not yet applied.
    ASSERT_TRUE(action.Prepare());
    std::vector<float> cast;
    // The list mixes command types, so the sounds are picked out by cast and then by id. Comparing
    // the whole vector also proves that this sound is queued exactly once.
    for (const ICommand* command : action.Commands().GetCommands())
        if (const auto* se = dynamic_cast<const CCmdPlaySE*>(command); se && se->GetSeId() == 48)
            cast.push_back(se->GetDelay());
    EXPECT_EQ(cast, std::vector<float>{0.26f});
    const std::int32_t lost = barrage.Results()[0].lost;
    action.Begin();
    action.Update(1.0f / 60);
    action.Update(1.0f / 60);
    // Two frames in, the weapon is already hidden but the bullet has not arrived, so the HP is
    // unchanged.
    EXPECT_FALSE(hero.weaponShown);
    EXPECT_EQ(imp.status.hp, 100);
    // The limit of 240 frames, or 4 seconds, turns a command list that never finishes into a
    // failed check instead of an endless loop.
    for (int frame = 0; frame < 240 && !action.Commands().IsFinished(); ++frame)
        action.Update(1.0f / 60);
    EXPECT_TRUE(hero.weaponShown);
    EXPECT_EQ(imp.status.hp, 100 - lost);
    const std::vector<std::string> lines = LogTexts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Heroは弾幕をはなった。");
    EXPECT_EQ(lines[1], "HeroはImpに" + std::to_string(lost) + "のダメージをあたえた。");
}

TEST_F(CBarrageAttackTest, AnUnseenBarrageAppliesAndLogsAtOnce)
{
    CActor& imp = Place(kActorEnemy, {1, 2});
    imp.SetFacing(2);
    CActor& other = Place(kActorEnemy, {3, 2});
    LookAway();
    description.Floor.EnableMiss = false;
    CBarrageAttack barrage;
    CAttackAction action(&imp, nullptr, &barrage);
    QueueDamageDraws(random, 1);
    // False means that nothing is left to play: the damage was applied inside Prepare. One line is
    // logged here, against two for the seen cast.
    EXPECT_FALSE(action.Prepare());
    EXPECT_EQ(other.status.hp, 100 - barrage.Results()[0].lost);
    EXPECT_EQ(LogTexts().size(), 1u);
}

} // namespace
