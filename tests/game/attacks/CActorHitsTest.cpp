/*
 * Follows one hit through the actor it strikes, and what comes of it: conditions, counters,
 * revival, level changes and, in the last tests, collected power. A request goes through
 * ReceiveHit, which may rewrite or redirect it into a result, and ApplyHitResult then acts on that
 * result. Follow-ups are caught by recorders instead of being played: reactions in the turn hooks,
 * revivals and level steps in makers that SetUp replaces. Tests that look at the behaviour first
 * switch the actor to a kind for which the factory builds a HitLog.
 */
#include "AttackFloor.h"
#include "game/actors/DamageResult.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/CCollectPowerAction.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/OrbType.h"
#include "support/FakeFloorObject.h"

#include <gtest/gtest.h>

namespace {

// A behaviour that writes down the hits applied to its actor.
class HitLog : public IActorImpl {
public:
    using IActorImpl::IActorImpl;
    void BuildAttacks() override {}
    void OnHitApplied(const DamageResult& result) override { applied.push_back(result); }
    // Counters ask for their attack by entry number. The entries answered here share one strike,
    // so a test can look at what a reaction wrote into it.
    CAttackMethod* GetAttack(std::int32_t index) override
    {
        return index == 0 || index == 5 || index == 6 ? &strike : nullptr;
    }

    std::vector<DamageResult> applied;
    CStrikeAttack strike;
};

class CActorHitsTest : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        CActor::SetBehaviourFactory([](std::int32_t, CActor& actor) -> std::unique_ptr<IActorImpl> {
            return std::make_unique<HitLog>(actor);
        });
        actions.revive.Set([this](IGameObj* victim, IGameObj*, std::int32_t mode, float) {
            revivals.push_back({victim, mode});
            return true;
        });
        actions.levelUp.Set([this](IGameObj*, std::int32_t amount) {
            levelSteps.push_back(amount);
            return true;
        });
    }
    void TearDown() override
    {
        // The factory is set on the class and outlasts the fixture; left in place, it would give a
        // HitLog to actors made by later tests.
        CActor::SetBehaviourFactory(nullptr);
        AttackFloor::TearDown();
    }

    static DamageRequest HpLoss(CActor* source, CActor& target, std::int32_t lost)
    {
        DamageRequest request;
        request.source = source;
        request.target = &target;
        request.hitKind = 0;
        request.damageKind = 0;
        request.stat = 1;
        request.lost = lost;
        return request;
    }

    /// Receives the request as a landed hit (or a miss) and applies it.
    DamageResult Hit(CActor& target, const DamageRequest& request, bool landed = true)
    {
        // Whether the hit lands is settled in advance, so no test depends on an accuracy roll. The
        // same result must pass through both calls, as the second acts on what the first wrote.
        DamageResult result;
        result.hit = landed ? 1 : 0;
        target.ReceiveHit(result, request);
        target.ApplyHitResult(result);
        return result;
    }

    std::vector<std::pair<IGameObj*, std::int32_t>> revivals;
    std::vector<std::int32_t> levelSteps;
};

TEST_F(CActorHitsTest, MissCopiesAmountsShowsMissAndTellsTheBehaviour)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CActor& target = Place(kActorEnemy, {3, 2});
    Run().random = &setupRandom; // a new behaviour re-reads the status
    // Place uses a kind past the character kinds; changing to kind 1 makes the factory build the
    // HitLog that the cast at the end relies on.
    target.SetActorType(1, true);
    Run().random = &random;
    ASSERT_NE(target.GetBehaviour(), nullptr);
    const DamageResult result = Hit(target, HpLoss(&imp, target, 7), false);
    EXPECT_EQ(result.lost, 7);
    EXPECT_EQ(target.status.hp, 100);
    ASSERT_EQ(target.popups.Queue().size(), 1u);
    EXPECT_EQ(target.popups.Queue()[0].kind, kPopupMiss);
    EXPECT_STREQ(target.popups.Queue()[0].text, "ミス");
    EXPECT_EQ(static_cast<HitLog*>(target.GetBehaviour())->applied.size(), 1u);
}

