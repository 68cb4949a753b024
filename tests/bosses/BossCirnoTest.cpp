// The ice fairy boss: her tenth of every hit, the freeze on every thirtieth turn (in real
// turns), what the freeze does to the floor and the bag, the thrown ice and the ray.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "bosses/BossCirno.h"
#include "characters/CharacterKit.h"
#include "game/attacks/CStrikeAttack.h"
#include "bosses/FrozenRay.h"
#include "bosses/IceMass.h"
#include "bosses/PerfectFreeze.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"
#include "game/attacks/TimedSteps.h"
#include "game/turns/HitSteps.h"
#include "items/ItemTypes.h"
#include "game/actions/CActionManager.h"
#include "support/ContainerItemHost.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace {

constexpr std::int32_t kBoss = static_cast<std::int32_t>(eActorType::BossCirno);
// Logged once for each freeze that goes through, so counting it tells whether and how often she
// froze the floor.
const char* const kFloorLine = "フロア内すべての水路と薬が凍った！";

// Two rooms with a solid wall at x = 6 between them. The left one is dry and holds most of the
// fights; the right one has four water cells at x 9 to 10, y 2 to 3. Single attacks are played
// directly here, without the turn loop.
class BossCirnoFloor : public AttackFloor {
protected:
    void SetUp() override
    {
        // The base class sets up first, because the lines below adjust what it has prepared.
        AttackFloor::SetUp();
        host.Objects = &manager;
        host.IdCounter = 10000; // the fake floor items and landforms never share an actor's id
        Run().items = &containers;
        random.AnswerWhenEmpty(0); // every roll comes out lowest: the hits land
    }
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHHH",
            "H.....H....H",
            "H.....H..~~H",
            "H.....H..~~H",
            "HHHHHHHHHHHH",
        };
    }
    CActor& Boss(GridPoint at = {1, 1}) { return PlaceKind(kBoss, 0, kActorEnemy, at); }
    static PerfectFreeze& Freeze(CActor& boss)
    {
        // The cast is unchecked, so the actor must be one that Boss() placed. The freeze has an
        // accessor of its own because it is not in the attack list.
        return *static_cast<BossCirno*>(boss.GetBehaviour())->GetPerfectFreeze();
    }
    // Pass a null holder for an item that lies on the floor or in a container; the test then links
    // it through FloorItems or Inside.
    IItemImpl* Item(const CActor* holder, std::int32_t category)
    {
        FakeActorItem facts;
        facts.category = category;
        facts.holder = holder;
        return containers.Make(facts);
    }
    static bool Frozen(IItemImpl* item) { return FakeActorItemHost::Of(item).frozen; }
    // Counts lines equal to the whole text, so a longer line that merely contains it does not
    // match.
    std::int32_t Count(const std::string& text) const
    {
        const std::vector<std::string> texts = LogTexts();
        return static_cast<std::int32_t>(std::count(texts.begin(), texts.end(), text));
    }

    ContainerItemHost containers;
};

TEST_F(BossCirnoFloor, SheTakesATenthOfEveryHitRoundedHalfUp)
{
    CActor& boss = Boss();
    CActor& hero = Place(kActorPlayer, {2, 1});
    // A tenth of 27 is 2.7 and becomes 3, 4 gives 0.4 and becomes 0, and 5 gives exactly 0.5 and
    // goes up to 1. A hit of 4 or less therefore costs her nothing. The reduction is the same for
    // all three damage kinds.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{27, 3}, {4, 0}, {5, 1}, {15, 2}, {999, 100}};
    for (const auto& [hit, taken] : cases)
        for (std::int32_t damageKind : {0, 1, 2}) {
            const DamageResult result = LandHit(boss, &hero, 1, damageKind, hit);
            EXPECT_EQ(result.lost, taken) << hit << " of kind " << damageKind;
        }
}

