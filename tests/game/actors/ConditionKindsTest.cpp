/*
 * Exercises actors' status conditions one rule at a time through the controller that an actor
 * carries. A typical test makes actors, sets a condition, sends the notices a running game would
 * send (turn start, turn end, action end, hit, floor change, death) and reads back the slot, the
 * state bits and the actor's own fields. Which notice is sent matters, since kinds differ in what
 * counts them down and what ends them. A length of -1 leaves the limit to the kind. A second
 * fixture draws condition icons with no actor at all, from a bare controller and conditions made
 * by CreateCondition.
 */
#include "ConditionFixture.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/FloatCondition.h"
#include "game/actors/IActorItemHost.h"
#include "game/actors/ActorKindHandler.h"
#include "engine/media/CTexCache.h"
#include "engine/media/CTexCacheContainer.h"
#include "engine/thread/WorkerThreadPool.h"
#include "kfapack/KfaWriter.h"
#include "support/FakeRenderer.h"
#include "support/RecordingMessageWindow.h"
#include "support/RecordingSpriteDrawer.h"
#include "support/RecordingTurnHooks.h"
#include "game/actors/Condition.h"
#include "game/actors/CounterCondition.h"
#include "game/actors/DamageRequest.h"

#include <gtest/gtest.h>

namespace {

using ConditionKindsTest = ConditionFixture;

TEST_F(ConditionKindsTest, QuickGivesASecondWholeActionAndRemovesSlow)
{
    struct Case {
        std::int16_t gauge, want;
    };
    // Quick adds 100 only to a gauge that holds one whole action but not two: 100 becomes 200 and
    // 199 becomes 299, while 99 is too little and 200 already enough, so both stay as they are.
    for (const Case& c : {Case{100, 200}, Case{199, 299}, Case{99, 99}, Case{200, 200}}) {
        CActor& imp = Make(kActorEnemy);
        // Slow goes on first so that its removal by Quick can be seen; the speed of 200 read
        // afterwards shows that nothing of Slow is left in it.
        imp.conditions.SetCondition(Slow, -1);
        imp.gauge = c.gauge;
        imp.conditions.SetCondition(Quick, -1);
        EXPECT_EQ(imp.gauge, c.want) << c.gauge;
        EXPECT_FALSE(imp.conditions.IsActive(Slow));
        EXPECT_EQ(imp.GetSpeed(), 200);
    }
    CActor& pal = Make(kActorFriend);
    run.floorType = 1; // a boss floor shortens the partner's Quick
    pal.conditions.SetCondition(Quick, -1);
    EXPECT_EQ(pal.conditions.slots[Quick].limit, 5);
}

TEST_F(ConditionKindsTest, ArmorAbsorbsWholeHitsUntilItsPointsRunOut)
{
    CActor& weak = Make(kActorEnemy); // rank 0: 10 points
    weak.conditions.SetCondition(Armor, -1);
    // The hit of 25 is swallowed whole although the armour has only 10 points: the 15 above them
    // do not reach the owner, and the armour ends with this hit.
    DamageRequest hit;
    hit.lost = 25;
    weak.conditions.NotifyHit(hit);
    EXPECT_EQ(hit.lost, 0);
    EXPECT_FALSE(weak.conditions.IsActive(Armor));

    CActor& pal = Make(kActorFriend); // party: 50 points
    pal.conditions.SetCondition(Armor, -1);
    random.Queue({0});
    // NotifyHit zeroed lost in place, so the request must be filled again before it is reused.
    // This time 50 - 25 leaves 25 points in extra and the armour holds.
    hit.lost = 25;
    pal.conditions.NotifyHit(hit);
    EXPECT_EQ(hit.lost, 0);
    EXPECT_TRUE(pal.conditions.IsActive(Armor));
    EXPECT_EQ(pal.conditions.slots[Armor].extra, 25);
}

TEST_F(ConditionKindsTest, ASecondArmorKeepsItsCountAndPoints)
{
    CActor& pal = Make(kActorFriend);
    pal.conditions.SetCondition(Armor, 3);
    pal.conditions.NotifyFloorChange();
    // Lowered by hand from the party's 50, so that a second SetCondition that refilled the points
    // would show.
    pal.conditions.slots[Armor].extra = 20;
    pal.conditions.SetCondition(Armor, -1); // not a kind that starts its count again
    EXPECT_EQ(pal.conditions.slots[Armor].elapsed, 1.0f);
    EXPECT_EQ(pal.conditions.slots[Armor].extra, 20);
    // The count goes on from 1, so two more floors bring it to the limit of 3. A count begun again
    // would stand at only 2 here.
    pal.conditions.NotifyFloorChange();
    pal.conditions.NotifyFloorChange();
    EXPECT_FALSE(pal.conditions.IsActive(Armor));
}

TEST_F(ConditionKindsTest, ShelteredCountsItsTurnStartsLikeOtherKinds)
{
    struct Case {
        bool standLongUse;
        std::int32_t lastTurnStartInside; // limit 2, ending only past it
    };
    // Without StandLongUse, turn starts 1 and 2 leave Sheltered active and the third ends it. With
    // it the same limit of 2 lasts twice as long: four starts pass and the fifth ends it.
    for (const Case& c : {Case{false, 2}, Case{true, 4}}) {
        CActor& imp = Make(kActorEnemy);
        if (c.standLongUse)
            imp.conditions.SetCondition(StandLongUse, -1);
        imp.conditions.SetCondition(Sheltered, 2);
        for (std::int32_t start = 1; start <= c.lastTurnStartInside; ++start) {
            imp.conditions.NotifyTurnStart();
            EXPECT_TRUE(imp.conditions.IsActive(Sheltered)) << "turn start " << start;
        }
        imp.conditions.NotifyTurnStart();
        EXPECT_FALSE(imp.conditions.IsActive(Sheltered)) << "stand long use " << c.standLongUse;
    }
}

TEST_F(ConditionKindsTest, FloatEndingKeepsAFloatingRaceByNature)
{
    constexpr std::uint32_t kFloatRace = 2;
    CActor& ghost = Make(kActorEnemy);
    // The race bit is there before Float begins, so the end of Float must leave it alone. An owner
    // without the bit gets it from Float and loses it again, as the water test below checks.
    ghost.status.raceBits |= 1u << kFloatRace;
    ghost.conditions.SetCondition(Float, -1);
    ghost.conditions.NotifyFloorChange();
    EXPECT_FALSE(ghost.conditions.IsActive(Float));
    EXPECT_TRUE(ghost.status.HasRace(kFloatRace));
}

TEST_F(ConditionKindsTest, HibernationHealsAndWakesAtAFullTurnStart)
{
    CActor& imp = Make(kActorEnemy);
    const std::int32_t maxHp = imp.status.GetMaxHp();
    // Adding 5 before the division rounds to the nearest tenth: 34 gives 3 and 35 gives 4.
    const std::int32_t tenth = (maxHp + 5) / 10;
    // The two assertions guard the set-up: a maximum below 5 would make the tenth 0 and nothing
    // would heal, and the owner must still have HP left once three tenths are taken off.
    ASSERT_GT(tenth, 0);
    ASSERT_GT(maxHp, 3 * tenth);
    imp.SetHp(maxHp - 3 * tenth); // start heals one tenth, each turn start another
    imp.gauge = 100;
    imp.conditions.SetCondition(Hibernation, 30); // others: one floor whatever is passed
    EXPECT_EQ(imp.conditions.slots[Hibernation].limit, 1);
    EXPECT_TRUE(imp.conditions.slots[Hibernation].flags & kConditionByFloors);
    EXPECT_EQ(imp.currentAnim, 24);
    EXPECT_EQ(imp.gauge, 0);
    // Setting the condition has brought HP from three tenths short to two. This turn start leaves
    // it one short, so the sleep goes on; the next one fills it, and the owner wakes in that same
    // notice.
    imp.conditions.NotifyTurnStart();
    EXPECT_TRUE(imp.conditions.IsActive(Hibernation)) << "not yet full";
    EXPECT_TRUE(imp.conditions.state & kCannotAct);
    imp.conditions.NotifyTurnStart();
    EXPECT_EQ(imp.status.hp, maxHp);
    EXPECT_FALSE(imp.conditions.IsActive(Hibernation));
    EXPECT_FALSE(imp.conditions.state & kCannotAct);
}

TEST_F(ConditionKindsTest, SleepHoldsTheOwnerAndIsNotEndedByHits)
{
    CActor& imp = Make(kActorEnemy);
    imp.gauge = 100;
    imp.conditions.SetCondition(Sleep, -1);
    EXPECT_TRUE(imp.conditions.state & kCannotAct);
    DamageRequest hit;
    hit.lost = 3;
    imp.conditions.NotifyHit(hit);
    EXPECT_TRUE(imp.conditions.IsActive(Sleep));
    // Sleep neither ends on the hit nor softens it: the 3 points stay in the request for the owner
    // to lose.
    EXPECT_EQ(hit.lost, 3);
    // Five whole turns are enough for Sleep to run out. The loop does not pin down the turn in
    // which it ends.
    for (int i = 0; i < 5; ++i) {
        imp.conditions.NotifyTurnStart();
        imp.conditions.NotifyTurnEnd();
    }
    EXPECT_FALSE(imp.conditions.IsActive(Sleep));
    // Hibernation puts its owner in animation 24, and a woken sleeper must not be left in it.
    EXPECT_NE(imp.currentAnim, 24);
}

TEST_F(ConditionKindsTest, CounterCurseMovesToTheNextEnemy)
{
    CActor& first = Make(kActorEnemy);
    CActor& second = Make(kActorEnemy);
    first.conditions.SetCondition(CounterCurse, -1);
    EXPECT_EQ(CurseReflectionTarget, &first);
    // There is one curse target for all actors, so a new holder takes the condition from the old
    // one. FindLive is asked as well as IsActive, because the old holder must also lose its live
    // condition object.
    second.conditions.SetCondition(CounterCurse, -1);
    EXPECT_EQ(CurseReflectionTarget, &second);
    EXPECT_FALSE(first.conditions.IsActive(CounterCurse));
    EXPECT_EQ(first.conditions.FindLive(CounterCurse), nullptr);
    // When the condition ends it must clear the shared pointer too, or the pointer would go on
    // naming an actor that no longer carries the curse.
    second.conditions.NotifyFloorChange();
    EXPECT_EQ(CurseReflectionTarget, nullptr);
    EXPECT_EQ(GrudgeReturnTarget, nullptr);
}

TEST_F(ConditionKindsTest, InvincibleZeroesHits)
{
    CActor& imp = Make(kActorEnemy);
    imp.conditions.SetCondition(Invincible, -1);
    // The request is passed to be changed: the condition writes the reduced damage back into lost,
    // which is why the result is read from the same object.
    DamageRequest hit;
    hit.lost = 40;
    imp.conditions.NotifyHit(hit);
    EXPECT_EQ(hit.lost, 0);
}

TEST_F(ConditionKindsTest, IconsTurnAmongActiveKinds)
{
    CActor& imp = Make(kActorEnemy);
    auto& c = imp.conditions;
    c.UpdateIcons(0.1f);
    EXPECT_EQ(c.ShownKind(), -1);
    c.SetCondition(Blind, -1);
    c.SetCondition(Sleep, -1);
    // Blind is still shown after 0.1 + 0.5 = 0.6 s and has given way at 0.8 s. With only two kinds
    // active, another 0.7 s brings the turn back round to Blind.
    c.UpdateIcons(0.1f);
    EXPECT_EQ(c.ShownKind(), Blind);
    c.UpdateIcons(0.5f);
    EXPECT_EQ(c.ShownKind(), Blind);
    c.UpdateIcons(0.2f); // 0.8 s
    EXPECT_EQ(c.ShownKind(), Sleep);
    c.UpdateIcons(0.7f);
    EXPECT_EQ(c.ShownKind(), Blind);
    c.ClearAll();
    c.UpdateIcons(0.1f);
    EXPECT_EQ(c.ShownKind(), -1);

    c.SetCondition(Sleep, -1);
    const Condition* sleep = c.FindLive(Sleep);
    ASSERT_NE(sleep, nullptr);
    ASSERT_NE(sleep->IconRow(), nullptr);
    // UpdateIcons moves the icon's own frames as well as the choice of kind. At 0.3 s Sleep is in
    // column 2, counted from 0, and the row's start plus two frame widths gives 150, the same left
    // edge the drawing test expects.
    c.UpdateIcons(0.3f);
    EXPECT_EQ(sleep->IconColumn(), 2);
    EXPECT_EQ(sleep->IconRow()->u + sleep->IconRow()->w * sleep->IconColumn(), 150);
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, RevivalCancelsOneDeathAndASecondDeathThatTurnStands)
{
    ActionMakers actions;
    std::int32_t revivals = 0;
    actions.revive.Set([&](IGameObj*, IGameObj*, std::int32_t, float) { return ++revivals, true; });
    run.actions = &actions;
    CActor& imp = Make(kActorEnemy);
    imp.conditions.SetCondition(Revival, 5);
    DeadInfo death;
    death.victim = &imp;
    // False means that the death is called off. Revival is used up by this, so the second notice
    // finds no condition to stop it, returns true and does not call the revive action again.
    EXPECT_FALSE(imp.conditions.NotifyDeath(death));
    EXPECT_EQ(revivals, 1);
    EXPECT_FALSE(imp.conditions.IsActive(Revival));
    EXPECT_TRUE(imp.conditions.NotifyDeath(death));
    EXPECT_EQ(revivals, 1);
}

TEST_F(ConditionKindsTest, FloatLastsOneFloorAndGivesBackTheWaterEntry)
{
    constexpr std::size_t kWater = 5;
    CActor& wader = Make(kActorEnemy);
    wader.passability[kWater] = 1; // walks on water by nature
    // The 30 passed is not kept for an enemy: a turn end does not end Float, but the first floor
    // change does. The water entry was already 1, so it must still be 1 afterwards and not be
    // cleared with the race bit.
    wader.conditions.SetCondition(Float, 30);
    EXPECT_TRUE(wader.status.HasRace(2));
    wader.conditions.NotifyTurnEnd();
    EXPECT_TRUE(wader.conditions.IsActive(Float));
    wader.conditions.NotifyFloorChange();
    EXPECT_FALSE(wader.conditions.IsActive(Float));
    EXPECT_FALSE(wader.status.HasRace(2));
    EXPECT_EQ(wader.passability[kWater], 1);

    CActor& imp = Make(kActorEnemy);
    // Only the lowest bit belongs to Float. With the top bit set beforehand, the entry must go to
    // 0x80000001 and back to 0x80000000, which a plain store of 1 and then 0 would get wrong.
    imp.passability[kWater] = static_cast<std::int32_t>(0x80000000u);
    imp.conditions.SetCondition(Float, -1);
    EXPECT_EQ(imp.passability[kWater], static_cast<std::int32_t>(0x80000001u));
    imp.conditions.RemoveCondition(Float);
    EXPECT_EQ(imp.passability[kWater], static_cast<std::int32_t>(0x80000000u));
}

TEST_F(ConditionKindsTest, FloatAfterARemovedLevitationItemEndsAtTheNextFloor)
{
    CActor& pal = Make(kActorFriend);
    IItemImpl* boots = Held(pal, kItemAmulet, {{133, 1}});
    pal.EquipAmulet(boots);
    pal.conditions.NotifyFloorChange(); // the amulet grants Float for good
    ASSERT_TRUE(pal.conditions.slots[Float].flags & kConditionPermanent);
    pal.UnequipAmulet();
    pal.conditions.RemoveCondition(Float); // the item's own removal
    // The slot is used again after the permanent Float. If kConditionPermanent stayed in its
    // flags, this ordinary Float would outlast the floor change below.
    pal.conditions.SetCondition(Float, -1);
    pal.conditions.NotifyFloorChange();
    EXPECT_FALSE(pal.conditions.IsActive(Float));
}

TEST_F(ConditionKindsTest, DisguisesMarkTheOwnerWhileTheyHold)
{
    CActor& imp = Make(kActorEnemy);
    imp.conditions.SetCondition(Yukkuri, 3);
    EXPECT_TRUE(imp.status.displayFlags & kDisplayYukkuri);
    EXPECT_TRUE(imp.conditions.slots[Yukkuri].flags & kConditionByFloors) << "others: one floor";
    imp.conditions.NotifyFloorChange();
    EXPECT_FALSE(imp.status.displayFlags & kDisplayYukkuri);
    imp.conditions.SetCondition(Scapegoat, -1);
    EXPECT_TRUE(imp.status.displayFlags & kDisplayScapegoat);
    // ClearAll has to run each condition's ending work, not just empty the slots, since the
    // display bits live in the actor's status.
    imp.conditions.ClearAll();
    EXPECT_EQ(imp.status.displayFlags & (kDisplayYukkuri | kDisplayScapegoat), 0u);
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, SleepersDifferInWhatEndsThem)
{
    DamageRequest hit;
    hit.lost = 1;
    CActor& dozer = Make(kActorEnemy);
    dozer.conditions.SetCondition(DozingEx, -1);
    EXPECT_TRUE(dozer.conditions.state & kCannotAct);
    dozer.conditions.NotifyTurnEnd();
    EXPECT_TRUE(dozer.conditions.IsActive(DozingEx)) << "no wake roll";
    dozer.conditions.NotifyHit(hit);
    EXPECT_FALSE(dozer.conditions.IsActive(DozingEx));

    CActor& bear = Make(kActorEnemy);
    bear.conditions.SetCondition(Scapegoat, -1);
    // Torpor drives out Scapegoat as it starts, and the 40 passed becomes a limit of 1. Unlike
    // DozingEx it outlasts both a hit and a turn end; full HP at a turn start is what ends it
    // here.
    bear.conditions.SetCondition(Torpor, 40);
    EXPECT_FALSE(bear.conditions.IsActive(Scapegoat));
    EXPECT_TRUE(bear.status.displayFlags & kDisplayInGap);
    EXPECT_EQ(bear.conditions.slots[Torpor].limit, 1);
    bear.conditions.NotifyHit(hit);
    bear.conditions.NotifyTurnEnd();
    EXPECT_TRUE(bear.conditions.IsActive(Torpor));
    bear.SetHp(bear.status.GetMaxHp());
    bear.conditions.NotifyTurnStart();
    EXPECT_FALSE(bear.conditions.IsActive(Torpor));
    EXPECT_FALSE(bear.status.displayFlags & kDisplayInGap);
}

TEST_F(ConditionKindsTest, OwnRulesOfNeurotoxinHypnoticStealthExAndFlaccid)
{
    CActor& imp = Make(kActorEnemy);
    const std::int32_t maxHp = imp.status.GetMaxHp();
    imp.conditions.SetCondition(Neurotoxin, -1);
    EXPECT_EQ(imp.status.maxHpRate, 0.5f);
    // Halving the maximum must pull current HP down with it: an owner at 40 of 40 may have at most
    // 20 afterwards. Removal gives the old maximum back.
    EXPECT_LE(imp.status.hp, imp.status.GetMaxHp());
    imp.conditions.RemoveCondition(Neurotoxin);
    EXPECT_EQ(imp.status.GetMaxHp(), maxHp);

    CActor& leader = Make(kActorPlayer);
    leader.conditions.SetCondition(Hypnotic, 2);
    // The leader's Hypnotic counts action ends only. If this turn end counted too, the first
    // action end would already reach the limit of 2 and the check below would fail.
    leader.conditions.NotifyTurnEnd();
    leader.conditions.NotifyActionEnd();
    EXPECT_TRUE(leader.conditions.IsActive(Hypnotic));
    leader.conditions.NotifyActionEnd();
    EXPECT_FALSE(leader.conditions.IsActive(Hypnotic));

    CActor& pal = Make(kActorFriend);
    pal.conditions.SetCondition(StealthEx, -1);
    EXPECT_FALSE(pal.conditions.IsActive(StealthEx));
    // The empty live list shows that a refused condition leaves no half-started object behind,
    // which IsActive alone would not tell.
    EXPECT_TRUE(pal.conditions.Live().empty());
    imp.conditions.SetCondition(StealthEx, -1);
    EXPECT_TRUE(imp.conditions.IsActive(StealthEx));

    imp.conditions.SetCondition(Flaccid, -1);
    EXPECT_EQ(imp.GetStrength(), 1);
    imp.conditions.SetCondition(Antibody, -1);
    EXPECT_FALSE(imp.conditions.IsActive(Flaccid));
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, StarvationWarnsFourTimesCostsHpFromTheSecondAndQueuesTheDeath)
{
    RecordingMessageWindow log;
    RecordingTurnHooks turns;
    run.messages = &log;
    run.turns = &turns;
    CActor& leader = Make(kActorPlayer);
    leader.SetSatiety(0);
    leader.SetHp(4);
    leader.conditions.SetCondition(Starvation, -1);
    // Every action end here warns, but the first costs nothing: HP goes 4, 4, 3, 2, 1.
    for (int i = 0; i < 4; ++i)
        leader.conditions.NotifyActionEnd();
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[0].text, "もうダメ……。たおれそう！");
    EXPECT_EQ(log.lines[3].text, "おなかと背中がくっつきそう！");
    EXPECT_EQ(leader.status.hp, 1);
    EXPECT_TRUE(turns.deaths.empty());
    // The fifth action end brings no further warning. It takes the last point, and the death is
    // handed to the turn hooks with its cause.
    leader.conditions.NotifyActionEnd();
    EXPECT_EQ(log.lines.size(), 4u);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].causeKind, 11);
    EXPECT_EQ(turns.deaths[0].victim, &leader);
    leader.conditions.NotifyFloorChange();
    // Neither the floor change nor the food ends Starvation by itself; the condition looks at
    // satiety again at the next action end and stops there.
    leader.SetSatiety(5);
    EXPECT_TRUE(leader.conditions.IsActive(Starvation));
    leader.conditions.NotifyActionEnd();
    EXPECT_FALSE(leader.conditions.IsActive(Starvation));
}

