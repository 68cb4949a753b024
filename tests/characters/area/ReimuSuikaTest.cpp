// Reimu's sealing and Suika's gourd and fireworks.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/area/CFirework.h"
#include "characters/area/FantasticSealingMethod.h"
#include "characters/area/GourdAttack.h"
#include "characters/area/Reimu.h"
#include "characters/area/Suika.h"
#include "game/actors/IActorImpl.h"
#include "game/actors/MotionTable.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/commands/RunCutIns.h"
#include "support/RecordingCutInPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

constexpr std::int32_t kReimuSuikaReimu = static_cast<std::int32_t>(eActorType::Reimu);
constexpr std::int32_t kSuika = static_cast<std::int32_t>(eActorType::Suika);
constexpr std::int32_t kReimuSuikaMedicine = static_cast<std::int32_t>(eActorType::Medicine);
constexpr std::int32_t kReimuSuikaBossRank = 6;
// Here a quiet line carries the style 0x80, whereas the boss poisons' quiet lines are checked for
// 1.
constexpr std::uint8_t kReimuSuikaQuiet = 0x80;

class ReimuSuikaTest : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        host.Objects = &manager; // the map sees every actor of the room
        // The player is registered through a pointer to a member of this fixture. TearDown has to
        // take it back, or the pointer would outlive the object and the next user would follow it
        // into freed memory.
        SetRunCutIns(&cutIns);
    }
    void TearDown() override
    {
        SetRunCutIns(nullptr);
        AttackFloor::TearDown();
    }
    CActor& Named(CActor& actor, const char* name)
    {
        actor.status.SetName(name);
        return actor;
    }
    // Name and category trade places here compared with PlaceKind, so that the common case of a
    // rank 0 enemy needs just type, cell and name.
    CActor& Kind(std::int32_t type, GridPoint at, const char* name, std::int32_t rank = 0,
                 std::int32_t category = kActorEnemy)
    {
        return Named(PlaceKind(type, rank, category, at), name);
    }
    CActor& Plain(std::int32_t category, GridPoint at, const char* name) { return Named(Place(category, at), name); }
    // Entry 1 exists only for an enemy Reimu. As a partner or neutral she has a single attack, as
    // the next test shows.
    CAttackMethod& Sealing(CActor& reimu) { return *reimu.GetBehaviour()->GetAttack(1); }

    /// Plays a prepared attack until its list ends (or the frames run out); the frames played.
    std::int32_t Play(CAttackAction& action, std::int32_t frames = 1200)
    {
        action.Begin();
        // End is called only when the list has finished. If the frames run out, the action is left
        // open and -1 comes back, so callers check for a result above 0.
        for (std::int32_t frame = 1; frame <= frames; ++frame)
            if (action.Update(1.0f / 60)) {
                action.End();
                return frame;
            }
        return -1;
    }
    using Lines = std::vector<std::pair<std::string, std::uint8_t>>;
    Lines StyledLines() const
    {
        Lines lines;
        for (const auto& line : log.lines)
            lines.push_back({line.text, line.style});
        return lines;
    }

    RecordingCutInPlayer cutIns;
};

