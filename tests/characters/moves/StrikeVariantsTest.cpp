// The strikes the characters restyle: their hit records, the critical strike, and Youmu's two
// swords with their second swing.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/strikes/CriticalStrike.h"
#include "characters/strikes/KickOfFire.h"
#include "characters/strikes/NailAttack.h"
#include "characters/moves/SlashAttack.h"
#include "characters/strikes/TwoSwords.h"
#include "game/attacks/OrbType.h"
#include "game/actors/IActorImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The midpoint of the 32-bit range, queued as the random factor of each damage computation, so two
// swings with the same rolls differ only through the target's defence.
constexpr std::uint32_t kStrikeVariantsTestHalf = 0x80000000u;
constexpr std::int32_t kYoumu = static_cast<std::int32_t>(eActorType::Youmu);

// The random source here is a script: rolls must be queued in the number and order the strike
// draws them. For an unseen strike both helpers run before Prepare, which resolves the whole
// attack. For a shown one the after-hit rolls are queued between Prepare and PlayOut.
class StrikeVariants : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        // With misses off a swing lands without a hit roll, so tests queue only damage rolls. A
        // test that needs a miss turns this back on and queues the 1 to 100 rolls itself.
        description.Floor.EnableMiss = false;
    }
    /// One damage computation of a landing hit: defence roll, critical roll, random factor.
    void QueueDamage(std::uint32_t criticalRoll = 0) { random.Queue({0, criticalRoll, kStrikeVariantsTestHalf}); }
    /// The after-hit rolls of a struck record: no Fatal, nothing dropped.
    void QueueAfterHit() { random.Queue({99, 9999, 99}); }
};

