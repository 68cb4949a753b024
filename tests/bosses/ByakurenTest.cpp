// Byakuren: her builder, the red chain of blows, the blue parry, Silence, the choice of the next
// aura, her saved aura and the aura pictures she lets go of.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "bosses/Byakuren.h"
#include "characters/CharacterKit.h"
#include "bosses/InvisibleKick.h"
#include "bosses/RedAuraSmash.h"
#include "bosses/SuperByakuren.h"
#include "bosses/YellowAuraTeleport.h"
#include "engine/media/CTexCacheContainer.h"
#include "game/attacks/TimedSteps.h"
#include "game/turns/HitSteps.h"
#include "support/RecordReader.h"
#include "support/TurnFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <typeinfo>

namespace {

constexpr std::int32_t kByakuren = static_cast<std::int32_t>(eActorType::Byakuren);

class ByakurenFloor : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        host.Objects = &manager;
    }
    CActor& Her(GridPoint at = {2, 2}, std::int32_t rank = 0) { return PlaceKind(kByakuren, rank, kActorEnemy, at); }
    // Casting to a reference throws if the actor's behaviour is of another type, so a wrong actor
    // fails the test at once.
    static Byakuren& Of(CActor& actor) { return dynamic_cast<Byakuren&>(*actor.GetBehaviour()); }
    // 999 HP lets a target outlive the longest chain tried here, nine blows, so the counts are not
    // cut short by a fall.
    CActor& Sturdy(std::int32_t category, GridPoint at)
    {
        CActor& actor = Place(category, at);
        actor.status.maxHpBase = 999;
        actor.SetHp(999);
        return actor;
    }
    /// The chain's rolls (each NextIntRange(1, 100)), every later draw answered lowest.
    void QueueRolls(std::initializer_list<std::int32_t> rolls)
    {
        // The queued rolls are used up in order before the fallback applies. A chain that rolled
        // more often than planned would get the lowest answers from then on, which shows up as a
        // wrong length.
        for (std::int32_t roll : rolls)
            random.QueueRange(1, 100, roll);
        random.AnswerWhenEmpty(0);
    }
};

TEST_F(ByakurenFloor, TheBuilderGivesHerFloatWaterMagicianAndFourAttacksButNoExtraBoss)
{
    // Ordinary and high ranks alike must give the same build; rank 6 is included because the extra
    // boss race must be absent there too.
    for (std::int32_t rank : {0, 5, 6}) {
        SCOPED_TRACE(rank);
        CActor& her = Her({2, 2}, rank);
        EXPECT_TRUE(her.conditions.IsActive(Float));
        EXPECT_TRUE(her.conditions.slots[Float].flags & kConditionPermanent);
        EXPECT_TRUE(her.status.raceBits & RaceBit(RaceMagician));
        EXPECT_FALSE(her.status.raceBits & RaceBit(RaceExtraBoss)) << "not even at rank 6";
        EXPECT_TRUE(her.CanStandOn(TerrainWater));
        EXPECT_EQ(her.motions[3].framesPerSecond, 12);
        EXPECT_EQ(her.motions[kMotionSecondStrike].frameCount, 16);
        const IActorImpl& behaviour = *her.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 4u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(InvisibleKick));
        EXPECT_EQ(typeid(*behaviour.attacks[1]), typeid(SuperByakuren));
        EXPECT_EQ(typeid(*behaviour.attacks[2]), typeid(RedAuraSmash));
        EXPECT_EQ(typeid(*behaviour.attacks[3]), typeid(YellowAuraTeleport));
        const std::int32_t ids[] = {0, 9, 10, 11};
        const std::int32_t ranges[] = {0, 4, 0, 4};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(behaviour.attacks[i]->GetTypeId(), ids[i]);
            EXPECT_EQ(behaviour.attacks[i]->rangeType, ranges[i]);
            // The aura moves start with weight 0, so a plain choice does not take them until
            // `SetAuraWeights` raises one.
            if (i > 0) {
                EXPECT_EQ(behaviour.attacks[i]->choiceWeight, 0);
            }
        }
        // Frees cell {2, 2} for the next rank's copy of her.
        map.RemoveObject(&her);
    }
}

