// Utsuho: her build, the meltdown she adds to a move or attack in the leader's room and the
// power it gives, the dive along a line and where she lands, and the instant-defeat hit that
// only powers her up.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/archers/AirRaid.h"
#include "characters/archers/NuclearDive.h"
#include "characters/archers/NuclearRunaway.h"
#include "characters/archers/Utsuho.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/DamageFormulas.h"
#include "game/commands/CCmdWait.h"
#include "game/commands/CCommandController.h"
#include "game/commands/ICommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace {

constexpr std::int32_t kUtsuho = static_cast<std::int32_t>(eActorType::Utsuho);

// The three handlers set in SetUp replace the attack, level-up and warp actions with recorders:
// each notes its arguments, answers true and changes no actor. A test therefore checks what was
// asked for through queued, levels and warped, not the outcome of the action.
class UtsuhoTest : public AttackFloor {
protected:
    // A lit room (x 1-7) whose east door leads into a corridor.
    std::vector<std::string> Picture() const override
    {
        // The string index is y and the character index is x, both from 0. The room covers x 1-7
        // and y 1-4, the corridor is row 2 from x 8 to 11, and x 12 is wall. A dive to the right
        // therefore ends at (11, 2) on row 2 but at (7, y) on the other rows, and the landings
        // expected below depend on this.
        return {"HHHHHHHHHHHHH", "H.......HHHHH", "H.......++++H", "H.......HHHHH", "H.......HHHHH",
                "HHHHHHHHHHHHH"};
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        actions.attack.Set([this](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
            queued.push_back({attacker, target, method});
            return true;
        });
        actions.levelUp.Set([this](IGameObj* actor, std::int32_t amount) {
            levels.push_back({actor, amount});
            return true;
        });
        // The destination is dropped and the actor stays where it was, so a test can tell who was
        // warped but not where to.
        actions.warp.Set([this](IGameObj* actor, GridPoint) {
            warped.push_back(actor);
            return true;
        });
    }
    // Rank comes before category in this form of PlaceKind, and the cell comes last.
    CActor& Bird(GridPoint at, std::int32_t rank = 0) { return PlaceKind(kUtsuho, rank, kActorEnemy, at); }
    CActor& Leader(GridPoint at)
    {
        CActor& leader = Place(kActorPlayer, at);
        // Placing a player is not enough: the meltdown looks for the leader's room and the dive's
        // camera returns to the leader, so the map has to be told who that is.
        map.Leader = &leader;
        return leader;
    }
    /// An Invincible enemy: a dive takes nothing from it and draws nothing for it.
    CActor& Still(GridPoint at)
    {
        CActor& actor = Place(kActorEnemy, at);
        actor.conditions.SetActive(Invincible, true);
        return actor;
    }
    // The cast is unchecked, so this and Dive may be given nothing but an actor placed through
    // Bird.
    static Utsuho& Behaviour(CActor& utsuho) { return static_cast<Utsuho&>(*utsuho.GetBehaviour()); }
    static NuclearDive& Dive(CActor& utsuho) { return static_cast<NuclearDive&>(*utsuho.GetBehaviour()->GetAttack(2)); }
    /// The dive at the leader, played to its end.
    void PlayDive(CActor& utsuho, IGameObj* aim) { EXPECT_TRUE(PlayAttack(utsuho, aim, Dive(utsuho))); }

    struct Queued {
        IGameObj* attacker;
        IGameObj* target;
        CAttackMethod* method;
    };
    std::vector<Queued> queued;
    std::vector<std::pair<IGameObj*, std::int32_t>> levels;
    std::vector<IGameObj*> warped;
};

