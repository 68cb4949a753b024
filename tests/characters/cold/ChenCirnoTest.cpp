// Chen and Cirno: the strikes their ranks shape, the terrain that kills them or slows Chen
// down on real turns, and the items Cirno freezes.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/cold/Chen.h"
#include "characters/cold/Cirno.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "game/attacks/Freezing.h"
#include "game/attacks/IceAttack.h"
#include "game/attacks/QuickAttack.h"
#include "support/TurnFloor.h"

#include <gtest/gtest.h>

#include <bit>
#include <algorithm>
#include <typeinfo>

namespace {

constexpr std::int32_t kChenCirnoTestChen = static_cast<std::int32_t>(eActorType::Chen);
constexpr std::int32_t kChenCirnoTestCirno = static_cast<std::int32_t>(eActorType::Cirno);
constexpr std::int32_t kChenCirnoTestLetty = static_cast<std::int32_t>(eActorType::Letty);
// Directions as Step() takes them: 2 raises x by one and 6 lowers it by one.
constexpr std::int32_t kChenCirnoTestEast = 2, kChenCirnoTestWest = 6;

class ChenCirno : public AttackFloor {
protected:
    void SetUp() override
    {
        AttackFloor::SetUp();
        host.Objects = &manager; // the map sees every actor of the room, not only neighbours
    }
    /// `count` items in the actor's bag, each named after its place.
    std::vector<IItemImpl*> Bag(CActor& holder, std::int32_t count)
    {
        std::vector<IItemImpl*> bag;
        for (std::int32_t i = 0; i < count; ++i) {
            bag.push_back(Held(holder, 3));
            FakeActorItemHost::Of(bag.back()).name = "item" + std::to_string(i);
        }
        return bag;
    }
    // Items a test marked frozen by hand are counted too, so such a test has to subtract them.
    static std::int32_t CountFrozen(const std::vector<IItemImpl*>& bag)
    {
        return static_cast<std::int32_t>(
            std::count_if(bag.begin(), bag.end(), [](IItemImpl* item) { return FakeActorItemHost::Of(item).frozen; }));
    }
};

TEST_F(ChenCirno, QuickAttackSwingsMoreAndMoreLightlyByRank)
{
    struct Case {
        std::int32_t rank, strikes;
        float factor;
    };
    // Each swing gets weaker but the total still grows with rank: 1 x 1.1 = 1.1, 2 x 0.6 = 1.2, 4
    // x 0.35 = 1.4, then about 1.6 and 1.8.
    const Case cases[] = {{0, 1, 1.1f}, {1, 2, 0.6f}, {2, 4, 0.35f}, {3, 6, 0.26666668f}, {4, 8, 0.225f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        const QuickAttack strike(&map, c.rank);
        EXPECT_EQ(strike.repeatCount, c.strikes);
        // The bits are compared, not the values within a tolerance, so a reordered calculation
        // that rounds differently fails here.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(strike.power), std::bit_cast<std::uint32_t>(c.factor));
        EXPECT_EQ(strike.GetTypeId(), 0);
    }
}

TEST_F(ChenCirno, AnEnemyChenKeepsHerSwingsWhileAPartnersComeFromItsEquipment)
{
    CActor& hero = Place(kActorPlayer, {4, 2});
    struct Case {
        std::int32_t category, repeats;
    };
    // Both Chens have rank 4, whose table gives eight swings. The enemy keeps them through
    // Begin(), while the partner, who carries no equipment here, comes out with one.
    for (const Case c : {Case{kActorEnemy, 8}, Case{kActorFriend, 1}}) {
        CActor& chen = PlaceKind(kChenCirnoTestChen, {3, 2}, 4, c.category);
        // A cast to a reference throws when the type is wrong, so a different attack in entry 0
        // fails the test at once.
        auto& strike = dynamic_cast<QuickAttack&>(*chen.GetBehaviour()->GetAttack(0));
        strike.Begin(&chen, &hero, nullptr);
        EXPECT_EQ(strike.repeatCount, c.repeats) << c.category;
        EXPECT_EQ(strike.criticalChance, 0);
        map.RemoveObject(&chen);
    }
}

TEST_F(ChenCirno, TheBuildersSetRacesPaceTerrainAndLists)
{
    CActor& chen = PlaceKind(kChenCirnoTestChen, {1, 1});
    // The mask picks out the one race bit, so other races on the same actor do not disturb the
    // check.
    EXPECT_EQ(chen.status.raceBits & RaceBit(RaceEar), RaceBit(RaceEar));
    EXPECT_TRUE(chen.conditions.IsActive(Quick));
    EXPECT_TRUE(chen.conditions.slots[Quick].flags & kConditionPermanent);
    // The top bit is a flag and the low bits hold the cost. As a signed number the entry is
    // -2147483598, so code that reads the cost must mask the flag off before comparing or adding.
    EXPECT_EQ(chen.passability[TerrainFloorNextToWater], static_cast<std::int32_t>(0x80000000u | 50u))
        << "the shore costs 50 and keeps its diagonal";
    for (std::size_t row = 0; row < 8; ++row)
        EXPECT_EQ(chen.motions[row].framesPerSecond, 25) << row;
    ASSERT_EQ(chen.GetBehaviour()->attacks.size(), 1u);

    CActor& cirno = PlaceKind(kChenCirnoTestCirno, {2, 1}, 3);
    EXPECT_EQ(cirno.status.raceBits & RaceBit(RaceFairy), RaceBit(RaceFairy));
    EXPECT_EQ(cirno.passability[TerrainFloorNextToFire], static_cast<std::int32_t>(0x80000000u | 50u));
    IActorImpl& behaviour = *cirno.GetBehaviour();
    ASSERT_EQ(behaviour.attacks.size(), 2u);
    // typeid asks for the exact class, so even a class derived from IceAttack would fail, unlike
    // with dynamic_cast.
    EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(IceAttack));
    const CAttackMethod& freezing = *behaviour.attacks[1];
    EXPECT_EQ(typeid(freezing), typeid(Freezing));
    EXPECT_EQ(freezing.GetTypeId(), 17);
    EXPECT_EQ(freezing.hitKind, 1);
    EXPECT_EQ(freezing.damageKind, 7);
    EXPECT_EQ(freezing.rangeType, 0);
    EXPECT_EQ(freezing.reach, 1);
    EXPECT_EQ(freezing.choiceWeight, 15);
}

TEST_F(ChenCirno, CirnosStrikeIsIcyWhetherCriticalOrNot)
{
    CActor& hero = Place(kActorPlayer, {4, 2});
    CActor& cirno = PlaceKind(kChenCirnoTestCirno, {3, 2});
    auto& strike = dynamic_cast<IceAttack&>(*cirno.GetBehaviour()->GetAttack(0));
    strike.Begin(&cirno, &hero, nullptr);
    EXPECT_EQ(strike.attackSe, 100);
    // All entries are checked, the critical one at index 1 included, so the icy effect and sound
    // must replace the usual ones in each. The scale below shows that the replacement leaves the
    // size alone.
    for (const CStrikeAttack::HitFx& fx : strike.hitFx) {
        EXPECT_EQ(fx.effectId, 85);
        EXPECT_EQ(fx.seId, 100);
    }
    EXPECT_FLOAT_EQ(strike.hitFx[1].scale, 2.5f) << "the critical hit keeps its size";
}

TEST_F(ChenCirno, FreezingTakesTheRanksCountMoreWithALettyInSightAndNeverWornOrFrozenItems)
{
    // Both tables are indexed by rank and hold seven entries, so kBossRank must not go beyond 6. A
    // Letty in sight triples the count except at rank 0, which stays at 1: rank 3 goes from 2 to
    // 6, rank 4 from 3 to 9.
    const std::int32_t alone[] = {1, 1, 1, 2, 3, 3, 3};
    const std::int32_t withLetty[] = {1, 3, 3, 6, 9, 9, 9};
    for (bool letty : {false, true}) {
        for (std::int32_t rank = 0; rank <= kBossRank; ++rank) {
            SCOPED_TRACE(std::to_string(rank) + (letty ? " with Letty" : ""));
            CActor& hero = Place(kActorPlayer, {4, 2});
            CActor& cirno = PlaceKind(kChenCirnoTestCirno, {3, 2}, rank);
            CActor* friendOfHers = letty ? &PlaceKind(kChenCirnoTestLetty, {1, 1}) : nullptr;
            // Twelve items less one worn and one already frozen leave ten to take, more than the
            // largest count of nine, so the rank sets the limit and not the bag.
            std::vector<IItemImpl*> bag = Bag(hero, 12);
            FakeActorItemHost::Of(bag[0]).equipped = true;
            FakeActorItemHost::Of(bag[1]).frozen = true;
            CAttackAction action(&cirno, &hero, cirno.GetBehaviour()->GetAttack(1));
            ASSERT_TRUE(action.Prepare()) << "the player is struck: always shown";
            PlayOut(action);
            EXPECT_FALSE(FakeActorItemHost::Of(bag[0]).frozen) << "worn items stay";
            // The one subtracted is bag[1], frozen by hand above and not by Cirno.
            EXPECT_EQ(CountFrozen(bag) - 1, (letty ? withLetty : alone)[rank]);
            EXPECT_EQ(log.lines.size(), static_cast<std::size_t>((letty ? withLetty : alone)[rank]));
            // Log and cells are cleared for the next round, which counts lines from zero and
            // places its actors on the same cells. Without a Letty the third pointer is null and
            // is skipped.
            log.lines.clear();
            for (CActor* actor : {&hero, &cirno, friendOfHers})
                if (actor)
                    map.RemoveObject(actor);
        }
    }
}

TEST_F(ChenCirno, FreezingTakesAtMostTheFreeItemsAndFreezesThemWhenThePresentationGetsThere)
{
    CActor& hero = Place(kActorPlayer, {4, 2});
    hero.status.SetName("Hero");
    CActor& cirno = PlaceKind(kChenCirnoTestCirno, {3, 2}, 4);
    cirno.status.SetName("Cirno");
    PlaceKind(kChenCirnoTestLetty, {1, 1});
    // Rank 4 with a Letty would take nine items, but the bag holds two, so both are taken and the
    // count must stop there.
    std::vector<IItemImpl*> bag = Bag(hero, 2);
    CAttackAction action(&cirno, &hero, cirno.GetBehaviour()->GetAttack(1));
    ASSERT_TRUE(action.Prepare());
    action.Begin();
    // About 72 steps of 1/60 s bring the presentation to 1.2 s. One step more through float
    // rounding would give about 1.217 s, still short of the moment of freezing.
    for (float t = 0; t < 1.2f; t += 1.0f / 60)
        action.Update(1.0f / 60);
    EXPECT_EQ(CountFrozen(bag), 0) << "nothing freezes before 1.2277777 s";
    // The cap of 240 frames, four seconds, makes a presentation that does not end fail the checks
    // below instead of hanging the test.
    for (int frame = 0; frame < 240 && !action.Commands().IsFinished(); ++frame)
        action.Update(1.0f / 60);
    EXPECT_EQ(CountFrozen(bag), 2);
    std::vector<std::string> lines = LogTexts();
    // The order in which items are taken is not part of what is tested, so the lines are sorted
    // before the comparison.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"Cirnoはitem0を、氷漬けにした！", "Cirnoはitem1を、氷漬けにした！"}));
}

TEST_F(ChenCirno, FreezingIsOnlyForAPlayerWithSomethingLeftToFreeze)
{
    CActor& cirno = PlaceKind(kChenCirnoTestCirno, {2, 2});
    Freezing& freezing = dynamic_cast<Freezing&>(*cirno.GetBehaviour()->GetAttack(1));
    CActor& hero = Place(kActorPlayer, {3, 2});
    CActor& partner = Place(kActorFriend, {3, 1});
    CActor& imp = Place(kActorEnemy, {3, 3});
    // Each holder gets a free item, so the partner and the imp are refused for what they are and
    // not for an empty bag.
    for (CActor* holder : {&hero, &partner, &imp})
        Bag(*holder, 1);
    EXPECT_TRUE(freezing.CanUseOn(&cirno, &hero));
    EXPECT_FALSE(freezing.CanUseOn(&cirno, &partner));
    EXPECT_FALSE(freezing.CanUseOn(&cirno, &imp));

    // The hero's one item becomes worn and a second, already frozen, joins it, so the bag is not
    // empty and yet offers nothing to take.
    IItemImpl* worn = items.InventoryItems(hero)[0];
    FakeActorItemHost::Of(worn).equipped = true;
    FakeActorItemHost::Of(Held(hero, 3)).frozen = true;
    EXPECT_FALSE(freezing.CanUseOn(&cirno, &hero)) << "all worn or frozen";

    // Chosen anyway, the special gives way to the strike.
    IActorImpl& behaviour = *cirno.GetBehaviour();
    behaviour.candidates = {{&hero, 0, 1}};
    // The target points into the candidates vector, so the vector must be filled first and not
    // grow afterwards.
    behaviour.target = &behaviour.candidates[0];
    behaviour.method = &freezing;
    behaviour.ValidateAttack();
    EXPECT_EQ(behaviour.method, behaviour.GetAttack(0));
}

// The leader of a real floor walks as these kinds: their steps end in the turn loop's
// arrival, which asks the behaviour.
class TerrainWalk : public TurnFloor {
protected:
    /// The leader becomes the kind and walks the directions, one a turn; each direction's turn
    /// first notes whether the leader is Quick.
    CActor& Walk(std::int32_t kind, std::vector<std::int32_t> directions,
                 const std::function<void(CActor&)>& prepare = {})
    {
        CActor& leader = Actor('@');
        leader.SetActorType(kind, false, false);
        // The preparation runs after the change of kind, so it meets the new kind's conditions,
        // such as Chen's Quick, and what it adds is not touched by the change.
        if (prepare)
            prepare(leader);
        // The directions are captured by value because the controller may still call this during
        // the extra turns. Once they are used up, it returns true without a step and the leader
        // lets the turn pass.
        Control(leader).input = [this, directions, &leader](CActor& self) {
            if (next_ < directions.size()) {
                // Noted before the step, so entry 0 is the state at the start and entry n the
                // state that the nth step left behind.
                quick.push_back(leader.conditions.IsActive(Quick));
                Step(self, directions[next_++]);
            }
            return true;
        };
        // A recorded ending also stops the wait, since a dead leader would not take the remaining
        // directions. The two further turns let the last step's arrival, and any death it causes,
        // play out before the caller checks.
        EXPECT_TRUE(game.RunUntil([&] { return next_ == directions.size() || !endings.empty(); }));
        EXPECT_TRUE(RunToTurn(turns.GetTurnNumber() + 2));
        return leader;
    }
    // Ability 131 is the one that brings the wearer back. Using it empties the amulet's ability
    // list, which is how a test can tell that it was spent.
    void GivePhoenix(CActor& wearer)
    {
        FakeActorItem amulet;
        amulet.category = kItemAmulet;
        amulet.holder = &wearer;
        amulet.abilities = {{131, 1}};
        wearer.EquipAmulet(items.Make(amulet));
    }