TEST_F(ByakurenFloor, ARedChainOfNBlowsLandsNMinusOneAndMissesTheLast)
{
    struct Case {
        std::vector<std::int32_t> rolls;
        std::int32_t blows;
    };
    // Rates 90, 80, 70, 60, 50, 40, 30, 30 ...: a roll above the rate ends the chain.
    const Case cases[] = {
        {{91}, 1},
        {{90, 81}, 2},
        {{1, 80, 71}, 3},
        {{90, 80, 70, 60, 50, 40, 30, 30, 31}, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blows);
        CActor& her = Her({2, 2});
        CActor& hero = Sturdy(kActorPlayer, {3, 2});
        Of(her).SetAuraWeights(Byakuren::Red);
        auto& smash = dynamic_cast<RedAuraSmash&>(*her.GetBehaviour()->GetAttack(Byakuren::kSmash));
        for (std::int32_t roll : c.rolls)
            random.QueueRange(1, 100, roll);
        random.AnswerWhenEmpty(0);
        // Each blow waits for the last one's hit effect: a long chain plays for half a minute.
        CAttackAction action(&her, &hero, &smash);
        ASSERT_TRUE(action.Prepare());
        action.Begin();
        // The action is stepped by hand with a cap of 3600 frames, one minute of play, so a chain
        // that fails to finish cannot hang the test.
        for (std::int32_t frame = 0; frame < 60 * 60 && !action.Update(1.0f / 60); ++frame) {
        }
        action.End();
        // Every queued roll must be used, which proves that the chain went on until the failing
        // one. It also keeps leftovers out of the next case.
        random.ExpectAllDrawn();
        EXPECT_EQ(smash.ChainLength(), c.blows);
        ASSERT_EQ(smash.HitRecords().size(), 1u);
        const auto& record = smash.HitRecords()[0];
        ASSERT_EQ(record.results.size(), static_cast<std::size_t>(c.blows));
        // The closing blow is recorded but misses, so a chain of 1 lands nothing and a chain of 9
        // lands 8.
        EXPECT_EQ(record.hits, c.blows - 1);
        EXPECT_FALSE(record.results.back().hit);
        EXPECT_EQ(hero.status.hp, 999 - record.total);
        map.RemoveObject(&her);
        map.RemoveObject(&hero);
    }
}

TEST_F(ByakurenFloor, WhereNothingMissesTheChainStillEndsAtItsFirstFailedRollEveryBlowLanding)
{
    // With misses switched off for the floor, the closing blow has to land as well.
    description.Floor.EnableMiss = false;
    CActor& her = Her({2, 2});
    CActor& hero = Sturdy(kActorPlayer, {3, 2});
    auto& smash = dynamic_cast<RedAuraSmash&>(*her.GetBehaviour()->GetAttack(Byakuren::kSmash));
    // 90 and 80 pass their rates and 71 fails the third rate of 70, so there are 3 blows, and 3
    // hits rather than 2.
    QueueRolls({90, 80, 71});
    ASSERT_TRUE(PlayAttack(her, &hero, smash));
    EXPECT_EQ(smash.ChainLength(), 3);
    EXPECT_EQ(smash.HitRecords()[0].hits, 3);
}

TEST_F(ByakurenFloor, UnderRedTheChoiceAlwaysTakesTheChain)
{
    CActor& her = Her();
    Byakuren& behaviour = Of(her);
    behaviour.SetAuraWeights(Byakuren::Red);
    random.AnswerWhenEmpty(0xFFFFFFFFu); // the highest roll too
    // Clears the remembered choice, so that nothing from an earlier pick bears on this one.
    behaviour.lastChoice = IActorImpl::kNoChoice;
    behaviour.ChooseAttack(10, false);
    EXPECT_EQ(behaviour.method, behaviour.attacks[Byakuren::kSmash].get());
}

TEST_F(ByakurenFloor, UnderBlueAPlainBlowIsParriedWhileCardsAndThrowsHurt)
{
    CActor& her = Her();
    CActor& hero = Place(kActorPlayer, {3, 2});
    // The field is set directly, without `SetAuraWeights`, which shows that the parry depends on
    // the shown aura alone.
    Of(her).aura = Byakuren::Blue;
    const std::string parry = TimedSteps::Format("%sの攻撃は、うけながされた！", hero.GetName());
    DamageResult plain = LandHit(her, &hero, 0, 0, 20);
    EXPECT_EQ(plain.lost, 0);
    EXPECT_FALSE(plain.hit);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{parry}));
    // Only damage kind 0 is parried. The other kinds tried keep their full loss of 20 and add no
    // line, so the log still holds the single parry message afterwards.
    for (std::int32_t damageKind : {1, 3, 4}) {
        const DamageResult other = LandHit(her, &hero, 1, damageKind, 20);
        EXPECT_TRUE(other.hit) << damageKind;
        EXPECT_EQ(other.lost, 20) << damageKind;
    }
    EXPECT_EQ(LogTexts().size(), 1u);
    // Without a blue aura the plain blow lands.
    Of(her).aura = Byakuren::Yellow;
    EXPECT_EQ(LandHit(her, &hero, 0, 0, 20).lost, 20);
}

