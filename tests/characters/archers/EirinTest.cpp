// Eirin the archer: her arrows by rank, the line shot of the higher ranks, the flight of an
// arrow, its hit, the three drug arrows, and the instant-death hit she survives at Rank05.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/archers/ArrowAttack.h"
#include "characters/archers/DetonatingDrinkArrow.h"
#include "characters/archers/Eirin.h"
#include "characters/archers/PenetrationArrow.h"
#include "characters/archers/PoisonDrinkArrow.h"
#include "characters/archers/SleepDrinkArrow.h"
#include "dungeon/map/CCell.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "game/attacks/CAttackAction.h"
#include "game/attacks/TimedSteps.h"
#include "game/commands/CCommandController.h"
#include "game/commands/ICommand.h"
#include "game/objects/CEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>

namespace {

constexpr std::int32_t kEirin = static_cast<std::int32_t>(eActorType::Eirin);

// Builds one open room where shots can be lined up by coordinates, and gathers the helpers that
// queue the random draws of a hit. Ranks passed to its helpers count from zero, so 3 is Rank04 and
// 4 is Rank05. Tests either run a whole CAttackAction with the view turned away, or drive an arrow
// by hand through Begin and Present with a command list they inspect.
class EirinTest : public AttackFloor {
protected:
    // One lit room of 12 x 12 cells with a corridor out of its east side.
    std::vector<std::string> Picture() const override
    {
        // The strings are rows from north to south, so a GridPoint {x, y} is the character x of
        // the row y. The room spans 1 to 12 both ways, and the corridor opens at (13, 6).
        return {
            "HHHHHHHHHHHHHH", "H............H", "H............H", "H............H", "H............H",
            "H............H", "H............+", "H............H", "H............H", "H............H",
            "H............H", "H............H", "H............H", "HHHHHHHHHHHHHH",
        };
    }
    CActor& Archer(std::int32_t rank, GridPoint at) { return PlaceKind(kEirin, rank, kActorEnemy, at); }
    CActor& Leader(GridPoint at)
    {
        // Placing a player isn't enough: map.Leader has to point at it too for the tests that look
        // for the leader.
        CActor& leader = Place(kActorPlayer, at);
        map.Leader = &leader;
        return leader;
    }
    bool Logged(const std::string& text) const
    {
        const std::vector<std::string> texts = LogTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    static std::string Named(const CActor& actor, const char* rest) { return std::string(actor.GetName()) + rest; }
    /// The effect made last.
    const CEffect* LastEffect() const
    {
        // Walks the list to its end, since the newest effect is the last one. The result is null
        // when there is no effect, so callers assert on it before use.
        const IGameObj* last = nullptr;
        for (const IGameObj* effect = manager.First(kGameObjEffect); effect; effect = CGameObjManager::Next(effect))
            last = effect;
        return static_cast<const CEffect*>(last);
    }
    void Remove(std::initializer_list<CActor*> actors)
    {
        // Takes the actors off the map so that the next pass of a loop can put new ones on the
        // same cells.
        for (CActor* actor : actors)
            map.RemoveObject(actor);
    }
    /// The draws of one arrow's damage: the defence roll, the critical roll, the random factor.
    void QueueDamageDraws(std::int32_t criticalRoll = 99)
    {
        // The order is that in which one arrow draws its numbers. It has to be followed exactly,
        // because the range draws for defence and critical have the same bounds and could be
        // swapped unnoticed.
        random.QueueRange(1, 100, 99);
        random.QueueRange(1, 100, criticalRoll);
        random.Queue({0x80000000u});
    }
    /// Readies a shown arrow of the archer's at the foe onto the list, sure to hit (its damage
    /// draws queued with the critical roll); Present looses it.
    void Aim(ArrowAttack& arrow, CActor& archer, CActor& foe, CCommandController& list, std::int32_t criticalRoll = 99)
    {
        // With misses off no hit roll is drawn, so the damage draws queued below are the first
        // ones the arrow takes.
        description.Floor.EnableMiss = false;
        arrow.reach = 10;
        // Begin gets the list that Present later fills. Nothing has hit the foe when this helper
        // returns.
        arrow.Begin(&archer, &foe, &list);
        arrow.SetVisible(true);
        QueueDamageDraws(criticalRoll);
    }
};

TEST_F(EirinTest, EachRankCarriesItsArrows)
{
    struct Row {
        const std::type_info* normal;
        std::int32_t reach;
        const std::type_info* special; // null: none
        std::int32_t weight;
    };
    // The row index is the rank byte. Rows 2 to 4 carry a drug arrow as second attack, which is
    // why other tests ask ranks 2 and 4 for GetAttack(1).
    const Row rows[] = {
        {&typeid(ArrowAttack), 10, nullptr, 0},
        {&typeid(ArrowAttack), 10, nullptr, 0},
        {&typeid(ArrowAttack), 10, &typeid(PoisonDrinkArrow), 10},
        {&typeid(PenetrationArrow), 127, &typeid(SleepDrinkArrow), 15},
        {&typeid(PenetrationArrow), 127, &typeid(DetonatingDrinkArrow), 10},
        {&typeid(PenetrationArrow), 127, nullptr, 0},
        {&typeid(PenetrationArrow), 127, nullptr, 0},
    };
    for (std::int32_t rank = 0; rank < 7; ++rank) {
        SCOPED_TRACE(rank);
        CActor& eirin = Archer(rank, {2, 2});
        EXPECT_TRUE(eirin.status.HasRace(RaceMoonRace));
        IActorImpl& behaviour = *eirin.GetBehaviour();
        const Row& row = rows[rank];
        // The size is asserted, not merely expected, because the entries are indexed right after
        // it.
        ASSERT_EQ(behaviour.attacks.size(), row.special ? 2u : 1u);
        EXPECT_EQ(typeid(*behaviour.attacks[0]), *row.normal);
        EXPECT_EQ(behaviour.attacks[0]->reach, row.reach);
        for (const auto& arrow : behaviour.attacks) {
            EXPECT_EQ(arrow->rangeType, 1);
            // The range follows the rank but doesn't drop below one: rank 0 and rank 1 both give
            // 1, rank 4 gives 4.
            EXPECT_EQ(arrow->targetRange, std::max(rank, 1));
        }
        if (row.special) {
            EXPECT_EQ(typeid(*behaviour.attacks[1]), *row.special);
            // The drug arrow keeps a reach of 10 even at ranks 3 and 4, whose normal arrow reaches
            // 127.
            EXPECT_EQ(behaviour.attacks[1]->reach, 10);
            EXPECT_EQ(static_cast<std::uint8_t>(behaviour.attacks[1]->choiceWeight), row.weight);
        }
        // Each rank is built on the same cell, so the last one has to go first.
        map.RemoveObject(&eirin);
    }
}

TEST_F(EirinTest, FromRank04SheShootsAFoeInLineBehindAWall)
{
    // Rank byte 3 is Rank04, the lowest with the line shot. From (1, 1) to (8, 8) is seven steps
    // on both axes, a true diagonal, and the wall at (4, 4) lies on it.
    CActor& eirin = Archer(3, {1, 1});
    CActor& hero = Leader({8, 8});
    map.GetCell(4, 4)->Type = eCellType::Wall;
    IActorImpl& behaviour = *eirin.GetBehaviour();
    behaviour.method = behaviour.GetAttack(0);
    EXPECT_EQ(static_cast<Eirin&>(behaviour).FindLineTarget(), &hero);
    EXPECT_EQ(behaviour.CanAttackNow(), 1);
    std::vector<std::pair<IGameObj*, CAttackMethod*>> queued;
    // The stub only records what is ordered, so Attack() leaves the hero unhurt here. The shot is
    // then made by hand below, which keeps the decision and the flight apart.
    actions.attack.Set([&](IGameObj*, IGameObj* target, CAttackMethod* method, bool) {
        queued.push_back({target, method});
        return true;
    });
    EXPECT_TRUE(behaviour.Attack());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], (std::pair<IGameObj*, CAttackMethod*>{&hero, behaviour.GetAttack(0)}));
    // The expected value lies one full choice interval below zero.
    EXPECT_EQ(behaviour.lastChoice, -IActorImpl::kChoiceInterval);

