/*
 * Checks what the tag items do: their use counts and prices, the record they are saved in, their
 * flight when thrown, and the effect each tested kind has on a target. Most tests make a tag and
 * an actor through the fixture, queue the random draws the effect will ask for, and let the effect
 * fill a CCommandController. Nothing timed happens until that controller is played. Level changes,
 * warps, explosions and attacks are caught by callbacks that only note their arguments, so
 * assertions read those notes, the turn hooks or the actor itself. Draws must be queued before the
 * effect runs and in the order it takes them.
 */
#include "items/ItemTestTables.h"

#include "characters/plain/Guard.h"
#include "dungeon/map/CCell.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/ExperienceTable.h"
#include "items/CInventory.h"
#include "items/LegacyItemRecords.h"
#include "items/ItemKindTexts.h"
#include "items/kinds/CTagImpl.h"
#include "support/AsciiFloor.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingTurnHooks.h"
#include "support/WeightedAttack.h"
#include "dungeon/DungeonDescription.h"
#include "game/actors/IActorImpl.h"

#include <array>
#include <tuple>

namespace {

// One use buys for 100 and sells for 25.
const char* const kTagLua = R"(
Desc = {}
for k = 1, 22 do Desc[k] = { 1, 0, {}, {{100, 25}}, 1 } end
)";

// Actor types as stored in status.type, which MakeActor narrows to eight bits.
constexpr std::int32_t kMedicine = 31, kMokou = 35;

class TagTest : public ItemActorTest {
protected:
    // The base set-up comes first because the steps after it use objects that it prepares. The
    // three callbacks return true without touching the actor: after a warp the actor is still on
    // its old cell, and after a level change its rank and experience are as before.
    void SetUp() override
    {
        ItemActorTest::SetUp();
        ASSERT_TRUE(RunDescChunk(kTagChunk, kTagLua));
        run.turns = &hooks;
        run.actions = &makers;
        manager.SetMap(&map);
        mapHost.Objects = &manager;
        makers.levelUp.Set([this](IGameObj*, std::int32_t amount) { levelChanges.push_back(amount); return true; });
        makers.warp.Set([this](IGameObj* who, GridPoint) { warped.push_back(who); return true; });
        makers.detonate.Set([this](IGameObj*, GridPoint at, std::int32_t size, std::int32_t cause, IItemImpl*, IGameObj*) {
            // Stored as x, y, size, cause, so tests read the size at index 2 and the cause at
            // index 3.
            detonations.push_back({at.x, at.y, size, cause});
            return true;
        });
    }
    // The map is a member of this fixture and is destroyed before the base class part, so the
    // manager must let go of it first.
    void TearDown() override
    {
        manager.SetMap(nullptr);
        ItemActorTest::TearDown();
    }

    // The use count goes in through SetDropValue, the same route a dropped item's value takes, and
    // the registry creates the item.
    CTagImpl* MakeTag(std::int32_t kind, std::int32_t uses)
    {
        auto* tag = dynamic_cast<CTagImpl*>(registry->CreateItem(Tag, kind));
        EXPECT_NE(tag, nullptr);
        tag->SetDropValue(uses);
        return tag;
    }
    // Full hit points of 200 let a test read damage as 200 minus what is left. The actor is not
    // placed in a map cell here; tests that depend on position use Build or set the cell
    // themselves.
    CActor* MakeActor(std::int32_t category, std::int32_t type = 0)
    {
        CActor* made = manager.CreateActor(5, 0, category, 0, 0, false);
        made->run = &run;
        made->status.type = static_cast<std::uint8_t>(type);
        made->status.maxHpBase = 200;
        made->status.hp = 200;
        return made;
    }
    /// Builds the floor; @ is the tag's user (the actor of the fixture), e enemies.
    void Build(const std::vector<std::string>& picture)
    {
        // The '@' maker hands back the one existing actor, so a picture should hold a single '@',
        // while each 'e' creates a new enemy.
        floor.SetMaker('@', [this](CDungeonMap&, GridPoint) -> IGameObj* { return actor; });
        floor.SetMaker('e', [this](CDungeonMap&, GridPoint) -> IGameObj* { return MakeActor(kActorEnemy); });
        ASSERT_TRUE(floor.Build(picture));
        map.Leader = actor;
    }
    /// The tag's effect on the target, played out; the lines logged.
    std::vector<std::string> Apply(CTagImpl* tag, CActor* target)
    {
        // The controller is local, so everything queued is played before returning. The result of
        // ApplyEffect is dropped here; tests that care about it call ApplyEffect or TryApply
        // directly.
        CCommandController commands;
        tag->ApplyEffect(&commands, actor, target, 0);
        return Play(commands);
    }

