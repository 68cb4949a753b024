// Letty's cold wave and the stone that never acts.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/cold/LightStone.h"
#include "game/attacks/ColdSpell.h"
#include "game/attacks/SnowAttack.h"
#include "game/objects/CEffect.h"
#include "support/TurnFloor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

// The enum values are cast once to std::int32_t, the type that Kind() takes for an actor kind.
constexpr std::int32_t kLettyTestCirno = static_cast<std::int32_t>(eActorType::Cirno);
constexpr std::int32_t kLettyTestLetty = static_cast<std::int32_t>(eActorType::Letty);
constexpr std::int32_t kLettyLightStone = static_cast<std::int32_t>(eActorType::Lightstone);
// Style expected on the per-actor lines when several actors are slowed at once; a lone victim's
// line and the group line carry style 0 instead.
constexpr std::uint8_t kLettyQuiet = 0x80;

// Tests wrap Wave() in a hand-built CAttackAction, call Prepare() and read the outcome from the
// conditions, WaveCells() and StyledLines(). When Prepare() returns true the slowing still waits
// for the presentation, so PlayOut() has to run before conditions and lines are checked; when it
// returns false there is nothing to play.
class LettyTest : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        host.Objects = &manager; // the map sees every actor of the room, not only neighbours
    }
    /// A new actor of the kind on a cell, built by the factory and named.
    CActor& Kind(std::int32_t type, GridPoint at, const char* name)
    {
        CActor& actor = PlaceKind(type, at);
        actor.status.SetName(name);
        return actor;
    }
    // Entry 1 of her attack list; HerListIsTheSnowStrikeAndTheColdWave pins that entry as the
    // ColdSpell, so a reordered list fails there first.
    CAttackMethod& Wave(CActor& letty) { return *letty.GetBehaviour()->GetAttack(1); }
    /// The cold-wave effects made, by cell.
    std::vector<GridPoint> WaveCells() const
    {
        std::vector<GridPoint> cells;
        // The static_cast rests on First(kGameObjEffect) starting a list of effects; id 183 then
        // picks the cold wave out of whatever other effects are alive.
        for (IGameObj* object = manager.First(kGameObjEffect); object; object = CGameObjManager::Next(object))
            if (static_cast<CEffect*>(object)->GetEffectId() == 183)
                cells.push_back(object->cell);
        return cells;
    }
    using Lines = std::vector<std::pair<std::string, std::uint8_t>>;
    // Pairs each text with its style, so that one comparison checks wording, order and loudness
    // together.
    Lines StyledLines() const
    {
        Lines lines;
        for (const auto& line : log.lines)
            lines.push_back({line.text, line.style});
        return lines;
    }
};

// A corridor: only sight range counts, not a room.
class LettyCorridorTest : public LettyTest {
protected:
    // Column is x and row is y: the strip of '+' cells runs from (1, 1) to (7, 1), one cell wide.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHH",
            "H+++++++H",
            "HHHHHHHHH",
        };
    }
};

TEST_F(LettyCorridorTest, HerWaveReachesOneCellDownACorridorNotTwo)
{
    CActor& letty = Kind(kLettyTestLetty, {1, 1}, "Letty");
    CActor& next = Kind(kLettyTestCirno, {2, 1}, "Next");
    CActor& beyond = Kind(kLettyTestCirno, {3, 1}, "Beyond");
    // Asserted first because the two checks below depend on it: with sight range 2 the cell at
    // distance 1 is reached, while the one at distance 2 already is not.
    ASSERT_EQ(letty.status.sightRange, 2);
    EXPECT_TRUE(CAttackMethod::IsInRange(&letty, &next, Wave(letty)));
    EXPECT_FALSE(CAttackMethod::IsInRange(&letty, &beyond, Wave(letty)));
}