// Begin fills the strike's hit records for this attacker and target. Record 0 is the ordinary hit
// and must carry the variant's own look, while record 1, the critical hit, must keep the shared
// effect.
TEST_F(StrikeVariants, EachVariantRestylesOnlyTheOrdinaryHit)
{
    struct Case {
        const char* name;
        // A factory rather than an instance, because the variants are different classes and each
        // case needs a fresh strike held through the common base.
        std::function<std::unique_ptr<CStrikeAttack>()> make;
        CStrikeAttack::HitFx ordinary;
    };
    const Case cases[] = {
        {"slash", [] { return std::make_unique<SlashAttack>(); }, {80, 46, -1, 50, 15, 1.5f}},
        {"fire kick", [] { return std::make_unique<KickOfFire>(); }, {73, 23, -1, 50, -5, 1.5f}},
        {"nails", [] { return std::make_unique<NailAttack>(); }, {78, 46, -1, 50, 15, 1.3f}},
    };
    CActor& attacker = Place(kActorEnemy, {2, 2});
    CActor& target = Place(kActorPlayer, {3, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CStrikeAttack> strike = c.make();
        strike->Begin(&attacker, &target, nullptr);
        EXPECT_EQ(strike->GetTypeId(), 0);
        EXPECT_EQ(strike->criticalChance, 0) << "a normal attack never crits";
        const CStrikeAttack::HitFx& fx = strike->hitFx[0];
        EXPECT_EQ(fx.effectId, c.ordinary.effectId);
        EXPECT_EQ(fx.seId, c.ordinary.seId);
        EXPECT_EQ(fx.offsetX, c.ordinary.offsetX);
        EXPECT_EQ(fx.offsetY, c.ordinary.offsetY);
        EXPECT_EQ(fx.scale, c.ordinary.scale);
        EXPECT_EQ(strike->hitFx[1].effectId, CStrikeAttack::kCriticalFx.effectId) << "the critical record stays";
    }
}

// An enemy strikes another enemy out of the player's sight. The ordinary strikes have a critical
// chance of 0, so a critical result with a roll of 99 can only come from this attack's own rule.
TEST_F(StrikeVariants, TheCriticalStrikeAlwaysCritsAndAnnouncesItselfQuietlyWhenUnseen)
{
    CActor& meiling = PlaceKind(static_cast<std::int32_t>(eActorType::Meiling), kActorEnemy, {2, 2});
    meiling.status.SetName("Meiling");
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.status.SetName("Imp");
    LookAway();
    CAttackMethod& critical = *meiling.GetBehaviour()->GetAttack(1);
    // The cast to CStrikeAttack further down is unchecked, so the test stops here if slot 1 holds
    // an attack of another type.
    ASSERT_EQ(critical.GetTypeId(), 5);
    CAttackAction action(&meiling, &imp, &critical);
    QueueDamage(99); // the highest critical roll still crits
    QueueAfterHit();
    // False means there is nothing left to play: the damage is already dealt and logged, which is
    // why the result and the log are read straight away.
    EXPECT_FALSE(action.Prepare());
    const auto& result = static_cast<CStrikeAttack&>(critical).HitRecords().at(0).results.at(0);
    EXPECT_EQ(result.critical, 1);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Meilingの痛恨！");
    EXPECT_EQ(log.lines[0].style, 1) << "quiet";
    // The number comes from the result itself, so the check covers the wording and order of the
    // lines without fixing the damage formula.
    EXPECT_EQ(log.lines[1].text, "MeilingはImpに" + std::to_string(result.lost) + "のダメージをあたえた。");
}

// The same strike in view of the player runs in two stages. Prepare starts the charge effect,
// PlayOut carries the hit through, and the announcement has style 0 instead of the quiet 1.
TEST_F(StrikeVariants, AShownCriticalStrikeAnnouncesItselfBeforeTheHit)
{
    CActor& mokou = PlaceKind(static_cast<std::int32_t>(eActorType::Mokou), kActorEnemy, {2, 2});
    mokou.status.SetName("Mokou");
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.status.SetName("Hero");
    CAttackAction action(&mokou, &hero, mokou.GetBehaviour()->GetAttack(1));
    QueueDamage(99);
    random.QueueRange(4, 5, 4); // the critical hit's camera shake
    // A false return would mean that the strike was resolved unseen, leaving no charge effect to
    // check and nothing for PlayOut to run.
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(EffectIds().front(), 71) << "the charge effect on her";
    QueueAfterHit();
    PlayOut(action);
    ASSERT_EQ(LogTexts().size(), 2u);
    EXPECT_EQ(LogTexts()[0], "Mokouの痛恨！");
    EXPECT_EQ(log.lines[0].style, 0);
    EXPECT_LT(hero.status.hp, 100);
}

TEST_F(StrikeVariants, TheCriticalWeightsFollowTheRankAndStopAtRank06)
{
    struct Case {
        eActorType kind;
        // Indexed by rank, so the array must have an entry for every rank up to kBossRank. For
        // Meiling rank 4 expects 35 and rank 5 expects 0.
        std::int32_t weights[7];
    };
    const Case cases[] = {
        {eActorType::Meiling, {25, 25, 25, 30, 35, 0, 0}},
        {eActorType::Mokou, {30, 30, 30, 30, 35, 0, 0}},
    };
    for (const Case& c : cases)
        for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
            CActor& actor = PlaceKind(static_cast<std::int32_t>(c.kind), kActorEnemy, {1, 1}, rank);
            const IActorImpl& behaviour = *actor.GetBehaviour();
            // Attack 1 is read next, so a missing critical strike must end the test here rather
            // than index past the list.
            ASSERT_EQ(behaviour.attacks.size(), 2u);
            EXPECT_EQ(static_cast<std::uint8_t>(behaviour.attacks[1]->choiceWeight), c.weights[rank])
                << static_cast<int>(c.kind) << " at rank " << rank;
            // Each actor is placed on the same cell (1, 1), so it has to leave the map before the
            // next rank is placed.
            map.RemoveObject(&actor);
        }
}

