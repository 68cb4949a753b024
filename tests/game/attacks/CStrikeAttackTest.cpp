/*
 * Runs weapon strikes from target choice to applied damage, with the dice scripted. Begin names
 * the attacker and target, Execute collects who is struck and records the results, and ApplyHit or
 * a CAttackAction then writes them to the actors. The scripted random queue is shared by all these
 * steps, so each test must queue its draws in the order the strike consumes them. An action that
 * nobody sees resolves inside Prepare, while a seen one applies its results as Update advances.
 */
#include "AttackFloor.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/CStrikeAttack.h"
#include "game/attacks/OrbType.h"
#include "dungeon/map/CLayer.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using CStrikeAttackTest = AttackFloor;
constexpr std::uint32_t kStrikeAttackTestHalf = 0x80000000u;

// One hit of a strike: defence roll, critical roll, random factor, hit roll (all landing).
void QueueLandingHit(ScriptedRandom& random)
{
    // A draw of 0 is the lowest roll, 1, so the hit roll lands against any positive rate. The four
    // values must stay in this order because the strike takes them one after another from the same
    // queue.
    random.Queue({0, 0, kStrikeAttackTestHalf, 0});
}

TEST_F(CStrikeAttackTest, DoubleAttackTimesTwoHitsInOneSwingAndTotalsThem)
{
    CActor& pal = Place(kActorFriend, {2, 2}, 20);
    pal.EquipAmulet(Held(pal, kItemAmulet, {{OrbType::DoubleAttack, 1}}));
    CActor& imp = Place(kActorEnemy, {3, 2});
    // With the camera elsewhere, Prepare applies everything itself and leaves no commands behind,
    // which is why HP can be checked without playing any frames.
    LookAway();
    CStrikeAttack strike;
    CAttackAction action(&pal, &imp, &strike);
    QueueLandingHit(random);
    QueueLandingHit(random);
    // Each value is the highest its roll can take, for example 99 for a roll of 100, so none of
    // the three effects sets in. They are queued last because these rolls follow both hits.
    random.Queue({99, 9999, 99}); // after the hits: no Fatal, no Lost, no Snatcher
    EXPECT_FALSE(action.Prepare()) << "unseen: resolved at once";
    EXPECT_EQ(action.Commands().GetCount(), 0u);
    ASSERT_EQ(strike.HitRecords().size(), 1u);
    const auto& results = strike.HitRecords()[0].results;
    ASSERT_EQ(results.size(), 2u);
    EXPECT_FLOAT_EQ(results[0].time, 0.25f);
    EXPECT_FLOAT_EQ(results[1].time, 0.33f);
    // The two hits lie 0.08 s apart, and the swing lasts the same time again after the second:
    // 0.25, 0.33, 0.41.
    EXPECT_FLOAT_EQ(strike.StrikeRecords()[0].end, 0.41f);
    const std::int32_t each = results[0].lost;
    EXPECT_EQ(imp.status.hp, 100 - 2 * each) << "applied at once";
    const std::vector<std::string> lines = LogTexts();
    ASSERT_EQ(lines.size(), 3u);
    // The total is the last line, after both hits, and the count below makes sure it is logged
    // once and not once per hit.
    EXPECT_NE(lines[2].find("合計"), std::string::npos);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("合計") != std::string::npos; }), 1);
}

TEST_F(CStrikeAttackTest, BroadRangeHitsSevenDirectionsButNotBehind)
{
    CActor& hero = Place(kActorPlayer, {3, 2});
    hero.EquipWeapon(Held(hero, kItemWeapon, {{OrbType::BroadRange, 3}}));
    const GridPoint around[] = {{2, 1}, {3, 1}, {4, 1}, {2, 2}, {4, 2}, {2, 3}, {3, 3}, {4, 3}};
    std::vector<CActor*> others;
    for (GridPoint at : around)
        others.push_back(&Place(kActorEnemy, at));
    CActor* front = others[4]; // east of the leader
    CStrikeAttack strike;
    strike.Begin(&hero, front, nullptr);
    // Without the hit roll a hit takes three draws instead of four, so the seven targets use 7 x 3
    // = 21. A fourth value per hit would shift every later roll.
    description.Floor.EnableMiss = false; // no hit rolls
    for (int i = 0; i < 7; ++i)
        random.Queue({0, 0, kStrikeAttackTestHalf});
    ASSERT_TRUE(strike.Execute());
    std::set<IGameObj*> struck(strike.extraTargets.begin(), strike.extraTargets.end());
    EXPECT_EQ(struck.size(), 7u);
    EXPECT_FALSE(struck.count(others[3])) << "the one behind stays untouched";
}