TEST_F(LettyTest, HerListIsTheSnowStrikeAndTheColdWave)
{
    CActor& letty = Kind(kLettyTestLetty, {2, 2}, "Letty");
    // The mask isolates one race bit, so further bits in raceBits would not fail the check.
    EXPECT_EQ(letty.status.raceBits & RaceBit(RaceSpecter), RaceBit(RaceSpecter));
    IActorImpl& behaviour = *letty.GetBehaviour();
    ASSERT_EQ(behaviour.attacks.size(), 2u);
    // A dynamic_cast to a reference throws when entry 0 is another type, so the test fails here
    // rather than reading foreign fields.
    auto& snow = dynamic_cast<SnowAttack&>(*behaviour.attacks[0]);
    // The hit effects are read after Begin(); the values checked here need no target.
    snow.Begin(&letty, nullptr, nullptr);
    EXPECT_EQ(snow.hitFx[0].effectId, 85);
    EXPECT_EQ(snow.hitFx[0].seId, 100);
    EXPECT_EQ(snow.hitFx[1].effectId, CStrikeAttack::kCriticalFx.effectId) << "only the ordinary hit is snowy";
    EXPECT_EQ(snow.attackSe, 8);
    const CAttackMethod& wave = *behaviour.attacks[1];
    // typeid on a reference compares the exact dynamic type, so even a class derived from
    // ColdSpell would fail.
    EXPECT_EQ(typeid(wave), typeid(ColdSpell));
    EXPECT_EQ(wave.GetTypeId(), 60);
    EXPECT_EQ(wave.choiceWeight, 15);
    EXPECT_EQ(wave.rangeType, 4);
    EXPECT_EQ(wave.hitKind, 1);
    EXPECT_EQ(wave.damageKind, 6);
}

TEST_F(LettyTest, WithOnlyCirnosAndLettysInSightTheWaveIsDropped)
{
    CActor& letty = Kind(kLettyTestLetty, {2, 2}, "Letty");
    CActor& cirno = Kind(kLettyTestCirno, {3, 2}, "Cirno");
    Kind(kLettyTestLetty, {1, 1}, "Letty2");
    CAttackAction action(&letty, &cirno, &Wave(letty));
    // False alone would also fit a wave that worked unseen, as in the unseen pass of
    // SeveralSlowedGetQuietLinesAndTheGroupLineSeenOrNot; the empty log, the missing Slow and the
    // missing effect are what show that it was dropped.
    EXPECT_FALSE(action.Prepare());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(cirno.conditions.IsActive(Slow));
    EXPECT_TRUE(WaveCells().empty());
}

TEST_F(LettyTest, OneSlowedActorGetsALoudLineAndNoGroupLine)
{
    CActor& hero = Place(kActorPlayer, {4, 2});
    hero.status.SetName("Hero");
    map.Leader = &hero;
    CActor& letty = Kind(kLettyTestLetty, {2, 2}, "Letty");
    // Stands in the same room as the hero but is exempt, so the count of slowed actors stays at
    // one and no group line follows.
    CActor& cirno = Kind(kLettyTestCirno, {3, 2}, "Cirno");
    CAttackAction action(&letty, &hero, &Wave(letty));
    ASSERT_TRUE(action.Prepare());
    EXPECT_FALSE(hero.conditions.IsActive(Slow)) << "the slowing waits for the presentation";
    EXPECT_EQ(WaveCells(), std::vector<GridPoint>{hero.cell}) << "the wave is drawn at the leader";
    PlayOut(action);
    EXPECT_TRUE(hero.conditions.IsActive(Slow));
    EXPECT_FALSE(cirno.conditions.IsActive(Slow));
    EXPECT_EQ(StyledLines(), (Lines{{"Lettyは、寒波を呼びよせた！", 0}, {"Heroは、鈍足になった！", 0}}));
}

TEST_F(LettyTest, SeveralSlowedGetQuietLinesAndTheGroupLineSeenOrNot)
{
    for (bool seen : {true, false}) {
        SCOPED_TRACE(seen);
        // Both passes share one log, and the lines of the shown pass would otherwise count in the
        // unseen one.
        log.lines.clear();
        CActor& pal = Place(kActorFriend, {5, 1});
        pal.status.SetName("Pal");
        map.Leader = &pal;
        // An enemy like Letty herself: the wave slows both sides, sparing the Cirno and Letty
        // kinds.
        CActor& imp = Place(kActorEnemy, {1, 3});
        imp.status.SetName("Imp");
        CActor& letty = Kind(kLettyTestLetty, {3, 2}, "Letty");
        if (!seen)
            LookAway();
        CAttackAction action(&letty, &pal, &Wave(letty));
        // Unseen, Prepare() does the whole work itself and returns false, which is why the
        // conditions below hold without a PlayOut().
        EXPECT_EQ(action.Prepare(), seen);
        if (seen) {
            EXPECT_EQ(WaveCells(), std::vector<GridPoint>{pal.cell}) << "at the leader, not at Letty";
            PlayOut(action);
        }
        EXPECT_TRUE(pal.conditions.IsActive(Slow));
        EXPECT_TRUE(imp.conditions.IsActive(Slow));
        const Lines expected{{"Lettyは、寒波を呼びよせた！", 0},
                             {"Impは、鈍足になった！", kLettyQuiet},
                             {"Palは、鈍足になった！", kLettyQuiet},
                             {"みんな、鈍足になった！", 0}};
        Lines got = StyledLines();
        // The order of the two victims is left open: sorting the half-open range 1 to 3 puts Imp
        // before Pal and leaves the opening and group lines in place. The size check keeps the
        // iterators inside the vector when lines are missing.
        if (got.size() == expected.size())
            std::sort(got.begin() + 1, got.begin() + 3);
        EXPECT_EQ(got, expected);
        // The next pass places its actors on the same cells, so these have to be freed first.
        for (CActor* actor : {&pal, &imp, &letty})
            map.RemoveObject(actor);
    }
}