    // The shot itself: the penetrating arrow flies through the wall.
    LookAway();
    description.Floor.EnableMiss = false;
    // One set of draws is enough because the hero is the one actor hit.
    QueueDamageDraws();
    CAttackAction action(&eirin, &hero, behaviour.GetAttack(0));
    // With the view turned away the shot is applied inside Prepare, which then returns false:
    // there is nothing to play. The hit points can therefore be checked at once.
    EXPECT_FALSE(action.Prepare());
    EXPECT_LT(hero.status.hp, 100);
    EXPECT_TRUE(Logged(Named(eirin, "は矢をはなった。")));
}

TEST_F(EirinTest, BelowRank04TheLineShotIsOff)
{
    // The same diagonal as in the test above but with no wall on it, so the rank alone accounts
    // for the refusal.
    CActor& eirin = Archer(2, {1, 1});
    Leader({8, 8});
    IActorImpl& behaviour = *eirin.GetBehaviour();
    behaviour.method = behaviour.GetAttack(0);
    EXPECT_EQ(behaviour.CanAttackNow(), 0) << "no target chosen: the default answers";
}

// Asks the same archer three times while the scene changes between the calls, so the order of the
// steps matters: the leader is found first, then the decoy, and at last nobody.
TEST_F(EirinTest, AFartherDecoyInLineIsPreferredToANearerFoe)
{
    CActor& eirin = Archer(3, {2, 2});
    CActor& hero = Leader({3, 2}); // next to her: the better score
    CActor& decoy = Place(kActorEnemy, {2, 10}); // eight cells down her column
    auto& archer = static_cast<Eirin&>(*eirin.GetBehaviour());
    EXPECT_EQ(archer.FindLineTarget(), &hero);
    // The condition is what turns an ordinary enemy into a decoy. Before it is set, the actor at
    // (2, 10) is on the line as well but is not chosen.
    decoy.conditions.SetActive(Scapegoat, true);
    EXPECT_EQ(archer.FindLineTarget(), &decoy);
    // From (2, 2) to (3, 10) is one column and eight rows, neither straight nor diagonal.
    decoy.SetCell(3, 10); // out of line: no decoy counts, and the leader was forgotten
    EXPECT_EQ(archer.FindLineTarget(), nullptr);
}