    std::vector<bool> quick;

private:
    // Walk() does not reset this, so a test can walk once; a second call would skip as many
    // directions as the first one used.
    std::size_t next_ = 0;
};

TEST_F(TerrainWalk, ChenLosesQuickBesideWaterAndGetsItBackAway)
{
    // The water lies at (5,2), diagonal to (4,1), so this also shows that a diagonal neighbour
    // counts as beside. (3,1) is two columns away and does not.
    Build({
        "HHHHHHH",
        "H@....H",
        "H....~H",
        "HHHHHHH",
    });
    Walk(kChenCirnoTestChen, {kChenCirnoTestEast, kChenCirnoTestEast, kChenCirnoTestEast, kChenCirnoTestWest, kChenCirnoTestEast, kChenCirnoTestWest});
    // Noted before each step: after (2,1), (3,1), (4,1) beside the water, (3,1), (4,1) again.
    EXPECT_EQ(quick, (std::vector<bool>{true, true, true, false, true, false}));
    // The last step west ended on (3,1), away from the water, after the final note was taken.
    // Quick must be back there, and permanent again as her builder gave it.
    EXPECT_TRUE(Actor('@').conditions.IsActive(Quick));
    EXPECT_TRUE(Actor('@').conditions.slots[Quick].flags & kConditionPermanent);
    EXPECT_TRUE(endings.empty());
}

TEST_F(TerrainWalk, UnderSlowChensQuickStaysAsItWas)
{
    Build({
        "HHHHHHH",
        "H@....H",
        "H....~H",
        "HHHHHHH",
    });
    // Whether Quick is active once Slow is added is left open. The test records the state and
    // demands that it not change, even for the fourth note, taken at (4,1), where an unslowed Chen
    // has lost it.
    bool quickAtStart = false;
    CActor& chen = Walk(kChenCirnoTestChen, {kChenCirnoTestEast, kChenCirnoTestEast, kChenCirnoTestEast, kChenCirnoTestWest}, [&](CActor& leader) {
        leader.AddCondition(Slow, 50);
        quickAtStart = leader.conditions.IsActive(Quick);
    });
    EXPECT_TRUE(chen.conditions.IsActive(Slow));
    for (bool noted : quick)
        EXPECT_EQ(noted, quickAtStart);
    EXPECT_EQ(chen.conditions.IsActive(Quick), quickAtStart);
}

TEST_F(TerrainWalk, AStepIntoWaterDrownsChenByTheTerrain)
{
    Build({
        "HHHHHH",
        "H@.~.H",
        "HHHHHH",
    });
    Walk(kChenCirnoTestChen, {kChenCirnoTestEast, kChenCirnoTestEast});
    ASSERT_EQ(dungeon.leaderDeaths.size(), 1u);
    // A death by terrain names no killer: the cause id is -1 and the name is empty. The fire
    // deaths further down have the same cause kind.
    EXPECT_EQ(dungeon.leaderDeaths[0].causeKind, 13);
    EXPECT_EQ(dungeon.leaderDeaths[0].causeId, -1);
    EXPECT_EQ(dungeon.leaderDeaths[0].killerName, "");
}

TEST_F(TerrainWalk, ARevivalItemUndoesChensDrowningInTheDeathPhase)
{
    Build({
        "HHHHHH",
        "H@.~.H",
        "HHHHHH",
    });
    CActor& chen = Walk(kChenCirnoTestChen, {kChenCirnoTestEast, kChenCirnoTestEast}, [this](CActor& leader) { GivePhoenix(leader); });
    // No ending and no reported death means that the revival came before the death was passed on
    // to the dungeon, not after it.
    EXPECT_TRUE(endings.empty());
    EXPECT_TRUE(dungeon.leaderDeaths.empty());
    EXPECT_GT(chen.status.hp, 0);
    EXPECT_TRUE(FakeActorItemHost::Of(chen.GetAmulet()).abilities.empty()) << "the revival was used";
}

struct FireCase {
    // It becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    std::int32_t landform; // on her destination (2, 1), -1 none
    bool flagBeside;       // (3, 1) is marked next to fire
    bool dies;
};

class CirnoByFire : public TerrainWalk, public ::testing::WithParamInterface<FireCase> {};

TEST_P(CirnoByFire, SheDiesOnAFireAndBesideACellNextToFire)
{
    const FireCase& c = GetParam();
    Build({
        "HHHHHH",
        "H@...H",
        "HHHHHH",
    });
    if (c.landform >= 0)
        map.PutObject(2, 1, host.CreateLandform(c.landform));
    // The mark is set by hand with no fire on the map, so in this case it must be the neighbour's
    // flag that kills her.
    if (c.flagBeside)
        map.GetCell(3, 1)->Flags |= CCell::kNextToFire;
    Walk(kChenCirnoTestCirno, {kChenCirnoTestEast});
    // ASSERT ends the test on a wrong count, so the entry read below is sure to exist.
    ASSERT_EQ(dungeon.leaderDeaths.size(), c.dies ? 1u : 0u);
    if (c.dies) {
        EXPECT_EQ(dungeon.leaderDeaths[0].causeKind, 13);
    }
}

// The last case puts a landform of another kind under her and expects her to live, so it is the
// fire that kills and not just any landform.
INSTANTIATE_TEST_SUITE_P(Cells, CirnoByFire,
                         ::testing::Values(FireCase{"FireUnderfoot", LandformKind::Fire, false, true},
                                           FireCase{"NeighbourNextToFire", -1, true, true},
                                           FireCase{"AnotherLandform", LandformKind::Fire + 1, false, false}),
                         [](const ::testing::TestParamInfo<FireCase>& info) { return info.param.name; });

} // namespace