// Youmu's two swords, struck by a partner Youmu; out of sight unless a test shows it.
class TwoSwordsTest : public StrikeVariants {
protected:
    // The base set-up must come first, since Youmu is placed on the floor it builds.
    void SetUp() override
    {
        StrikeVariants::SetUp();
        youmu = &PlaceKind(kYoumu, kActorFriend, {2, 2});
        youmu->status.SetName("Youmu");
    }
    // The cast is unchecked and relies on Youmu's attack 0 being her two swords.
    TwoSwords& Swords() { return *static_cast<TwoSwords*>(youmu->GetBehaviour()->GetAttack(0)); }
    // One record per struck target, holding one result per swing: index 0 is the first swing,
    // index 1 the second. It throws if nothing has been struck yet.
    const std::vector<DamageResult>& Results() { return Swords().HitRecords().at(0).results; }

    CActor* youmu = nullptr;
};

// Against a target of Youmu's own kind the second swing kills instead of dealing rolled damage.
// One set of damage rolls is therefore enough, and no after-hit rolls are queued for the dead
// target.
TEST_F(TwoSwordsTest, TheSecondSwingSendsASpiritToItsDeath)
{
    LookAway();
    CActor& other = PlaceKind(kYoumu, kActorEnemy, {3, 2});
    other.status.SetName("Ghost");
    other.status.maxHpBase = 100;
    other.SetHp(100);
    CAttackAction action(youmu, &other, &Swords());
    QueueDamage();
    EXPECT_FALSE(action.Prepare());
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[1].request.damageKind, 5);
    EXPECT_FLOAT_EQ(Results()[1].time, Results()[0].time + 0.08f);
    EXPECT_EQ(other.status.hp, 0);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &other);
    EXPECT_EQ(LogTexts().back(), "Youmu は Ghost を、死にいざなった！");
}

// The deadly second swing still has to land. On the 1 to 100 roll 1 hits and 100 misses, and the
// missed swing needs no damage rolls. The target survives, so the after-hit rolls are queued this
// time.
TEST_F(TwoSwordsTest, AMissedSecondSwingLeavesASpiritStanding)
{
    LookAway();
    description.Floor.EnableMiss = true;
    CActor& other = PlaceKind(kYoumu, kActorEnemy, {3, 2});
    CAttackAction action(youmu, &other, &Swords());
    random.Queue({0, 0, kStrikeVariantsTestHalf});
    random.QueueRange(1, 100, 1);   // the first swing lands
    random.QueueRange(1, 100, 100); // the second misses
    QueueAfterHit();
    EXPECT_FALSE(action.Prepare());
    ASSERT_EQ(Results().size(), 2u);
    EXPECT_EQ(Results()[1].hit, 0);
    EXPECT_EQ(other.status.hp, 100 - Results()[0].lost);
    EXPECT_TRUE(turns.deaths.empty());
}

// Against a target with a mental condition the second swing cures and deals no damage, so only the
// first needs damage rolls. It clears both conditions at once, with a log line for each, and is
// not counted as a repeat, so no total is logged.
TEST_F(TwoSwordsTest, TheSecondSwingClearsADisturbedMindInsteadOfHurting)
{
    LookAway();
    CActor& imp = Place(kActorEnemy, {3, 2});
    imp.status.SetName("Imp");
    imp.conditions.SetCondition(Confusion, -1);
    imp.conditions.SetCondition(Berserk, -1);
    CAttackAction action(youmu, &imp, &Swords());
    QueueDamage();
    QueueAfterHit();
    EXPECT_FALSE(action.Prepare());
    EXPECT_FALSE(imp.conditions.IsActive(Confusion));
    EXPECT_FALSE(imp.conditions.IsActive(Berserk));
    EXPECT_EQ(imp.status.hp, 100 - Results()[0].lost) << "only the first swing hurts";
    const std::vector<std::string> expected = {
        "YoumuはImpに" + std::to_string(Results()[0].lost) + "のダメージをあたえた。",
        "Impは、混乱状態が解除された！",
        "Impは、狂化状態が解除された！",
    };
    EXPECT_EQ(LogTexts(), expected);
    EXPECT_EQ(Swords().repeatCount, 1);
}

