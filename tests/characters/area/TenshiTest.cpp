// Tenshi: her builder by rank, her earthquake by rank (floaters missed, allies shaken), the
// sword rush of her Boss rank, her target filter, and a floor-wide quake in real turns.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/area/EarthQuake.h"
#include "characters/moves/SlashAttack.h"
#include "characters/area/SwordRush.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/DamageContext.h"
#include "game/attacks/DamageFormulas.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

namespace {

// Builds Tenshi on small text-drawn maps, fires one attack and compares HP, cells and whole log
// lines with figures worked out by hand. The main fixture turns misses off and gives actors short
// names, because the expected log lines are put together from those names. Her attacks are fetched
// by slot from her behaviour, 1 for the quake and 2 for the rush, then run through PlayAttack or
// through a CAttackAction that the test steps itself. The last fixture uses the turn rig instead,
// so there she picks her attack during a real turn.
constexpr std::int32_t kTenshiTenshi = static_cast<std::int32_t>(eActorType::Tenshi);
// Exactly half of the 32-bit range. The rush test feeds it to every draw, so two damage
// calculations can be compared without luck between them.
constexpr std::uint32_t kTenshiHalfDraw = 0x80000000u;

class TenshiTest : public AttackFloor {
protected:
    // Floor cells run from x 1 to 10 and y 1 to 8. The one pillar stands at (9, 7); the test of
    // the blocked rush depends on that cell, while the other tests place their actors clear of it.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHHH",
            "H..........H",
            "H..........H",
            "H..........H",
            "H..........H",
            "H..........H",
            "H..........H",
            "H........#.H",
            "H..........H",
            "HHHHHHHHHHHH",
        };
    }
    // The base set-up runs first and the miss switch is changed after it. With misses off, a hit
    // of 0 in a quake result can only come from the rules of the quake, such as the one for
    // floaters.
    void SetUp() override
    {
        AttackFloor::SetUp();
        description.Floor.EnableMiss = false;
    }
    // Her name is overwritten after placing because the expected log lines spell it out as
    // "Tenshi".
    CActor& Tenshi(std::int32_t rank, GridPoint at)
    {
        CActor& tenshi = PlaceKind(kTenshiTenshi, kActorEnemy, at, rank);
        tenshi.status.SetName("Tenshi");
        return tenshi;
    }
    CActor& Named(const char* name, GridPoint at, std::int32_t category = kActorEnemy)
    {
        CActor& actor = Place(category, at);
        actor.status.SetName(name);
        return actor;
    }
    // Casting to a reference makes a wrong attack type in the slot throw std::bad_cast, so a test
    // cannot go on with the wrong object. The slot numbers here must follow the order in which her
    // builder adds the attacks.
    static EarthQuake& Quake(CActor& tenshi) { return dynamic_cast<EarthQuake&>(*tenshi.GetBehaviour()->GetAttack(1)); }
    static SwordRush& Rush(CActor& tenshi) { return dynamic_cast<SwordRush&>(*tenshi.GetBehaviour()->GetAttack(2)); }
    // Returns the complete log line, since the tests compare whole strings; a change of wording in
    // the game's message must be repeated here.
    static std::string Damage(const char* to, std::int32_t amount)
    {
        return std::string("Tenshiは") + to + "に" + std::to_string(amount) + "のダメージをあたえた。";
    }
};

