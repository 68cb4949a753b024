/*
 * Drives the action that carries out deaths, together with the level-up that follows it. Deaths
 * nobody sees are applied during the push and leave nothing to play, while seen ones fade over
 * time and are applied when the presentation ends. The tests follow the results into the run's
 * progress, the party's return delays, the message queue and the leader's death record. The last
 * one builds level-up actions directly to look at who shares the experience.
 */
#include "support/TurnFloor.h"

#include "game/turns/CDemiseAction.h"
#include "game/turns/CLevelUpAction.h"
#include "game/turns/HitSteps.h"
#include "game/actors/ITurnRunHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CDemiseActionTest = TurnFloor;

// The visible flag decides whether a death is played or applied at once, and the time is the
// moment of the hit in seconds, which staggers the fades. The cause fields keep their defaults
// unless a test sets them.
DeadInfo DeathOf(CActor& victim, CActor* killer, bool visible, float time = 0)
{
    DeadInfo death;
    death.victim = &victim;
    death.killer = killer;
    death.visible = visible ? 1 : 0;
    death.time = time;
    return death;
}

TEST_F(CDemiseActionTest, UnseenDeathsAreAppliedInPrepareAndNeverPlayed)
{
    Build({
        "HHHHHHH",
        "H@.eeeH",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& first = Actor('e', 0);
    CActor& second = Actor('e', 1);
    first.status.experience = 1;
    second.status.experience = 2; // 3 in all: the leader stays at level 1
    // PushAction returns false because the action finished its work while being prepared and has
    // nothing to show.
    EXPECT_FALSE(actions.PushAction(
        new CDemiseAction({DeathOf(first, &leader, false), DeathOf(second, &leader, false)}, &leader, &actions)));
    EXPECT_TRUE(first.IsRetired());
    EXPECT_TRUE(second.IsRetired());
    EXPECT_FALSE(Actor('e', 2).IsRetired());
    const GameProgressData& progress = host.Progress();
    EXPECT_EQ(progress.EnemiesDefeated, 2);
    EXPECT_EQ(progress.RunState.EnemiesDefeated, 2);
    // The leader's level-up came after it, and nobody sees a level change: applied and dropped too.
    EXPECT_EQ(actions.QueuedCount(), 0u);
    // Both kills are paid as one gain of 1 + 2, not as two separate gains.
    EXPECT_EQ(Control(leader).gained, (std::vector<std::int32_t>{3}));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"3の経験値を、手にいれた。"}));
}

TEST_F(CDemiseActionTest, APartnerReturnsLaterEachTimeUntilTheLongestDelay)
{
    counter = 40000; // its revival message still reaches it past 16-bit ids
    Build({
        "HHHHHH",
        "H@p.eH",
        "HHHHHH",
    });
    objects.CreateMessageQueue();
    CActor& partner = Actor('p');
    CActor& enemy = Actor('e');
    ASSERT_GT(partner.GetId(), 32767);
    // Points into the live run state, so every pass of the loop reads the value the latest death
    // left there.
    const std::int16_t* delays = host.Progress().RunState.RunShorts;
    for (std::int16_t expected : {500, 750, 1000}) {
        partner.SetHp(0);
        // Each death uses the delay as it stands and then lengthens it by 250: the first waits 250
        // turns and leaves 500, the second waits 500 and leaves 750, the third waits 750 and
        // leaves 1000.
        actions.PushAction(new CDemiseAction({DeathOf(partner, &enemy, false)}, &enemy, &actions));
        actions.ClearAll(); // the enemy's level-up is not looked at here
        EXPECT_EQ(delays[0], expected);
    }
    EXPECT_TRUE(partner.HasFlags(kGameObjOffMap));
    EXPECT_EQ(partner.cell.x, -1);
    EXPECT_EQ(objects.QueuedMessageCount(), 3u);
    // The three messages are due at turns 251, 501 and 751, so at turn 750 the first two go out
    // and one stays.
    objects.DeliverDueMessages(750);
    EXPECT_EQ(objects.QueuedMessageCount(), 1u);
    objects.DeliverDueMessages(751); // the third death: due at turn 0 + 750 + 1
    EXPECT_EQ(objects.QueuedMessageCount(), 0u);
    ASSERT_EQ(Control(partner).messages.size(), 3u);
    EXPECT_EQ(Control(partner).messages[2].kind, 2);
    // The id above 32767 must arrive whole; cut to a signed 16-bit value it would turn negative
    // and match no actor.
    EXPECT_EQ(Control(partner).messages[2].target, partner.GetId());
}

TEST_F(CDemiseActionTest, APartnerMissingFromThePartySlotsMovesNoSlotsDelay)
{
    Build({
        "HHHHHH",
        "H@p.eH",
        "HHHHHH",
    });
    objects.CreateMessageQueue();
    CActor& partner = Actor('p');
    // With its slot emptied the partner matches no party slot, so neither delay may grow from 250,
    // yet its return message is still queued.
    map.Partners[0] = nullptr;
    actions.PushAction(new CDemiseAction({DeathOf(partner, nullptr, false)}, nullptr, &actions));
    EXPECT_EQ(host.Progress().RunState.RunShorts[0], 250);
    EXPECT_EQ(host.Progress().RunState.RunShorts[1], 250);
    EXPECT_EQ(objects.QueuedMessageCount(), 1u);
}