// What would turn a condition aimed at the player aside (a counter-curse holder, Convert on the
// shield) leaves the cure alone: the player is cleared and the second swing does no harm.
TEST_F(TwoSwordsTest, TheClearingReachesThePlayerPastACurseHolderAndAConvertingShield)
{
    for (const bool convert : {false, true}) {
        SCOPED_TRACE(convert ? "Convert on the shield" : "a curse holder on the floor");
        // The log keeps growing across rounds, and the count of three lines below holds only if
        // each round starts empty.
        log.lines.clear();
        CActor& hero = Place(kActorPlayer, {3, 2});
        hero.status.SetName("Hero");
        hero.conditions.SetCondition(Confusion, -1);
        hero.conditions.SetCondition(Trip, -1);
        CActor& holder = Place(kActorEnemy, {1, 1});
        if (convert)
            hero.EquipShield(Held(hero, kItemShield, {{OrbType::Convert, 1}}));
        else
            holder.conditions.SetCondition(CounterCurse, -1);
        // PlayAttack prepares and plays the strike in one call, so the after-hit rolls must be
        // queued ahead even though the strike is shown.
        QueueDamage();
        QueueAfterHit();
        EXPECT_TRUE(PlayAttack(*youmu, &hero, Swords())) << "the player sees what strikes her";
        EXPECT_FALSE(hero.conditions.IsActive(Confusion));
        EXPECT_FALSE(hero.conditions.IsActive(Trip));
        EXPECT_FALSE(holder.conditions.IsActive(Confusion));
        EXPECT_EQ(hero.status.hp, 100 - Results()[0].lost) << "only the first swing hurts";
        // The first line names the attacker as the hallucinating player sees her.
        const std::vector<std::string> lines = LogTexts();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], "Heroは、混乱状態が解除された！");
        EXPECT_EQ(lines[2], "Heroは、幻覚状態が解除された！");
        map.RemoveObject(&hero);
        map.RemoveObject(&holder);
        holder.conditions.RemoveCondition(CounterCurse);
    }
}

// Both swings get identical rolls, so defence is the only thing that can separate their damage.
// With defence 0 the two amounts match; with defence 10 the second must be smaller.
TEST_F(TwoSwordsTest, OnlyTheFirstSwingIgnoresDefenceAndTwoLandedSwingsAreTotalled)
{
    LookAway();
    for (const std::int32_t defence : {0, 10}) {
        SCOPED_TRACE(defence);
        log.lines.clear();
        CActor& imp = Place(kActorEnemy, {3, 2}, 20, defence);
        CAttackAction action(youmu, &imp, &Swords());
        QueueDamage();
        QueueDamage();
        QueueAfterHit();
        EXPECT_FALSE(action.Prepare());
        ASSERT_EQ(Results().size(), 2u);
        if (defence == 0)
            EXPECT_EQ(Results()[1].lost, Results()[0].lost) << "same rolls, no defence: the same damage";
        else
            EXPECT_LT(Results()[1].lost, Results()[0].lost) << "the second swing meets the defence";
        EXPECT_EQ(Swords().repeatCount, 2);
        EXPECT_EQ(Swords().HitRecords()[0].hits, 2);
        EXPECT_EQ(imp.status.hp, 100 - Results()[0].lost - Results()[1].lost);
        EXPECT_NE(LogTexts().back().find("合計"), std::string::npos) << "the total of a repeated strike";
        map.RemoveObject(&imp);
    }
}

// Both effects have been started by the time Prepare returns, 87 for the first cut and 88 for the
// second. The hit points are compared only after PlayOut.
TEST_F(TwoSwordsTest, ShownTheTwoCutsAlternateTheSlashEffects)
{
    CActor& hero = Place(kActorPlayer, {3, 2});
    CAttackAction action(youmu, &hero, &Swords());
    QueueDamage();
    QueueDamage();
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(EffectIds(), (std::vector<std::int32_t>{87, 88}));
    QueueAfterHit();
    PlayOut(action);
    EXPECT_EQ(hero.status.hp, 100 - Results()[0].lost - Results()[1].lost);
}

} // namespace