TEST_F(TenshiTest, EveryRankBuildsHerSlashQuakeAndRushWithTheQuakeOfHerRank)
{
    struct Row {
        std::int32_t weight, rangeType, reach, amount, rushWeight;
    };
    // One row for each rank byte, read as rows[rank], so a new rank needs a new row. Byte 6, the
    // last, expects weight 10, range type 5, reach 1, amount 50 and a rush weight of 30; in the
    // other rows the rush has weight 0.
    const Row rows[] = {
        {0, 0, 1, 0, 0}, {25, 3, 2, 15, 0}, {25, 3, 3, 30, 0}, {25, 4, 1, 0, 0},
        {25, 5, 1, 0, 0}, {0, 0, 1, 0, 0},  {10, 5, 1, 50, 30},
    };
    for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
        SCOPED_TRACE(rank);
        CActor& tenshi = Tenshi(rank, {5, 5});
        EXPECT_TRUE(tenshi.status.raceBits & RaceBit(RaceHeavenRace));
        const MotionRow& row = tenshi.motions[25];
        EXPECT_EQ(row.loops, 0);
        EXPECT_EQ(row.framesPerSecond, 20);
        EXPECT_EQ(row.cells, (std::vector<std::int16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
        // Parentheses matter here: they make eleven entries of 4, one for each cell of the row
        // above, while braces would make a list of just 11 and 4.
        EXPECT_EQ(row.textures, std::vector<std::int16_t>(11, 4));
        const IActorImpl& behaviour = *tenshi.GetBehaviour();
        ASSERT_EQ(behaviour.attacks.size(), 3u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(SlashAttack));
        const EarthQuake& quake = Quake(tenshi);
        EXPECT_EQ(quake.GetTypeId(), 129);
        EXPECT_EQ(static_cast<std::uint8_t>(quake.choiceWeight), rows[rank].weight);
        EXPECT_EQ(quake.rangeType, rows[rank].rangeType);
        EXPECT_EQ(quake.reach, rows[rank].reach);
        EXPECT_EQ(quake.fixedDamage, rows[rank].amount);
        const SwordRush& rush = Rush(tenshi);
        EXPECT_EQ(rush.GetTypeId(), 135);
        EXPECT_EQ(rush.choiceWeight, rows[rank].rushWeight);
        EXPECT_EQ(rush.rangeType, 1);
        EXPECT_EQ(rush.reach, 5);
        EXPECT_FLOAT_EQ(rush.power, 1.5f);
        // Frees cell (5, 5) for the Tenshi of the next rank.
        map.RemoveObject(&tenshi);
    }
}

TEST_F(TenshiTest, TheShortQuakesWeakenWithDistanceMissFloatersAndShakeHerAllies)
{
    // The table is indexed by distance counted in steps along x plus steps along y. Rank byte 1
    // deals 15 at one step and 5 at two; rank byte 2 deals 30, 15 and 5.
    struct Case {
        std::int32_t rank;
        std::int32_t byDistance[4]; // 0, then distance 1-3; -1 out of reach
    };
    const Case cases[] = {{1, {0, 15, 5, -1}}, {2, {0, 30, 15, 5}}};
    // The steps come to 1, 2, 2, 3 and 4. So D, at three steps, is hit only by rank byte 2, and E,
    // at four, by neither.
    const GridPoint offsets[] = {{1, 0}, {0, 2}, {1, 1}, {-3, 0}, {2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // The whole log is compared below, so lines left from the previous case must go first.
        log.lines.clear();
        const GridPoint at{5, 4};
        CActor& tenshi = Tenshi(c.rank, at);
        CActor& hero = Named("Hero", {at.x - 1, at.y}, kActorPlayer);
        CActor& floater = Named("Floater", {at.x, at.y - 1});
        floater.conditions.SetCondition(Float, -1);
        std::vector<CActor*> allies;
        const char* names[] = {"A", "B", "C", "D", "E"};
        for (std::size_t i = 0; i < 5; ++i)
            allies.push_back(&Named(names[i], {at.x + offsets[i].x, at.y + offsets[i].y}));

        ASSERT_TRUE(PlayAttack(tenshi, &hero, Quake(tenshi)));
        // Lines are expected in the order hero, then allies as placed. The floater gets no line,
        // although it does get a result.
        std::vector<std::string> expected = {"Tenshiは、緋想の剣を突きたてた！", Damage("Hero", c.byDistance[1])};
        // The floater counts in the divisor but adds no damage. Rank byte 1 gives 15 + 15 + 5 + 5
        // = 40 over 5 results, an average of 8; rank byte 2 gives 95 over 6, which integer
        // division cuts to 15.
        std::int32_t total = c.byDistance[1], results = 2; // the hero, and the floater's miss
        EXPECT_EQ(hero.status.hp, 100 - c.byDistance[1]);
        EXPECT_EQ(floater.status.hp, 100);
        for (std::size_t i = 0; i < allies.size(); ++i) {
            const std::int32_t d = std::abs(offsets[i].x) + std::abs(offsets[i].y);
            // The check on d keeps E's four steps from reading past the end of the four-entry
            // table.
            const std::int32_t damage = d <= 3 ? c.byDistance[d] : -1;
            EXPECT_EQ(allies[i]->status.hp, 100 - std::max(damage, 0)) << names[i];
            // An ally out of reach has neither a log line nor a result, so it must not enter the
            // average, unlike the floater.
            if (damage < 0)
                continue;
            expected.push_back(Damage(names[i], damage));
            total += damage;
            ++results;
        }
        expected.push_back("平均" + std::to_string(total / results) + "のダメージをあたえた。");
        EXPECT_EQ(LogTexts(), expected);
        const std::vector<DamageResult>& quake = Quake(tenshi).Results();
        ASSERT_EQ(quake.size(), static_cast<std::size_t>(results));
        // The order of the results is not assumed; the floater is looked up by its pointer.
        const auto missed = std::find_if(quake.begin(), quake.end(), [&](const DamageResult& r) { return r.target == &floater; });
        ASSERT_NE(missed, quake.end());
        EXPECT_EQ(missed->hit, 0);
        EXPECT_EQ(missed->attackTypeId, 129);
        // The next case puts its actors on the same cells.
        ClearActors();
    }
}

TEST_F(TenshiTest, TheBossQuakeLosesTwoPerWholeCellOfStraightDistanceAndAThirdOnAnExtraBoss)
{
    CActor& tenshi = Tenshi(kBossRank, {1, 1});
    struct Victim {
        const char* name;
        GridPoint at;
        std::int32_t damage;
    };
    // The damage is 52 less 2 for each whole cell of straight-line distance. B is 2.83 cells away,
    // cut to 2, so 48; C is exactly 5 away, so 42; D is 6 away, so 40. X, one cell away, would
    // take 50 before its reduction.
    const Victim victims[] = {{"A", {2, 1}, 50}, {"B", {3, 3}, 48}, {"C", {4, 5}, 42}, {"D", {1, 7}, 40}, {"X", {1, 2}, 15}};
    std::vector<CActor*> placed;
    for (const Victim& v : victims)
        placed.push_back(&Named(v.name, v.at));
    placed.back()->status.raceBits |= RaceBit(RaceExtraBoss); // 50 x 0.3
    // Exactly the 42 damage C takes, so the test also covers a blow that brings HP just to zero.
    placed[2]->SetHp(42); // the quake fells it
    LookAway();

    // With the camera turned away, Prepare applies the whole quake and returns false, so Begin and
    // Update are not called and the results can be read straight away.
    CAttackAction action(&tenshi, placed[0], &Quake(tenshi));
    EXPECT_FALSE(action.Prepare()) << "unseen: applied at once";
    std::vector<std::string> expected = {"Tenshiは、緋想の剣を突きたてた！"};
    std::int32_t total = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        expected.push_back(Damage(victims[i].name, victims[i].damage));
        total += victims[i].damage;
        // C started with 42 HP instead of 100, so the sum does not fit it; its death is checked
        // below.
        if (i != 2) {
            EXPECT_EQ(placed[i]->status.hp, 100 - victims[i].damage) << victims[i].name;
        }
    }
    // The amounts add up to 195, and 195 / 5 gives 39. The victim that dies still counts.
    expected.push_back("平均" + std::to_string(total / 5) + "のダメージをあたえた。");
    EXPECT_EQ(LogTexts(), expected);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, placed[2]);
    EXPECT_EQ(turns.deaths[0].killer, &tenshi);
    EXPECT_EQ(turns.deaths[0].causeId, 129);
}

