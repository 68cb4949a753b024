/*
 * Exercises condition attacks, which try to put a condition on a target actor, through a small
 * skill whose condition each test can choose. Some tests call Begin and Execute directly and
 * inspect the result and the request. The others wrap the skill in a CAttackAction, whose Prepare
 * either applies everything at once when unseen and returns false, or returns true and leaves the
 * outcome to be played out. Besides plain infliction they cover misses, silent conditions, a curse
 * that sends the condition elsewhere, and conversion into damage that may kill.
 */
#include "AttackFloor.h"
#include "game/actors/CounterCondition.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CConditionAttack.h"
#include "game/attacks/OrbType.h"
#include "game/commands/CCmdPlayOneShotEffect.h"
#include "game/commands/CCmdRushMove.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

/// A condition skill as the characters write them: it names its condition, effect and sound.
class Hex : public CConditionAttack {
public:
    explicit Hex(std::int32_t kind) : kind_(kind) {}
    std::int32_t GetTypeId() const override { return 140; }
    std::int32_t GetConditionType() const override { return kind_; }
    std::int32_t GetEffectId() const override { return 12; }
    std::int32_t GetSeId() const override { return 30; }
    void Begin(CActor* attacker_, IGameObj* target_, CCommandController* commands_) override
    {
        CConditionAttack::Begin(attacker_, target_, commands_);
        // Set after the base Begin, so nothing done there can overwrite it. The %s is replaced by
        // the user's name, as in "Witchは呪文をとなえた。".
        announcement = "%sは呪文をとなえた。";
    }

private:
    std::int32_t kind_;
};

class CConditionAttackTest : public AttackFloor {
protected:
    // Looks for a complete line anywhere in the log, for tests where other lines may appear as
    // well and the order does not matter.
    bool HasLine(const std::string& text) const
    {
        const std::vector<std::string> lines = LogTexts();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

// The roll runs from 1 to 100 and lands when it is not above the rate: with a rate of 60, a 60
// lands and a 61 misses.
struct RollCase {
    const char* name;
    bool enableMiss;
    std::int8_t hitRate;
    std::int32_t roll; // -1: no roll is drawn
    bool lands;
};

class ConditionRollTest : public CConditionAttackTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ConditionRollTest, TheSkillsOwnHitRateDecidesWhereMissesAreAllowed)
{
    const RollCase& c = GetParam();
    CActor& witch = Place(kActorEnemy, {2, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    description.Floor.EnableMiss = c.enableMiss;
    // A roll is queued only for the cases that should draw one. A floor without misses lands even
    // at rate 0, and a rate of 0 on a normal floor misses, both without a roll.
    if (c.roll >= 0)
        random.QueueRange(1, 100, c.roll);
    Hex hex(Confusion);
    hex.hitRate = c.hitRate;
    hex.Begin(&witch, &imp, nullptr);
    // Execute returns true for a miss too; whether the condition landed is told only by the
    // result's hit.
    ASSERT_TRUE(hex.Execute());
    EXPECT_EQ(hex.Result().hit != 0, c.lands);
    if (c.lands) {
        EXPECT_EQ(hex.Request().turns, -1) << "the kind's own length";
        EXPECT_EQ(hex.Request().conditionFlags, 0);
        EXPECT_EQ(hex.Result().attackTypeId, 140);
        EXPECT_FLOAT_EQ(hex.Result().time, 0.25f);
    }
}

INSTANTIATE_TEST_SUITE_P(Rolls, ConditionRollTest,
                         ::testing::Values(RollCase{"NoMissFloorRateZero", false, 0, -1, true},
                                           RollCase{"RateZeroNeverRolls", true, 0, -1, false},
                                           RollCase{"RollAtTheRate", true, 60, 60, true},
                                           RollCase{"RollAboveTheRate", true, 60, 61, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CConditionAttackTest, ATargetThatIsNotAnActorIsRefused)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    Hex hex(Confusion);
    hex.Begin(&witch, nullptr, nullptr);
    // A missing target makes Execute itself fail, which is different from a miss, where it
    // succeeds with hit at 0.
    EXPECT_FALSE(hex.Execute());
}

TEST_F(CConditionAttackTest, AnInflictedConfusionLastsItsDefaultTurns)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.status.SetName("Imp");
    CActor& reference = Place(kActorEnemy, {4, 2});
    // The reference actor gets the same condition directly, with -1 for the default length.
    // Comparing against it avoids fixing the number of turns in this test.
    reference.conditions.SetCondition(Confusion, -1);
    LookAway();
    description.Floor.EnableMiss = false;
    Hex hex(Confusion);
    CAttackAction action(&witch, &imp, &hex);
    EXPECT_FALSE(action.Prepare()) << "unseen: applied at once";
    ASSERT_TRUE(imp.conditions.IsActive(Confusion));
    EXPECT_EQ(imp.conditions.slots[Confusion].limit, reference.conditions.slots[Confusion].limit);
    EXPECT_GT(imp.conditions.slots[Confusion].limit, 0);
    // An unseen cast logs only the condition's message; the announcement set in Begin does not
    // appear.
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Impは、混乱した！"});
}

class SilentKindTest : public CConditionAttackTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(SilentKindTest, KindsWithoutAMessageAreInflictedSilently)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    witch.status.SetName("Witch");
    // Starvation takes only the leader, StealthEx only enemies.
    CActor& struck = Place(GetParam() == StealthEx ? kActorEnemy : kActorPlayer, {3, 2});
    description.Floor.EnableMiss = false;
    Hex hex(GetParam());
    CAttackAction action(&witch, &struck, &hex);
    ASSERT_TRUE(action.Prepare());
    ASSERT_TRUE(hex.Result().hit);
    PlayOut(action);
    // Checks the kind recorded in the result rather than the one asked for, so the test follows
    // whatever condition the attack settled on.
    EXPECT_TRUE(struck.conditions.IsActive(hex.Result().conditionKind));
    // The announcement is the only line, so the infliction itself added nothing to the log.
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Witchは呪文をとなえた。"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SilentKindTest,
                         ::testing::Values(Starvation, Sleepless, Dozing, Slumber, StealthEx, Antibody, Sedation,
                                           StandLongUse, Speedrun));

TEST_F(CConditionAttackTest, AMissStillSwingsAndShowsTheEffectButNoConditionMessage)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    witch.status.SetName("Witch");
    CActor& imp = Place(kActorEnemy, {3, 2});
    Hex hex(Confusion);
    // A rate of 0 forces the miss without a roll, so no random value has to be queued.
    hex.hitRate = 0;
    CAttackAction action(&witch, &imp, &hex);
    ASSERT_TRUE(action.Prepare());
    const auto effects = std::count_if(action.Commands().GetCommands().begin(), action.Commands().GetCommands().end(),
                                       [](const ICommand* c) { return dynamic_cast<const CCmdPlayOneShotEffect*>(c); });
    EXPECT_EQ(effects, 2) << "the cast effect on the user and the skill's effect on the target";
    EXPECT_EQ(std::count_if(action.Commands().GetCommands().begin(), action.Commands().GetCommands().end(),
                            [](const ICommand* c) { return dynamic_cast<const CCmdRushMove*>(c); }),
              1) << "the swing";
    PlayOut(action);
    EXPECT_FALSE(imp.conditions.IsActive(Confusion));
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Witchは呪文をとなえた。"});
}

TEST_F(CConditionAttackTest, ACursedConditionReturnsToTheHolderAndNamesIt)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    CActor& hero = Place(kActorPlayer, {3, 2});
    CActor& holder = Place(kActorEnemy, {4, 2});
    holder.status.SetName("Holder");
    holder.conditions.SetCondition(CounterCurse, -1);
    // Giving an actor CounterCurse makes this shared pointer name it as the holder. It is checked
    // first because everything below depends on it.
    ASSERT_EQ(CurseReflectionTarget, &holder);
    description.Floor.EnableMiss = false;
    Hex hex(Confusion);
    CAttackAction action(&witch, &hero, &hex);
    ASSERT_TRUE(action.Prepare());
    // The condition aimed at the hero lands on the holder, not on the witch who cast it. The
    // result already names the new target after Prepare, while the condition itself is checked
    // only after the play-out.
    EXPECT_EQ(hex.Result().target, &holder);
    PlayOut(action);
    EXPECT_TRUE(HasLine("呪詛返しが発動した！"));
    EXPECT_TRUE(HasLine("Holderは、混乱した！"));
    EXPECT_TRUE(holder.conditions.IsActive(Confusion));
    EXPECT_FALSE(hero.conditions.IsActive(Confusion));
}