TEST_F(ReimuSuikaTest, EveryRankBuildsInBoundsAndOnlyAnEnemyReimuSeals)
{
    for (std::int32_t rank = 0; rank <= kReimuSuikaBossRank; ++rank) {
        SCOPED_TRACE(rank);
        // Suika is not removed at the end of a rank, and the low ranks leave the loop body early,
        // so the room is emptied here before the same cell is used again.
        ClearActors();
        for (std::int32_t category : {kActorEnemy, kActorFriend, kActorNonPlayer}) {
            CActor& reimu = PlaceKind(kReimuSuikaReimu, rank, category, {2, 2});
            IActorImpl& behaviour = *reimu.GetBehaviour();
            EXPECT_EQ(typeid(behaviour), typeid(Reimu));
            const CAttackMethod& strike = *behaviour.attacks.at(0);
            EXPECT_EQ(typeid(strike), typeid(CStrikeAttack));
            if (category != kActorEnemy) {
                EXPECT_EQ(behaviour.attacks.size(), 1u) << "a partner or neutral Reimu only strikes";
                // Her casting row must equal the built-in one, which shows that the special rows
                // are given to an enemy Reimu and not to the others.
                EXPECT_EQ(reimu.motions[Reimu::kCastRow].cells, BuiltInMotionTable()[Reimu::kCastRow].cells);
                map.RemoveObject(&reimu);
                continue;
            }
            ASSERT_EQ(behaviour.attacks.size(), 2u);
            const CAttackMethod& sealing = *behaviour.attacks[1];
            EXPECT_EQ(typeid(sealing), typeid(FantasticSealingMethod));
            EXPECT_EQ(sealing.GetTypeId(), 110);
            EXPECT_EQ(sealing.choiceWeight, 20);
            EXPECT_EQ(sealing.rangeType, 4);
            const MotionRow& cast = reimu.motions[Reimu::kCastRow];
            EXPECT_EQ(cast.loops, 1);
            EXPECT_EQ(cast.frameCount, 8);
            // Eight frames in 0.4 s means 20 frames a second. This is the pose time that the
            // sealing test adds up below.
            EXPECT_FLOAT_EQ(cast.Length(), 0.4f);
            EXPECT_EQ(reimu.motions[Reimu::kHoldRow].loops, -1);
            EXPECT_EQ(reimu.motions[Reimu::kHoldRow].frameCount, 2);
            map.RemoveObject(&reimu);
        }
        CActor& suika = PlaceKind(kSuika, rank, kActorEnemy, {2, 2});
        IActorImpl& behaviour = *suika.GetBehaviour();
        EXPECT_EQ(typeid(behaviour), typeid(Suika));
        EXPECT_TRUE(suika.status.raceBits & RaceBit(RaceOgre));
        EXPECT_TRUE(suika.status.raceBits & RaceBit(RaceExocet));
        EXPECT_EQ(suika.motions[kMotionStrike + 3].frameCount, 14);
        // The same picture at frames 5 and 11 is what makes the swing pause before it goes on.
        EXPECT_EQ(suika.motions[kMotionStrike + 3].cells[11], suika.motions[kMotionStrike + 3].cells[5]) << "held";
        const CAttackMethod& gourd = *behaviour.attacks.at(0);
        ASSERT_EQ(typeid(gourd), typeid(GourdAttack));
        EXPECT_EQ(gourd.rangeType, 1);
        EXPECT_EQ(gourd.reach, 2);
        EXPECT_EQ(gourd.flags, CAttackMethod::kWalkThroughActors);
        // Ranks are numbered from 0, so Rank03 in the message is rank 2 here.
        if (rank < Suika::kFireworkRank) {
            EXPECT_EQ(behaviour.attacks.size(), 1u) << "no firework below Rank03";
            continue;
        }
        ASSERT_EQ(behaviour.attacks.size(), 2u);
        const auto& firework = dynamic_cast<const CFirework&>(*behaviour.attacks[1]);
        // The tables are indexed by rank. Ranks 5 and 6 do have the firework, but with reach,
        // damage and weight all 0, while the burst effect stays at that of rank 4. The zeros for
        // ranks 0 and 1 are just fillers that keep the index equal to the rank.
        const std::int32_t reach[] = {0, 0, 5, 10, 20, 0, 0}, amount[] = {0, 0, 10, 20, 30, 0, 0};
        const std::int32_t weight[] = {0, 0, 20, 20, 20, 0, 0}, burst[] = {66, 66, 66, 67, 68, 68, 68};
        EXPECT_EQ(firework.rangeType, 3);
        EXPECT_EQ(firework.reach, reach[rank]);
        EXPECT_EQ(firework.fixedDamage, amount[rank]);
        // Only the low eight bits of the weight are compared.
        EXPECT_EQ(static_cast<std::uint8_t>(firework.choiceWeight), weight[rank]);
        EXPECT_EQ(CFirework::ExplosionEffect(rank), burst[rank]);
    }
}

