/*
 * Pins down the arithmetic behind an attack: the stat curves, the bonuses, the hit check and the
 * final damage for strikes, thrown items and death effects. A DamageContext is first filled for a
 * skill or an item, then handed to HitCheck and CalcDamage together with a number for the kind of
 * damage. Both take their dice from the scripted queue, so the tests fix the order of the rolls as
 * well as the results. Cases that must not roll at all queue nothing.
 */
#include "AttackFloor.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/DamageFormulas.h"
#include "game/attacks/OrbType.h"

#include <gtest/gtest.h>

namespace {

using DamageFormulasTest = AttackFloor;
constexpr std::uint32_t kDamageFormulasTestHalf = 0x80000000u; // the random factor's draw giving 0.975

TEST(DamageCurves, ExactFloatValues)
{
    EXPECT_FLOAT_EQ(Damage::StatCurve(7), 4.78073406f);
    EXPECT_FLOAT_EQ(Damage::StatCurve(8), 5.463696f);
    EXPECT_FLOAT_EQ(Damage::ShieldDefenceValue(5, 3), 7.83567953f); // odd correction keeps the fraction
    EXPECT_FLOAT_EQ(Damage::ShieldDefencePart(5, 2), 7.0450182f);
    // The same arguments give 7.045 from ShieldDefencePart and exactly 7 here, so the two
    // functions cannot stand in for each other.
    EXPECT_FLOAT_EQ(Damage::ShieldDefenceValue(5, 2), 7.0f);
    EXPECT_EQ(Damage::ShieldDefencePart(0, -1), 0.0f) << "a cursed shield of strength 0 gives no NaN";
    EXPECT_EQ(Damage::WeaponAttackPart(1, 0, -2), 0.0f);
    // Halves round away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. Rounding by adding
    // 0.5 and taking the floor would give -2 for the second.
    EXPECT_EQ(Damage::Round(2.5f), 3);
    EXPECT_EQ(Damage::Round(-2.5f), -3);
    EXPECT_EQ(Damage::Round(2.49f), 2);
}

TEST_F(DamageFormulasTest, PlayerAttackValueFromWeaponAndAttackStat)
{
    // The third argument of Place is the attack stat, here 7, and an optional fourth is the
    // defence stat.
    CActor& hero = Place(kActorPlayer, {2, 2}, 7);
    IItemImpl* sword = Held(hero, kItemWeapon);
    FakeActorItemHost::Of(sword).growth = 10;
    FakeActorItemHost::Of(sword).correction = 3;
    hero.EquipWeapon(sword);
    DamageContext ctx;
    ctx.InitForSkill(&hero, nullptr, nullptr);
    EXPECT_EQ(Damage::AttackValue(ctx), 22.0f);
}

TEST_F(DamageFormulasTest, SatietyBands)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    DamageContext ctx;
    ctx.InitForSkill(&hero, nullptr, nullptr);
    // The rate does not simply fall with satiety: 1 gives 0.9, the lowest here, while 0 jumps back
    // up to 1.25.
    const std::pair<std::uint16_t, float> cases[] = {{200, 2.0f}, {151, 1.25f}, {101, 1.13f}, {51, 1.0f},
                                                     {26, 0.98f}, {1, 0.9f},    {0, 1.25f}};
    for (const auto& [satiety, rate] : cases) {
        // The context was filled once before the loop, so SatietyRate has to read the actor's
        // present value and not one stored by InitForSkill.
        hero.status.satiety = satiety;
        EXPECT_FLOAT_EQ(Damage::SatietyRate(ctx), rate) << satiety;
    }
}