// A long hall: the boss quake reaches every cell of it.
class TenshiHallTest : public TenshiTest {
protected:
    // Floor cells run from x 1 to 30 on the single row y 1, long enough for the distance penalty
    // to outgrow the base damage.
    std::vector<std::string> Picture() const override
    {
        return {std::string(32, 'H'), "H" + std::string(30, '.') + "H", std::string(32, 'H')};
    }
};

TEST_F(TenshiHallTest, BeyondTwentySixCellsTheBossQuakeCostsNothingAndASurvivorStandsUpAsItLands)
{
    CActor& tenshi = Tenshi(kBossRank, {1, 1});
    CActor& near = Named("Near", {2, 1});
    CActor& far = Named("Far", {30, 1}); // 29 cells: 52 - 58 would be a gain of 6
    const std::int32_t farHp = far.status.hp;
    CAttackAction action(&tenshi, &near, &Quake(tenshi));
    ASSERT_TRUE(action.Prepare());
    // The wait is the length of motion 25 plus two fixed delays in seconds. If the timing of the
    // quake changes, this sum must change too, or the check on the survivor's pose looks at the
    // wrong moment.
    const float landing = tenshi.GetMotionDuration(25) + 0.27f + 1.55f;
    action.Begin();
    constexpr float kStep = 1.0f / 60;
    float elapsed = 0;
    // Stops a tenth of a second after the landing, while the action is still under way, because
    // the pose has to be checked before the rest is played. The action and the object manager are
    // stepped together so that both stay in time.
    for (; elapsed < landing + 0.1f; elapsed += kStep) {
        action.Update(kStep);
        manager.UpdateAll(kStep);
    }
    EXPECT_LT(near.status.hp, 100) << "the quake landed";
    EXPECT_EQ(near.CurrentRow(), &near.motions[static_cast<std::size_t>(near.GetFacing())])
        << "the survivor stands again as the ground settles, before the lines are told";
    // Plays what is left, with a limit of 240 frames, or four seconds, so that an action that
    // never finishes cannot hang the test.
    for (int frame = 0; frame < 240 && !action.Commands().IsFinished(); ++frame) {
        action.Update(kStep);
        manager.UpdateAll(kStep);
    }
    EXPECT_EQ(far.status.hp, farHp);
    const std::vector<std::string> lines = LogTexts();
    // A victim whose damage falls to 0 still gets its line and still counts as one of the two in
    // the average.
    EXPECT_NE(std::find(lines.begin(), lines.end(), Damage("Far", 0)), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "平均25のダメージをあたえた。"), lines.end()) << "(50 + 0) / 2";
}