TEST_F(CStrikeAttackTest, LengthenReachesPastAnActorInLine)
{
    CActor& hero = Place(kActorPlayer, {1, 2});
    hero.EquipWeapon(Held(hero, kItemWeapon, {{OrbType::Lengthen, 1}}));
    CActor& near = Place(kActorEnemy, {2, 2});
    CActor& far = Place(kActorEnemy, {3, 2});
    CStrikeAttack strike;
    strike.Begin(&hero, &near, nullptr);
    description.Floor.EnableMiss = false;
    // Two hits of three draws each, one for the near target and one for the far one.
    random.Queue({0, 0, kStrikeAttackTestHalf, 0, 0, kStrikeAttackTestHalf});
    strike.Execute();
    EXPECT_EQ(strike.extraTargets, (std::vector<IGameObj*>{&near, &far}));
}

TEST_F(CStrikeAttackTest, SeenStrikeAppliesEachResultAtItsTime)
{
    CActor& imp = Place(kActorEnemy, {2, 2}, 20);
    CActor& target = Place(kActorEnemy, {3, 2});
    CStrikeAttack strike;
    CAttackAction action(&imp, &target, &strike);
    QueueLandingHit(random);
    ASSERT_TRUE(action.Prepare());
    // Prepare has already rolled the damage, but a seen strike holds it back until its time is
    // reached.
    EXPECT_EQ(target.status.hp, 100) << "nothing applied before the presentation";
    action.Begin();
    float played = 0;
    // The two loops bracket the moment of impact: HP is still full after about 0.2 s and has
    // dropped after about 0.3 s.
    while (played < 0.2f) {
        action.Update(1.0f / 60);
        played += 1.0f / 60;
    }
    EXPECT_EQ(target.status.hp, 100) << "not before its time";
    while (played < 0.3f) {
        action.Update(1.0f / 60);
        played += 1.0f / 60;
    }
    EXPECT_LT(target.status.hp, 100);
}

TEST_F(CStrikeAttackTest, AKillingStrikeQueuesOneDeathAndLogsNamesAsText)
{
    CActor& imp = Place(kActorEnemy, {2, 2}, 20);
    // A name made of printf specifiers shows whether the log treats names as data. Used as a
    // format string, it would be expanded or read arguments that do not exist.
    imp.status.SetName("%d%s");
    CActor& target = Place(kActorEnemy, {3, 2});
    target.SetHp(3);
    LookAway();
    CStrikeAttack strike;
    CAttackAction action(&imp, &target, &strike);
    QueueLandingHit(random);
    EXPECT_FALSE(action.Prepare());
    EXPECT_EQ(target.status.hp, 0);
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &target);
    EXPECT_EQ(turns.deaths[0].killer, &imp);
    EXPECT_EQ(turns.deaths[0].causeKind, 0);
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the line begins with
    // the unchanged name.
    EXPECT_EQ(log.lines[0].text.rfind("%d%s", 0), 0u) << log.lines[0].text;
}

TEST_F(CStrikeAttackTest, SadistAndHealingHealTheAttackerOnAHit)
{
    CActor& hero = Place(kActorPlayer, {2, 2}, 30);
    hero.EquipWeapon(Held(hero, kItemWeapon, {{OrbType::Sadist, 1}, {OrbType::Healing, 1}}));
    hero.SetHp(50);
    CActor& target = Place(kActorEnemy, {3, 2});
    target.SetHp(20);
    description.Floor.EnableMiss = false;
    CStrikeAttack strike;
    strike.Begin(&hero, &target, nullptr);
    random.Queue({0, 0, kStrikeAttackTestHalf});
    strike.Execute();
    const DamageResult& result = strike.HitRecords()[0].results[0];
    // The recorded loss must exceed the 20 HP left, otherwise the healing check could not tell the
    // rolled damage from the HP really taken.
    ASSERT_GT(result.lost, 20);
    // Execute only records the result here; the damage and the healing happen in this call.
    // Healing gives 0.1 x 20 = 2 and Sadist 1, so 50 becomes 53.
    strike.ApplyHit(&target, result);
    EXPECT_EQ(hero.status.hp, 50 + 1 + 2) << "Sadist 1, Healing 0.1 of the 20 HP taken";
    EXPECT_EQ(target.status.hp, 0);
}