// The sealing is prepared, then held at the cut-in for ten seconds, then let go. Medicine is in
// plain sight and must be spared for who she is, while Far is spared because she is out of sight;
// both end at full HP for different reasons.
TEST_F(ReimuSuikaTest, TheSealingHitsEveryoneInSightButMedicineAfterTheCutInItWaitsFor)
{
    CActor& hero = Plain(kActorPlayer, {4, 2}, "Hero");
    map.Leader = &hero;
    CActor& reimu = Kind(kReimuSuikaReimu, {2, 2}, "Reimu");
    CActor& imp = Plain(kActorEnemy, {1, 1}, "Imp"); // her own ally is sealed too
    CActor& medicine = Kind(kReimuSuikaMedicine, {3, 3}, "Medicine");
    CActor& distant = Plain(kActorEnemy, {8, 2}, "Far"); // down the corridor, out of sight
    // The rolls are handed out in order, Hero before Imp, and each roll from 20 to 30 is taken
    // from HP as it is. Once the two are used, other draws get 0, so the presentation cannot take
    // a damage roll.
    random.QueueRange(20, 30, 24); // Hero
    random.QueueRange(20, 30, 21); // Imp
    random.AnswerWhenEmpty(0); // the presentation's own rolls
    CAttackAction action(&reimu, &hero, &Sealing(reimu));
    ASSERT_TRUE(action.Prepare());
    EXPECT_EQ(hero.status.hp, 100) << "the hits wait for the presentation";
    const std::vector<std::int32_t> effects = EffectIds();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), 170), 14) << "seven orbs, each with its glow";

    action.Begin();
    // The result of Update is ignored on purpose: these 600 frames are far longer than the whole
    // attack needs, so a list that is still unfinished afterwards can only be waiting for the
    // cut-in.
    for (std::int32_t frame = 0; frame < 600; ++frame)
        action.Update(1.0f / 60);
    EXPECT_EQ(cutIns.played, std::vector<std::int32_t>{FantasticSealingMethod::kCutIn});
    EXPECT_FALSE(action.Commands().IsFinished()) << "the list waits for the cut-in";
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(hero.status.hp, 100);

    cutIns.finished = true;
    // The count starts when the cut-in ends. The four times checked below add up to about 3.766 s,
    // which is 225 frames after truncation. One is taken off because the loop does not count the
    // frame on which the list finishes.
    std::int32_t frames = 0;
    while (frames < 1200 && !action.Update(1.0f / 60))
        ++frames;
    action.End();
    // Charge, pose, the orbs' flight and the hit delay after the cut-in.
    EXPECT_GE(frames, static_cast<std::int32_t>((0.7f + 0.4f + 2.1333333f + 0.533f) * 60) - 1);
    EXPECT_EQ(hero.status.hp, 100 - 24);
    EXPECT_EQ(imp.status.hp, 100 - 21);
    EXPECT_EQ(medicine.status.hp, 100);
    EXPECT_EQ(distant.status.hp, 100);
    // Each hit is quiet and the average is aloud. It is cut to a whole number: (24 + 21) / 2 is
    // 22.5 and is told as 22.
    EXPECT_EQ(StyledLines(), (Lines{{"ReimuはHeroに24のダメージをあたえた。", kReimuSuikaQuiet},
                                    {"ReimuはImpに21のダメージをあたえた。", kReimuSuikaQuiet},
                                    {"平均22のダメージをあたえた。", 0}}));
}

TEST_F(ReimuSuikaTest, WithOnlyMedicineInSightTheSealingIsDropped)
{
    CActor& reimu = Kind(kReimuSuikaReimu, {2, 2}, "Reimu");
    CActor& medicine = Kind(kReimuSuikaMedicine, {3, 2}, "Medicine");
    CAttackAction action(&reimu, &medicine, &Sealing(reimu));
    EXPECT_FALSE(action.Prepare());
    // Prepare also returns false for attacks applied at once because nobody sees them. The empty
    // list, the missing cut-in and the untouched HP show that this one was dropped altogether.
    EXPECT_EQ(action.Commands().GetCount(), 0u);
    EXPECT_TRUE(cutIns.played.empty());
    EXPECT_EQ(medicine.status.hp, 100);
}

TEST_F(ReimuSuikaTest, UnseenTheSameSealingPlaysAndAVictimLeftAtZeroIsReportedDead)
{
    CActor& pal = Plain(kActorFriend, {4, 2}, "Pal");
    map.Leader = &pal;
    CActor& reimu = Kind(kReimuSuikaReimu, {2, 2}, "Reimu");
    // The HP equals the roll queued below, so the hit leaves exactly 0, the edge at which a death
    // must be reported.
    pal.SetHp(30);
    LookAway();
    // The cut-in counts as over from the start. Otherwise the list would wait for it, and Play
    // would run out of frames and return -1.
    cutIns.finished = true;
    random.QueueRange(20, 30, 30);
    random.AnswerWhenEmpty(0);
    CAttackAction action(&reimu, &pal, &Sealing(reimu));
    ASSERT_TRUE(action.Prepare()) << "the presentation plays whether seen or not";
    ASSERT_GT(Play(action), 0);
    EXPECT_EQ(cutIns.played, std::vector<std::int32_t>{FantasticSealingMethod::kCutIn});
    EXPECT_EQ(pal.status.hp, 0);
    EXPECT_EQ(LogTexts(), std::vector<std::string>{"ReimuはPalに30のダメージをあたえた。"}) << "one hit: no average";
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &pal);
    EXPECT_EQ(turns.deaths[0].killer, &reimu);
    EXPECT_EQ(turns.deaths[0].causeId, FantasticSealingMethod::kTypeId);
}