TEST_F(CActorHitsTest, InvinciblesRewriteReachesTheResult)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CActor& target = Place(kActorEnemy, {3, 2});
    target.conditions.SetCondition(Invincible, -1);
    const DamageResult result = Hit(target, HpLoss(&imp, target, 30));
    EXPECT_EQ(result.lost, 0);
    // The request was passed as const, so the rewrite is seen in the copy that the result carries.
    EXPECT_EQ(result.request.lost, 0);
    EXPECT_EQ(target.status.hp, 100);
}

TEST_F(CActorHitsTest, CounterGrudgeReturnsAQuarterRoundedUp)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.conditions.SetCondition(CounterGrudge, -1);
    ASSERT_TRUE(imp.conditions.IsActive(CounterGrudge));
    // The imp both deals the blow and bears the condition. 9 / 4 = 2.25 rounds up to 3, and 1 / 4
    // rounds up to 1, so even the smallest loss is answered.
    for (const auto& [lost, value] : {std::pair{9, 3}, std::pair{1, 1}}) {
        turns.reactions.clear();
        Hit(hero, HpLoss(&imp, hero, lost));
        ASSERT_EQ(turns.reactions.size(), 1u) << lost;
        EXPECT_EQ(turns.reactions[0].kind, ReactionInfo::kCounterWithEntry6);
        EXPECT_EQ(turns.reactions[0].other, &imp);
        EXPECT_EQ(turns.reactions[0].value, value);
    }
    turns.reactions.clear();
    DamageRequest counter = HpLoss(&imp, hero, 9);
    // Marks the hit as a counter itself. Answering it as well could keep two actors countering
    // each other without end.
    counter.reaction = 1;
    Hit(hero, counter);
    EXPECT_TRUE(turns.reactions.empty()) << "a reaction is not answered";
}

TEST_F(CActorHitsTest, CursedConditionsGoToTheCurseHolder)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.conditions.SetCondition(CounterCurse, -1);
    DamageRequest request;
    request.source = &imp;
    request.target = &hero;
    request.damageKind = 6;
    request.conditionKind = Confusion;
    DamageResult result;
    result.hit = 1;
    // Received but not applied, since the redirection is already decided here. The imp sent the
    // confusion at the hero but bears CounterCurse, so it becomes the target.
    hero.ReceiveHit(result, request);
    EXPECT_TRUE(result.flags & DamageResult::kRedirected);
    EXPECT_EQ(result.target, &imp);
    EXPECT_EQ(result.conditionKind, Confusion);
}

TEST_F(CActorHitsTest, ConvertTurnsAConditionIntoDamage)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    hero.EquipShield(Held(hero, kItemShield, {{OrbType::Convert, 1}}));
    DamageRequest request;
    request.target = &hero;
    request.damageKind = 6;
    request.conditionKind = Confusion;
    const DamageResult result = Hit(hero, request);
    EXPECT_TRUE(result.flags & DamageResult::kConverted);
    // The request came in as a condition with no stat given; it leaves reception as a loss of stat
    // 1, HP, and the confusion never takes hold.
    EXPECT_EQ(result.request.stat, 1);
    EXPECT_EQ(result.lost, 50); // half of 100 HP at the rate 0.6 - 0.1
    EXPECT_EQ(hero.status.hp, 50);
    EXPECT_FALSE(hero.conditions.IsActive(Confusion));
}