TEST_F(BossCirnoFloor, SheFloatsForGoodAndKeepsTheFreezeOutOfHerList)
{
    CActor& boss = Boss();
    EXPECT_TRUE(boss.conditions.IsActive(Float));
    EXPECT_TRUE(boss.conditions.slots[Float].flags & kConditionPermanent);
    // Comparing with the whole mask requires both race bits, where a plain test for non-zero would
    // pass with one.
    const std::uint32_t races = RaceBit(RaceFairy) | RaceBit(RaceExtraBoss);
    EXPECT_EQ(boss.status.raceBits & races, races);
    IActorImpl& behaviour = *boss.GetBehaviour();
    // A plain strike, the thrown ice and the ray. The freeze is missing on purpose: it comes by
    // turn number, not by choice from this list.
    ASSERT_EQ(behaviour.attacks.size(), 3u);
    EXPECT_EQ(typeid(*behaviour.attacks[0]), typeid(CStrikeAttack));
    struct Row {
        std::int32_t typeId, rangeType, reach, weight, damageKind;
    };
    const Row rows[] = {{19, 3, 5, 40, 0}, {20, 1, 10, 20, 1}};
    for (std::size_t i = 0; i < 2; ++i) {
        // Index 0 is the strike, so the rows start at attack 1.
        const CAttackMethod& m = *behaviour.attacks[i + 1];
        EXPECT_EQ(m.GetTypeId(), rows[i].typeId);
        EXPECT_EQ(m.hitKind, 1);
        EXPECT_EQ(m.damageKind, rows[i].damageKind);
        EXPECT_EQ(m.rangeType, rows[i].rangeType);
        EXPECT_EQ(m.reach, rows[i].reach);
        EXPECT_EQ(m.choiceWeight, rows[i].weight);
    }
    EXPECT_EQ(Freeze(boss).GetTypeId(), 21);
    // Standing rows: eight pictures each, counted on across the pages.
    EXPECT_EQ(boss.motions[4].cells.size(), 8u);
    EXPECT_EQ(boss.motions[4].framesPerSecond, 15);
}

TEST_F(BossCirnoFloor, TheFreezeComesOnEveryThirtiethTurnCountingTurnZero)
{
    CActor& boss = Boss();
    // The player stands in the other room, behind the wall, and is still no obstacle to the
    // freeze.
    Place(kActorPlayer, {9, 1});
    std::vector<CAttackMethod*> queued;
    // Replaces the queueing of attacks with a recorder. The freeze must arrive without a target,
    // since it picks its victims itself when it is played.
    actions.attack.Set([&](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
        EXPECT_EQ(attacker, &boss);
        EXPECT_EQ(target, nullptr);
        queued.push_back(method);
        return true;
    });
    // The turn number has to be a multiple of 30, and 0 counts as one. 29 and 61 lie just beside
    // such turns.
    for (const auto& [turn, freeze] : {std::pair{0, true}, {30, true}, {60, true}, {29, false}, {61, false}}) {
        turns.turnNumber = turn;
        EXPECT_EQ(boss.GetBehaviour()->CanAttackNow() == 1, freeze) << turn;
        if (freeze) {
            EXPECT_TRUE(boss.GetBehaviour()->Attack()) << "without a target of hers";
        }
    }
    // Three freezing turns queue the same attack object three times.
    EXPECT_EQ(queued, (std::vector<CAttackMethod*>(3, &Freeze(boss))));
}

TEST_F(BossCirnoFloor, TheFreezeTakesThreeQuartersOfMaximumHpFromTheWholeParty)
{
    CActor& boss = Boss();
    CActor& hero = Place(kActorPlayer, {9, 1});
    CActor& partner = Place(kActorFriend, {2, 2});
    CActor& enemy = Place(kActorEnemy, {3, 3});
    // A second maximum shows that the share is worked out for each victim: three quarters of the
    // player's 100 is 75, and of 40 it is 30. One amount for all would take 75 from the partner as
    // well.
    partner.status.maxHpBase = 40;
    partner.SetHp(40);
    ASSERT_EQ(partner.status.GetMaxHp(), 40);
    ASSERT_TRUE(PlayAttack(boss, nullptr, Freeze(boss)));
    const PerfectFreeze& freeze = Freeze(boss);
    // Results and amounts share the order of this list, so index 1 below is the partner.
    ASSERT_EQ(freeze.extraTargets, (std::vector<IGameObj*>{&hero, &partner}));
    EXPECT_EQ(freeze.FixedAmounts(), (std::vector<std::int32_t>{75, 30}));
    ASSERT_EQ(freeze.Results().size(), 2u);
    EXPECT_EQ(freeze.Results()[1].lost, 30);
    EXPECT_EQ(partner.status.hp, 40 - freeze.Results()[1].lost);
    EXPECT_EQ(enemy.status.hp, 100) << "enemies are spared";
    EXPECT_EQ(Count(TimedSteps::Format("%sは%dのダメージをうけた", partner.GetName(), 30)), 1) << "each victim's line names its loss";
    EXPECT_EQ(Count(kFloorLine), 1);
}