TEST_F(ConditionKindsTest, FreezeHoldsUntilARealHitAndTheLeadersHitLetsItAct)
{
    CActor& leader = Make(kActorPlayer);
    CActor& imp = Make(kActorEnemy);
    imp.gauge = 100;
    imp.conditions.SetCondition(Freeze, -1);
    EXPECT_TRUE(imp.paused);
    EXPECT_EQ(imp.gauge, 0);
    DamageRequest hit;
    hit.source = &leader;
    // A hit that costs nothing does not break the ice; one that costs 2 does. Because the source
    // is the leader, the thawed enemy also gets a full gauge for its speed in place of the 0 that
    // Freeze left.
    hit.lost = 0;
    imp.conditions.NotifyHit(hit);
    EXPECT_TRUE(imp.conditions.IsActive(Freeze));
    hit.lost = 2;
    imp.conditions.NotifyHit(hit);
    EXPECT_FALSE(imp.conditions.IsActive(Freeze));
    EXPECT_FALSE(imp.paused);
    EXPECT_FALSE(imp.conditions.state & kCannotAct);
    EXPECT_EQ(imp.gauge, imp.GetSpeed());
}

TEST_F(ConditionKindsTest, DebilityDrainsHpAndTheLeadersSatiety)
{
    RecordingTurnHooks turns;
    run.turns = &turns;
    CActor& leader = Make(kActorPlayer);
    leader.SetSatiety(0);
    leader.conditions.SetCondition(Starvation, -1);
    // Food alone leaves Starvation active until an action end, so its absence after the next
    // condition is set is Debility's doing.
    leader.SetSatiety(10);
    leader.SetHp(2);
    leader.conditions.SetCondition(Debility, -1);
    EXPECT_FALSE(leader.conditions.IsActive(Starvation));
    leader.conditions.NotifyActionEnd();
    EXPECT_EQ(leader.status.satiety, 9);
    // Two action ends take HP from 2 to 0. The death carries cause 12, which keeps it apart from
    // Starvation's 11.
    leader.conditions.NotifyActionEnd();
    EXPECT_EQ(leader.status.hp, 0);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].causeKind, 12);
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, TripShelteredAndLightSleep)
{
    CActor& leader = Make(kActorPlayer);
    CActor& imp = Make(kActorEnemy);
    CActor& blob = Make(kActorEnemy);
    // Set before Trip so that the two overlap on one actor. Trip marks the others but not its
    // owner, and its end must spare a mark that an actor's own Yukkuri still needs.
    blob.conditions.SetCondition(Yukkuri, -1);
    leader.conditions.SetCondition(Trip, -1);
    EXPECT_TRUE(imp.status.displayFlags & kDisplayYukkuri);
    EXPECT_FALSE(leader.status.displayFlags & kDisplayYukkuri);
    leader.conditions.RemoveCondition(Trip);
    EXPECT_FALSE(imp.status.displayFlags & kDisplayYukkuri);
    EXPECT_TRUE(blob.status.displayFlags & kDisplayYukkuri) << "its own Yukkuri stays";

    imp.conditions.SetCondition(Sheltered, 2);
    EXPECT_TRUE(imp.status.displayFlags & kDisplayInGap);
    // Only turn starts count. With the turn end between them counted as well, the second start
    // would make 3, past the limit of 2, and Sheltered would already be over.
    imp.conditions.NotifyTurnStart();
    imp.conditions.NotifyTurnEnd();
    imp.conditions.NotifyTurnStart();
    EXPECT_TRUE(imp.conditions.IsActive(Sheltered)) << "ends only past the limit";
    EXPECT_TRUE(imp.conditions.state & kCannotAct);
    imp.conditions.NotifyTurnStart();
    EXPECT_FALSE(imp.conditions.IsActive(Sheltered));
    EXPECT_FALSE(imp.status.displayFlags & kDisplayInGap);

    // No floor: a dozer lies in no room and wakes at the first turn end; a hit wakes a slumberer.
    imp.conditions.SetCondition(Dozing, -1);
    EXPECT_TRUE(imp.conditions.IsAsleep());
    imp.conditions.NotifyTurnEnd();
    EXPECT_FALSE(imp.conditions.IsActive(Dozing));
    blob.conditions.SetCondition(Slumber, -1);
    DamageRequest hit;
    blob.conditions.NotifyHit(hit);
    EXPECT_FALSE(blob.conditions.IsActive(Slumber));
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, MelancholicHoldsTheLeaderAndSaysSo)
{
    RecordingMessageWindow log;
    run.messages = &log;
    CActor& leader = Make(kActorPlayer);
    leader.conditions.SetCondition(Melancholic, -1);
    EXPECT_EQ(leader.conditions.slots[Melancholic].limit, 5);
    // The one message comes from the turn start; setting the condition said nothing, or there
    // would be two lines.
    leader.conditions.NotifyTurnStart();
    EXPECT_TRUE(leader.conditions.state & kCannotAct);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "やる気が起きない");
}