TEST_F(ReimuSuikaTest, AnExtraBossReimuAimsAtEveryoneButMedicine)
{
    CActor& reimu = Kind(kReimuSuikaReimu, {2, 2}, "Reimu");
    const CActor& imp = Plain(kActorEnemy, {1, 1}, "Imp");
    const CActor& medicine = Kind(kReimuSuikaMedicine, {3, 3}, "Medicine");
    const IActorImpl& behaviour = *reimu.GetBehaviour();
    std::int32_t kind = -1, priority = -1;
    // The filter is asked twice about the same imp, before and after the ExtraBoss bit is set, so
    // the bit alone accounts for the change. Medicine is refused even with the bit.
    EXPECT_FALSE(behaviour.FilterTargetForEnemy(kind, priority, imp)) << "the plain filter keeps to the party";
    EXPECT_TRUE(behaviour.AimsAtPartyAndDecoysOnly());
    reimu.status.raceBits |= 1u << kRaceExtraBoss;
    EXPECT_FALSE(behaviour.AimsAtPartyAndDecoysOnly());
    ASSERT_TRUE(behaviour.FilterTargetForEnemy(kind, priority, imp));
    EXPECT_EQ(priority, 3);
    EXPECT_FALSE(behaviour.FilterTargetForEnemy(kind, priority, medicine));
}

class SuikaTest : public ReimuSuikaTest {
protected:
    // The first room covers x 1-5 and y 1-3. The corridor leaves it on row 2, turns down at x 19
    // and enters the second room, x 17-19 and y 4-5. Tests in this class must use these
    // coordinates, not those of the base floor.
    std::vector<std::string> Picture() const override
    {
        // A room and, 20 steps round a bend, a second one she cannot see into.
        return {
            "HHHHHHHHHHHHHHHHHHHHHH",
            "H.....HHHHHHHHHHHHHHHH",
            "H.....++++++++++++++HH",
            "H.....HHHHHHHHHHHHH+HH",
            "HHHHHHHHHHHHHHHHH...HH",
            "HHHHHHHHHHHHHHHHH...HH",
            "HHHHHHHHHHHHHHHHHHHHHH",
        };
    }
    // A Suika below Suika::kFireworkRank has no entry 1, so callers must place her with a rank of
    // at least that.
    CAttackMethod& Firework(CActor& suika) { return *suika.GetBehaviour()->GetAttack(1); }
};

TEST_F(SuikaTest, ARank05FireworkFindsAndHitsAnUnseenFoeTwentyStepsAway)
{
    CActor& suika = Kind(kSuika, {1, 1}, "Suika", 4);
    // The 20 steps are the columns plus the rows between the two cells, exactly the reach of rank
    // 4. Walls are not counted in: walking round the bend one row or column at a time takes 22, so
    // a range measured along the path would miss him.
    CActor& hero = Plain(kActorPlayer, {18, 4}, "Hero"); // 17 + 3 steps, in another room
    map.Leader = &hero;
    IActorImpl& behaviour = *suika.GetBehaviour();
    // The method has to be set before GatherTargets, because the candidates depend on the chosen
    // attack. Selection and CanAttackNow then work on the list gathered here.
    behaviour.method = &Firework(suika);
    behaviour.GatherTargets();
    ASSERT_EQ(behaviour.candidates.size(), 1u);
    EXPECT_EQ(behaviour.candidates[0].target, &hero);
    SelectTarget(behaviour, nullptr);
    EXPECT_EQ(behaviour.CanAttackNow(), 1);

    LookAway();
    description.Floor.EnableMiss = true; // misses allowed: the roll still always hits
    // A 100 is the highest roll possible, so the hit below shows that the firework lands even on
    // the worst draw.
    random.QueueRange(1, 100, 100);
    CAttackAction action(&suika, &hero, &Firework(suika));
    // False means that there is nothing to play, not that the attack failed: damage and log lines
    // are already there when Prepare returns.
    EXPECT_FALSE(action.Prepare()) << "nobody sees it: applied at once";
    EXPECT_EQ(hero.status.hp, 100 - 30);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Suikaは花火をなげつけた！", "SuikaはHeroに30のダメージをあたえた。"}));
}