TEST_F(BossCirnoFloor, WithNoPartyMemberStandingTheFreezeIsDropped)
{
    CActor& boss = Boss();
    Place(kActorEnemy, {2, 2});
    CActor& hero = Place(kActorPlayer, {9, 1});
    // A player with 0 HP does not count as standing, and neither does the enemy beside her. The
    // attack is dropped before any side effect: no drug frozen, no line logged, no water iced.
    hero.SetHp(0);
    IItemImpl* drug = Item(&hero, Drug);
    EXPECT_FALSE(PlayAttack(boss, nullptr, Freeze(boss)));
    EXPECT_FALSE(Frozen(drug));
    EXPECT_EQ(Count(kFloorLine), 0);
    EXPECT_TRUE(host.Landforms().empty());
}

TEST_F(BossCirnoFloor, TheFreezeFreezesDrugsOneContainerDeepAndIcesEveryFreeWaterCell)
{
    CActor& boss = Boss();
    CActor& hero = Place(kActorPlayer, {2, 1});
    CActor& partner = Place(kActorFriend, {2, 2});
    IItemImpl* drug = Item(&hero, Drug);
    IItemImpl* weapon = Item(&hero, Weapon);
    IItemImpl* bag = Item(&hero, Sukima);
    IItemImpl* inner = Item(nullptr, Drug);
    IItemImpl* nested = Item(nullptr, Sukima);
    IItemImpl* deep = Item(nullptr, Drug);
    // The player's bag holds the first container, which holds a drug and a second container with
    // another drug inside. The search goes one level down, so it finds the first of these drugs
    // but not the second.
    containers.Inside[bag] = {inner, nested};
    containers.Inside[nested] = {deep};
    IItemImpl* partnersDrug = Item(&partner, Drug);
    IGameObj& lying = host.Make(kGameObjItem, "floor item");
    map.PutObject(4, 3, &lying);
    IItemImpl* floorDrug = Item(nullptr, Drug);
    // The object on the map and the item it stands for are separate; this entry links them so the
    // freeze can find the drug on the floor.
    containers.FloorItems[&lying] = floorDrug;
    // One water cell already carries a landform.
    IGameObj* old = host.CreateLandform(static_cast<std::int32_t>(LandformKind::Icicle));
    ASSERT_TRUE(map.MoveObjectToCell(9, 2, old));

    ASSERT_TRUE(PlayAttack(boss, nullptr, Freeze(boss)));
    EXPECT_TRUE(Frozen(drug));
    EXPECT_FALSE(Frozen(weapon));
    EXPECT_TRUE(Frozen(inner)) << "a drug in a container in the bag";
    EXPECT_FALSE(Frozen(deep)) << "a container inside a container is not searched";
    EXPECT_FALSE(Frozen(partnersDrug)) << "partners' bags stay";
    EXPECT_TRUE(Frozen(floorDrug));
    std::int32_t icicles = 0;
    for (GridPoint at : {GridPoint{9, 2}, {10, 2}, {9, 3}, {10, 3}}) {
        const IGameObj* landform = map.GetCell(at.x, at.y)->Occupant(kGameObjLandform);
        ASSERT_NE(landform, nullptr);
        icicles += host.LandformKind(landform) == static_cast<std::int32_t>(LandformKind::Icicle) ? 1 : 0;
    }
    EXPECT_EQ(icicles, 4);
    EXPECT_EQ(host.Landforms().size(), 4u) << "the occupied cell got no second icicle";
    EXPECT_EQ(Count(kFloorLine), 1);
}