TEST_F(ByakurenFloor, SilenceEndsAnyAura)
{
    CActor& her = Her();
    CActor& hero = Place(kActorPlayer, {3, 2});
    Byakuren& behaviour = Of(her);
    random.AnswerWhenEmpty(0);
    for (std::int32_t aura : {1, 2, 3}) {
        SCOPED_TRACE(aura);
        // The Silence of the previous pass must go first, or the next aura would be set up on an
        // already silenced actor.
        her.conditions.RemoveCondition(Silence);
        behaviour.aura = behaviour.nextAura = aura;
        behaviour.SetAuraWeights(aura);
        // Quick comes and goes with the yellow aura, so it is present in one pass of the three and
        // must be gone after Silence in all of them.
        EXPECT_EQ(her.conditions.IsActive(Quick), aura == Byakuren::Yellow);
        DamageResult result;
        result.hit = 1;
        her.ReceiveHit(result, CharacterKit::ConditionRequest(&hero, &her, Silence, 10));
        ASSERT_TRUE(result.hit);
        EXPECT_EQ(behaviour.aura, 0);
        EXPECT_EQ(behaviour.nextAura, 0);
        EXPECT_EQ(behaviour.attacks[Byakuren::kSmash]->choiceWeight, 0);
        EXPECT_EQ(behaviour.attacks[Byakuren::kTeleport]->choiceWeight, 0);
        EXPECT_FALSE(her.conditions.IsActive(Quick));
        EXPECT_EQ(behaviour.method, behaviour.attacks[0].get()) << "chosen again under the plain weights";
    }
}

TEST_F(ByakurenFloor, PickNextAuraNeverRepeatsTheShownAura)
{
    CActor& her = Her();
    Byakuren& behaviour = Of(her);
    for (std::int32_t shown : {0, 1, 2, 3}) {
        std::set<std::int32_t> picked;
        // Values 0 to 5 cover every remainder by 2 and by 3, so each possible pick is reached.
        // With no aura shown two draws are used, with one shown just one, and `ExpectAllDrawn`
        // holds the method to that count.
        for (std::uint32_t raw = 0; raw < 6; ++raw) {
            behaviour.aura = shown;
            if (shown == 0)
                random.Queue({raw, raw / 2});
            else
                random.Queue({raw});
            behaviour.PickNextAura();
            random.ExpectAllDrawn();
            EXPECT_NE(behaviour.nextAura, shown);
            EXPECT_GE(behaviour.nextAura, 1);
            EXPECT_LE(behaviour.nextAura, 3);
            picked.insert(behaviour.nextAura);
        }
        // From no aura all three can follow; from a shown one only the two others.
        EXPECT_EQ(picked.size(), shown == 0 ? 3u : 2u) << shown;
    }
}

TEST_F(ByakurenFloor, OnlyTheShownAuraIsSavedAndADamagedOneLoadsAsNone)
{
    CActor& her = Her();
    Byakuren& behaviour = Of(her);
    random.AnswerWhenEmpty(0);
    behaviour.aura = Byakuren::Blue;
    // The planned aura and its weights are set to differ from a fresh state, so that the checks
    // after loading can tell they were dropped and not saved.
    behaviour.nextAura = Byakuren::Red;
    behaviour.SetAuraWeights(Byakuren::Red);
    const std::vector<std::uint8_t> first = SaveAndReload();
    CActor* loaded = nullptr;
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        if (static_cast<CActor*>(object)->status.type == kByakuren)
            loaded = static_cast<CActor*>(object);
    ASSERT_NE(loaded, nullptr);
    Byakuren& again = Of(*loaded);
    EXPECT_EQ(again.aura, Byakuren::Blue);
    EXPECT_EQ(again.nextAura, 0);
    EXPECT_EQ(again.attacks[Byakuren::kSmash]->choiceWeight, 0);
    Serializer second;
    manager.Save(second);
    EXPECT_EQ(second.Bytes, first) << "save, load, save gives the same bytes";

    // Valid auras are 0 to 3; these values lie just outside or further off on both sides.
    for (std::int32_t damaged : {7, -1, 4}) {
        Serializer out;
        again.Save(out);
        std::vector<std::uint8_t> bytes = out.Bytes;
        const auto value = static_cast<std::uint32_t>(damaged);
        // The aura is the last four bytes of her record, lowest byte first: 7 is written as 07 00
        // 00 00 and -1 as four FF bytes.
        for (std::size_t i = 0; i < 4; ++i)
            bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(value >> (8 * i));
        Deserializer in = test::RecordReader(bytes);
        again.Load(in);
        // A value out of range is not a read error: the reader stays good and the aura becomes 0,
        // replacing the blue one loaded before.
        EXPECT_FALSE(in.Failed());
        EXPECT_EQ(again.aura, 0) << damaged;
    }
}