    RecordingTurnHooks hooks;
    ActionMakers makers;
    RecordingMapHost mapHost;
    // Members are built in the order they are declared: the map needs mapHost before it, and the
    // floor needs the map.
    CDungeonMap map{mapHost, random};
    AsciiFloor floor{map};
    std::vector<std::int32_t> levelChanges;
    std::vector<IGameObj*> warped;
    std::vector<std::array<std::int32_t, 4>> detonations;
};

TEST_F(TagTest, UsesShowInTheNameAndStayWithinZeroToTen)
{
    CTagImpl* freeze = MakeTag(CTagImpl::FreezeTag, 3);
    EXPECT_STREQ(freeze->GetDisplayName(), "金縛りの札(3)");
    // UseUp returns the uses that are left, here 3 - 1 = 2.
    EXPECT_EQ(freeze->UseUp(1), 2);
    EXPECT_STREQ(freeze->GetDisplayName(), "金縛りの札(2)");
    // Prices scale with the uses left: 2 uses at 100 each to buy make 200, and 2 at 25 each to
    // sell make 50.
    EXPECT_EQ(freeze->GetBuyPrice(), 200);
    EXPECT_EQ(freeze->GetSellPrice(), 50);

    // A silence tag of 9 combines into the freezing base, and the sum stops at 10.
    CTagImpl* silence = MakeTag(CTagImpl::SilenceTag, 9);
    // The base still has 2 uses here, so the plain sum would be 2 + 9 = 11, one above the limit.
    ASSERT_TRUE(freeze->CanCombine(silence));
    EXPECT_TRUE(freeze->Combine(silence));
    EXPECT_STREQ(freeze->GetDisplayName(), "金縛りの札(10)");
    // Summed wide: 10 + 250 neither wraps to 4 nor leaves 10; a negative sum stops at 0.
    EXPECT_EQ(freeze->AddUses(250), 10);
    EXPECT_EQ(freeze->AddUses(-300), 0);
    // Using up more than is left gives 0, not a negative count.
    EXPECT_EQ(freeze->UseUp(5), 0);

    // These four kinds refuse another kind of tag as material, even though the sum of uses would
    // fit.
    for (std::int32_t base : {CTagImpl::AccelerateTag, CTagImpl::ItemDropTag, CTagImpl::ReviveTag, CTagImpl::WhiteTag})
        EXPECT_FALSE(MakeTag(base, 1)->CanCombine(silence)) << base;
    // An item of another category can never be the material, whatever the base tag is.
    EXPECT_FALSE(silence->CanCombine(registry->CreateItem(Drug, 0)));
}

TEST_F(TagTest, UsesSurviveTheRecordAndOnlyValidateJudgesThem)
{
    CTagImpl* tag = MakeTag(CTagImpl::MimicTag, 7);
    std::array<std::uint8_t, CTagImpl::kExtraRecordSize> record{};
    ASSERT_EQ(tag->GetExtraRecordSize(), record.size());
    tag->WriteExtraRecord(record.data(), static_cast<std::uint16_t>(record.size()));
    // The uses sit in the first byte and the other three are written as zero.
    EXPECT_EQ(record, (std::array<std::uint8_t, 4>{7, 0, 0, 0}));

    // The copy starts with 0 uses, so the 7 checked below can only have come from the record.
    CTagImpl* copy = MakeTag(CTagImpl::MimicTag, 0);
    ASSERT_TRUE(copy->ReadExtraRecord(record.data(), static_cast<std::uint16_t>(record.size())));
    EXPECT_EQ(copy->GetUses(), 7);
    EXPECT_TRUE(copy->SameAs(tag));
    EXPECT_TRUE(copy->Validate());
    // 11 is one above the limit. Reading still succeeds and keeps the value as it is; refusing it
    // is left to Validate, so a loader has to call both.
    record[0] = 11;
    ASSERT_TRUE(copy->ReadExtraRecord(record.data(), static_cast<std::uint16_t>(record.size())));
    EXPECT_FALSE(copy->Validate());

    // An old record's kind value gives a fresh tag its uses.
    CTagImpl* legacy = MakeTag(CTagImpl::MimicTag, 0);
    // The rule is looked up by item category and then applied to the tag, where the old value 4
    // becomes 4 uses.
    LegacyKindValueRule rule = LegacyKindValueRuleOf(Tag);
    ASSERT_NE(rule, nullptr);
    rule(legacy, 4);
    EXPECT_EQ(legacy->GetUses(), 4);
}