TEST_F(TenshiTest, TheSwordRushCutsTheFirstActorOnTheLineAndLandsBesideIt)
{
    // Set before the attack and left in place, so that the rush and the plain strike worked out
    // later get the same answer for each draw.
    random.AnswerWhenEmpty(kTenshiHalfDraw);
    CActor& tenshi = Tenshi(kBossRank, {1, 2});
    CActor& hero = Named("Hero", {6, 2}, kActorPlayer);
    // Stands between Tenshi at x 1 and the hero at x 6, so the rush must hit it instead of the
    // chosen target and stop at x 3.
    CActor& blocker = Named("B", {4, 2});
    SwordRush& rush = Rush(tenshi);
    ASSERT_TRUE(PlayAttack(tenshi, &hero, rush));
    EXPECT_EQ(hero.status.hp, 100);
    ASSERT_EQ(rush.Result().target, &blocker);
    const std::int32_t lost = rush.Result().lost;
    EXPECT_EQ(blocker.status.hp, 100 - lost);
    EXPECT_EQ(rush.Result().attackTypeId, 135);
    EXPECT_EQ(tenshi.cell, (GridPoint{3, 2}));
    // Looks at the map's own record as well as her cell, since a move has to update both.
    EXPECT_EQ(map.GetCell(3, 2)->Occupant(kGameObjActor), &tenshi);
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"Tenshiの、非想の剣！", Damage("B", lost)}));

    // The same draws through a plain strike's formula: the rush hits half as hard again.
    DamageContext plain;
    plain.InitForSkill(&tenshi, &blocker, nullptr);
    const std::int32_t strike = Damage::CalcDamage(plain, 0);
    EXPECT_GT(strike, 0);
    // The margin of 1 allows for rounding to whole HP: a strike of 7 gives 10.5, and either 10 or
    // 11 passes.
    EXPECT_NEAR(lost, 1.5 * strike, 1.0);
}

