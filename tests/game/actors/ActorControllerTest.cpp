/*
 * Checks what the controllers add to an actor's behaviour: whether it attacks or moves on its
 * turn, how it walks between rooms, and how levels, ranks and experience change. Each category has
 * its own controller class, reached through the actor, while targets, goals and movement data stay
 * in the behaviour passed to it. DecideAttack comes before Attack or Move. Expected rolls are
 * queued just ahead of the call that draws them.
 */
#include "ActorFloorFixture.h"

#include "app/eActorType.h"
#include "game/actors/CEnemyController.h"
#include "game/actors/CFriendController.h"
#include "game/actors/CPlayerController.h"
#include "game/actors/CNpcController.h"
#include "game/actors/IActorController.h"

#include <string>
#include <vector>

namespace {

class ActorControllerTest : public ActorFloorFixture {};

TEST_F(ActorControllerTest, EachCategoryHasItsController)
{
    BuildRoom();
    CActor& actor = Put(kActorEnemy, 1, 1);
    EXPECT_NE(dynamic_cast<CEnemyController*>(CreateActorController(kActorEnemy, actor).get()), nullptr);
    EXPECT_NE(dynamic_cast<CNpcController*>(CreateActorController(kActorNonPlayer, actor).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPlayerController*>(CreateActorController(kActorPlayer, actor).get()), nullptr);
    EXPECT_NE(dynamic_cast<CFriendController*>(CreateActorController(kActorFriend, actor).get()), nullptr);
    // Categories with no controller, above or below the known ones, give null and not a default
    // controller.
    EXPECT_EQ(CreateActorController(4, actor), nullptr);
    EXPECT_EQ(CreateActorController(-1, actor), nullptr);
}

TEST_F(ActorControllerTest, ABystanderStaysUnlessAConditionMovesIt)
{
    // One bystander with a single condition or type. Draws are listed in the order Move asks for
    // them, so a change in that order breaks the case.
    struct Case {
        const char* name;
        std::int32_t condition; // -1 none
        std::int32_t type;
        std::vector<std::pair<std::int32_t, std::int32_t>> draws; // (last of the range, value), in order
        std::int32_t decides; // 1: "attacks" (and a bystander then does nothing)
        bool moves;           // when asked to move
    };
    const Case cases[] = {
        {"plain", -1, 0, {}, 1, false},
        {"blind", Blind, 0, {{7, 0}}, 1, true},                   // a random step among the 8
        {"confused", Confusion, 0, {{100, 10}, {7, 3}}, 0, true}, // no purpose: a random step
        {"berserk", Berserk, 0, {}, 0, true},                     // straight for the leader
        // A keeper without posts decides to stay; asked to move, it wanders.
        {"guard", -1, static_cast<std::int32_t>(eActorType::Guard), {{4, 2}}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        map.Clear();
        manager.ClearAll(false);
        BuildRoom();
        Put(kActorPlayer, 1, 1);
        CActor& bystander = Put(kActorNonPlayer, 3, 2, c.type);
        bystander.SetFacing(4);
        if (c.condition >= 0)
            bystander.conditions.SetActive(c.condition, true);
        IActorController& controller = *bystander.GetController();
        IActorImpl& behaviour = *bystander.GetBehaviour();
        // Two cells from the leader: no condition makes it strike, and a plain bystander's
        // "attack" does nothing.
        EXPECT_EQ(controller.DecideAttack(behaviour), c.decides);
        controller.Attack(behaviour);
        EXPECT_EQ(queue.QueuedCount() + queue.BatchCount(), 0u);
        // Only the end of each range is listed. An end of 100 is a percentage and starts at 1,
        // while other ranges are indexes and start at 0: {7, 3} queues a draw from 0 to 7 that
        // gives 3.
        for (auto [last, value] : c.draws)
            random.QueueRange(last == 100 ? 1 : 0, last, value);
        controller.Move(behaviour);
        EXPECT_EQ(bystander.cell != (GridPoint{3, 2}), c.moves);
        random.ExpectAllDrawn();
        queue.ClearAll();
    }
}

TEST_F(ActorControllerTest, AConfusedEnemyBesideItsTargetStrikesOnAQuarterOfRolls)
{
    ASSERT_TRUE(floor.Build({
        "HHHHH",
        "H..#H",
        "H...H",
        "HHHHH",
    }));
    CActor& leader = Put(kActorPlayer, 2, 1);
    CActor& enemy = Put(kActorEnemy, 2, 2);
    enemy.conditions.SetActive(Confusion, true);
    IActorImpl& behaviour = *enemy.GetBehaviour();
    IActorController& controller = *enemy.GetController();
    // Rolls up to 25 attack, so 25 and 26 lie on either side of the border. The target is selected
    // even when the roll says not to strike.
    for (auto [roll, attacks] : {std::pair{25, 1}, std::pair{26, 0}, std::pair{1, 1}}) {
        random.QueueRange(1, 100, roll);
        EXPECT_EQ(controller.DecideAttack(behaviour), attacks) << roll;
        EXPECT_EQ(behaviour.target->target, &leader);
    }
    // Diagonally past a wall corner it cannot reach: no roll at all.
    map.PutObject(3, 2, &leader);
    // The enemy at (2,1) and the leader at (3,2) touch only diagonally, past the wall at (3,1).
    // The attack is ruled out before the confusion roll, and none is queued.
    map.PutObject(2, 1, &enemy);
    EXPECT_EQ(controller.DecideAttack(behaviour), 0);
    random.ExpectAllDrawn();
}

TEST_F(ActorControllerTest, LevelChangesAreLoggedExceptForBossClassEnemies)
{
    BuildRoom();
    CActor& leader = Put(kActorPlayer, 1, 1);
    CActor& imp = Put(kActorEnemy, 2, 1);
    CActor& boss = Put(kActorEnemy, 3, 1);
    boss.status.raceBits |= 1u << kRaceExtraBoss;

    // For a boss the whole change is refused, not just its message: the level stays at 1.
    boss.GetController()->ChangeLevelBy(3);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(boss.status.level, 1);

    // One roll is queued for three level changes, because only the leader's hit points grow by
    // chance.
    random.QueueRange(3, 8, 5); // the leader's hit-point gain
    leader.GetController()->ChangeLevelBy(1);
    imp.GetController()->ChangeLevelBy(1);
    imp.GetController()->ChangeLevelBy(-1);
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "Heroはレベル2になった！");
    // The message gives the name from before the change first and the new one second, so the old
    // name has to be kept while the status is rewritten.
    EXPECT_EQ(log.lines[1].text, "Impはレベルが上がってImp2になった！");
    EXPECT_EQ(log.lines[2].text, "Imp2はレベルが下がってImpになった！");
}

TEST_F(ActorControllerTest, EnemyLevelStaysWithinTheCurvesAndRankWithinTheDefinition)
{
    BuildRoom();
    CActor& enemy = Put(kActorEnemy, 1, 1);
    IActorController& controller = *enemy.GetController();
    // Levels outside the curves are brought to the nearest end: 150 becomes 99 and -4 becomes 1.
    controller.SetLevel(150);
    EXPECT_EQ(enemy.status.level, 99);
    controller.SetLevel(-4);
    EXPECT_EQ(enemy.status.level, 1);
    EXPECT_EQ(enemy.status.GetMaxHp(), 10);

    enemy.conditions.SetActive(Sleep, true);
    // A rank makes the enemy another creature: the name changes, the level becomes 0 and
    // conditions such as Sleep end. Ranks are held to 0 to 2, so 9 gives 2 and -3 gives 0. That
    // level of 0 is what later makes ChangeLevelBy move the rank.
    controller.SetRank(9);
    EXPECT_EQ(enemy.status.rank, 2); // three ranks in its definition
    EXPECT_EQ(enemy.status.level, 0);
    EXPECT_STREQ(enemy.status.name, "Troll");
    EXPECT_FALSE(enemy.conditions.IsActive(Sleep));
    controller.SetRank(-3);
    EXPECT_EQ(enemy.status.rank, 0);

    // A ranked actor (level 0) changes rank by the same call.
    controller.ChangeLevelBy(1);
    EXPECT_EQ(enemy.status.rank, 1);
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.back().text, "Impはレベルが上がってOgreになった！");
}

TEST_F(ActorControllerTest, EnteringARoomHeadsForAnotherExitAndLeavingForgetsThem)
{
    ASSERT_TRUE(floor.Build({
        "HHH+HHH",
        "HHHEHHH",
        "HE...EH",
        "HH...HH",
        "HHHHHHH",
    }));
    CActor& enemy = Put(kActorEnemy, 3, 1);
    // The room is updated once in the doorway, before the step inside, so that (3,1) is known as
    // the way in.
    enemy.UpdateRoom();
    map.PutObject(3, 2, &enemy);
    // Three exits less the way in leave two to choose from, hence a draw from 0 to 1. The exit
    // list itself still holds all three.
    random.QueueRange(0, 1, 0);
    enemy.UpdateRoom();
    IActorImpl& behaviour = *enemy.GetBehaviour();
    EXPECT_EQ(behaviour.move.Exits().size(), 3u);
    EXPECT_EQ(behaviour.exitGoal, Cell(1, 2)); // the first exit that is not the way in
    EXPECT_EQ(behaviour.PathGoal(), Cell(1, 2));

    // Stepping back onto the doorway already counts as leaving the room, so the exits and the goal
    // are dropped there.
    map.PutObject(3, 1, &enemy);
    enemy.UpdateRoom();
    EXPECT_TRUE(behaviour.move.Exits().empty());
    EXPECT_EQ(behaviour.exitGoal, nullptr);
}

TEST_F(ActorControllerTest, FleeingTurnsAwayFromEveryTarget)
{
    BuildRoom();
    CActor& leader = Put(kActorPlayer, 3, 2);
    Put(kActorEnemy, 4, 2);
    Put(kActorEnemy, 4, 1);
    IActorImpl& behaviour = *leader.GetBehaviour();
    behaviour.GatherTargets();
    ASSERT_EQ(behaviour.candidates.size(), 2u);
    // Flee picks among the neighbouring cells, weighing them against the gathered targets, so both
    // have to be collected first.
    ASSERT_TRUE(behaviour.move.GatherNeighbours());
    // The threats lie east and north-east: away is south-west, open.
    EXPECT_EQ(At(behaviour.move.Flee()), (GridPoint{2, 3}));
}

TEST_F(ActorControllerTest, PartyExperienceFollowsTheTableUpToItsCap)
{
    BuildRoom();
    CActor& leader = Put(kActorPlayer, 1, 1);
    IActorController& controller = *leader.GetController();
    // The return value is the level reached: 3 points still mean level 1, and the fourth brings
    // level 2.
    EXPECT_EQ(controller.GainExperience(3), 1);
    EXPECT_EQ(controller.GainExperience(1), 2);
    EXPECT_EQ(leader.status.experience, 4u);
    // The sum 2,000,000,004 still fits a signed 32-bit number and is then cut to the cap of
    // 9,999,999.
    EXPECT_EQ(controller.GainExperience(2'000'000'000), 99);
    EXPECT_EQ(leader.status.experience, 9'999'999u);
    // The loss is larger than the total. Experience is unsigned, so it has to stop at 0 and not
    // wrap round, and the level falls back to 1.
    EXPECT_EQ(controller.GainExperience(-20'000'000), 1);
    EXPECT_EQ(leader.status.experience, 0u);
    // Others do not live by experience.
    EXPECT_EQ(Put(kActorEnemy, 2, 1).GetController()->GainExperience(50), 0);
}

} // namespace
