// The boss Suwako: her list, how often she takes the rain, whom it strikes (herself too), and
// how a hit is shown, or applied and logged at once when the player cannot see it.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "bosses/BeNotDefeatedByTheRain.h"
#include "dungeon/map/CCell.h"
#include "game/actors/IActorImpl.h"
#include "game/attacks/CStrikeAttack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

// Checks Suwako's two attacks on an open room: the plain strike at index 0 of her list and the
// rain at index 1. The fixture centres the damage rolls and can search for a seed under which the
// rain picks the cells a test needs. Tests then play the rain through PlayAttack or step a
// CAttackAction by hand, and compare its results with HP, log lines and death reports. SeedPicking
// has to run directly before the attack, as the seed it leaves is meant for the next pick.
constexpr std::int32_t kBossSuwako = static_cast<std::int32_t>(eActorType::BossSuwako);
constexpr std::uint32_t kHalf = 0x80000000u;

class BossSuwakoTest : public AttackFloor {
protected:
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHH", "H.........H", "H.........H", "H.........H", "H.........H",
            "H.........H", "H.........H", "H.........H", "HHHHHHHHHHH",
        };
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        camera.rect = {0, 0, 1300, 1000};
        random.AnswerWhenEmpty(kHalf); // the damage rolls come out in the middle
    }
    CActor& Boss(GridPoint at = {5, 4})
    {
        CActor& boss = PlaceKind(kBossSuwako, kBossRank, kActorEnemy, at);
        boss.status.SetName("Suwako");
        return boss;
    }
    static BeNotDefeatedByTheRain& Rain(CActor& boss)
    {
        // The cast is unchecked and relies on the rain being second in her list.
        return *static_cast<BeNotDefeatedByTheRain*>(boss.GetBehaviour()->GetAttack(1));
    }
    static bool Picked(const BeNotDefeatedByTheRain& rain, const CActor& actor)
    {
        // Compares coordinates, so it tells whether the cell the actor stands on now was picked,
        // not whether the actor was hit.
        return std::any_of(rain.picked.begin(), rain.picked.end(), [&](const RainStrike& strike) {
            return strike.cell->X == actor.cell.x && strike.cell->Y == actor.cell.y;
        });
    }
    /// Seeds the floor's generator so that the rain of the boss on the target picks the cells
    /// of every actor given; the seed.
    std::uint32_t SeedPicking(CActor& boss, CActor& target, std::initializer_list<const CActor*> actors)
    {
        BeNotDefeatedByTheRain& rain = Rain(boss);
        // Each seed is tried out in full: the rain begins, with a throwaway command controller,
        // and executes, and its picked cells are inspected.
        for (std::uint32_t seed = 1; seed < 5000; ++seed) {
            setupRandom.Seed(seed);
            CCommandController commands(CCommandController::New);
            rain.Begin(&boss, &target, &commands);
            rain.Execute();
            if (std::all_of(actors.begin(), actors.end(), [&](const CActor* actor) { return Picked(rain, *actor); })) {
                // The trial used up numbers from the generator, so the same seed is set again; the
                // real attack then draws the same cells. Another draw from setupRandom before that
                // attack would spoil the match.
                setupRandom.Seed(seed);
                return seed;
            }
        }
        // Reports the failure without ending the test, which goes on with an unsuitable seed.
        ADD_FAILURE() << "no seed picks every cell asked for";
        return 0;
    }
    // Builds the damage line expected in the log. Source and target may be the same actor, as when
    // she strikes herself.
    static std::string Line(const CActor& source, const CActor& target, std::int32_t amount)
    {
        return std::string(source.GetName()) + "は" + target.GetName() + "に" + std::to_string(amount) +
               "のダメージをあたえた。";
    }
};