TEST_F(EirinTest, AnArrowStoppedByAWallCornerHitsNothingButIsStillLoosed)
{
    // The target is on the neighbouring diagonal cell, but both cells beside that diagonal, (3, 2)
    // and (2, 3), are made walls, so the step between them is closed.
    CActor& eirin = Archer(0, {2, 2});
    CActor& hero = Leader({3, 3});
    map.GetCell(3, 2)->Type = eCellType::Wall;
    map.GetCell(2, 3)->Type = eCellType::Wall;
    LookAway();
    CAttackAction action(&eirin, &hero, eirin.GetBehaviour()->GetAttack(0));
    EXPECT_FALSE(action.Prepare()); // no draw: nothing is hit
    EXPECT_EQ(hero.status.hp, 100);
    // Comparing the whole log rather than searching it also proves that neither a hit nor a miss
    // is reported.
    EXPECT_EQ(LogTexts(), std::vector<std::string>{Named(eirin, "は矢をはなった。")});
}

/// An arrow that records when each of its hits arrives.
template <class Arrow>
class Timed : public Arrow {
public:
    using Arrow::Arrow;
    // Replaces the presentation of the hit, so no damage is worked out and the tests using this
    // class need no queued draws. What remains is the flight, whose arrival time is passed in by
    // Present.
    std::int32_t PresentHit(CActor* victim, float time, bool several) override
    {
        (void)several;
        hits.push_back({victim, time});
        return 0;
    }
    // Kept in the order of the calls, which lets a test check the order of victims as well as
    // their times.
    std::vector<std::pair<CActor*, float>> hits;
};
using TimedArrow = Timed<ArrowAttack>;

