// Medicine: her builder by rank, her poisons on one neighbour, the boss poisons on everyone in
// her sight but Reimu (shown, unseen, one victim or several), her target filter, and a boss
// poison sprayed in real turns.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/area/MelancholyPoison.h"
#include "characters/area/MelancholyPoisonForBoss.h"
#include "characters/area/Neurotoxin.h"
#include "characters/area/NeurotoxinForBoss.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CStrikeAttack.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

namespace {

constexpr std::int32_t kMedicineMedicine = static_cast<std::int32_t>(eActorType::Medicine);
constexpr std::int32_t kMedicineReimu = static_cast<std::int32_t>(eActorType::Reimu);
constexpr std::int32_t kMedicineTenshi = static_cast<std::int32_t>(eActorType::Tenshi);
// This is the middle of the 32-bit range, 0.5 when taken as a fraction. Every draw that no test
// has queued gets it, so results repeat from run to run.
constexpr std::uint32_t kMedicineHalfDraw = 0x80000000u;

// Misses are switched off and unqueued draws get one fixed answer, so the tests need not know how
// many draws a poison makes. Both settings are made after the base SetUp.
class MedicineTest : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        description.Floor.EnableMiss = false;
        random.AnswerWhenEmpty(kMedicineHalfDraw);
    }
    CActor& Medicine(std::int32_t rank, GridPoint at = {2, 2})
    {
        // This form of PlaceKind takes the category second and the rank last, after the cell.
        CActor& medicine = PlaceKind(kMedicineMedicine, kActorEnemy, at, rank);
        // The name is set because the log lines compared below are built from it.
        medicine.status.SetName("Medicine");
        return medicine;
    }
    CActor& Named(const char* name, GridPoint at, std::int32_t category = kActorEnemy)
    {
        CActor& actor = Place(category, at);
        actor.status.SetName(name);
        return actor;
    }
    static MelancholyPoisonForBoss& BossPoison(CActor& medicine)
    {
        // A cast to a reference throws std::bad_cast when the type does not fit, so calling this
        // for a Medicine below the boss rank ends the test at once instead of reading the wrong
        // object.
        return dynamic_cast<MelancholyPoisonForBoss&>(*medicine.GetBehaviour()->GetAttack(1));
    }
    /// The log's lines with their quiet flags.
    std::vector<std::pair<std::string, std::uint8_t>> Styled() const
    {
        // Text and style are paired so that a whole log, its order and its quiet flags can be
        // compared in a single check.
        std::vector<std::pair<std::string, std::uint8_t>> lines;
        for (const auto& line : log.lines)
            lines.emplace_back(line.text, line.style);
        return lines;
    }
};

TEST_F(MedicineTest, EveryRankBuildsTheStrikeAndTwoPoisonsTheBossOnesAtRankBoss)
{
    // The index is the rank, and the loop below runs up to kBossRank, so the table needs an entry
    // for each rank up to and including that one. The weight is 20 for ranks 2 to 4 and for rank
    // 6, and 0 for the others.
    const std::int32_t weights[] = {0, 0, 20, 20, 20, 0, 20};
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& medicine = Medicine(rank);
        EXPECT_TRUE(medicine.status.raceBits & RaceBit(RaceSpecter));
        const MotionRow& row = medicine.motions[25];
        EXPECT_EQ(row.loops, 0);
        // Sixteen frames at 20 a second last 0.8 s, the same time after which the poison takes
        // hold in the next test. Changing the row's length or speed should be weighed against that
        // timing.
        EXPECT_EQ(row.framesPerSecond, 20);
        EXPECT_EQ(row.frameCount, 16);
        EXPECT_EQ(row.textures, std::vector<std::int16_t>(16, 4));
        EXPECT_EQ(row.cells.back(), 15);
        const IActorImpl& behaviour = *medicine.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 3u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(CStrikeAttack));
        const bool boss = rank == kBossRank;
        EXPECT_EQ(typeid(*behaviour.attacks[1]), boss ? typeid(MelancholyPoisonForBoss) : typeid(MelancholyPoison));
        // The word class is needed here because Neurotoxin is also the name of a condition, which
        // would otherwise be found first. The condition is written as eConditionType::Neurotoxin
        // for the same reason.
        EXPECT_EQ(typeid(*behaviour.attacks[2]), boss ? typeid(NeurotoxinForBoss) : typeid(class Neurotoxin));
        for (std::size_t i = 1; i < 3; ++i) {
            const CAttackMethod& poison = *behaviour.attacks[i];
            // The boss poisons keep the type ids of the plain ones, 69 and 70. What differs
            // between them in this loop is the class and the range type.
            EXPECT_EQ(poison.GetTypeId(), i == 1 ? 69 : 70);
            EXPECT_EQ(poison.choiceWeight, weights[rank]);
            EXPECT_EQ(poison.rangeType, boss ? 4 : 0);
            EXPECT_EQ(poison.hitKind, 1);
            if (!boss) {
                EXPECT_EQ(poison.damageKind, 6);
                EXPECT_EQ(poison.reach, 1);
            }
        }
        map.RemoveObject(&medicine);
    }
}