TEST_F(BossSuwakoTest, SheIsAGodAndABossWithThePlainStrikeAndTheRain)
{
    CActor& boss = Boss();
    EXPECT_TRUE(boss.status.raceBits & RaceBit(RaceGod));
    EXPECT_TRUE(boss.status.raceBits & RaceBit(RaceExtraBoss));
    const IActorImpl& behaviour = *boss.GetBehaviour();
    ASSERT_EQ(behaviour.attacks.size(), 2u);
    EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(CStrikeAttack));
    EXPECT_EQ(behaviour.attacks[0]->criticalChance, 10);
    const BeNotDefeatedByTheRain& rain = Rain(boss);
    // The same number comes back as attackTypeId in the damage results and as causeId in the death
    // reports below.
    EXPECT_EQ(rain.GetTypeId(), 126);
    EXPECT_EQ(rain.hitKind, 1);
    EXPECT_EQ(rain.damageKind, 0);
    EXPECT_EQ(rain.rangeType, 3);
    EXPECT_EQ(rain.reach, 3);
    EXPECT_EQ(rain.flags, 2u);
    EXPECT_EQ(rain.choiceWeight, 99);
    EXPECT_EQ(rain.criticalChance, 0);
}

TEST_F(BossSuwakoTest, SheTakesTheRainOnNinetyNineRollsInAHundredAndReachesThreeStepsOff)
{
    CActor& boss = Boss();
    IActorImpl& behaviour = *boss.GetBehaviour();
    // The two queued rolls sit on either side of the rain's weight of 99: a roll of 99 still takes
    // the rain, and 100 falls through to the plain strike.
    random.QueueRange(1, 100, 99);
    behaviour.ChooseAttack(0, false);
    EXPECT_EQ(behaviour.method, behaviour.GetAttack(1));
    random.QueueRange(1, 100, 100);
    behaviour.ChooseAttack(100, false);
    EXPECT_EQ(behaviour.method, behaviour.GetAttack(0));

    // Reach is counted in steps along the axes. From (5, 4), the cell (7, 5) is 2 + 1 = 3 steps
    // away and within reach, while (7, 6) is 2 + 2 = 4.
    CActor& near = Place(kActorPlayer, {7, 5});
    CActor& far = Place(kActorFriend, {7, 6});
    EXPECT_TRUE(Rain(boss).CanUseOn(&boss, &near));
    EXPECT_FALSE(Rain(boss).CanUseOn(&boss, &far)) << "four steps off, though only two cells either way";
}

TEST_F(BossSuwakoTest, TwentyOfTheTwentyFiveCellsAreStruckAndHerOwnCellHitsHer)
{
    CActor& boss = Boss();
    CActor& hero = Place(kActorPlayer, {5, 5});
    hero.status.SetName("Hero");
    CActor& pal = Place(kActorFriend, {3, 3});
    pal.status.SetName("Pal");
    // Only the boss and the friend are guaranteed a struck cell. The hero may or may not be on
    // one, so he joins the expected list below only when his cell was picked.
    SeedPicking(boss, hero, {&boss, &pal});
    BeNotDefeatedByTheRain& rain = Rain(boss);
    ASSERT_TRUE(PlayAttack(boss, &hero, rain));
    EXPECT_EQ(rain.cells.size(), 25u);
    EXPECT_EQ(rain.picked.size(), 20u);
    std::vector<const IGameObj*> struck;
    for (const DamageResult& result : rain.results)
        struck.push_back(result.target);
    std::vector<const IGameObj*> standing{&boss, &pal};
    if (Picked(rain, hero))
        standing.push_back(&hero);
    // Both lists hold pointers in no agreed order, so they are sorted. Duplicates are kept, which
    // makes an actor struck twice fail the comparison.
    std::sort(struck.begin(), struck.end());
    std::sort(standing.begin(), standing.end());
    EXPECT_EQ(struck, standing) << "everyone on a struck cell, once";
    for (const DamageResult& result : rain.results) {
        EXPECT_EQ(result.source, &boss);
        EXPECT_EQ(result.attackTypeId, 126);
        EXPECT_GT(result.lost, 0);
    }
    EXPECT_LT(boss.status.hp, 100);
    const auto& texts = LogTexts();
    // She starts with 100 HP, so what is missing now must be the amount in the line that names her
    // as both source and target.
    EXPECT_NE(std::find(texts.begin(), texts.end(), Line(boss, boss, 100 - boss.status.hp)), texts.end());
}