TEST_F(EirinTest, TheArrowFliesAFiftiethOfASecondPerHalfCellFromHerBow)
{
    struct Case {
        std::int32_t rank;
        float startY;
    };
    // Ranks 0 and 4 are compared because the height of the start differs between them by 25 units,
    // while the flight time is expected to be the same.
    for (const Case c : {Case{0, 215.0f}, Case{4, 190.0f}}) {
        SCOPED_TRACE(c.rank);
        CActor& eirin = Archer(c.rank, {1, 2});
        CActor& hero = Leader({6, 2});
        CCommandController list;
        TimedArrow arrow(&map);
        arrow.reach = 10;
        arrow.Begin(&eirin, &hero, &list);
        // The arrow has to be visible before Present, since the launch delay of 0.15 s and the
        // flying picture belong to a shown shot.
        arrow.SetVisible(true);
        arrow.Present();
        // From half a cell east of her centre (200) to the centre of the foe's cell (650).
        ASSERT_EQ(arrow.hits.size(), 1u);
        EXPECT_EQ(arrow.hits[0].first, &hero);
        // A cell is 100 units wide, so the arrow covers 650 - 200 = 450 units. At 0.0005 s a unit
        // that is 0.225 s, and with the delay of 0.15 s the hit arrives at 0.375 s.
        EXPECT_NEAR(arrow.hits[0].second, 0.15f + 450 * 0.0005f, 1e-5f);
        const CEffect* flying = LastEffect();
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(flying->GetEffectId(), 6);
        EXPECT_FLOAT_EQ(flying->position.x, 200.0f);
        EXPECT_FLOAT_EQ(flying->position.y, c.startY) << "Rank05's bow is held lower";
        // The list was filled but not played, so its commands are dropped before the actors they
        // were made for leave the map.
        list.Clear();
        Remove({&eirin, &hero});
    }
}

TEST_F(EirinTest, EachActorOnThePenetratingLineIsReachedByItsOwnDistanceFromTheShot)
{
    // Her cell (1, 2) is shown, so the arrow leaves at 0.15 s from its corner (100, 200) and
    // flies 0.0005 s a unit to each actor's position (its cell's corner + (50, 80)); the flight
    // of the arrow's picture on to the map's edge is no part of it.
    CActor& eirin = Archer(3, {1, 2});
    // The three victims stand in one row at growing distance, 3, 6 and 10 cells from her. The gaps
    // are uneven so that times spread evenly over the victims would not match.
    CActor& hero = Leader({4, 2});
    CActor& second = Place(kActorEnemy, {7, 2});
    CActor& third = Place(kActorEnemy, {11, 2});
    CCommandController list;
    Timed<PenetrationArrow> arrow(&map);
    arrow.Begin(&eirin, &hero, &list);
    arrow.SetVisible(true);
    arrow.Present();
    struct Arrival {
        CActor* victim;
        float seconds;
    };
    // For the hero the position is (450, 280), which is 350 across and 80 down from (100, 200).
    // That makes about 359 units or 0.18 s, so the hit arrives near 0.33 s. The same sum gives
    // about 0.48 s for the second and 0.68 s for the third.
    const Arrival expected[] = {{&hero, 0.15f + std::hypot(350.0f, 80.0f) * 0.0005f},
                                {&second, 0.15f + std::hypot(650.0f, 80.0f) * 0.0005f},
                                {&third, 0.15f + std::hypot(1050.0f, 80.0f) * 0.0005f}};
    // The count is asserted first because the loop below indexes the recorded hits by the expected
    // ones.
    ASSERT_EQ(arrow.hits.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(arrow.hits[i].first, expected[i].victim) << "nearest first";
        EXPECT_NEAR(arrow.hits[i].second, expected[i].seconds, 1e-5f) << "victim " << i;
    }
    list.Clear();
}

TEST_F(EirinTest, AFloatingTargetIsAlwaysHitCritically)
{
    // The grounded pass is the control: the same critical roll of 50 must leave the hit an
    // ordinary one, so the critical of the second pass can come from nothing but the floating
    // race.
    for (const bool floats : {false, true}) {
        SCOPED_TRACE(floats);
        CActor& eirin = Archer(0, {1, 2});
        CActor& hero = Leader({3, 2});
        if (floats)
            hero.status.raceBits |= RaceBit(RaceFloat);
        CCommandController list;
        ArrowAttack arrow(&map);
        Aim(arrow, eirin, hero, list, 50);
        // A critical hit draws one more number, after the three damage draws that Aim has queued.
        // It is queued only for the pass that needs it.
        if (floats)
            random.QueueRange(4, 5, 4); // the shakes
        arrow.Present();
        const auto& commands = list.GetCommands();
        // A critical hit is recognised by the shake commands it puts on the list, type 21, because
        // the damage itself hasn't landed yet.
        const bool shakes = std::any_of(commands.begin(), commands.end(), [](const ICommand* c) { return c->GetType() == 21; });
        EXPECT_EQ(shakes, floats);
        list.Clear();
        Remove({&eirin, &hero});
    }
}