TEST_F(TagTest, TheFlightStopsAtWallsReachesFarActorsAndEndsItsSpriteWhereThePlayerSees)
{
    // Counting from 0, the user stands at x 1 and the enemy at x 13, so eleven open cells lie
    // between them.
    Build({"##############################",
           "#@+++++++++++e++++++++++++++++",
           "##############################"});
    actor->SetFacing(2); // east
    CTagImpl::Flight flight = CTagImpl::TraceFlight(*actor);
    ASSERT_TRUE(flight.flies);
    ASSERT_NE(flight.target, nullptr);
    EXPECT_EQ(flight.target->cell.x, 13);
    // A cell is 100 units wide: twelve cells from centre to centre make 1200, less the 50 the
    // sprite starts ahead. The expected time is 0.26 + 0.0005 * 1150 = 0.835.
    CCommandController commands;
    // From half a cell ahead of the user to the enemy's centre: 1150 units.
    EXPECT_NEAR(CTagImpl::AddFlightSteps(commands, *actor, flight.end), 0.26f + 0.0005f * 1150, 1e-4);

    actor->SetFacing(0); // north: the wall next to the user
    flight = CTagImpl::TraceFlight(*actor);
    EXPECT_TRUE(flight.flies);
    EXPECT_EQ(flight.target, nullptr);
    // The flight ends on the wall's own cell in row 0, not on the cell before it, and it still
    // counts as flying though nobody is hit.
    EXPECT_EQ(flight.end.y, 0);

    // In the dark the sprite stops where the leader's sight ends (its one-cell room and the
    // room's border); the enemy is still reached.
    map.SetDark(true);
    actor->SetFacing(2);
    flight = CTagImpl::TraceFlight(*actor);
    ASSERT_NE(flight.target, nullptr);
    EXPECT_EQ(flight.target->cell.x, 13);
    // The end of the sprite and the target are separate results: the sprite stops at x 2 while the
    // hit lands at x 13. Code that uses the flight must not take one for the other.
    EXPECT_EQ(flight.end.x, 2);
    // The steps added by AddFlightSteps are still queued and are played out before the controller
    // goes away.
    Play(commands);
}

TEST_F(TagTest, AccelerationLastsTurnsForPartnersTheFloorForEnemiesAndSparesThePlayerOnTheFloor)
{
    CActor* enemy = MakeActor(kActorEnemy);
    Apply(MakeTag(CTagImpl::AccelerateTag, 1), enemy);
    ASSERT_NE(enemy->FindCondition(Quick), nullptr);

    // The partner's turns are drawn from 2 to 3, and the rig answers 3. ExpectAllDrawn below
    // proves the draw was really taken.
    random.QueueRange(2, 3, 3);
    Apply(MakeTag(CTagImpl::AccelerateTag, 1), actor); // the fixture's actor is a partner
    EXPECT_NE(actor->FindCondition(Quick), nullptr);
    random.ExpectAllDrawn();

    CActor* player = MakeActor(kActorPlayer);
    CCommandController commands;
    // There is no user here, as with a tag lying on the floor. TryApply asks the filter first and
    // reports false, so the player gains no condition.
    EXPECT_FALSE(MakeTag(CTagImpl::AccelerateTag, 1)->TryApply(&commands, nullptr, player, 0));
    Play(commands);
    EXPECT_EQ(player->FindCondition(Quick), nullptr);
}

// A tag's timed step finds its target again when it runs: one gone from the floor by then is
// left alone.
TEST_F(TagTest, ATimedTagStepLeavesATargetGoneBeforeItRunsAlone)
{
    CActor* enemy = MakeActor(kActorEnemy);
    // With three ranks there is room to rise, so the tag accepts the enemy and queues its step.
    enemy->statusDef.rankCount = 3;
    CCommandController commands;
    ASSERT_TRUE(MakeTag(CTagImpl::LevelUpTag, 1)->ApplyEffect(&commands, actor, enemy, 0));
    // Retiring and then destroying frees the actor while the step is still waiting. The enemy
    // pointer must not be used after this.
    manager.Retire(enemy);
    manager.DestroyRetired(nullptr);
    Play(commands);
    EXPECT_TRUE(levelChanges.empty());
}