TEST_F(SuikaTest, SeenTheFireworkFliesAndBurstsByRank)
{
    const struct {
        std::int32_t rank, burst, amount;
    } cases[] = {{2, 66, 10}, {3, 67, 20}, {4, 68, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        ClearActors();
        log.lines.clear();
        // She stands four columns from the hero, which is within the shortest firework reach in
        // the table, the 5 of rank 2.
        CActor& suika = Kind(kSuika, {1, 2}, "Suika", c.rank);
        CActor& hero = Plain(kActorPlayer, {5, 2}, "Hero");
        map.Leader = &hero;
        random.AnswerWhenEmpty(0); // misses are rolled for and never happen
        CAttackAction action(&suika, &hero, &Firework(suika));
        ASSERT_TRUE(action.Prepare());
        const std::vector<std::int32_t> effects = EffectIds();
        EXPECT_NE(std::find(effects.begin(), effects.end(), c.burst), effects.end());
        EXPECT_NE(std::find(effects.begin(), effects.end(), 51), effects.end()) << "the fire ball";
        // When seen, Prepare only builds the flight and the burst. The damage waits until the list
        // is played, which is the opposite of the unseen case above.
        EXPECT_EQ(hero.status.hp, 100);
        ASSERT_GT(Play(action), 0);
        EXPECT_EQ(hero.status.hp, 100 - c.amount);
        EXPECT_EQ(LogTexts().size(), 2u);
    }
}

// The same scene is gathered three times: without a method nobody is a candidate, with the
// firework chosen the decoy pushes out the hero and the partner, and once the decoy condition is
// gone those two are found.
TEST_F(SuikaTest, WhileTheFireworkIsChosenOnlyDecoysCountOnceOneIsFound)
{
    CActor& suika = Kind(kSuika, {3, 2}, "Suika", 2);
    CActor& hero = Plain(kActorPlayer, {2, 2}, "Hero");
    map.Leader = &hero;
    Plain(kActorFriend, {4, 2}, "Pal");
    CActor& decoy = Plain(kActorEnemy, {1, 1}, "Decoy");
    decoy.conditions.SetCondition(Scapegoat, -1);
    IActorImpl& behaviour = *suika.GetBehaviour();
    behaviour.method = nullptr;
    behaviour.GatherTargets();
    EXPECT_TRUE(behaviour.candidates.empty()) << "no method: no candidates";
    behaviour.method = &Firework(suika);
    behaviour.GatherTargets();
    ASSERT_EQ(behaviour.candidates.size(), 1u);
    EXPECT_EQ(behaviour.candidates[0].target, &decoy);
    // Without its condition the decoy is just another enemy of the party, so Suika no longer sees
    // it as a target. Each call to GatherTargets builds the list anew, which is why the decoy does
    // not linger in it.
    decoy.conditions.ClearAll();
    behaviour.GatherTargets();
    EXPECT_EQ(behaviour.candidates.size(), 2u) << "the hero and the partner";
}

TEST_F(SuikaTest, TheGourdReachesTwoCellsWithoutALungeAndSplashes)
{
    CActor& suika = Kind(kSuika, {1, 2}, "Suika");
    // The hero is two columns away, right at the gourd's reach of 2.
    CActor& hero = Plain(kActorPlayer, {3, 2}, "Hero");
    map.Leader = &hero;
    auto& gourd = dynamic_cast<GourdAttack&>(*suika.GetBehaviour()->GetAttack(0));
    EXPECT_TRUE(CAttackMethod::IsInRange(&suika, &hero, gourd));
    random.AnswerWhenEmpty(0);
    CAttackAction action(&suika, &hero, &gourd);
    ASSERT_TRUE(action.Prepare());
    // The flag and the hit effect are read after Prepare, which has by then readied the attack for
    // showing.
    EXPECT_TRUE(gourd.noRush);
    EXPECT_EQ(gourd.hitFx[0].effectId, 76);
    EXPECT_EQ(gourd.hitFx[0].seId, 43);
    const std::vector<std::int32_t> effects = EffectIds();
    EXPECT_NE(std::find(effects.begin(), effects.end(), GourdAttack::kGourdEffect), effects.end());
    // Direction 2 points toward larger x and 6 is its opposite, so the two face each other along
    // the row.
    EXPECT_EQ(suika.GetFacing(), 2) << "she turns toward her target";
    EXPECT_EQ(hero.GetFacing(), 6) << "and it toward her";
}

} // namespace
