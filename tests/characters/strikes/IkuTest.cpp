// Iku: her builder, the parry of an able enemy, and her lightning by rank.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/moves/SlashAttack.h"
#include "characters/strikes/Thunderbolt.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/actors/IActorImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

// Tests Iku in two ways: hits landed on her, which she parries under narrow conditions, and bolts
// she casts, which pair damage with a condition. Her bolts are list entries 1 to 3, and each has
// weight at one rank only, so the casting tests build her at the rank that goes with their entry.
// A cast nobody sees is applied within Prepare, while a shown one lands only as the action is
// played out. The log is compared line by line, so the order of messages is checked too.
constexpr std::int32_t kIku = static_cast<std::int32_t>(eActorType::Iku);
// Half of the 32-bit range, a roll from the middle.
constexpr std::uint32_t kIkuTestHalf = 0x80000000u;

class IkuTest : public AttackFloor {
protected:
    CActor& Iku(std::int32_t rank = 0, GridPoint at = {2, 2})
    {
        CActor& iku = PlaceKind(kIku, kActorEnemy, at, rank);
        iku.status.SetName("Iku");
        return iku;
    }
    // The cast is unchecked, so the entry must be 1, 2 or 3; entry 0 is her slash.
    Thunderbolt& Bolt(CActor& iku, std::int32_t entry)
    {
        return *static_cast<Thunderbolt*>(iku.GetBehaviour()->GetAttack(entry));
    }
};

TEST_F(IkuTest, SheFloatsForGoodAndHoldsHerSlashAndThreeBoltsChosenByRank)
{
    struct BoltRow {
        std::int32_t fixed;
        bool around;
        std::int32_t condition, rangeType;
        // One weight per rank, counted from zero. The first bolt has 30 at rank 2, the second 15
        // at rank 3 and the third 15 at rank 4; at the remaining ranks all three weigh 0.
        std::int32_t weights[7];
    };
    const BoltRow bolts[] = {
        {20, true, Slow, 2, {0, 0, 30, 0, 0, 0, 0}},
        {30, false, Confusion, 4, {0, 0, 0, 15, 0, 0, 0}},
        {50, false, Freeze, 4, {0, 0, 0, 0, 15, 0, 0}},
    };
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& iku = Iku(rank);
        EXPECT_TRUE(iku.conditions.IsActive(Float));
        EXPECT_TRUE(iku.conditions.slots[Float].flags & kConditionPermanent);
        EXPECT_TRUE(iku.status.raceBits & RaceBit(RaceSpecter));
        EXPECT_TRUE(iku.CanStandOn(TerrainWater));
        EXPECT_EQ(iku.status.extra, kStableParry);
        const MotionRow& pose = iku.motions[25];
        EXPECT_EQ(pose.frameCount, 4);
        EXPECT_EQ(pose.framesPerSecond, 30);
        EXPECT_EQ(pose.textures, (std::vector<std::int16_t>{4, 4, 4, 4}));
        EXPECT_EQ(pose.cells, (std::vector<std::int16_t>{0, 1, 2, 3}));
        const IActorImpl& behaviour = *iku.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 4u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(SlashAttack));
        for (std::int32_t i = 0; i < 3; ++i) {
            const Thunderbolt& bolt = Bolt(iku, i + 1);
            EXPECT_EQ(bolt.GetTypeId(), 43);
            EXPECT_EQ(bolt.hitKind, 1);
            EXPECT_EQ(bolt.damageKind, 2);
            EXPECT_EQ(bolt.fixedDamage, bolts[i].fixed);
            EXPECT_EQ(bolt.around, bolts[i].around);
            EXPECT_EQ(bolt.conditionKind, bolts[i].condition);
            EXPECT_EQ(bolt.rangeType, bolts[i].rangeType);
            EXPECT_EQ(static_cast<std::uint8_t>(bolt.choiceWeight), bolts[i].weights[rank]) << "bolt " << i;
        }
        map.RemoveObject(&iku);
    }
}

TEST_F(IkuTest, AnAbleEnemyParriesEveryAttackFormulaHitAndNothingElse)
{
    struct Case {
        const char* what;
        std::int32_t damageKind;
        bool confused, withSource, parried;
    };
    // The parry needs three things at once: damage kind 0, a source, and Iku not being confused.
    // Each of the other rows breaks one of them and must take the full 12 with no message.
    const Case cases[] = {
        {"a strike", 0, false, true, true},
        {"a barrage", 1, false, true, false},
        {"fixed damage", 2, false, true, false},
        {"a thrown item", 3, false, true, false},
        {"confused, she takes the strike", 0, true, true, false},
        {"a hit without a source", 0, false, false, false},
    };
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.status.SetName("Hero");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        CActor& iku = Iku();
        if (c.confused)
            iku.conditions.SetCondition(Confusion, -1);
        // Goes straight to the receiving side of a hit, so the outcome rests on her parry and not
        // on an attack's own rolls.
        const DamageResult result = LandHit(iku, c.withSource ? &hero : nullptr, 0, c.damageKind, 12);
        EXPECT_EQ(result.hit, c.parried ? 0 : 1);
        EXPECT_EQ(result.lost, c.parried ? 0 : 12);
        EXPECT_EQ(LogTexts(), c.parried ? std::vector<std::string>{"Heroの攻撃は、うけながされた！"}
                                        : std::vector<std::string>{});
        map.RemoveObject(&iku);
    }
}