TEST_F(BossSuwakoTest, AHitShownLandsWithItsShotAndOneUnseenIsAppliedAndLoggedAtOnce)
{
    // Both passes use the same floor, so the log and the deaths are cleared at the start of each,
    // and the actors and the camera are put back at its end.
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen);
        log.lines.clear();
        turns.deaths.clear();
        CActor& boss = Boss();
        CActor& pal = Place(kActorFriend, {4, 4});
        pal.status.SetName("Pal");
        // With 1 HP left, a hit of any size kills, so each pass must also produce a death report.
        pal.SetHp(1);
        SeedPicking(boss, pal, {&pal});
        // The camera is moved after seeding and before Prepare, which is the call that reacts to
        // whether the hit can be seen.
        if (!seen)
            LookAway();
        BeNotDefeatedByTheRain& rain = Rain(boss);
        CAttackAction action(&boss, &pal, &rain);
        // Prepare returns true when there is something to play. When it returns false, the damage,
        // the line and the death are already in place, and Begin, Update and End are not called.
        EXPECT_EQ(action.Prepare(), seen);
        const DamageResult* onPal = nullptr;
        for (const DamageResult& result : rain.results)
            if (result.target == &pal)
                onPal = &result;
        ASSERT_NE(onPal, nullptr);
        // The amount is the rolled damage from the result, not the single HP the friend had to
        // lose.
        const std::string line = Line(boss, pal, onPal->lost);
        const auto logged = [&] {
            const auto& texts = LogTexts();
            return std::count(texts.begin(), texts.end(), line);
        };
        if (seen) {
            EXPECT_EQ(logged(), 0) << "the line waits for the shot";
            EXPECT_EQ(pal.status.hp, 1);
            EXPECT_TRUE(turns.deaths.empty());
            action.Begin();
            // Update returns true once the action is over. The limit of 600 frames, ten seconds at
            // 1/60, keeps a stuck action from hanging the test.
            for (std::int32_t frame = 0; frame < 600 && !action.Update(1.0f / 60); ++frame) {
            }
            action.End();
        }
        EXPECT_EQ(logged(), 1);
        EXPECT_EQ(pal.status.hp, 0);
        ASSERT_EQ(turns.deaths.size(), 1u);
        EXPECT_EQ(turns.deaths[0].victim, &pal);
        EXPECT_EQ(turns.deaths[0].killer, &boss);
        EXPECT_EQ(turns.deaths[0].causeKind, 1);
        EXPECT_EQ(turns.deaths[0].causeId, 126);
        // The death report also records whether it was seen, the one field that differs between
        // the passes.
        EXPECT_EQ(turns.deaths[0].visible, seen ? 1 : 0);
        map.RemoveObject(&boss);
        map.RemoveObject(&pal);
        camera.rect = {0, 0, 1300, 1000};
    }
}

TEST_F(BossSuwakoTest, SheKeepsHerKindAcrossASaveAndTheSecondSaveIsTheSame)
{
    Boss();
    const std::vector<std::uint8_t> first = SaveAndReload();
    // The second record is made from the floor that the first one restored, so anything lost or
    // altered in loading shows up as a difference.
    const std::vector<std::uint8_t> second = SaveAndReload();
    EXPECT_EQ(first, second);
    CActor* boss = nullptr;
    for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
        boss = static_cast<CActor*>(object);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetBehaviour()->GetAttack(1)->GetTypeId(), 126);
}

} // namespace
