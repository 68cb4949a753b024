/*
 * Exercises the physical counter, a strike that needs no hit roll and deals a preset amount of
 * damage. The parameterised test runs it unseen, so HP, log and death are all settled inside
 * Prepare. Another test plays a seen counter frame by frame to pin down when the damage and the
 * death take effect, and the last one covers a counter without a target.
 */
#include "AttackFloor.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CPhysicalCounterMethod.h"

#include <gtest/gtest.h>

namespace {

using CPhysicalCounterMethodTest = AttackFloor;

// The HP left is the starting HP minus the fixed amount, and only exactly zero kills here: 10 - 10
// dies, 10 - 9 survives with 1. A fixed amount of 0 still counts as a hit and is still logged.
struct CounterCase {
    const char* name;
    std::int32_t hp;
    std::int32_t fixed;
    std::int32_t hpLeft;
    bool dies;
};

class CounterOutcomeTest : public AttackFloor, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(CounterOutcomeTest, ASureHitForExactlyTheFixedAmount)
{
    const CounterCase& c = GetParam();
    CActor& pal = Place(kActorFriend, {2, 2});
    pal.status.SetName("Pal");
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.status.SetName("Imp");
    imp.SetHp(c.hp);
    // Starts the target in another motion, so that the check for the survivors can tell whether
    // the counter put it back to standing.
    imp.PlayWalkMotion(imp.GetFacing());
    LookAway(); // unseen: everything at once, and no draw is made
    CPhysicalCounterMethod counter;
    // The type id and the hit kind are expected back as the causeId and causeKind of a queued
    // death, so they get clearly different values.
    counter.typeId = 261;
    counter.hitKind = 7;
    counter.damageKind = 2;
    counter.fixedDamage = c.fixed;
    CAttackAction action(&pal, &imp, &counter);
    // Marks the action as an answer to an earlier strike, before Prepare runs. It shows up as
    // reaction 1 in the request, and no further reaction is queued, which keeps two fighters from
    // countering each other without end.
    action.SetReaction(true);
    EXPECT_FALSE(action.Prepare());
    EXPECT_EQ(counter.Result().hit, 1);
    EXPECT_EQ(counter.Result().request.reaction, 1);
    EXPECT_EQ(imp.status.hp, c.hpLeft);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"PalはImpに" + std::to_string(c.fixed) + "のダメージをあたえた。"});
    ASSERT_EQ(turns.deaths.size(), c.dies ? 1u : 0u);
    if (c.dies) {
        EXPECT_EQ(turns.deaths[0].victim, &imp);
        EXPECT_EQ(turns.deaths[0].killer, &pal);
        EXPECT_EQ(turns.deaths[0].causeKind, 7);
        EXPECT_EQ(turns.deaths[0].causeId, 261);
    } else {
        EXPECT_EQ(imp.CurrentRow(), &imp.motions[static_cast<std::size_t>(imp.GetFacing())])
            << "back to its standing motion";
    }
    EXPECT_TRUE(turns.reactions.empty()) << "a counter is not answered";
}

INSTANTIATE_TEST_SUITE_P(Amounts, CounterOutcomeTest,
                         ::testing::Values(CounterCase{"ZeroIsStillAHit", 10, 0, 10, false},
                                           CounterCase{"LeftAtExactlyZeroDies", 10, 10, 0, true},
                                           CounterCase{"LeftAtOneLives", 10, 9, 1, false},
                                           CounterCase{"SixOfTenLeavesFour", 10, 6, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CPhysicalCounterMethodTest, SeenItAppliesAtAQuarterSecondAndChecksTheDeathLater)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.SetHp(5);
    CPhysicalCounterMethod counter;
    counter.fixedDamage = 5;
    CAttackAction action(&imp, &hero, &counter);
    action.SetReaction(true);
    ASSERT_TRUE(action.Prepare()) << "the player is struck: seen";
    action.Begin();
    float played = 0;
    // Advances in steps of a sixtieth of a second. The clock is captured by reference, so each
    // call continues where the last one stopped, and it may overshoot its mark by up to a frame.
    const auto playUntil = [&](float until) {
        while (played < until) {
            action.Update(1.0f / 60);
            played += 1.0f / 60;
        }
    };
    // The checks bracket each event: the damage falls between 0.2 and 0.3 seconds, the death
    // between 0.3 and 0.45. In between, the hero stands at 0 HP with no death queued yet.
    playUntil(0.2f);
    EXPECT_EQ(hero.status.hp, 5);
    playUntil(0.3f);
    EXPECT_EQ(hero.status.hp, 0);
    EXPECT_TRUE(turns.deaths.empty());
    playUntil(0.45f);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &hero);
}

TEST_F(CPhysicalCounterMethodTest, WithoutATargetThereIsNoCounter)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CPhysicalCounterMethod counter;
    counter.Begin(&imp, nullptr, nullptr);
    EXPECT_FALSE(counter.Execute());
}

} // namespace