TEST_F(TagTest, LevelDownTakesThePlayerJustBelowItsLevelAndEnemiesOneRank)
{
    CActor* player = MakeActor(kActorPlayer);
    player->status.level = 5;
    // Starting 30 points into level 5, the change has to be -31: 30 to reach the threshold and 1
    // more to drop below it.
    player->status.experience = static_cast<std::uint32_t>(ExperienceTable::ExperienceForLevel(5) + 30);
    Apply(MakeTag(CTagImpl::LevelDownTag, 1), player);
    ASSERT_EQ(levelChanges.size(), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(player->status.experience) + levelChanges[0],
              ExperienceTable::ExperienceForLevel(5) - 1);
    EXPECT_EQ(ExperienceTable::LevelForExperience(ExperienceTable::ExperienceForLevel(5) - 1), 4);

    player->status.level = 1;
    CActor* enemy = MakeActor(kActorEnemy);
    // Level 3 with rank 0 shows that rank, not level, decides whether an enemy can go down.
    enemy->status.level = 3;
    enemy->status.rank = 0;
    Apply(MakeTag(CTagImpl::LevelDownTag, 1), player);
    Apply(MakeTag(CTagImpl::LevelDownTag, 1), enemy);
    EXPECT_EQ(levelChanges.size(), 1u) << "level 1 and rank 0 stay";
    enemy->status.rank = 2;
    Apply(MakeTag(CTagImpl::LevelDownTag, 1), enemy);
    // An enemy's change counts ranks, so it is -1, where the player's was an amount of experience.
    EXPECT_EQ(levelChanges.back(), -1);
}

TEST_F(TagTest, AThrownLightningTagHitsForItsUsesAndBaguaDoublesIt)
{
    CActor* enemy = MakeActor(kActorEnemy);
    CTagImpl* bolt = MakeTag(CTagImpl::ThunderBoltTag, 4);
    // The same roll of 100 is queued for both throws, so the spread cancels out and the second hit
    // can be compared exactly with the first.
    random.QueueRange(80, 120, 100);
    CCommandController commands;
    bolt->OnThrownHit(&commands, actor, enemy, 0);
    std::vector<std::string> lines = Play(commands);
    const std::int32_t plain = 200 - enemy->status.hp;
    EXPECT_GT(plain, 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(std::to_string(plain)), std::string::npos);

    IItemImpl* amulet = Make(Amulet, 29, {41});
    ASSERT_EQ(InventoryOf(*actor).Add(amulet), amulet);
    // The amulet has to be worn, not just carried, before the second throw.
    amulet->Equip();
    // Hit points go back to 200 so that the second reading holds the second hit alone.
    enemy->status.hp = 200;
    random.QueueRange(80, 120, 100);
    bolt->OnThrownHit(&commands, actor, enemy, 0);
    Play(commands);
    EXPECT_EQ(200 - enemy->status.hp, 2 * plain);
}

TEST_F(TagTest, TheSevenEffectsFollowTheDraw)
{
    CActor* enemy = MakeActor(kActorEnemy);
    // The draws sit on the edges between effects: 19 still slows while 20 already warps, and 94
    // still explodes while 95 brings the deadly water.
    random.Queue({19});
    Apply(MakeTag(CTagImpl::MagicalTag, 1), enemy);
    EXPECT_NE(enemy->FindCondition(Slow), nullptr);

    random.Queue({20});
    Apply(MakeTag(CTagImpl::MagicalTag, 1), enemy);
    EXPECT_EQ(warped, std::vector<IGameObj*>{enemy});

    random.Queue({94});
    Apply(MakeTag(CTagImpl::MagicalTag, 1), enemy);
    ASSERT_EQ(detonations.size(), 1u);
    EXPECT_EQ(detonations[0][2], 1);
    EXPECT_EQ(detonations[0][3], 264);

    random.Queue({95});
    std::vector<std::string> lines = Apply(MakeTag(CTagImpl::MagicalTag, 1), enemy);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].causeId, 264);
    // The hooks only note the death, so the enemy and its inventory can still be read, and the
    // inventory now holds one new item.
    ASSERT_EQ(InventoryOf(*enemy).Count(), 1);
    EXPECT_EQ(InventoryOf(*enemy).Items()[0]->GetKind(), 5);
}