TEST_F(MedicineTest, ASprayedPoisonTakesHoldOfHerNeighbourWhenTheSprayLands)
{
    struct Case {
        std::size_t entry;
        eConditionType condition;
        const char* opening;
        const char* taken;
    };
    const Case cases[] = {
        {1, Melancholic, "Medicineは、憂鬱の毒をふりまいた！", "Heroは、やる気がなくなった！"},
        {2, eConditionType::Neurotoxin, "Medicineは、神経毒をふりまいた！", "Heroは、神経をむしばまれた！"},
    };
    // Both cases use the same pair, so in the second one the hero already carries the first
    // poison. He stands diagonally next to her, which is within the poisons' reach of 1.
    CActor& medicine = Medicine(3);
    CActor& hero = Named("Hero", {3, 3}, kActorPlayer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        log.lines.clear();
        // Both poisons are viewed through their common base CConditionAttack, which holds the
        // spec. The spec is checked after Prepare and before the first frame is played.
        auto& poison = dynamic_cast<CConditionAttack&>(*medicine.GetBehaviour()->GetAttack(static_cast<std::int32_t>(c.entry)));
        CAttackAction action(&medicine, &hero, &poison);
        ASSERT_TRUE(action.Prepare());
        EXPECT_FLOAT_EQ(poison.spec.scale, 2.0f);
        EXPECT_FLOAT_EQ(poison.spec.offsetY, 0.0f);
        EXPECT_EQ(poison.spec.effectId, c.entry == 1 ? 124 : 138);
        action.Begin();
        // The condition lands 0.8 s after her spraying row starts (0.27 s in): not before.
        for (std::int32_t frame = 0; frame < 60; ++frame)
            action.Update(1.0f / 60);
        // Sixty frames are 1.0 s, while the condition is due at about 0.27 + 0.8 = 1.07 s, so this
        // check falls just before it lands.
        EXPECT_FALSE(hero.conditions.IsActive(c.condition));
        // The pointers are compared, not the contents: she must be playing her own row 25 at this
        // moment.
        EXPECT_EQ(medicine.CurrentRow(), &medicine.motions[25]) << "she sprays in place";
        for (std::int32_t frame = 0; frame < 600 && !action.Update(1.0f / 60); ++frame) {
        }
        action.End();
        EXPECT_TRUE(hero.conditions.IsActive(c.condition));
        EXPECT_EQ(LogTexts(), (std::vector<std::string>{c.opening, c.taken}));
    }
}