TEST(ConditionKinds, EveryKindIsMadeWithItsOwnType)
{
    // Walks the whole range of kinds, so a kind without a class of its own, or one made as
    // another, fails here under its number. The caller owns what CreateCondition returns.
    for (std::int32_t kind = 0; kind < kConditionKinds; ++kind) {
        std::unique_ptr<Condition> made(CreateCondition(kind));
        ASSERT_NE(made, nullptr) << kind;
        EXPECT_EQ(made->GetType(), kind);
    }
}

} // namespace

namespace {

// A common bank whose entry 0 holds eight textures "t0" .. "t7", opened as the data archive.
class ConditionIcons : public ::testing::Test {
protected:
    // GCC 12 false positive (-O2 and above): it follows the standard string's inlined copy with a length of
    // 2^63 or an overlap it cannot have (and puts it at the closing brace).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
    static std::vector<std::uint8_t> CommonBank()
    {
        std::vector<kfapack::PackEntry> pictures;
        for (int i = 0; i < 8; ++i)
            pictures.push_back({"t" + std::to_string(i), {'t', static_cast<std::uint8_t>('0' + i)}});
        return kfapack::PackArchive({{"common", kfapack::PackArchive(pictures, {})}}, {});
    }
#pragma GCC diagnostic pop
    void SetUp() override { Kavra::CTexCacheContainer::SetRenderer(renderer); }
    void TearDown() override
    {
        // The container class lets go of the renderer before it is released, so it never holds a
        // pointer to a freed one.
        Kavra::CTexCacheContainer::SetRenderer(nullptr);
        renderer->Release();
    }