TEST_F(TagTest, WaterSparesAKeeperAtItsPostOnly)
{
    // The factory is static and outlives the test, so it is set back to null at the end. It has to
    // be in place before MakeActor, because the cast to Guard below relies on it.
    CActor::SetBehaviourFactory([](std::int32_t, CActor& owner) -> std::unique_ptr<IActorImpl> {
        return std::make_unique<Guard>(owner);
    });
    constexpr std::int32_t kGuardKind = 10, kRinnosukeKind = 48;
    for (std::int32_t kind : {kGuardKind, kRinnosukeKind}) {
        for (bool posted : {true, false}) {
            CActor* keeper = MakeActor(kActorEnemy, kind);
            auto* behaviour = static_cast<Guard*>(keeper->GetBehaviour());
            if (posted)
                behaviour->SetPosts({2, 2}, {3, 3}, {4, 4});
            else
                behaviour->SetPosts(Guard::kUnset, Guard::kUnset, Guard::kUnset);
            // Deaths pile up over the four rounds, so each round compares with the count taken
            // just before it.
            const std::size_t deaths = hooks.deaths.size();
            // 95 is the draw that kills an ordinary enemy in the test above, so a missing death
            // here comes from the keeper's post.
            random.Queue({95});
            Apply(MakeTag(CTagImpl::MagicalTag, 1), keeper);
            EXPECT_EQ(hooks.deaths.size(), deaths + (posted ? 0 : 1)) << "kind " << kind << " posted " << posted;
        }
    }
    CActor::SetBehaviourFactory(nullptr);
}

TEST_F(TagTest, TheRemedyKillsAnUnsilencedMedicineAndCuresASilencedOne)
{
    CActor* medicine = MakeActor(kActorEnemy, kMedicine);
    Apply(MakeTag(CTagImpl::UniversalRemedyTag, 1), medicine);
    ASSERT_EQ(hooks.deaths.size(), 1u);
    EXPECT_EQ(hooks.deaths[0].causeId, 263);

    // The floor tag's filter passes a healthy actor by.
    CActor* healthy = MakeActor(kActorEnemy);
    // Strength is raised to its ceiling so that the remedy has nothing to restore, and TryApply
    // turns the actor away.
    healthy->SetStrength(healthy->status.StrengthCeiling());
    CCommandController commands;
    EXPECT_FALSE(MakeTag(CTagImpl::UniversalRemedyTag, 1)->TryApply(&commands, actor, healthy, 0));

    CActor* silenced = MakeActor(kActorEnemy, kMedicine);
    silenced->AddCondition(Silence, -1);
    silenced->AddCondition(Confusion, 10);
    // Checked beforehand, because otherwise the later check would also pass if the confusion had
    // never taken hold.
    ASSERT_TRUE(silenced->conditions.IsActive(Confusion));
    Apply(MakeTag(CTagImpl::UniversalRemedyTag, 1), silenced);
    EXPECT_FALSE(silenced->conditions.IsActive(Confusion));
    // The count is still 1 from the first enemy: silence turns the deadly effect into a cure.
    EXPECT_EQ(hooks.deaths.size(), 1u);
}

TEST_F(TagTest, TheWhiteTagWritesItsUsesOverAndTurnsIntoAnotherTagOnCertainEnemies)
{
    CTagImpl* white = MakeTag(CTagImpl::WhiteTag, 5);
    CTagImpl* target = MakeTag(CTagImpl::FreezeTag, 8);
    CCommandController commands;
    // Both names are copied as strings before Use, since a tag's display name changes with its
    // uses.
    const std::string whiteName = white->GetDisplayName();
    const std::string targetName = target->GetDisplayName();
    white->Use(&commands, actor, target, 0);
    EXPECT_EQ(white->GetUses(), 0) << "spent before the use action looks at it";
    const std::vector<std::string> lines = Play(commands);
    // 8 + 5 = 13 stops at the limit of 10, the same cap that combining has.
    EXPECT_EQ(target->GetUses(), 10);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string(actor->GetName()) + "は" + whiteName + "に\n" + targetName + "を書き写して、ひとつにまとめた。")
        << "named with its uses as it was used";

    struct Case {
        std::uint32_t draw;
        std::int32_t kind;
        std::int32_t uses;
    };
    // A draw of 119 gives a revive tag with a single use, although the white tag had 5; a draw of
    // 50 gives a tag that keeps all 5.
    for (const Case& c : {Case{119, CTagImpl::ReviveTag, 1}, Case{50, CTagImpl::BurnOutTag, 5}}) {
        // Each case gets its own enemy, so an item count of 1 means this draw's tag alone.
        CActor* mokou = MakeActor(kActorEnemy, kMokou);
        random.Queue({c.draw});
        Apply(MakeTag(CTagImpl::WhiteTag, 5), mokou);
        ASSERT_EQ(InventoryOf(*mokou).Count(), 1) << c.draw;
        auto* made = dynamic_cast<CTagImpl*>(InventoryOf(*mokou).Items()[0]);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetKind(), c.kind);
        EXPECT_EQ(made->GetUses(), c.uses);
    }

    // With 20 items already carried the new tag is given to nobody.
    CActor* full = MakeActor(kActorEnemy, 2);
    for (int i = 0; i < 20; ++i)
        InventoryOf(*full).Add(registry->CreateItem(Drug, 0));
    Apply(MakeTag(CTagImpl::WhiteTag, 5), full);
    EXPECT_EQ(InventoryOf(*full).Count(), 20);
    // Checking the categories as well as the count shows that no carried item was swapped for the
    // new tag.
    for (IItemImpl* item : InventoryOf(*full).Items())
        EXPECT_EQ(item->GetCategory(), Drug);
}