TEST_F(DamageFormulasTest, StrikeDrawsDefenceCriticalFactorThenHit)
{
    CActor& imp = Place(kActorEnemy, {2, 2}, 20);
    CActor& target = Place(kActorEnemy, {3, 2}, 0, 5);
    const struct {
        std::uint32_t factor;
        std::int32_t damage;
    } cases[] = {{kDamageFormulasTestHalf, 15}, {0, 12}};
    for (const auto& c : cases) {
        CStrikeAttack strike;
        strike.Begin(&imp, &target, nullptr);
        DamageContext ctx;
        ctx.InitForSkill(&imp, &target, &strike);
        // The context is built by hand here, so the strike's own critical chance has to be carried
        // over before the damage is figured.
        ctx.criticalChance = strike.criticalChance;
        random.Queue({0, 0, c.factor});
        EXPECT_EQ(Damage::CalcDamage(ctx, 0), c.damage);
        EXPECT_FALSE(ctx.critical);
        // A roll equal to the rate still hits. It is queued only now because the hit roll comes
        // after the three damage rolls.
        random.Queue({84}); // roll 85 against the enemies' 85
        EXPECT_TRUE(Damage::HitCheck(0, ctx));
        random.ExpectAllDrawn();
    }
}

TEST_F(DamageFormulasTest, SmallOrNegativeValuesBecomeOneOrTwo)
{
    CActor& imp = Place(kActorEnemy, {2, 2}, 5);
    CActor& wall = Place(kActorEnemy, {3, 2}, 0, 40);
    // Attack 5 against defence 40 is far below zero, so a further roll picks the damage: up to 80
    // gives 1, from 81 on gives 2. That roll comes after the critical roll and the random factor,
    // which are drawn even though they no longer matter.
    for (const auto& [roll, damage] : {std::pair{81, 2}, std::pair{80, 1}}) {
        DamageContext ctx;
        ctx.InitForSkill(&imp, &wall, nullptr); // no method: no defence roll
        random.QueueRange(1, 100, 50);          // critical roll
        random.Queue({kDamageFormulasTestHalf});
        random.QueueRange(1, 100, roll);
        EXPECT_EQ(Damage::CalcDamage(ctx, 0), damage) << roll;
    }
}

TEST_F(DamageFormulasTest, HitRollsOnlyWhenMissesArePossible)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CActor& target = Place(kActorEnemy, {3, 2});
    DamageContext ctx;
    ctx.InitForSkill(&imp, &target, nullptr);
    // Nothing is queued for this check, so it holds only if the floor's setting is looked at
    // before any dice.
    description.Floor.EnableMiss = false;
    EXPECT_TRUE(Damage::HitCheck(0, ctx)) << "no draw on a floor without misses";
    description.Floor.EnableMiss = true;

    IItemImpl* shield = Held(target, kItemShield, {{OrbType::Avoid, 1}});
    target.EquipShield(shield);
    // Avoid, floating and Flying 8 together push the 85 of an enemy to 0 or below. A single one of
    // them is not claimed to be enough.
    target.conditions.SetCondition(Float, -1);
    IItemImpl* amulet = Held(target, kItemAmulet, {{OrbType::Flying, 8}});
    target.EquipAmulet(amulet);
    EXPECT_FALSE(Damage::HitCheck(0, ctx)) << "a rate at or below 0 misses without a draw";
    // An empty context is a plain miss, so the defender has to be tested before it is used.
    EXPECT_FALSE(Damage::HitCheck(0, DamageContext{})) << "no defender";
}

TEST_F(DamageFormulasTest, ALightShieldCountsWhatTheContainersHold)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CActor& target = Place(kActorEnemy, {3, 2});
    target.EquipShield(Held(target, kItemShield, {{OrbType::Light, 1}}));
    // Only the contents of this container change between the cases; the shield and its ability
    // stay the same.
    IItemImpl* gap = Held(target, kItemSukima);
    DamageContext ctx;
    ctx.InitForSkill(&imp, &target, nullptr);
    struct Case {
        std::int32_t contents;
        bool hitsOnRoll51; // 85 + carried x 10 - 55
    };
    // Empty, the rate is 85 + 0 - 55 = 30 and a roll of 51 misses. With four items inside it is 85
    // + 40 - 55 = 70 and the same roll hits.
    for (const Case& c : {Case{0, false}, Case{4, true}}) {
        FakeActorItemHost::Of(gap).contents = c.contents;
        random.Queue({50});
        EXPECT_EQ(Damage::HitCheck(0, ctx), c.hitsOnRoll51) << c.contents;
        random.ExpectAllDrawn();
    }
}