// Each target gives two results in a row, first the damage and then the condition. Hero, Ally and
// Guarded make six, and Reimu has none although she stands right beside Medicine. The expected log
// is then rebuilt from these results, so no damage number has to be written into the test.
TEST_F(MedicineTest, TheBossPoisonHurtsAndPoisonsEveryoneSheSeesButReimu)
{
    CActor& medicine = Medicine(kBossRank);
    CActor& hero = Named("Hero", {3, 2}, kActorPlayer);
    CActor& ally = Named("Ally", {4, 3});
    CActor& reimu = PlaceKind(kMedicineReimu, kActorEnemy, {1, 1});
    CActor& guarded = Named("Guarded", {5, 2});
    // An Invincible target separates the two halves of the attack: its damage must come out as 0,
    // but the attempt to poison it must still be made and recorded.
    guarded.conditions.SetCondition(Invincible, -1);
    MelancholyPoisonForBoss& poison = BossPoison(medicine);
    ASSERT_TRUE(PlayAttack(medicine, &hero, poison));

    const std::vector<DamageResult>& results = poison.Results();
    ASSERT_EQ(results.size(), 6u) << "two per target, Reimu spared";
    const CActor* order[] = {&hero, &hero, &ally, &ally, &guarded, &guarded};
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].target, order[i]) << i;
        EXPECT_EQ(results[i].request.damageKind, i % 2 ? 6 : 0) << "the damage first, then the condition";
    }
    EXPECT_EQ(results[4].lost, 0) << "nothing hurts an Invincible actor";
    EXPECT_EQ(results[5].request.conditionKind, Melancholic) << "but the poison is still tried on it";
    EXPECT_EQ(reimu.status.hp, reimu.status.GetMaxHp());
    EXPECT_FALSE(reimu.conditions.IsActive(Melancholic));
    EXPECT_EQ(hero.status.hp, 100 - results[0].lost);
    EXPECT_EQ(ally.status.hp, 100 - results[2].lost);
    EXPECT_TRUE(hero.conditions.IsActive(Melancholic));
    EXPECT_TRUE(ally.conditions.IsActive(Melancholic));

    // Several hit: each line quiet, then the average and the group's line aloud.
    std::vector<std::pair<std::string, std::uint8_t>> expected = {{"Medicineは、憂鬱の毒をふりまいた！", 0}};
    std::int32_t sum = 0;
    for (const DamageResult& result : results) {
        // A result that did not hit leaves no line in the log, so it must add none to the expected
        // lines either.
        if (!result.hit)
            continue;
        const std::string name = static_cast<const CActor*>(result.target)->GetName();
        if (result.request.damageKind == 0) {
            expected.emplace_back("Medicineは" + name + "に" + std::to_string(result.lost) + "のダメージをあたえた。", 1);
            sum += result.lost;
        } else {
            // The line for a condition is quiet only when more than one target was poisoned. With
            // a single one it is spoken aloud, because no group line follows.
            expected.emplace_back(name + "は、やる気がなくなった！", poison.ConditionHits() > 1 ? 1 : 0);
        }
    }
    // Guarded counts as a hit even though it lost nothing, so the average is divided by 3. Losses
    // of 12, 12 and 0 would be reported as 8, and the integer division drops any remainder.
    ASSERT_EQ(poison.DamageHits(), 3);
    ASSERT_GE(poison.ConditionHits(), 2);
    expected.emplace_back("平均" + std::to_string(sum / 3) + "のダメージをあたえた。", 0);
    expected.emplace_back("みんな、やる気がなくなった！", 0);
    EXPECT_EQ(Styled(), expected);
}

TEST_F(MedicineTest, OneVictimIsToldAloudWithNoSummaryAndOnlyReimuInSightStopsThePoison)
{
    CActor& medicine = Medicine(kBossRank);
    CActor& reimu = PlaceKind(kMedicineReimu, kActorEnemy, {1, 1});
    // Entry 2 is the NeurotoxinForBoss. The cast works because that class derives from
    // MelancholyPoisonForBoss, which gives both the same Results interface.
    auto& poison = dynamic_cast<MelancholyPoisonForBoss&>(*medicine.GetBehaviour()->GetAttack(2));
    EXPECT_FALSE(PlayAttack(medicine, &reimu, poison)) << "nobody to poison";
    // The attack is dropped before it announces itself, so not even the opening line may appear.
    EXPECT_TRUE(log.lines.empty());

    CActor& hero = Named("Hero", {3, 2}, kActorPlayer);
    ASSERT_TRUE(PlayAttack(medicine, &hero, poison));
    ASSERT_EQ(poison.Results().size(), 2u);
    // With a single victim all three lines have style 0, and neither an average nor a group line
    // comes after them.
    const std::vector<std::pair<std::string, std::uint8_t>> expected = {
        {"Medicineは、神経毒をふりまいた！", 0},
        {"MedicineはHeroに" + std::to_string(poison.Results()[0].lost) + "のダメージをあたえた。", 0},
        {"Heroは、神経をむしばまれた！", 0},
    };
    EXPECT_EQ(Styled(), expected);
    EXPECT_TRUE(hero.conditions.IsActive(eConditionType::Neurotoxin));
}