TEST_F(UtsuhoTest, SheFloatsForGoodAsAnEarBossWithHerThreeAttacks)
{
    for (std::int32_t rank = 0; rank < 7; ++rank) {
        SCOPED_TRACE(rank);
        CActor& utsuho = Bird({2, 2}, rank);
        // The mask has four bits and is compared for equality, so all four races must be present,
        // while any further bits are ignored.
        EXPECT_EQ(utsuho.status.raceBits & 0x40026u, 0x40026u) << "Ear, Float, Exocet, Boss";
        EXPECT_TRUE(utsuho.conditions.slots[Float].flags & kConditionPermanent);
        EXPECT_TRUE(utsuho.CanStandOn(TerrainWater));
        const MotionRow& charge = utsuho.motions[25];
        const MotionRow& burn = utsuho.motions[26];
        EXPECT_EQ(charge.loops, 0);
        EXPECT_EQ(charge.frameCount, 14);
        EXPECT_EQ(charge.framesPerSecond, 30);
        // Index 13 is the last of the 14 frames, so these two checks fail if the row was filled
        // short of its end.
        EXPECT_EQ(charge.textures[13], 4);
        EXPECT_EQ(charge.cells[13], 13);
        EXPECT_EQ(burn.loops, -1);
        // This one is an ASSERT because the next line reads the second cell of the row.
        ASSERT_EQ(burn.frameCount, 2);
        EXPECT_EQ(burn.cells[1], 15);
        IActorImpl& behaviour = *utsuho.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 3u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(AirRaid));
        // A weight of 0 keeps the meltdown out of the ordinary draw. It is requested through
        // TryNuclearRunaway instead, which the next test covers.
        EXPECT_EQ(behaviour.attacks[1]->choiceWeight, 0) << "never chosen by the weights";
        EXPECT_EQ(behaviour.attacks[2]->choiceWeight, 10);
        // The next rank is placed on the same cell, so this one has to leave the map first.
        map.RemoveObject(&utsuho);
    }
}