TEST_F(TagTest, LevelUpRaisesAnEnemyOneRankUnlessItIsAtTheTopOrABoss)
{
    struct Case {
        std::uint8_t rank;
        bool boss;
        bool raised;
    };
    for (const Case& c : {Case{0, false, true}, Case{1, false, true}, Case{2, false, false}, Case{0, true, false}}) {
        CActor* enemy = MakeActor(kActorEnemy);
        // Three ranks are numbered 0 to 2, so rank 2 is the top and cannot rise.
        enemy->statusDef.rankCount = 3;
        enemy->status.rank = c.rank;
        if (c.boss)
            enemy->status.raceBits |= 1u << kRaceExtraBoss;
        // A gauge that is not zero makes the loss visible: it falls to 0 when the enemy is raised
        // and stays at 40 otherwise.
        enemy->gauge = 40;
        levelChanges.clear();
        CCommandController commands;
        // TryApply reports true even for a top rank or a boss. The filter lets the enemy through
        // and the effect then changes nothing, so the result does not tell whether a rank was
        // gained.
        EXPECT_TRUE(MakeTag(CTagImpl::LevelUpTag, 1)->TryApply(&commands, actor, enemy, 0));
        Play(commands);
        EXPECT_EQ(levelChanges, c.raised ? std::vector<std::int32_t>{1} : std::vector<std::int32_t>{})
            << int(c.rank) << " " << c.boss;
        EXPECT_EQ(enemy->gauge, c.raised ? 0 : 40) << "a raised enemy loses the rest of its turn";
    }
    // The filter passes anything but an enemy by.
    CCommandController commands;
    EXPECT_FALSE(MakeTag(CTagImpl::LevelUpTag, 1)->TryApply(&commands, actor, MakeActor(kActorPlayer), 0));
    Play(commands);
    EXPECT_TRUE(levelChanges.empty());
}

TEST_F(TagTest, MetamorphoseTakesARankTheNewKindHas)
{
    DungeonDescription description;
    // With a single row, a draw of 0 must pick it. Its rank 4 and level 120 are both beyond what
    // the new enemy may have.
    description.Floor.Enemies = {FloorEnemyRow{.ActorType = 0, .Rank = 4, .Level = 120, .Weight = 1}};
    map.SetDescription(&description);
    Build({"####",
           "#@e#",
           "####"});
    auto* enemy = static_cast<CActor*>(map.GetCell(2, 1)->Occupant(kGameObjActor));
    enemy->statusDef.rankCount = 5; // the old kind has the row's rank, the new one does not
    random.Queue({0});
    Apply(MakeTag(CTagImpl::MetamorphoseTag, 1), enemy);
    ASSERT_LT(enemy->statusDef.rankCount, 5) << "the rig's kind must have fewer ranks";
    // The rank is held to the highest the new kind has. With 3 ranks, 4 becomes 2; with none
    // listed, max(0, 1) - 1 gives rank 0 and not -1.
    EXPECT_EQ(enemy->status.rank, std::max<std::int32_t>(enemy->statusDef.rankCount, 1) - 1);
    // The row's level of 120 is cut to 99.
    EXPECT_EQ(enemy->status.level, 99);
    // The description is a local and the map outlives it, so the pointer is cleared before the
    // test ends.
    map.SetDescription(nullptr);
}

TEST_F(TagTest, AnEnemyThatSwamMetamorphosedIntoAWalkerLeavesTheWaterByAWarp)
{
    DungeonDescription description;
    description.Floor.Enemies = {FloorEnemyRow{.ActorType = 0, .Rank = 0, .Level = 1, .Weight = 1}};
    map.SetDescription(&description);
    Build({"#####",
           "#@.e#",
           "#####"});
    auto* swimmer = static_cast<CActor*>(map.GetCell(3, 1)->Occupant(kGameObjActor));
    // The cell becomes water after Build has placed the enemy on it, and the passability below
    // makes standing there valid for the old kind.
    map.GetCell(3, 1)->Type = eCellType::Water;
    swimmer->passability[TerrainWater] = 1;
    random.Queue({0});
    random.AnswerWhenEmpty(0); // the warp's search for a room cell
    Apply(MakeTag(CTagImpl::MetamorphoseTag, 1), swimmer);
    ASSERT_FALSE(swimmer->CanStandOn(TerrainWater)) << "the rig's kind walks";
    // The new kind cannot stand on water, so a warp is asked for; the callback notes who was to be
    // moved.
    EXPECT_EQ(warped, std::vector<IGameObj*>{swimmer});
    map.SetDescription(nullptr);
}