// The damage is half the HP rounded up: 10 HP lose 5 and keep 5, while 1 HP loses 1 and drops to
// 0, which is a death.
struct ConversionCase {
    const char* name;
    std::int32_t hp;
    bool dies;
};

class ConversionDeathTest : public CConditionAttackTest, public ::testing::WithParamInterface<ConversionCase> {};

// Convert on the shield turns the condition into damage of half the HP (rounded up).
TEST_P(ConversionDeathTest, TheHpLeftByTheConvertedDamageDecidesTheDeath)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    CActor& pal = Place(kActorFriend, {3, 2});
    pal.EquipShield(Held(pal, kItemShield, {{OrbType::Convert, 1}}));
    pal.SetHp(GetParam().hp);
    LookAway();
    description.Floor.EnableMiss = false;
    Hex hex(Confusion);
    CAttackAction action(&witch, &pal, &hex);
    EXPECT_FALSE(action.Prepare());
    ASSERT_TRUE(hex.Result().flags & DamageResult::kConverted);
    // Nobody is watching, so a death is already queued when Prepare returns.
    EXPECT_EQ(turns.deaths.size(), GetParam().dies ? 1u : 0u);
    if (GetParam().dies) {
        EXPECT_EQ(turns.deaths[0].victim, &pal);
        EXPECT_EQ(turns.deaths[0].killer, &witch);
        // The type id that Hex reports, so the death is credited to the skill even though
        // converted damage did the killing.
        EXPECT_EQ(turns.deaths[0].causeId, 140);
        EXPECT_EQ(turns.deaths[0].causeKind, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Hp, ConversionDeathTest,
                         ::testing::Values(ConversionCase{"HalfOfTenLeavesFive", 10, false},
                                           ConversionCase{"TheLastPointDies", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CConditionAttackTest, ASeenKillingConversionQueuesTheDeathWhenItPlays)
{
    CActor& witch = Place(kActorEnemy, {2, 2});
    CActor& pal = Place(kActorFriend, {3, 2});
    pal.EquipShield(Held(pal, kItemShield, {{OrbType::Convert, 1}}));
    pal.SetHp(1);
    description.Floor.EnableMiss = false;
    Hex hex(Confusion);
    CAttackAction action(&witch, &pal, &hex);
    ASSERT_TRUE(action.Prepare());
    // Unlike a barrage, which queues its deaths during Execute, a seen conversion waits until its
    // step is played.
    EXPECT_TRUE(turns.deaths.empty()) << "not before the presentation reaches it";
    PlayOut(action);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &pal);
    EXPECT_EQ(pal.status.hp, 0);
}

} // namespace