// The wave is called up at the leader and stays there while it plays: it follows itself, so a
// leader drawn elsewhere meanwhile (walking on) leaves it behind.
TEST_F(LettyTest, TheWaveStaysWhereItWasCalledUpWhileTheLeaderMoves)
{
    CActor& hero = Place(kActorPlayer, {4, 2});
    hero.status.SetName("Hero");
    map.Leader = &hero;
    CActor& letty = Kind(kLettyTestLetty, {2, 2}, "Letty");
    CAttackAction action(&letty, &hero, &Wave(letty));
    ASSERT_TRUE(action.Prepare());
    // Looks the effect up anew on each call, so that no pointer is kept across UpdateAll(), after
    // which the effect may be gone.
    const auto wave = [this]() -> const IGameObj* {
        for (IGameObj* object = manager.First(kGameObjEffect); object; object = CGameObjManager::Next(object))
            if (static_cast<CEffect*>(object)->GetEffectId() == 183)
                return object;
        return nullptr;
    };
    ASSERT_NE(wave(), nullptr);
    const FloatPoint placed = wave()->position;
    action.Begin();
    // Shifts only the drawn position; the hero's cell stays as it was.
    hero.position.x += 300;
    hero.position.y += 100;
    std::int32_t playing = 0;
    // A cap of 240 frames, 4 seconds at 60 per second, ends the loop should the command list not
    // finish.
    for (int frame = 0; frame < 240 && !action.Commands().IsFinished(); ++frame) {
        action.Update(1.0f / 60);
        manager.UpdateAll(1.0f / 60);
        if (const IGameObj* shown = wave()) {
            // Counted because the position checks would pass without proving anything if the
            // effect were never found.
            ++playing;
            EXPECT_FLOAT_EQ(shown->position.x, placed.x) << "frame " << frame;
            EXPECT_FLOAT_EQ(shown->position.y, placed.y) << "frame " << frame;
        }
    }
    // 1.5 s at 60 frames a second is about 90 frames, so a bound of 30 leaves wide room for
    // timing.
    EXPECT_GT(playing, 30) << "the wave plays its 1.5 s";
    EXPECT_EQ(wave(), nullptr) << "and is gone with its list";
}

// A floor where the stone's enemy controller runs for real while the leader hits it.
class LightStoneTurns : public TurnFloor {
protected:
    void SetUp() override
    {
        // With true the scripted controllers go to the party alone, so the stone keeps its own
        // enemy controller.
        ScriptedController::Install(true);
    }
};

TEST_F(LightStoneTurns, TheStoneNeverLeavesItsCellOrStrikesEvenWhenHit)
{
    Build({
        "HHHHHHH",
        "H@e...H",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& stone = Actor('e');
    stone.SetActorType(kLettyLightStone, false, false);
    ASSERT_NE(dynamic_cast<LightStone*>(stone.GetBehaviour()), nullptr);
    EXPECT_TRUE(stone.conditions.IsActive(Float));
    EXPECT_TRUE(stone.CanStandOn(TerrainWater));
    EXPECT_EQ(stone.motions[0].framesPerSecond, 15);
    // The maximum is raised before the HP so that 999 lies within it, and the large pool lets the
    // stone outlast the leader's hits.
    stone.status.maxHpBase = 999;
    stone.SetHp(999);
    const std::int32_t leaderHp = leader.status.hp;
    Control(leader).input = [&](CActor& self) {
        makers.attack(&self, &stone, self.GetBehaviour()->GetAttack(0), false);
        return true;
    };
    ASSERT_TRUE(RunToTurn(6));
    // Without proof that the blows landed, the unchanged cell and the leader's unchanged HP would
    // say nothing about how she reacts to being hit.
    EXPECT_LT(stone.status.hp, 999) << "it was hit";
    EXPECT_EQ(stone.cell.x, 2);
    EXPECT_EQ(stone.cell.y, 1);
    EXPECT_EQ(leader.status.hp, leaderHp) << "it never struck back";
}

} // namespace