TEST_F(ByakurenFloor, HerSpellShowsTheNewAuraOnlyWhenItEnds)
{
    CActor& her = Her();
    CActor& hero = Place(kActorPlayer, {4, 2});
    Byakuren& behaviour = Of(her);
    behaviour.nextAura = Byakuren::Yellow;
    random.AnswerWhenEmpty(0);
    auto& spell = *behaviour.attacks[Byakuren::kSuper];
    CAttackAction action(&her, &hero, &spell);
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(behaviour.aura, 0) << "not before the spell ends";
    PlayOut(action);
    EXPECT_EQ(behaviour.aura, Byakuren::Yellow);
    const std::vector<std::string> expected = {TimedSteps::Format("%sの、超人「聖白蓮」！", her.GetName()),
                                               TimedSteps::Format("%sは、超人的な身体能力を得た！", her.GetName())};
    EXPECT_EQ(LogTexts(), expected);

    // Unseen, at once.
    log.lines.clear();
    LookAway();
    behaviour.nextAura = Byakuren::Red;
    // With nobody watching there is no animation to wait for. The effect is complete after Begin,
    // Execute and Present, in that order, and still writes both lines.
    spell.Begin(&her, &hero, nullptr);
    ASSERT_TRUE(spell.Execute());
    spell.Present();
    EXPECT_EQ(behaviour.aura, Byakuren::Red);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ByakurenFloor, TheYellowBlinkStrikesFromBesideTheTargetAndComesBack)
{
    CActor& her = Her({1, 1});
    CActor& hero = Sturdy(kActorPlayer, {4, 3});
    Byakuren& behaviour = Of(her);
    auto& blink = dynamic_cast<YellowAuraTeleport&>(*behaviour.attacks[Byakuren::kTeleport]);
    random.AnswerWhenEmpty(0);
    blink.Begin(&her, &hero, nullptr);
    // The move checks `nextAura` itself and refuses while it is not yellow, even when called
    // directly.
    EXPECT_FALSE(blink.Execute()) << "not without yellow chosen";
    behaviour.nextAura = Byakuren::Yellow;
    ASSERT_TRUE(PlayAttack(her, &hero, blink));
    EXPECT_LT(hero.status.hp, 999);
    // `returnCell` is only worth comparing when a return was planned, so this is asserted first.
    ASSERT_TRUE(blink.returns);
    EXPECT_EQ(her.cell, blink.returnCell) << "back in her room";
    // The landing cell must lie within one step of the target at {4, 3}, diagonals included.
    EXPECT_TRUE(std::abs(blink.destination.x - 4) <= 1 && std::abs(blink.destination.y - 3) <= 1);
}

// The aura pictures hold references on the effect bank, given back when she leaves the floor.
class ByakurenBank : public TurnFloor {};

TEST_F(ByakurenBank, HerAuraPicturesAreReleasedWhenSheGoes)
{
    Build({"HHHHHH", "H@...H", "HHHHHH"});
    Kavra::CTexCacheContainer* bank = objects.GetBank(CGameObjManager::kEffectBank);
    ASSERT_NE(bank, nullptr);
    // Counted after the floor is built, so pictures that other actors hold are already in the
    // figure and the difference is hers alone.
    const std::int32_t before = bank->GetCount();
    CActor& her = Place(kByakuren, kActorEnemy, {3, 1});
    EXPECT_EQ(bank->GetCount(), before + 3);
    map.RemoveObject(&her);
    // Leaving the map does not destroy her. She is retired and then destroyed, and the count is
    // read only after that; the `her` reference may not be used past this point.
    objects.Retire(&her);
    objects.DestroyRetired(nullptr);
    EXPECT_EQ(bank->GetCount(), before);
}

} // namespace