TEST_F(EirinTest, AnArrowThatLandsAfterSheLeftTheFloorNamesNoKiller)
{
    // The hit lands when the presentation reaches it: an archer still on the floor then is the
    // killer, one gone by then is none.
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves);
        CActor& eirin = Archer(0, {1, 2});
        CActor& hero = Leader({3, 2});
        // With one hit point left, the arrow is bound to kill, and the death record tells who is
        // named as killer.
        hero.SetHp(1);
        CCommandController list;
        ArrowAttack arrow(&map);
        Aim(arrow, eirin, hero, list);
        // Present works out the hit and puts it on the list. The gap between this call and
        // PlayOutNow is the time in which the archer may leave.
        arrow.Present();
        EXPECT_EQ(hero.status.hp, 1) << "nothing lands before the presentation reaches it";
        if (leaves) {
            // Leaving takes two steps: she goes off the map and out of the host's list of actors.
            // The object itself isn't deleted here, so a null killer has to come from the check at
            // landing time.
            Remove({&eirin});
            host.Others.erase(std::find(host.Others.begin(), host.Others.end(), &eirin));
        }
        TimedSteps::PlayOutNow(list);
        ASSERT_EQ(turns.deaths.size(), 1u);
        EXPECT_EQ(turns.deaths[0].killer, leaves ? nullptr : &eirin);
        // The record outlives the pass, and the next one again expects exactly one death.
        turns.deaths.clear();
        Remove({&hero});
        if (!leaves)
            Remove({&eirin});
    }
}

TEST_F(EirinTest, AtRank05AnInstantDeathHitTakesNothingAndHardensHer)
{
    // Rank byte 3 is the control and dies of the hit. Rank byte 4, which is Rank05, keeps all 100
    // hit points and gains RaceExocet.
    for (const std::int32_t rank : {3, 4}) {
        SCOPED_TRACE(rank);
        CActor& eirin = Archer(rank, {2, 2});
        HitToKill(eirin);
        EXPECT_EQ(eirin.status.hp, rank == 4 ? 100 : 0);
        EXPECT_EQ(eirin.status.HasRace(RaceExocet), rank == 4);
        map.RemoveObject(&eirin);
    }
}

// ---- Drug arrows ----

TEST_F(EirinTest, APoisonArrowFeedsPoisonEatersAndLeavesExtraBossesAlone)
{
    CActor& eirin = Archer(2, {1, 2});
    description.Floor.EnableMiss = false;
    LookAway();
    std::vector<std::pair<IGameObj*, std::int32_t>> levels;
    // Counts the level-ups without carrying them out, so the eaters stay as they were placed.
    actions.levelUp.Set([&](IGameObj* actor, std::int32_t amount) {
        levels.push_back({actor, amount});
        return true;
    });
    PoisonDrinkArrow poison(&map);
    for (eActorType kind : {eActorType::Medicine, eActorType::Yamame}) {
        CActor& eater = PlaceKind(static_cast<std::int32_t>(kind), 0, kActorEnemy, {3, 2});
        // A gauge that isn't zero to begin with, so that the zero expected after the hit shows it
        // was emptied.
        eater.gauge = 70;
        // The drug effect is tested through ApplyHit alone, so no command list is needed and null
        // is passed.
        poison.Begin(&eirin, &eater, nullptr);
        EXPECT_EQ(poison.ApplyHit(&eater, false), 0);
        EXPECT_EQ(eater.gauge, 0);
        EXPECT_FALSE(eater.conditions.IsActive(Slow));
        map.RemoveObject(&eater);
    }
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].second, 1);

    // Misses are switched back on and yet no roll is queued: the extra boss has to be passed over
    // before the hit is decided. The empty log shows that no miss is reported either.
    description.Floor.EnableMiss = true; // not even the hit is rolled
    CActor& boss = Leader({3, 2});
    boss.status.raceBits |= RaceBit(RaceExtraBoss);
    poison.Begin(&eirin, &boss, nullptr);
    EXPECT_EQ(poison.ApplyHit(&boss, false), 0);
    EXPECT_FALSE(boss.conditions.IsActive(Slow));
    EXPECT_TRUE(LogTexts().empty());
}