TEST_F(DamageFormulasTest, ThrownHitsLoseAccuracyWithDistance)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    // The targets stand 1, 2 and 4 tiles from the hero, with rates of 95, 90 and 85.
    const std::pair<GridPoint, std::int32_t> cases[] = {{{2, 2}, 95}, {{3, 2}, 90}, {{5, 2}, 85}};
    for (const auto& [at, rate] : cases) {
        CActor& target = Place(kActorEnemy, at);
        DamageContext ctx;
        ctx.InitForSkill(&hero, &target, nullptr);
        random.QueueRange(1, 100, rate);
        EXPECT_TRUE(Damage::HitCheck(3, ctx)) << rate;
        // One above the rate must miss. Together with the hit just before, this fixes the exact
        // boundary and not merely a range.
        random.QueueRange(1, 100, rate + 1);
        EXPECT_FALSE(Damage::HitCheck(3, ctx)) << rate;
        map.RemoveObject(&target);
    }
}

TEST_F(DamageFormulasTest, RangeRules)
{
    CActor& imp = Place(kActorEnemy, {1, 1});
    // The offset from the attacker is (2, 1), neither a straight line nor a diagonal. With reach 2
    // it separates the range types that cover an area from those that demand a line.
    CActor& target = Place(kActorEnemy, {3, 2});
    CStrikeAttack method;
    const std::pair<std::int8_t, bool> reachTwo[] = {{0, false}, {2, true}, {3, false}, {5, true}, {9, false}};
    method.reach = 2;
    for (const auto& [type, inRange] : reachTwo) {
        method.rangeType = type;
        EXPECT_EQ(CAttackMethod::IsInRange(&imp, &target, method), inRange) << int(type);
    }
    method.rangeType = 0;
    CActor& inLine = Place(kActorEnemy, {3, 1});
    EXPECT_TRUE(CAttackMethod::IsInRange(&imp, &inLine, method));
    // The last argument replaces the method's own reach: the target is two tiles away, inside the
    // stored 2 but outside the 1 passed here.
    EXPECT_FALSE(CAttackMethod::IsInRange(&imp, &inLine, method, 1));
}

TEST_F(DamageFormulasTest, DrunkHitsAtTwentyAndAlwaysCriticalWithoutAbilityRolls)
{
    CActor& imp = Place(kActorEnemy, {2, 2}, 20);
    CActor& target = Place(kActorEnemy, {3, 2}, 0, 5);
    imp.conditions.SetCondition(Drunk, -1);
    IItemImpl* amulet = Held(imp, kItemAmulet, {{OrbType::Critical, 1}, {OrbType::Stronger, 1}});
    imp.EquipAmulet(amulet);
    DamageContext ctx;
    ctx.InitForSkill(&imp, &target, nullptr);
    random.QueueRange(1, 100, 20);
    EXPECT_TRUE(Damage::HitCheck(0, ctx));
    random.QueueRange(1, 100, 21);
    EXPECT_FALSE(Damage::HitCheck(0, ctx));

    // Critical and Stronger on the amulet would each add a roll if they were consulted. With only
    // two values queued, drunkenness has to bypass both.
    random.QueueRange(1, 100, 100); // only the final critical roll, against chance 100
    random.Queue({kDamageFormulasTestHalf});
    // 29.25 rounds down to 29.
    EXPECT_EQ(Damage::CalcDamage(ctx, 0), 29); // (20 - 5) x (1 + 1) x 0.975
    EXPECT_TRUE(ctx.critical);
}

TEST_F(DamageFormulasTest, StrongerAndCriticalRollApart)
{
    CActor& imp = Place(kActorEnemy, {2, 2}, 20);
    CActor& target = Place(kActorEnemy, {3, 2}, 0, 5);
    imp.EquipAmulet(Held(imp, kItemAmulet, {{OrbType::Critical, 1}, {OrbType::Stronger, 1}, {OrbType::OverDrive, 1}}));
    DamageContext ctx;
    ctx.InitForSkill(&imp, &target, nullptr);
    // With no chance of its own, the critical can come only from OverDrive, and even the worst
    // roll of 100 then succeeds.
    ctx.criticalChance = 0;
    random.QueueRange(1, 100, 50); // Stronger fails
    random.QueueRange(1, 100, 50); // Critical fails, OverDrive makes it certain
    random.QueueRange(1, 100, 100);
    // A critical adds 1.0 to a multiplier that starts at 1, so it doubles the damage. Stronger
    // failed its own roll and adds nothing.
    EXPECT_EQ(Damage::CriticalBonus(ctx), 1.0f);
    EXPECT_TRUE(ctx.critical);
}