    TestDataArchive archive{{{"dungeon_common.cat", CommonBank()}}};
    Kavra::Testing::FakeRenderer* renderer = new Kavra::Testing::FakeRenderer;
    ConditionController controller;
    Kavra::Testing::RecordingSpriteDrawer drawer;
};

TEST_F(ConditionIcons, DrawTheFrameOfTheIconTimeFromTheSheet)
{
    Kavra::CTexCacheContainer bank("dungeon_common.cat", true);
    Kavra::CTexCache* sheet = bank.Acquire(0, false);
    ASSERT_NE(sheet, nullptr);

    ConditionSlot& slot = controller.slots[Sleep];
    std::unique_ptr<Condition> sleep(CreateCondition(Sleep));
    sleep->Init(nullptr, &controller, &slot);
    sleep->UpdateIcon(0.3f);
    // A mode other than the icon's own is set first, to show that DrawIcon draws with 2 and then
    // puts the caller's 1 back.
    drawer.SetBlendMode(1);
    sleep->DrawIcon(drawer, sheet, 100, 200);
    ASSERT_EQ(drawer.draws.size(), 1u);
    const auto& draw = drawer.draws[0];
    EXPECT_EQ(draw.texture, sheet->TryGetTexture(6));
    EXPECT_EQ(draw.source.left, 150);
    EXPECT_EQ(draw.source.top, 256);
    // The sleep mark stands straight above the sleeper's feet, in its own cell.
    EXPECT_EQ(draw.destination.left, 100);
    EXPECT_EQ(draw.destination.top, 200 - 92);
    EXPECT_EQ(draw.blendMode, 2u);
    EXPECT_EQ(drawer.GetBlendMode(), 1u);

    // A missing sheet and a kind without an icon both draw nothing, so the count stays at the one
    // draw made above.
    sleep->DrawIcon(drawer, nullptr, 100, 200);
    std::unique_ptr<Condition> quick(CreateCondition(Quick)); // no icon
    quick->Init(nullptr, &controller, &controller.slots[Quick]);
    quick->DrawIcon(drawer, sheet, 100, 200);
    EXPECT_EQ(drawer.draws.size(), 1u);
    bank.Release(0);
}

TEST_F(ConditionIcons, NothingIsDrawnWhileALoadHoldsTheSheet)
{
    WorkerThreadPool::Create();
    {
        Kavra::CTexCacheContainer bank("dungeon_common.cat", true);
        // The gate must be closed before Acquire starts the load, and the worker must be seen
        // waiting at it before the icon is drawn; otherwise the load could finish first and the
        // test would depend on timing.
        renderer->textures->CloseGate();
        Kavra::CTexCache* sheet = bank.Acquire(0, true);
        ASSERT_NE(sheet, nullptr);
        renderer->textures->WaitForWaiter(); // the worker holds the entry, making its first texture

        std::unique_ptr<Condition> freeze(CreateCondition(Freeze));
        freeze->Init(nullptr, &controller, &controller.slots[Freeze]);
        drawer.SetBlendMode(1);
        // DrawIcon has to return without waiting for the load: this same thread opens the gate
        // later, so a waiting draw would hang here.
        freeze->DrawIcon(drawer, sheet, 100, 200);
        EXPECT_TRUE(drawer.draws.empty());
        EXPECT_EQ(drawer.GetBlendMode(), 1u) << "the drawer is left as it was";

        // The gate opens before WaitIdle, which could not return while the worker is held. The
        // inner block then ends the bank before the pool is destroyed.
        renderer->textures->OpenGate();
        WorkerThreadPool::WaitIdle();
        freeze->DrawIcon(drawer, sheet, 100, 200);
        ASSERT_EQ(drawer.draws.size(), 1u);
        EXPECT_EQ(drawer.draws[0].texture, sheet->TryGetTexture(5));
        bank.Release(0);
    }
    WorkerThreadPool::Destroy();
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, FloatHeightSwingsWithItsClock)
{
    CActor& imp = Make(kActorEnemy);
    EXPECT_EQ(imp.FindFloatCondition(), nullptr);
    imp.conditions.SetCondition(Float, -1);
    ASSERT_NE(imp.FindFloatCondition(), nullptr);
    // UpdateIcons also drives the height. With the middle at 20 and the top at 31, the swing
    // reaches 11 above its middle, and a whole swing takes one second.
    imp.conditions.UpdateIcons(0.25f); // a quarter of the swing: at the middle
    EXPECT_NEAR(imp.FindFloatCondition()->Height(), 20.0f, 1e-3f);
    imp.conditions.UpdateIcons(0.25f); // half: at the top
    EXPECT_NEAR(imp.FindFloatCondition()->Height(), 31.0f, 1e-3f);
    EXPECT_EQ(imp.FindCondition(Float), imp.FindFloatCondition());
}

} // namespace

namespace {

TEST_F(ConditionKindsTest, TheObjectLoadNamesTheFirstHolderOfEachCharmAgain)
{
    CActor& first = Make(kActorEnemy);
    CActor& second = Make(kActorEnemy);
    first.conditions.SetActive(CounterGrudge, true); // as a loaded record leaves them
    second.conditions.SetActive(CounterCurse, true);
    // A wrong target on purpose: the load must work out both pointers from the active conditions
    // and not keep what was there.
    CurseReflectionTarget = &first;
    manager.ActorKind().AfterLoad(manager);
    EXPECT_EQ(CurseReflectionTarget, &second);
    EXPECT_EQ(GrudgeReturnTarget, &first);
    first.conditions.SetActive(CounterGrudge, false);
    second.conditions.SetActive(CounterCurse, false);
    // With no holder left, the same pass must set both pointers to null and not just skip them.
    manager.ActorKind().AfterLoad(manager);
    EXPECT_EQ(CurseReflectionTarget, nullptr);
    EXPECT_EQ(GrudgeReturnTarget, nullptr);
}

} // namespace