TEST_F(CStrikeAttackTest, TheAfterHitRollsComeInTheirOrderWhateverTheWeaponHolds)
{
    struct Case {
        const char* name;
        std::map<std::int32_t, std::int32_t> abilities;
        // A draw of n means a roll of n + 1, so 1 is the roll of 2 in the Fatal case. The plain
        // weapon still uses up three draws although it has no abilities, and a Fatal success ends
        // the sequence after one.
        std::vector<std::uint32_t> draws; // fatal roll, lost, snatcher, unique pick
        bool dies;
        std::size_t drops;
    };
    const Case cases[] = {
        {"plain weapon", {}, {0, 0, 0}, false, 0},
        {"fatal on a roll of 2", {{OrbType::Fatal, 1}}, {1}, true, 0},
        {"snatcher after a failed lost roll", {{OrbType::Snatcher, 1}}, {99, 9999, 4, 50}, false, 1},
    };
    for (const Case& c : cases) {
        CActor& hero = Place(kActorPlayer, {2, 2}, 5);
        hero.EquipWeapon(Held(hero, kItemWeapon, c.abilities));
        CActor& target = Place(kActorEnemy, {3, 2});
        description.Floor.EnableMiss = false;
        CStrikeAttack strike;
        strike.Begin(&hero, &target, nullptr);
        random.Queue({0, 0, kStrikeAttackTestHalf});
        strike.Execute();
        ASSERT_GT(target.status.hp, 0) << c.name;
        // Deaths and drops pile up in fixtures shared by all cases, so they are emptied before the
        // part being measured.
        turns.deaths.clear();
        items.Drops.clear();
        for (std::uint32_t draw : c.draws)
            random.Queue({draw});
        strike.ApplyWeaponOrbsAfterHit();
        // Leftover draws would mean that a roll was skipped, and they would also spill into the
        // next case.
        random.ExpectAllDrawn();
        EXPECT_EQ(turns.deaths.size(), c.dies ? 1u : 0u) << c.name;
        EXPECT_EQ(items.Drops.size(), c.drops) << c.name;
        // Frees both tiles, as the next case places its actors on the same ones.
        map.RemoveObject(&hero);
        map.RemoveObject(&target);
    }
}

TEST_F(CStrikeAttackTest, DestructionBreaksTheWallInFrontAndTheFloorLayerDrawsFloorThere)
{
    for (const bool seen : {true, false}) {
        SCOPED_TRACE(seen ? "seen" : "unseen");
        // The unseen round moves the view away, so each round starts from a known camera, an empty
        // layer list and a rebuilt wall.
        camera.rect = {0, 0, 1280, 720};
        map.Layers.clear();
        map.GetCell(2, 1)->Type = eCellType::Wall; // a wall inside the room, north of the hero
        auto layer = std::make_unique<CLayer>(map);
        layer->BuildAutotiled(12, true, 0);
        // Taken before the move below. Only ownership passes to the map and the layer stays where
        // it is in memory, so the reference remains valid.
        const CLayer& drawn = *layer;
        map.Layers.push_back(std::move(layer));
        // Tiles are stored row by row, 11 to a row, so cell (2, 1) is index 13.
        const std::size_t tile = 1 * 11 + 2;
        // The layer has to start without floor here, or the final check would pass even if
        // breaking the wall never updated the drawing.
        ASSERT_FALSE(drawn.Tiles[tile].Floor);

        CActor& pal = Place(kActorFriend, {2, 2});
        pal.EquipWeapon(Held(pal, kItemWeapon, {{OrbType::Destruction, 1}}));
        pal.SetFacing(0);
        if (!seen)
            LookAway();
        CStrikeAttack strike;
        EXPECT_EQ(PlayAttack(pal, nullptr, strike), seen);
        EXPECT_TRUE(map.GetCell(2, 1)->IsFloor()) << "the wall is broken";
        EXPECT_TRUE(drawn.Tiles[tile].Floor) << "the broken wall is still drawn";
        map.RemoveObject(&pal);
    }
}

TEST_F(CStrikeAttackTest, StrikeWithoutTargetsStillSucceeds)
{
    CActor& imp = Place(kActorEnemy, {2, 2});
    LookAway();
    CStrikeAttack strike;
    strike.Begin(&imp, nullptr, nullptr);
    // Swinging at nothing counts as a completed action, it just leaves no hit records.
    EXPECT_TRUE(strike.Execute());
    EXPECT_TRUE(strike.HitRecords().empty());
}

} // namespace