TEST_F(IkuTest, TheLeadersStrikeIsParriedInPlay)
{
    CActor& iku = Iku();
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.status.SetName("Hero");
    // With misses switched off, the untouched hit points can only come from the parry.
    description.Floor.EnableMiss = false;
    CStrikeAttack strike;
    CAttackAction action(&hero, &iku, &strike);
    random.Queue({0, 0, kIkuTestHalf}); // the strike's damage rolls; a parried hit draws nothing after
    ASSERT_TRUE(action.Prepare());
    PlayOut(action);
    EXPECT_EQ(iku.status.hp, 100);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"Heroの攻撃は、うけながされた！"});
}

TEST_F(IkuTest, TheBoltAroundHerSlowsEveryNeighbourAndSumsItUp)
{
    CActor& iku = Iku(2);
    // Straight and diagonal neighbours both count. The action is aimed at B, yet the log starts
    // with A, so the chosen target gets no precedence among the victims.
    const GridPoint around[] = {{2, 1}, {3, 2}, {1, 3}};
    const char* names[] = {"A", "B", "C"};
    std::vector<CActor*> victims;
    for (std::size_t i = 0; i < 3; ++i) {
        victims.push_back(&Place(kActorEnemy, around[i]));
        victims.back()->status.SetName(names[i]);
    }
    // The check that each hit exceeds 5 backs this up: a weaker bolt would leave C alive and the
    // death record below would be missing.
    victims[2]->SetHp(5); // the bolt kills it out of sight
    Place(kActorEnemy, {4, 2}); // two cells away: untouched
    LookAway();
    description.Floor.EnableMiss = false;
    Thunderbolt& bolt = Bolt(iku, 1);
    CAttackAction action(&iku, victims[1], &bolt);
    // False tells the caller that there is nothing left to play, so the results can be read
    // without PlayOut.
    EXPECT_FALSE(action.Prepare()) << "unseen: applied at once";

    ASSERT_EQ(bolt.DamageResults().size(), 3u);
    // One figure serves for all three victims, and for the average line too, since the mean of
    // three equal hits is the hit itself.
    const std::int32_t each = bolt.DamageResults()[0].lost;
    EXPECT_GT(each, 5);
    const std::vector<std::string> expected = {
        "IkuはAに" + std::to_string(each) + "のダメージをあたえた。",
        "IkuはBに" + std::to_string(each) + "のダメージをあたえた。",
        "IkuはCに" + std::to_string(each) + "のダメージをあたえた。",
        "Aは、鈍足になった！",
        "Bは、鈍足になった！",
        "Cは、鈍足になった！",
        "平均" + std::to_string(each) + "のダメージをあたえた。",
        "みんな、鈍足になった！",
    };
    EXPECT_EQ(LogTexts(), expected);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(log.lines[i].style, 1) << "one-victim lines are quiet before the summaries";
    EXPECT_EQ(log.lines[6].style, 0);
    // C is included although its hit points are spent: its death is only queued at this stage, and
    // the condition is applied all the same.
    for (CActor* victim : victims)
        EXPECT_TRUE(victim->conditions.IsActive(Slow));
    EXPECT_EQ(victims[0]->status.hp, 100 - each);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, victims[2]);
    EXPECT_EQ(turns.deaths[0].killer, &iku);
    EXPECT_EQ(turns.deaths[0].causeKind, 1);
    EXPECT_EQ(turns.deaths[0].causeId, 43);
}

TEST_F(IkuTest, AShownBoltAtHerTargetStrikesAndConfusesIt)
{
    // Rank 3 goes with entry 2, the confusing bolt. The hero stands two cells away, out of range
    // for a blow at a neighbour.
    CActor& iku = Iku(3);
    CActor& hero = Place(kActorPlayer, {4, 2});
    hero.status.SetName("Hero");
    description.Floor.EnableMiss = false;
    Thunderbolt& bolt = Bolt(iku, 2);
    CAttackAction action(&iku, &hero, &bolt);
    // True here, unlike the unseen cast: the effects are already set up, but damage and confusion
    // wait for PlayOut.
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(EffectIds(), (std::vector<std::int32_t>{71, 116})) << "the charge, then the lightning on the victim";
    EXPECT_EQ(hero.status.hp, 100) << "nothing lands before the presentation reaches it";
    PlayOut(action);
    ASSERT_EQ(bolt.DamageResults().size(), 1u);
    EXPECT_EQ(hero.status.hp, 100 - bolt.DamageResults()[0].lost);
    EXPECT_TRUE(hero.conditions.IsActive(Confusion));
    const std::vector<std::string> expected = {
        "Ikuは、ふしぎなポーズをとった！",
        "IkuはHeroに" + std::to_string(bolt.DamageResults()[0].lost) + "のダメージをあたえた。",
        "Heroは、混乱した！",
    };
    EXPECT_EQ(LogTexts(), expected);
    EXPECT_TRUE(turns.deaths.empty());
}

} // namespace