TEST_F(CActorHitsTest, ReactionsQueueCountersInRangeAndDrops)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    CActor& imp = Place(kActorEnemy, {3, 2});
    CActor& far = Place(kActorEnemy, {5, 2});
    Run().random = &setupRandom;
    hero.SetActorType(1, true);
    Run().random = &random;
    std::vector<std::tuple<IGameObj*, IGameObj*, bool>> attacks;
    actions.attack.Set([&](IGameObj* a, IGameObj* t, CAttackMethod*, bool reaction) {
        attacks.emplace_back(a, t, reaction);
        return true;
    });
    std::vector<GridPoint> drops;
    actions.dropItem.Set([&](GridPoint at, IItemImpl*, float) {
        drops.push_back(at);
        return true;
    });
    // Taken after SetActorType, which replaces the behaviour and with it the strike.
    auto& strike = static_cast<HitLog*>(hero.GetBehaviour())->strike;
    EXPECT_TRUE((ReactionInfo{&hero, &imp, ReactionInfo::kCounterWithEntry5, 7}).Execute(hero));
    EXPECT_EQ(strike.fixedDamage, 7);
    EXPECT_FALSE((ReactionInfo{&hero, &far, ReactionInfo::kCounterNormal, -1}).Execute(hero)) << "out of reach";
    imp.SetHp(0);
    EXPECT_FALSE((ReactionInfo{&hero, &imp, ReactionInfo::kCounterNormal, -1}).Execute(hero)) << "dead";
    // One entry only: the counters refused for distance and for a dead target never reached the
    // maker. The flag true marks the attack as a reaction.
    EXPECT_EQ(attacks, (std::vector<std::tuple<IGameObj*, IGameObj*, bool>>{{&hero, &imp, true}}));
    // Dropping money needs no living opponent, as the imp still has 0 HP. The drop is made on the
    // hero's own cell.
    EXPECT_TRUE((ReactionInfo{&hero, &imp, ReactionInfo::kDropEndowedMoney, -1}).Execute(hero));
    EXPECT_EQ(drops, (std::vector<GridPoint>{{2, 2}}));
    EXPECT_FALSE((ReactionInfo{&hero, &imp, 9, -1}).Execute(hero));
}

TEST_F(CActorHitsTest, DummyIsUsedBeforePhoenixAndConsumesTheAmulet)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    IItemImpl* amulet = Held(hero, kItemAmulet, {{OrbType::Dummy, 1}, {OrbType::Phoenix, 1}});
    hero.EquipAmulet(amulet);
    hero.SetHp(0);
    DeadInfo death;
    death.victim = &hero;
    // False means the death is called off. Dummy comes first, and since it uses up the whole
    // amulet, the Phoenix on it goes too.
    EXPECT_FALSE(death.ConfirmDeath(hero));
    ASSERT_EQ(revivals.size(), 1u);
    EXPECT_EQ(revivals[0].second, DeadInfo::kReviveFaceReviver | DeadInfo::kReviveSwapped);
    EXPECT_EQ(items.Destroyed, (std::vector<IItemImpl*>{amulet}));
    EXPECT_EQ(hero.GetAmulet(), nullptr);
    EXPECT_EQ(turns.gaugeResets, 1);
}

TEST_F(CActorHitsTest, PhoenixSavesOnceWithInvincibility)
{
    CActor& pal = Place(kActorFriend, {2, 2});
    IItemImpl* amulet = Held(pal, kItemAmulet, {{OrbType::Phoenix, 1}});
    pal.EquipAmulet(amulet);
    pal.conditions.SetCondition(Sleep, -1);
    DeadInfo death;
    death.victim = &pal;
    EXPECT_FALSE(death.ConfirmDeath(pal));
    // Phoenix spends the ability, so the same amulet cannot save its wearer a second time.
    EXPECT_EQ(items.CountAbility(amulet, OrbType::Phoenix), 0);
    EXPECT_FALSE(pal.conditions.IsActive(Sleep));
    EXPECT_TRUE(pal.conditions.IsActive(Invincible));
}

TEST_F(CActorHitsTest, StandingDeathsLeaveNoHp)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    hero.EquipAmulet(Held(hero, kItemAmulet, {{OrbType::Dummy, 1}}));
    DeadInfo certain;
    certain.victim = &hero;
    certain.certain = 1;
    // A certain death passes over the Dummy that would otherwise have saved the hero, and takes
    // the full HP to 0.
    EXPECT_TRUE(certain.ConfirmDeath(hero));
    EXPECT_TRUE(revivals.empty());
    EXPECT_EQ(hero.status.hp, 0);

    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.SetHp(5); // a death queued by a fatal blow stands with HP left
    DeadInfo plain;
    plain.victim = &imp;
    EXPECT_TRUE(plain.ConfirmDeath(imp));
    EXPECT_EQ(imp.status.hp, 0);
}