TEST_F(TagTest, ReplacementSwapsTheUserAndTheTargetExceptOnItselfAndTheGuardingBosses)
{
    Build({"#####",
           "#@+e#",
           "#####"});
    auto* enemy = static_cast<CActor*>(map.GetCell(3, 1)->Occupant(kGameObjActor));
    ASSERT_NE(enemy, nullptr);
    Apply(MakeTag(CTagImpl::ReplaceTag, 1), enemy);
    EXPECT_EQ(actor->cell, (GridPoint{3, 1}));
    EXPECT_EQ(enemy->cell, (GridPoint{1, 1}));
    EXPECT_EQ(map.GetCell(1, 1)->Occupant(kGameObjActor), enemy);
    EXPECT_EQ(map.GetCell(3, 1)->Occupant(kGameObjActor), actor);
    // A position is the cell times 100 plus the actor's centre offset, so cell (3, 1) starts at
    // (300, 100). The swap has to update cell, map occupant and position together.
    EXPECT_EQ(actor->position, (FloatPoint{300 + actor->centre.x, 100 + actor->centre.y}));
    EXPECT_EQ(enemy->position, (FloatPoint{100 + enemy->centre.x, 100 + enemy->centre.y}));
    // The order matters in this comparison: the user arrives first, then the target.
    EXPECT_EQ(hooks.classified, (std::vector<CActor*>{actor, enemy})) << "both arrive on their new cells";

    hooks.classified.clear();
    for (std::int32_t boss : {76, 82}) {
        enemy->status.type = static_cast<std::uint8_t>(boss);
        Apply(MakeTag(CTagImpl::ReplaceTag, 1), enemy);
        // The enemy is still at (1, 1) from the first swap, so that is where a refused swap leaves
        // it.
        EXPECT_EQ(enemy->cell, (GridPoint{1, 1})) << boss;
    }
    Apply(MakeTag(CTagImpl::ReplaceTag, 1), actor);
    EXPECT_EQ(actor->cell, (GridPoint{3, 1}));
    EXPECT_TRUE(hooks.classified.empty());
}

TEST_F(TagTest, InvocationMakesTheTargetUseOneOfItsSpecialAttacksThatCanReachTheUser)
{
    // Holds attacker, target and method for each attack made, so the test can tell which method
    // was chosen and not just that one was.
    std::vector<std::tuple<IGameObj*, IGameObj*, CAttackMethod*>> attacks;
    makers.attack.Set([&](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool) {
        attacks.emplace_back(attacker, target, method);
        return true;
    });
    CActor* enemy = MakeActor(kActorEnemy);
    enemy->cell = {4, 4};
    // The user stands one cell east of the enemy, which is why a reach of 0 rules an attack out
    // below.
    actor->cell = {5, 4};
    IActorImpl* behaviour = enemy->GetBehaviour();
    ASSERT_NE(behaviour, nullptr);
    behaviour->attacks.resize(1); // its normal attack is never invoked
    // Each method lives in its own heap object, so the returned references stay valid while the
    // attacks vector grows.
    auto special = [&](std::int8_t weight) -> WeightedAttack& {
        behaviour->attacks.push_back(std::make_unique<WeightedAttack>(weight));
        auto& method = static_cast<WeightedAttack&>(*behaviour->attacks.back());
        method.rangeType = 5; // reaches anywhere
        return method;
    };
    WeightedAttack& first = special(30);
    special(50).usable = false; // may not be used on the user
    WeightedAttack& near = special(20);
    near.rangeType = 2;
    near.reach = 0; // does not reach the next cell
    special(40).choosable = false;
    WeightedAttack& last = special(10);

    // The two that qualify weigh 40: 29 mod 40 falls in the first's band 0..29, 75 mod 40 in the last's.
    for (const auto& [draw, chosen] : {std::pair{29u, &first}, std::pair{75u, &last}}) {
        random.Queue({draw});
        Apply(MakeTag(CTagImpl::InvokeTag, 1), enemy);
        ASSERT_FALSE(attacks.empty()) << draw;
        EXPECT_EQ(attacks.back(), std::make_tuple(static_cast<IGameObj*>(enemy), static_cast<IGameObj*>(actor),
                                                  static_cast<CAttackMethod*>(chosen)))
            << draw;
    }
    EXPECT_EQ(last.askedAbout, enemy) << "the target, not the user, is asked whether it may choose";

    // A confused target and the user's own partner invoke nothing (and draw nothing).
    attacks.clear();
    enemy->AddCondition(Confusion, 10);
    ASSERT_TRUE(enemy->conditions.IsActive(Confusion));
    Apply(MakeTag(CTagImpl::InvokeTag, 1), enemy);
    CActor* partner = MakeActor(kActorFriend);
    Apply(MakeTag(CTagImpl::InvokeTag, 1), partner);
    EXPECT_TRUE(attacks.empty());
}