TEST_F(MedicineTest, AVictimTheBossPoisonLeavesWithoutHpIsQueuedDeadSeenOrUnseen)
{
    // The seen pass has to come first, as LookAway is not undone between the passes. Actors,
    // deaths and log lines are cleared for each pass, since the fixture keeps them.
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen);
        ClearActors();
        turns.deaths.clear();
        log.lines.clear();
        if (!seen)
            LookAway();
        CActor& medicine = Medicine(kBossRank);
        CActor& weak = Named("Weak", {3, 2});
        CActor& sturdy = Named("Sturdy", {4, 2});
        weak.SetHp(1);
        MelancholyPoisonForBoss& poison = BossPoison(medicine);
        // The return value says whether there was a presentation to play, not whether the poison
        // worked: unseen it is false, yet the results below are the same.
        EXPECT_EQ(PlayAttack(medicine, &weak, poison), seen);
        ASSERT_EQ(poison.Results().size(), 4u);
        EXPECT_EQ(weak.status.hp, 0);
        EXPECT_GT(sturdy.status.hp, 0);
        // A single entry shows that the victim is reported once, although both a damage result and
        // a condition result concern it. The cause id 69 is the type id of the poison.
        ASSERT_EQ(turns.deaths.size(), 1u);
        EXPECT_EQ(turns.deaths[0].victim, &weak);
        EXPECT_EQ(turns.deaths[0].killer, &medicine);
        EXPECT_EQ(turns.deaths[0].causeKind, 1);
        EXPECT_EQ(turns.deaths[0].causeId, 69);
        const std::vector<std::string> lines = LogTexts();
        // The group line must still be logged when one of those poisoned has no HP left.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "みんな、やる気がなくなった！"), lines.end());
    }
}

TEST_F(MedicineTest, AnExtraBossMedicineSparesReimuAndGoesForTenshiFirst)
{
    CActor& medicine = Medicine(kBossRank);
    CActor& reimu = PlaceKind(kMedicineReimu, kActorEnemy, {1, 1});
    CActor& tenshi = PlaceKind(kMedicineTenshi, kActorEnemy, {4, 1});
    CActor& other = Named("Other", {4, 3});
    CActor& hero = Named("Hero", {5, 3}, kActorPlayer);
    const IActorImpl& behaviour = *medicine.GetBehaviour();
    // The bit is cleared first so that the test starts from a known state. Both halves then use
    // the same actor, which shows that the filter reads the bit at each call and does not keep the
    // value it had when she was built.
    medicine.status.raceBits &= ~RaceBit(RaceExtraBoss); // whatever her status gave her
    std::int32_t kind = -1, priority = -1;
    EXPECT_FALSE(IsTarget(other, behaviour, kind, priority)) << "without ExtraBoss: the plain enemy's filter";
    EXPECT_TRUE(behaviour.AimsAtPartyAndDecoysOnly());

    medicine.status.raceBits |= RaceBit(RaceExtraBoss);
    EXPECT_FALSE(behaviour.AimsAtPartyAndDecoysOnly());
    EXPECT_FALSE(IsTarget(reimu, behaviour, kind, priority));
    const std::pair<CActor*, std::int32_t> cases[] = {{&tenshi, 2}, {&other, 3}, {&hero, 3}};
    for (const auto& [candidate, expected] : cases) {
        // Priority is an output and is reset before each candidate, so a value left from the
        // previous one cannot pass the check.
        priority = -1;
        EXPECT_TRUE(IsTarget(*candidate, behaviour, kind, priority));
        EXPECT_EQ(priority, expected) << candidate->GetName();
    }
}

// These turns run on TurnRig and not on AttackFloor, so the settings made in MedicineTest.SetUp do
// not apply here. Misses have to be switched off again, and the draws are not fixed by this class.
class MedicineTurns : public ::testing::Test, public TurnRig {
protected:
    MedicineTurns() : TurnRig(true) {}
};

TEST_F(MedicineTurns, ABossMedicineSpraysTheLeaderAndHerAllyFromAcrossTheRoom)
{
    ASSERT_TRUE(BuildFloor({
        "HHHHHHHHHH",
        "H@.......H",
        "H........H",
        "H........H",
        "HHHHHHHHHH",
    }));
    description.Floor.EnableMiss = false;
    map.SetDescription(&description);
    CActor& hero = Actor('@');
    // The hero's input ends his turn without a move, so he is still on his cell when she acts.
    Control(hero).input = [](CActor&) { return true; }; // waits
    CActor& medicine = Place(kMedicineMedicine, kActorEnemy, {7, 3}, kBossRank);
    medicine.conditions.SetActive(Unhinged, true); // she draws among her poisons only
    CActor& ally = Place(0, kActorEnemy, {8, 1});
    ASSERT_TRUE(RunToTurn(1));
    ASSERT_GE(PlayQueue(), 0);
    EXPECT_EQ(medicine.cell, (GridPoint{7, 3})) << "she sprayed instead of walking";
    // Which of the two poisons she picks is left to the draw, so either one counts. The hero is
    // six columns from her and the ally only one, yet both must be caught by the spray.
    for (const CActor* victim : {&hero, &ally})
        EXPECT_TRUE(victim->conditions.IsActive(Melancholic) || victim->conditions.IsActive(eConditionType::Neurotoxin));
}

} // namespace