TEST_F(BossCirnoFloor, OnADryFloorDrugsStillFreezeAndTheLineIsLogged)
{
    // Replaces the usual rooms with a single row that has no water, so any landform found
    // afterwards would be a mistake.
    floor.Build({"HHHHHH", "H....H", "HHHHHH"});
    CActor& boss = Boss({1, 1});
    CActor& hero = Place(kActorPlayer, {3, 1});
    IItemImpl* drug = Item(&hero, Drug);
    ASSERT_TRUE(PlayAttack(boss, nullptr, Freeze(boss)));
    EXPECT_TRUE(Frozen(drug));
    EXPECT_TRUE(host.Landforms().empty());
    EXPECT_EQ(Count(kFloorLine), 1);
}

TEST_F(BossCirnoFloor, IceOnAFloatingPartnerHurtsDoubleBringsItDownAndSlowsIt)
{
    CActor& boss = Boss({1, 1});
    CActor& partner = Place(kActorFriend, {4, 1});
    partner.status.maxHpBase = 999;
    partner.SetHp(999);
    IItemImpl* held = Item(&partner, Drug);
    auto& ice = dynamic_cast<IceMass&>(*boss.GetBehaviour()->GetAttack(1));
    // Works out the hit once while the partner still stands on the ground, as a measure for the
    // doubled one. This alone takes no HP: the check below subtracts only the second hit from 999.
    ice.Begin(&boss, &partner, nullptr);
    ASSERT_TRUE(ice.Execute());
    const std::int32_t grounded = ice.Result().request.lost;
    CharacterKit::SetPermanentCondition(partner, Float);
    PlayAttack(boss, &partner, ice); // shown or not, the same outcome
    // The request is the amount the hit asks for, and this is what doubles. What the partner
    // really loses is in the result, so the HP check uses that.
    EXPECT_EQ(ice.Result().request.lost, 2 * grounded);
    EXPECT_EQ(partner.status.hp, 999 - ice.Result().lost);
    EXPECT_FALSE(partner.conditions.IsActive(Float));
    // The permanent mark survives while the condition itself is switched off, so the flag alone
    // does not tell whether an actor floats.
    EXPECT_TRUE(partner.conditions.slots[Float].flags & kConditionPermanent) << "only the condition ends";
    ASSERT_TRUE(partner.conditions.IsActive(Slow));
    EXPECT_EQ(partner.conditions.slots[Slow].limit, 10);
    EXPECT_FALSE(Frozen(held)) << "a partner's items never freeze";
    EXPECT_EQ(Count(TimedSteps::Format("%sは%sに%dのダメージをあたえた。", boss.GetName(), partner.GetName(),
                                     ice.Result().lost)),
              1);
}

TEST_F(BossCirnoFloor, IceOnThePlayerFreezesWhatItCarries)
{
    CActor& boss = Boss({1, 1});
    CActor& hero = Place(kActorPlayer, {4, 1});
    hero.status.maxHpBase = 999;
    hero.SetHp(999);
    // The ice freezes a weapon here, while the big freeze touches only drugs. With a single item
    // carried, the test does not depend on which one is picked.
    IItemImpl* only = Item(&hero, Weapon);
    ASSERT_TRUE(PlayAttack(boss, &hero, *boss.GetBehaviour()->GetAttack(1)));
    EXPECT_TRUE(Frozen(only));
}