TEST_F(DamageFormulasTest, DeathDamageByDefender)
{
    CActor& pal = Place(kActorFriend, {2, 2});
    pal.SetHp(1);
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.SetHp(37);
    CActor& lord = Place(kActorEnemy, {4, 2});
    lord.status.raceBits = 1u << 19;
    // For kind 4 an ordinary enemy loses exactly the HP it has, 37 here, while the friend and the
    // enemy with race bit 19 lose nothing. No attacker is given and no dice are queued.
    const std::pair<CActor*, std::int32_t> cases[] = {{&pal, 0}, {&imp, 37}, {&lord, 0}};
    for (const auto& [victim, damage] : cases) {
        DamageContext ctx;
        ctx.InitForSkill(nullptr, victim, nullptr);
        EXPECT_EQ(Damage::CalcDamage(ctx, 4), damage);
    }
}

TEST_F(DamageFormulasTest, ThrownMoneyByDefenderRank)
{
    CActor& hero = Place(kActorPlayer, {2, 2});
    FakeActorItem coins;
    coins.category = 9;
    coins.kind = 1;
    coins.amount = 1000;
    IItemImpl* money = items.Make(coins);
    // A tenth of the 1000 thrown is 100. Race bit 18 halves that to 50, and bit 19 cuts it to 1.
    const std::pair<std::uint32_t, std::int32_t> cases[] = {{0, 100}, {1u << 18, 50}, {1u << 19, 1}};
    for (const auto& [race, damage] : cases) {
        CActor& target = Place(kActorEnemy, {3, 2});
        target.status.raceBits = race;
        DamageContext ctx;
        ctx.InitForItem(&hero, &target, money);
        EXPECT_EQ(Damage::CalcDamage(ctx, 3), damage) << race;
        map.RemoveObject(&target);
    }
}

TEST_F(DamageFormulasTest, ThrownItemsByCategoryBeforeTheCurse)
{
    // The category's own rule holds for a cursed item too; only what would be figured from the
    // thrower's attack does 1 when cursed.
    CActor& hero = Place(kActorPlayer, {2, 2});
    const struct {
        std::int32_t category, kind;
        bool cursed;
        std::int32_t damage;
    } cases[] = {
        {4, 0, false, 0},             // a drug
        {4, 0, true, 0},              // a cursed drug
        {6, 0, true, 0},              // a cursed tag
        {kItemPower, 0, true, 0},     // cursed power
        {3, 0, true, 1},              // cursed food
        {9, 1, true, 100},            // cursed money (Other, kind 1): 1000 x 0.1
        {kItemWeapon, 0, true, 1},    // a cursed weapon
    };
    for (const auto& c : cases) {
        CActor& target = Place(kActorEnemy, {3, 2});
        FakeActorItem facts;
        facts.category = c.category;
        facts.kind = c.kind;
        facts.cursed = c.cursed;
        // Given to each item, not just the money, so a category that wrongly looked at the amount
        // would show up as more than 0 or 1.
        facts.amount = 1000;
        DamageContext ctx;
        ctx.InitForItem(&hero, &target, items.Make(facts));
        EXPECT_EQ(Damage::CalcDamage(ctx, 3), c.damage) << "category " << c.category << (c.cursed ? ", cursed" : "");
        map.RemoveObject(&target);
    }
}

TEST_F(DamageFormulasTest, InvincibleTakesNothingAndDrawsNothing)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    CActor& target = Place(kActorEnemy, {3, 2});
    target.conditions.SetCondition(Invincible, -1);
    DamageContext ctx;
    ctx.InitForSkill(&imp, &target, nullptr);
    // The queue stays empty for all five kinds, so the condition must be tested before the first
    // roll. Kind 4 matters most, since it would otherwise take an enemy's whole HP.
    for (std::int32_t kind : {0, 1, 2, 3, 4})
        EXPECT_EQ(Damage::CalcDamage(ctx, kind), 0);
}

} // namespace