TEST_F(CDemiseActionTest, TheLeadersFallEndsTheGameAndGivesNoExperience)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    DeadInfo death = DeathOf(leader, &enemy, false);
    death.causeKind = 3;
    death.causeId = 12;
    actions.PushAction(new CDemiseAction({death}, &enemy, &actions));
    // No level-up is left waiting behind the leader's death.
    EXPECT_EQ(actions.QueuedCount(), 0u);
    EXPECT_TRUE(dungeon.flags & kGameOver);
    EXPECT_EQ(host.Progress().LeaderFalls, 1);
    ASSERT_EQ(dungeon.leaderDeaths.size(), 1u);
    // The cause given in the death must reach the leader's record unchanged, along with the
    // killer's name.
    EXPECT_EQ(dungeon.leaderDeaths[0].causeKind, 3);
    EXPECT_EQ(dungeon.leaderDeaths[0].causeId, 12);
    EXPECT_EQ(dungeon.leaderDeaths[0].killerName, "Imp");
}

TEST_F(CDemiseActionTest, SeenDeathsAreStaggeredByTheirHitTimes)
{
    Build({
        "HHHHHHH",
        "H@.eeeH",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& first = Actor('e', 0);
    CActor& second = Actor('e', 1);
    std::int64_t firstFade = -1, secondFade = -1;
    // Watches from inside the frame loop, since the alpha in between cannot be seen once PlayQueue
    // returns. Each variable keeps the first frame in which its actor is no longer opaque; -1
    // means not yet.
    game.Frame().AddPart("watch", [&](float) {
        if (firstFade < 0 && first.alpha < 255)
            firstFade = frames;
        if (secondFade < 0 && second.alpha < 255)
            secondFade = frames;
    });
    ASSERT_TRUE(actions.PushAction(new CDemiseAction(
        {DeathOf(first, &leader, true, 0.2f), DeathOf(second, &leader, true, 0.7f)}, &leader, &actions)));
    ASSERT_GT(PlayQueue(), 0);
    ASSERT_GE(firstFade, 0);
    ASSERT_GE(secondFade, 0);
    // The hits are 0.5 s apart but the fades 0.8 s, so the second victim waits 0.3 s longer than
    // its hit time alone would give. One frame of tolerance covers the rounding to whole frames.
    EXPECT_NEAR(static_cast<float>(secondFade - firstFade) * kDt, 0.8f, kDt);
    // Applied when the presentation ended.
    EXPECT_TRUE(first.IsRetired());
    EXPECT_TRUE(second.IsRetired());
}

TEST_F(CDemiseActionTest, ABloodDrinkingKillerHealsOncePerFadedVictim)
{
    Build({
        "HHHHHHH",
        "H@.eeeH",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    leader.status.maxHpBase = 30;
    // Low enough that two heals of 5 end at 15, well under the maximum of 30, so no cap hides a
    // missing or extra heal.
    leader.SetHp(5);
    FakeActorItem amulet;
    amulet.category = kItemAmulet;
    amulet.holder = &leader;
    amulet.abilities = {{121, 2}}; // BloodSucker twice: 0.15 of the maximum
    leader.EquipAmulet(items.Make(amulet));
    DeadInfo starved = DeathOf(Actor('e', 2), &leader, true);
    starved.causeKind = 11; // falls where it stands: no fade, no heal
    ASSERT_TRUE(actions.PushAction(new CDemiseAction(
        {DeathOf(Actor('e', 0), &leader, true), DeathOf(Actor('e', 1), &leader, true), starved}, &leader, &actions)));
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(leader.status.hp, 5 + 2 * 5); // round(30 x 0.15) = 5, twice
    std::int32_t quietHeals = 0;
    for (const auto& line : log.lines)
        quietHeals += line.text == "Heroは、ＨＰが5回復した！" && line.style == HitSteps::kQuietStyle ? 1 : 0;
    EXPECT_EQ(quietHeals, 2);
}

TEST_F(CDemiseActionTest, APartyKillGivesEveryLivingMemberTheWholeExperience)
{
    Build({
        "HHHHHHHH",
        "H@ppp.eH",
        "HHHHHHHH",
    });
    // Three partners on the floor, two in the party slots; one of those has fallen.
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    enemy.status.experience = 40;
    // The third partner stands on the floor but has no slot, so it must get no share.
    map.Partners = {&Actor('p', 0), &Actor('p', 1)};
    // Never pushed: the takers are already worked out by the constructor, so they can be read
    // without playing anything.
    CLevelUpAction levelUp(&Actor('p', 0), std::vector<DeadInfo>{DeathOf(enemy, &Actor('p', 0), false)});
    ASSERT_EQ(levelUp.Takers().size(), 3u);
    EXPECT_EQ(levelUp.Takers()[0].taker, &leader);
    for (const ExpTakerInfo& taker : levelUp.Takers()) {
        // The 40 points are not divided among the three; each taker gets all of them, whoever
        // struck the blow.
        EXPECT_EQ(taker.experience, 40);
        EXPECT_EQ(taker.steps, 1);
        EXPECT_EQ(taker.isKiller, taker.taker == &Actor('p', 0) ? 1 : 0);
    }
    Actor('p', 1).SetHp(0);
    CLevelUpAction fewer(&leader, std::vector<DeadInfo>{DeathOf(enemy, &leader, false)});
    // The slot partner at zero HP drops out, which leaves the leader and the first partner.
    EXPECT_EQ(fewer.Takers().size(), 2u);
}

} // namespace