TEST_F(TenshiTest, AWallBeforeAnyActorStopsTheRushBeforeAnythingHappens)
{
    // The hero is three cells away, within the reach of 5, so only the pillar can be the cause of
    // the refusal.
    CActor& tenshi = Tenshi(kBossRank, {9, 5});
    CActor& hero = Named("Hero", {9, 8}, kActorPlayer); // behind the pillar at (9, 7)
    EXPECT_FALSE(PlayAttack(tenshi, &hero, Rush(tenshi)));
    EXPECT_EQ(tenshi.cell, (GridPoint{9, 5}));
    EXPECT_EQ(hero.status.hp, 100);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(manager.First(kGameObjEffect) == nullptr);
}

TEST_F(TenshiTest, OnlyAnExtraBossTenshiAimsAtEveryoneWhateverTheirSide)
{
    CActor& tenshi = Tenshi(kBossRank, {2, 2});
    CActor& other = Named("Other", {4, 4});
    CActor& hero = Named("Hero", {5, 4}, kActorPlayer);
    // The bit is cleared first so that the same actor can be tested without it and then with it.
    tenshi.status.raceBits &= ~RaceBit(RaceExtraBoss); // whatever her status gave her
    std::int32_t kind = -1, priority = -1;
    EXPECT_FALSE(IsTarget(other, *tenshi.GetBehaviour(), kind, priority));
    EXPECT_TRUE(tenshi.GetBehaviour()->AimsAtPartyAndDecoysOnly());
    tenshi.status.raceBits |= RaceBit(RaceExtraBoss);
    EXPECT_FALSE(tenshi.GetBehaviour()->AimsAtPartyAndDecoysOnly());
    for (CActor* candidate : {&other, &hero}) {
        // Both are outputs of IsTarget; the reset keeps the first candidate's priority from
        // passing for the second's.
        kind = priority = -1;
        EXPECT_TRUE(IsTarget(*candidate, *tenshi.GetBehaviour(), kind, priority));
        EXPECT_EQ(priority, 3);
    }
}

// Does not derive from TenshiTest, so Damage, Quake and the fixed names are not available here,
// and the log line is built from her real name.
class TenshiTurns : public ::testing::Test, public TurnRig {
protected:
    TenshiTurns() : TurnRig(true) {}
};

TEST_F(TenshiTurns, WithNobodyInSightARank05TenshiQuakesTheWholeFloorAimedAtTheLeader)
{
    // Two rooms joined by a corridor from x 4 to 10. The leader waits at (1, 1) in the left one,
    // with Tenshi and her ally in the right one.
    ASSERT_TRUE(BuildFloor({
        "HHHHHHHHHHHHHHHH",
        "H@..HHHHHHH....H",
        "H...+++++++....H",
        "H...HHHHHHH....H",
        "HHHHHHHHHHHHHHHH",
    }));
    description.Floor.EnableMiss = false;
    map.SetDescription(&description);
    CActor& hero = Actor('@');
    Control(hero).input = [](CActor&) { return true; }; // waits
    // The last argument is rank byte 4, whose quake has range type 5 and a fixed amount of 0 in
    // the table above. The checks therefore ask only that HP falls, not by how much.
    CActor& tenshi = Place(kTenshiTenshi, kActorEnemy, {13, 2}, 4);
    tenshi.conditions.SetActive(Unhinged, true); // she draws among her specials only: the quake
    CActor& ally = Place(0, kActorEnemy, {14, 1});
    const std::int32_t heroHp = hero.status.hp, allyHp = ally.status.hp;
    ASSERT_TRUE(RunToTurn(1));
    ASSERT_GE(PlayQueue(), 0);
    EXPECT_LT(hero.status.hp, heroHp) << "the leader, far out of her sight, is shaken";
    EXPECT_LT(ally.status.hp, allyHp) << "so is her ally";
    EXPECT_EQ(tenshi.cell, (GridPoint{13, 2})) << "she quaked instead of walking";
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(tenshi.GetName()) + "は、緋想の剣を突きたてた！"),
              lines.end());
}

} // namespace