TEST_F(TagTest, KnockAwayDropsAHeavyItemAtTheTargetsFeetAndThrowsAnyOtherTheLeadersWay)
{
    LoadEquipmentTables();
    constexpr std::int32_t kHeavyAmulet = 2, kPlainAmulet = 3;
    // The item kind counts from 0 but the Lua table from 1, so kind 2 is entry 3. Ability 52 is
    // what sets the heavy amulet apart from the plain one.
    ASSERT_TRUE(RunDescChunk(kAmuletChunk, std::string(kAmuletLua) + "Desc.Abilities[" +
                                               std::to_string(kHeavyAmulet + 1) + "] = {52}\n"));
    mapHost.RealItems = true;
    DungeonDescription description;
    map.SetDescription(&description);
    Build({"#####",
           "#@+e#",
           "#####"});
    actor->SetFacing(6); // the leader looks west
    auto* enemy = static_cast<CActor*>(map.GetCell(3, 1)->Occupant(kGameObjActor));
    std::vector<std::pair<GridPoint, IItemImpl*>> drops;
    std::vector<std::tuple<IGameObj*, IItemImpl*, std::int32_t>> throws;
    makers.dropItem.Set([&](GridPoint at, IItemImpl* item, float) {
        drops.emplace_back(at, item);
        return true;
    });
    makers.knockAway.Set([&](IGameObj* thrower, IItemImpl* item, std::int32_t direction) {
        throws.emplace_back(thrower, item, direction);
        return true;
    });

    for (std::int32_t kind : {kHeavyAmulet, kPlainAmulet}) {
        drops.clear();
        throws.clear();
        // The table keeps the address of this row, which lives for one pass of the loop; the next
        // pass, or the clear further down, replaces it.
        DropRow row{Amulet, static_cast<std::uint8_t>(kind), 1};
        description.FloorDrops[DungeonDescription::Items] = {&row};
        random.Queue({50});             // 50 mod 100 is not below 10: the floor's table
        random.QueueRange(1, 1, 1);     // its one row
        random.QueueRange(1, 100, 100); // and no curse
        std::vector<std::string> lines = Apply(MakeTag(CTagImpl::ItemDropTag, 1), enemy);
        random.ExpectAllDrawn();
        // The item goes one way or the other, so drops and throws together must make exactly one.
        ASSERT_EQ(drops.size() + throws.size(), 1u) << kind;
        IItemImpl* item = drops.empty() ? std::get<1>(throws[0]) : drops[0].second;
        EXPECT_EQ(item->GetKind(), kind);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            FormatLine("%sから%sを、はじきとばした！", enemy->GetName(), item->GetDisplayName())),
                  lines.end());
        if (kind == kHeavyAmulet) {
            ASSERT_EQ(drops.size(), 1u) << "too heavy to fly";
            EXPECT_EQ(drops[0].first, enemy->cell);
        } else {
            ASSERT_EQ(throws.size(), 1u);
            // The target counts as the thrower, though the direction, 6, is the leader's facing
            // and not its own.
            EXPECT_EQ(std::get<0>(throws[0]), enemy);
            EXPECT_EQ(std::get<2>(throws[0]), 6);
        }
        // The callbacks only note the item and take no ownership, so the test destroys it itself.
        registry->DestroyItem(item, false);
    }

    // An empty table gives nothing to knock away.
    drops.clear();
    throws.clear();
    description.FloorDrops[DungeonDescription::Items].clear();
    // One draw is enough here: it chooses the floor's table, which is empty, so no row and no
    // curse are rolled and ApplyEffect reports false.
    random.Queue({50});
    CCommandController commands;
    EXPECT_FALSE(MakeTag(CTagImpl::ItemDropTag, 1)->ApplyEffect(&commands, actor, enemy, 0));
    Play(commands);
    EXPECT_TRUE(drops.empty());
    EXPECT_TRUE(throws.empty());
    map.SetDescription(nullptr);
}

} // namespace