// The chance is a draw from 1 to 100 that succeeds up to 20, so the cases sit on both sides of the
// limit: 20 melts down and 21 does not. The corridor case is given a 1, so that only her place can
// be what stops her.
TEST_F(UtsuhoTest, SheMeltsDownOnlyInTheLeadersRoomOnAFifthOfHerTurns)
{
    struct Case {
        const char* what;
        GridPoint at;
        bool unhinged;
        std::int32_t roll; // 0: none drawn
        bool meltdown;
    };
    const Case cases[] = {
        {"in the corridor, even on a low roll", {10, 2}, false, 1, false},
        {"in the room, roll 20", {2, 2}, false, 20, true},
        {"in the room, roll 21", {2, 2}, false, 21, false},
        {"Unhinged in the room: no roll", {2, 2}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record lives as long as the fixture, so a request left from the previous case would
        // spoil the count below.
        queued.clear();
        CActor& hero = Leader({5, 3});
        CActor& utsuho = Bird(c.at);
        if (c.unhinged)
            utsuho.conditions.SetActive(Unhinged, true);
        // The answer has to be waiting before TryNuclearRunaway makes its draw. The Unhinged case
        // queues none, since she is expected to melt down without rolling.
        if (c.roll)
            random.QueueRange(1, 100, c.roll);
        EXPECT_EQ(Behaviour(utsuho).TryNuclearRunaway(), c.meltdown);
        ASSERT_EQ(queued.size(), c.meltdown ? 1u : 0u);
        if (c.meltdown) {
            // She is both attacker and target: the meltdown is an attack on herself, sent through
            // the same action as any other attack. The recorder does not carry it out, so her
            // power is left to the next test.
            EXPECT_EQ(queued[0].attacker, &utsuho);
            EXPECT_EQ(queued[0].target, &utsuho);
            EXPECT_EQ(queued[0].method, utsuho.GetBehaviour()->GetAttack(1));
        }
        map.RemoveObject(&utsuho);
        map.RemoveObject(&hero);
    }
}

// Four meltdowns take her attack through 7, 8, 9, 10 and 12. The last step is 2 where the earlier
// ones are 1, so a flat gain of one would fail here. Over the same four, maximum strength goes
// from 8 to 12 and strength keeps level with it.
TEST_F(UtsuhoTest, EachMeltdownMakesHerStrongerAndTheShownOneEndsInAWait)
{
    CActor& utsuho = Bird({2, 2});
    utsuho.status.baseAttack = 7;
    utsuho.status.maxStrength = 8;
    utsuho.SetStrength(8);
    CAttackMethod* runaway = utsuho.GetBehaviour()->GetAttack(1);

    // Seen: the power comes as the list is built, and a blocking wait of 1.2 s closes it.
    CCommandController list;
    // The method is driven by hand in the order Begin, Execute, SetVisible, Present. The list is
    // filled but never updated, so the attack of 8 checked below must have been given while
    // building it, not by a command running later.
    runaway->Begin(&utsuho, &utsuho, &list);
    ASSERT_TRUE(runaway->Execute());
    runaway->SetVisible(true);
    runaway->Present();
    EXPECT_EQ(utsuho.status.baseAttack, 8);
    ASSERT_FALSE(list.GetCommands().empty());
    const ICommand* last = list.GetCommands().back();
    EXPECT_EQ(last->GetType(), 0);
    EXPECT_TRUE(last->IsBlocking());

    // From here on nobody is watching. Prepare then applies the meltdown at once and returns false
    // because there is nothing to play, so no Begin or Update follows.
    LookAway();
    for (const std::int32_t attack : {9, 10, 12}) {
        CAttackAction action(&utsuho, &utsuho, runaway);
        EXPECT_FALSE(action.Prepare());
        EXPECT_EQ(utsuho.status.baseAttack, attack);
    }
    EXPECT_EQ(utsuho.status.maxStrength, 12);
    EXPECT_EQ(utsuho.status.strength, 12);
}

TEST_F(UtsuhoTest, TheDiveStrikesEveryoneOnItsLineAndLandsAtItsEnd)
{
    CActor& utsuho = Bird({1, 2});
    CActor& hero = Leader({3, 2});
    CActor& imp = Place(kActorEnemy, {5, 2});
    CActor& aside = Place(kActorEnemy, {3, 3});
    EXPECT_TRUE(Dive(utsuho).CanChoose(&utsuho));
    // What her attack does to each victim before the dive's quarter more.
    std::vector<std::int32_t> expected;
    // This rehearses the two hits with the same draws the dive will get. For each victim the queue
    // holds two rolls of 99 and then the random factor, and the victims are taken in their order
    // along the line. The critical chance is set to 0, so the expected damage is that of a plain
    // hit.
    for (CActor* victim : {&hero, &imp}) {
        random.QueueRange(1, 100, 99);
        random.QueueRange(1, 100, 99);
        random.Queue({0x80000000u});
        DamageContext ctx;
        ctx.InitForSkill(&utsuho, victim, &Dive(utsuho));
        ctx.criticalChance = 0;
        // The quarter is added to the finished damage and the fraction is cut off: a plain hit of
        // 21 would give 26.25 and so 26.
        expected.push_back(static_cast<std::int32_t>(std::trunc(static_cast<float>(Damage::CalcAttackDamage(ctx)) * 1.25f)));
    }
    // The rehearsal used up its draws, so the same three are queued again for each victim before
    // the real dive.
    for (std::int32_t i = 0; i < 2; ++i) {
        random.QueueRange(1, 100, 99);
        random.QueueRange(1, 100, 99);
        random.Queue({0x80000000u});
    }
    PlayDive(utsuho, &hero);
    EXPECT_EQ(Dive(utsuho).direction, 2);
    EXPECT_EQ(hero.status.hp, 100 - expected[0]) << "the party member is struck too";
    EXPECT_EQ(imp.status.hp, 100 - expected[1]);
    // She stands one row below the line, next to the hero, so a dive that struck neighbours as
    // well would show here.
    EXPECT_EQ(aside.status.hp, 100);
    EXPECT_EQ(utsuho.cell, (GridPoint{11, 2})) << "the corridor's last cell before the wall";
    EXPECT_TRUE(utsuho.conditions.IsActive(Float));
}

TEST_F(UtsuhoTest, ASeenDiveTakesTheCameraAlongAndLandsWhenItsHitsDo)
{
    CActor& utsuho = Bird({1, 2});
    CActor& hero = Leader({3, 2});
    random.QueueRange(1, 100, 99); // the hero's hit: defence, critical, random factor
    random.QueueRange(1, 100, 99);
    random.Queue({0x80000000u});
    CAttackAction action(&utsuho, &hero, &Dive(utsuho));
    ASSERT_TRUE(action.Prepare());
    action.Begin();
    action.Update(1.0f / 60);
    EXPECT_EQ(camera.followed, utsuho.GetId());
    float played = 1.0f / 60;
    // The loop stops after about 1.6 s, between the camera's return at 46/30 (1.53 s) and 50/30
    // (1.67 s). In that gap the hero is still unhurt and she has not yet changed cell, which the
    // checks below rely on.
    while (played < 1.6f) { // just before 50/30
        action.Update(1.0f / 60);
        played += 1.0f / 60;
    }
    EXPECT_EQ(camera.followed, hero.GetId()) << "back on the leader from 46/30";
    EXPECT_FALSE(utsuho.conditions.IsActive(Float)) << "on the ground while diving";
    EXPECT_EQ(hero.status.hp, 100);
    EXPECT_EQ(utsuho.cell, (GridPoint{1, 2}));
    // Update returns true once the list has finished. The limit of 600 frames, ten seconds, keeps
    // a list that never ends from hanging the test.
    for (std::int32_t frame = 0; frame < 600 && !action.Update(1.0f / 60); ++frame) {
    }
    action.End();
    EXPECT_LT(hero.status.hp, 100);
    EXPECT_EQ(utsuho.cell, (GridPoint{11, 2}));
    EXPECT_TRUE(utsuho.visible);
    EXPECT_TRUE(utsuho.conditions.slots[Float].flags & kConditionPermanent);
}

TEST_F(UtsuhoTest, AWallRightInFrontLeavesHerOnHerOwnCell)
{
    CActor& utsuho = Bird({1, 2});
    CActor& hero = Leader({3, 2});
    // The wall goes up after both are placed and closes the very first cell of the line, so the
    // dive has no cell to move into and must land where it began.
    map.GetCell(2, 2)->Type = eCellType::Wall;
    PlayDive(utsuho, &hero);
    EXPECT_EQ(Dive(utsuho).landing, (GridPoint{1, 2}));
    EXPECT_EQ(utsuho.cell, (GridPoint{1, 2}));
    // Her own cell field and the map's record of who stands there are separate, so both are
    // checked.
    EXPECT_EQ(map.GetCell(1, 2)->Occupant(kGameObjActor), &utsuho);
    EXPECT_TRUE(warped.empty());
}

TEST_F(UtsuhoTest, ATakenLandingGivesAFreeCellWithinThree)
{
    CActor& utsuho = Bird({1, 4});
    CActor& hero = Leader({4, 4});
    hero.conditions.SetActive(Invincible, true); // takes nothing, draws nothing
    // Row 4 has no door, so the dive would end at (7, 4), its last room cell. Taking that cell
    // forces the search for another one.
    Still({7, 4});
    PlayDive(utsuho, &hero);
    EXPECT_EQ(hero.status.hp, 100);
    EXPECT_NE(utsuho.cell, (GridPoint{7, 4}));
    // Distance is counted as columns plus rows: (6, 2) would be 1 + 2 = 3 and still allowed, (5,
    // 2) would be 4 and too far.
    EXPECT_LE(std::abs(utsuho.cell.x - 7) + std::abs(utsuho.cell.y - 4), 3);
    EXPECT_EQ(map.GetCell(utsuho.cell.x, utsuho.cell.y)->Occupant(kGameObjActor), &utsuho);
    EXPECT_TRUE(warped.empty());
}

TEST_F(UtsuhoTest, WithNoFreeCellNearTheLandingSheIsWarped)
{
    // Every cell within 3 of the landing (7, 1) holds someone.
    CActor& utsuho = Bird({1, 1});
    CActor& hero = Leader({2, 1});
    hero.conditions.SetActive(Invincible, true);
    // The block fills x 3-7 on all four rows, more than the search can reach, which covers every
    // room cell within 3 steps of the landing.
    for (std::int32_t y = 1; y <= 4; ++y)
        for (std::int32_t x = 3; x <= 7; ++x)
            Still({x, y});
    // These two corridor cells also lie within 3 steps of (7, 1), at 1 + 1 and 2 + 1, although a
    // wall separates them from it. Left empty, either could be taken as a landing. The next one,
    // (10, 2), is already 4 away.
    Still({8, 2});
    Still({9, 2});
    PlayDive(utsuho, &hero);
    EXPECT_EQ(warped, (std::vector<IGameObj*>{&utsuho}));
}

// The hit takes no HP. Instead maximum strength goes from 8 to 10, strength from 6 to 8, and ten
// levels are requested through the levelUp action. That action is only recorded here, so the
// request itself is checked rather than her level.
TEST_F(UtsuhoTest, AnInstantDefeatOnlyPowersHerUp)
{
    CActor& utsuho = Bird({2, 2});
    utsuho.status.maxStrength = 8;
    utsuho.SetStrength(6);
    EXPECT_EQ(HitToKill(utsuho).lost, 0);
    EXPECT_EQ(utsuho.status.hp, 100);
    EXPECT_EQ(utsuho.status.maxStrength, 10);
    EXPECT_EQ(utsuho.status.strength, 8);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], (std::pair<IGameObj*, std::int32_t>{&utsuho, 10}));
}

} // namespace