TEST_F(BossCirnoFloor, TheRayCrossesTheWallHitsEveryoneOnItsLineAndBlowsThemBack)
{
    // The wall stands at x = 4 in her row, between the enemy at 2 and the player at 6. The long
    // open stretch behind the player leaves room for the full push.
    floor.Build({
        "HHHHHHHHHHHHHHHH",
        "H...H..........H",
        "H..............H",
        "HHHHHHHHHHHHHHHH",
    });
    CActionManager queue{&map};
    // The blow-out is queued as a later action, so the run needs a real queue. It is a local of
    // this test and must be unhooked again before the test returns.
    Run().actionQueue = &queue;
    CActor& boss = Boss({1, 1});
    CActor& other = Place(kActorEnemy, {2, 1});
    CActor& hero = Place(kActorPlayer, {6, 1});
    for (CActor* actor : {&hero, &other}) {
        actor->status.maxHpBase = 999;
        actor->SetHp(999);
    }
    random.AnswerWhenEmpty(0);
    auto& ray = dynamic_cast<FrozenRay&>(*boss.GetBehaviour()->GetAttack(2));
    ASSERT_TRUE(PlayAttack(boss, &hero, ray));
    // Victims are listed from the nearest outward, whichever side they are on.
    EXPECT_EQ(ray.extraTargets, (std::vector<IGameObj*>{&other, &hero})) << "the wall does not stop it";
    EXPECT_LT(hero.status.hp, 999);
    EXPECT_LT(other.status.hp, 999) << "an enemy on the line is hit too";
    ASSERT_EQ(queue.QueuedCount(), 1u) << "the blow-out follows as its own action";
    // Update returns true once the queue is done. Until then the actors are moved on by the same
    // time step, and the limit of 2000 frames, about 33 s, keeps a stuck action from hanging the
    // test.
    for (int frame = 0; frame < 2000 && !queue.Update(1.0f / 60); ++frame)
        manager.UpdateAll(1.0f / 60);
    // The player goes from x = 6 to 11. The enemy starts at 2 and has one free cell before the
    // wall, so it ends at 3.
    EXPECT_EQ(hero.cell, (GridPoint{11, 1})) << "five cells back";
    EXPECT_EQ(other.cell, (GridPoint{3, 1})) << "stopped by the wall";

    // Nobody standing on its line: nothing happens.
    CActor& fallen = Place(kActorPlayer, {1, 2});
    fallen.SetHp(0);
    EXPECT_FALSE(PlayAttack(boss, &fallen, ray));
    EXPECT_EQ(queue.QueuedCount(), 0u);
    Run().actionQueue = nullptr;
}

// Real turns: her own enemy controller decides, the turn loop plays what she queues.
class BossCirnoTurns : public ::testing::Test, public TurnRig {
protected:
    BossCirnoTurns() : TurnRig(true) {}
    std::int32_t FreezeLines() const
    {
        const std::vector<std::string> lines = Lines();
        return static_cast<std::int32_t>(std::count(lines.begin(), lines.end(), std::string(kFloorLine)));
    }
    CActor& Boss(GridPoint at)
    {
        CActor* boss = objects.CreateActor(1, 0, kActorEnemy, kBoss, 0, false);
        map.PutObject(at.x, at.y, boss);
        return *boss;
    }
    // Plays turns 59 to 61 with the two actors in closed rooms that no passage joins, so the
    // freeze is what can reach the player. The floor is built first, then the player is set up and
    // the boss placed, and the turns start last.
    void Play(bool fast)
    {
        ASSERT_TRUE(BuildFloor({
            "HHHHHHHHHHHHHHHH",
            "H@.HHHHHHHHH...H",
            "H..HHHHHHHHH...H",
            "HHHHHHHHHHHHHHHH",
        }));
        CActor& hero = Actor('@');
        hero.status.maxHpBase = 999;
        hero.SetHp(999);
        // Returning true without doing anything uses up the player's turn, so the turn number
        // keeps rising.
        Control(hero).input = [](CActor&) { return true; }; // waits, far from her
        const std::int32_t before = hero.status.hp;
        CActor& boss = Boss({13, 1});
        if (fast)
            boss.conditions.SetCondition(Quick, -1);
        // Starting at 59 leaves 60 as the one multiple of 30 in the stretch played, so each logged
        // line belongs to that turn.
        turns.Initialize(true, 59);
        ASSERT_TRUE(RunToTurn(61));
        EXPECT_LT(hero.status.hp, before);
    }
};

TEST_F(BossCirnoTurns, OnTurnSixtySheFreezesWithThePlayerFarOff)
{
    Play(false);
    EXPECT_EQ(FreezeLines(), 1);
}

TEST_F(BossCirnoTurns, AFastBossFreezesTwiceThatTurn)
{
    // With Quick she acts twice within a turn. The turn number is still 60 at her second action,
    // so the freeze is due again.
    Play(true);
    EXPECT_EQ(FreezeLines(), 2);
}

} // namespace