TEST_F(EirinTest, APoisonArrowSlowsAndTakesStrengthUnlessItIsGuarded)
{
    // Ability 35 guards from the weapon and from the amulet, ability 132 from the shield. The
    // guard covers the strength alone: the slowness is expected in every case.
    struct Case {
        const char* what;
        std::int32_t strength;
        std::int32_t slot; // -1 no guard, else the equipment slot carrying it
        std::int32_t ability;
        std::int32_t after;
    };
    // An unguarded hero goes from 5 to 4, while one at strength 1 stays at 1, because the loss
    // stops there.
    const Case cases[] = {
        {"unguarded", 5, -1, 0, 4},
        {"strength 1 stays", 1, -1, 0, 1},
        {"Antibody on the weapon", 5, kItemWeapon, 35, 5},
        {"Healthy on the shield", 5, kItemShield, 132, 5},
        {"Antibody on the amulet", 5, kItemAmulet, 35, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same names and texts come up in each case, so a line left from the case before could
        // satisfy the search for this one.
        log.lines.clear();
        CActor& eirin = Archer(2, {1, 2});
        CActor& hero = Leader({3, 2});
        // The maximum is raised first, so that a strength of 5 fits below it.
        hero.status.maxStrength = 8;
        hero.SetStrength(c.strength);
        if (c.slot >= 0) {
            IItemImpl* item = Held(hero, c.slot, {{c.ability, 1}});
            if (c.slot == kItemWeapon)
                hero.EquipWeapon(item);
            else if (c.slot == kItemShield)
                hero.EquipShield(item);
            else
                hero.EquipAmulet(item);
        }
        description.Floor.EnableMiss = false;
        LookAway();
        // At rank byte 2 the second attack is the poison arrow. It is used through the whole
        // action here, so the log lines of the shot and of the condition can be checked too.
        CAttackAction action(&eirin, &hero, eirin.GetBehaviour()->GetAttack(1));
        EXPECT_FALSE(action.Prepare());
        EXPECT_TRUE(hero.conditions.IsActive(Slow));
        EXPECT_EQ(hero.status.strength, c.after);
        // The line about lost strength must appear exactly when strength was lost. The comparison
        // also covers the cases in which it has to be absent.
        EXPECT_EQ(Logged(Named(hero, "は、ちからが1さがった！")), c.after < c.strength);
        EXPECT_TRUE(Logged(Named(eirin, "は毒薬を撃った。")));
        EXPECT_TRUE(Logged(Named(hero, "は、鈍足になった！")));
        Remove({&eirin, &hero});
    }
}

TEST_F(EirinTest, TheExplosiveArrowSetsOffAnExplosionOnTheActorItReaches)
{
    CActor& eirin = Archer(4, {1, 2});
    CActor& hero = Leader({4, 2});
    std::vector<std::tuple<IGameObj*, GridPoint, std::int32_t, std::int32_t>> blasts;
    // Takes the place of the explosion and notes its arguments, which is why the hero keeps all
    // hit points in this test.
    actions.detonate.Set([&](IGameObj* actor, GridPoint centre, std::int32_t radius, std::int32_t cause, IItemImpl*,
                             IGameObj*) {
        blasts.push_back({actor, centre, radius, cause});
        return true;
    });
    LookAway();
    // At rank byte 4 the second attack is the explosive arrow.
    CAttackAction action(&eirin, &hero, eirin.GetBehaviour()->GetAttack(1));
    EXPECT_FALSE(action.Prepare()); // no roll
    ASSERT_EQ(blasts.size(), 1u);
    // The blast belongs to the archer but is centred on the hero's cell (4, 2), with radius 1 and
    // cause 27.
    EXPECT_EQ(blasts[0], std::make_tuple(static_cast<IGameObj*>(&eirin), GridPoint{4, 2}, 1, 27));
    EXPECT_EQ(hero.status.hp, 100) << "the explosion does the rest";
}

} // namespace