TEST_F(CActorHitsTest, LevelLossStopsAtLevelOnesLastPoint)
{
    CActor& pal = Place(kActorFriend, {2, 2});
    pal.status.level = 5;
    pal.status.experience = 60;
    pal.gauge = 100;
    DamageRequest request;
    request.target = &pal;
    request.damageKind = 2;
    request.stat = 9;
    request.lost = 10;
    Hit(pal, request);
    // Ten levels down from level 5 would go below level 1, so the experience stops at 3: a step of
    // 3 - 60 = -57.
    EXPECT_EQ(levelSteps, (std::vector<std::int32_t>{3 - 60}));
    EXPECT_EQ(pal.gauge, 0);

    levelSteps.clear();
    request.lost = 0;
    request.gained = 200; // far past the top: the start of level 99
    Hit(pal, request);
    // Still counted from 60, because the recorder did not carry out the first step: 2,000,000 - 60
    // = 1,999,940.
    EXPECT_EQ(levelSteps, (std::vector<std::int32_t>{2'000'000 - 60}));
}

TEST_F(CActorHitsTest, MelancholySpreadsToANeighbour)
{
    CActor& gloomy = Place(kActorEnemy, {2, 2});
    CActor& neighbour = Place(kActorEnemy, {3, 2});
    gloomy.conditions.SetCondition(Melancholic, -1);
    ASSERT_TRUE(gloomy.conditions.IsActive(Melancholic));
    gloomy.conditions.NotifyTurnStart();
    EXPECT_TRUE(neighbour.conditions.IsActive(Melancholic));
    // The neighbour gets a limit of 5, not the -1 that its source was given.
    EXPECT_EQ(neighbour.conditions.slots[Melancholic].limit, 5);
}

TEST_F(CActorHitsTest, PowerUnderTheLeaderPaysAtOnceWithoutDrawing)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    FakeActorItem facts;
    facts.category = kItemPower;
    facts.amount = 30;
    IItemImpl* power = items.Make(facts);
    IGameObj* lying = host.CreateItemObject(nullptr);
    map.PutObject(2, 2, lying);
    items.FloorItems[lying] = power;
    CCollectPowerAction action(&hero, lying);
    action.SetMap(&map);
    // False is not a failure here: the power lies on the leader's own cell, so Prepare has already
    // applied it and there is no flight to show.
    EXPECT_FALSE(action.Prepare()) << "nothing to play";
    EXPECT_EQ(FakeActorItemHost::Of(power).powerApplied, 1);
    ASSERT_EQ(hero.popups.Queue().size(), 1u);
    EXPECT_STREQ(hero.popups.Queue()[0].text, "30P");
    EXPECT_EQ(host.Sounds, (std::vector<std::int32_t>{41}));
}

TEST_F(CActorHitsTest, PowerBesideTheLeaderFliesToItFirst)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    FakeActorItem facts;
    facts.category = kItemPower;
    facts.amount = 5;
    IItemImpl* power = items.Make(facts);
    IGameObj* lying = host.CreateItemObject(nullptr);
    map.PutObject(3, 2, lying);
    items.FloorItems[lying] = power;
    CCollectPowerAction action(&hero, lying);
    action.SetMap(&map);
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(FakeActorItemHost::Of(power).powerApplied, 1) << "the effect comes at once";
    // The number waits for the flight to end, although the power has already been applied.
    EXPECT_TRUE(hero.popups.Queue().empty());
    EXPECT_FALSE(action.Update(1.0f / 60)) << "one cell takes a few frames at 1600 pixels a second";
    EXPECT_TRUE(hero.popups.Queue().empty());
    // Counts the updates that did not finish, the one above included; the cap of 60 turns an
    // endless flight into a failure.
    std::int32_t frames = 1;
    while (!action.Update(1.0f / 60) && frames < 60)
        ++frames;
    // A frame covers 1600 / 60, about 26.7 pixels, so four frames cover about 107.
    EXPECT_LE(frames, 4);
    ASSERT_EQ(hero.popups.Queue().size(), 1u);
    EXPECT_STREQ(hero.popups.Queue()[0].text, "5P");
}

} // namespace
