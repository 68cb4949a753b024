/*
 * Drives real actors through equipping, ability counts, attack power, the end-of-action hook,
 * friendship, enemy drops and item queries. The fixture puts fakes into the run context of the
 * actor kind, and actors made by the manager reach items, random numbers, turn hooks and action
 * makers through it. A test makes its actors, gives them items with Held, queues random numbers in
 * the order the code draws them, calls one method and then reads the fakes. Missing or surplus
 * draws therefore count as a change in behaviour.
 */
#include "game/actions/ActionMakers.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "support/FakeActorItemHost.h"
#include "support/RecordingTurnHooks.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kDanger = 38, kBurnout = 47, kHappiness = 43, kWeakening = 70, kAntibody = 35;
constexpr std::int32_t kChildish = 96, kParody = 98;

// Actors without scripts or sheets: the numbers are the status defaults the tests set.
class CActorEquipmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A reference, not a copy: the assignments must land in the context that the actors use.
        ActorRunContext& run = manager.ActorKind().run;
        run.random = &random;
        run.items = &items;
        run.turns = &turns;
        run.actions = &actions;
        // The array itself is handed over, so points that an actor credits appear directly in the
        // fixture's friendship member.
        run.friendship = friendship;
        // These makers only note the request, so a test sees that a burnout or level-up was asked
        // for but none is carried out.
        actions.burnout.Set([this](IGameObj*) { ++burnouts; return true; });
        actions.levelUp.Set([this](IGameObj*, std::int32_t amount) { levelUps.push_back(amount); return true; });
    }

    CActor& Make(std::int32_t category, std::int32_t type = 0)
    {
        // Every actor starts at level 10 and rank 0. The result is dereferenced at once, so
        // creation has to succeed.
        return *manager.CreateActor(10, 0, category, type, 0);
    }
    // The item already belongs to the actor but is not worn. Both maps feed CountOrb; they differ
    // once an ability is reserved for another character, when only the fixed share still counts.
    IItemImpl* Held(CActor& actor, std::int32_t category, std::map<std::int32_t, std::int32_t> abilities = {},
                    std::map<std::int32_t, std::int32_t> fixed = {})
    {
        return items.Held(actor, category, std::move(abilities), std::move(fixed));
    }

    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    ScriptedRandom random;
    FakeActorItemHost items;
    RecordingTurnHooks turns;
    ActionMakers actions;
    std::int16_t friendship[4] = {};
    int burnouts = 0;
    std::vector<std::int32_t> levelUps;
};

TEST_F(CActorEquipmentTest, EquipOnlyOwnItemsOfTheRightCategory)
{
    CActor& leader = Make(kActorPlayer);
    CActor& other = Make(kActorFriend);
    FakeActorItem lying;
    lying.category = kItemWeapon;
    IItemImpl* floorItem = items.Make(lying);
    // EquipWeapon answers 0 for this refused floor item and also for the sword equipped further
    // down, so the result proves nothing and the slot and the item's equipped flag are checked
    // instead.
    EXPECT_EQ(leader.EquipWeapon(floorItem), 0);
    EXPECT_EQ(leader.GetWeapon(), nullptr);
    EXPECT_FALSE(FakeActorItemHost::Of(floorItem).equipped);

    IItemImpl* othersAmulet = Held(other, kItemAmulet);
    // The amulet slot reports 2 both for an item held by somebody else and for an own item of the
    // wrong category.
    EXPECT_EQ(leader.EquipAmulet(othersAmulet), 2);
    EXPECT_EQ(leader.EquipAmulet(Held(leader, kItemShield)), 2);

    IItemImpl* sword = Held(leader, kItemWeapon);
    EXPECT_EQ(leader.EquipWeapon(sword), 0);
    EXPECT_EQ(leader.GetWeapon(), sword);
    EXPECT_TRUE(FakeActorItemHost::Of(sword).equipped);
    IItemImpl* axe = Held(leader, kItemWeapon);
    // Equipping over a worn weapon has to take the old one off first, or two items would carry the
    // equipped flag for one slot.
    leader.EquipWeapon(axe);
    EXPECT_FALSE(FakeActorItemHost::Of(sword).equipped);
    EXPECT_EQ(leader.GetWeapon(), axe);
}

TEST_F(CActorEquipmentTest, AbilityCountsAndBonus)
{
    CActor& leader = Make(kActorPlayer);
    leader.EquipWeapon(Held(leader, kItemWeapon, {{kAntibody, 2}}, {{kAntibody, 1}}));
    EXPECT_FLOAT_EQ(leader.OrbBonus(kAntibody, 0.1f, 0.05f), 0.25f);
    // Two from the first map and one from the fixed map add up to 3.
    EXPECT_EQ(leader.CountOrb(kAntibody), 3);
    EXPECT_EQ(leader.CountOrb(kAntibody, 1), 0);

    items.Flags[kAntibody] = 0x200; // reserved for Suwako
    // The two ordinary counts drop out for this leader and the fixed one stays.
    EXPECT_EQ(leader.CountOrb(kAntibody), 1);
    // Cleared so that the zero checked next comes from Yukkuri alone.
    items.Flags.clear();

    leader.conditions.SetActive(Yukkuri, true); // every ability counts 0
    EXPECT_EQ(leader.CountOrb(kAntibody), 0);
    leader.conditions.SetActive(Flaccid, true);
    // With Antibody counted as 0, Flaccid takes effect and strength falls to 1.
    EXPECT_EQ(leader.GetStrength(), 1); // Antibody no longer protects
}

TEST_F(CActorEquipmentTest, PowersByCategory)
{
    CActor& leader = Make(kActorPlayer);
    leader.status.baseAttack = 10;
    IItemImpl* sword = Held(leader, kItemWeapon);
    FakeActorItemHost::Of(sword).growth = 150;
    FakeActorItemHost::Of(sword).correction = -3;
    leader.EquipWeapon(sword);
    // Growth of 150 is capped at 99 before the correction of -3 is added, giving 106.
    EXPECT_EQ(leader.GetAttackPower(), 10 + 99 - 3);

    CActor& partner = Make(kActorFriend);
    partner.status.baseAttack = 20;
    EXPECT_EQ(partner.GetAttackPower(), 20); // no amulet: the leader's power does not count
    partner.EquipAmulet(Held(partner, kItemAmulet, {{190, 1}, {194, 2}}));
    // The leader's 106 x 0.20 is 21.2, cut to 21; with the partner's own 20 and a further 10 the
    // sum is 51.
    EXPECT_EQ(partner.GetAttackPower(), 20 + static_cast<std::int32_t>(106 * 0.20f) + 10);
}

TEST_F(CActorEquipmentTest, DangerAtOneHpQueuesOneDeathAndEndsTheHook)
{
    CActor& actor = Make(kActorFriend);
    actor.EquipAmulet(Held(actor, kItemAmulet, {{kDanger, 1}, {kBurnout, 1}, {kHappiness, 1}}));
    actor.status.hp = 1;
    // The Weakening roll is made although the amulet lacks that ability, so it must be queued for
    // every EndAction.
    random.QueueRange(1, 100, 50); // the Weakening roll, and nothing after it
    actor.EndAction();
    random.ExpectAllDrawn();
    ASSERT_EQ(turns.deaths.size(), 1u);
    EXPECT_EQ(turns.deaths[0].victim, &actor);
    EXPECT_EQ(turns.deaths[0].causeKind, 15);
    // The cause id of the death is the ability number of Danger.
    EXPECT_EQ(turns.deaths[0].causeId, 38);
    // Motion rows come in blocks indexed by facing: block start 16 plus facing 4.
    EXPECT_EQ(actor.currentAnim, 16 + 4);
    // The amulet also carries Burnout and Happiness, yet neither acts once the death is queued;
    // the hook must stop there.
    EXPECT_EQ(burnouts, 0);
    EXPECT_TRUE(levelUps.empty());

    actor.conditions.SetActive(Yukkuri, true); // Yukkuri voids Danger
    actor.status.hp = 5;
    random.QueueRange(1, 100, 50);
    actor.EndAction();
    EXPECT_EQ(actor.status.hp, 5);
}

TEST_F(CActorEquipmentTest, WeakeningBurnoutAndHappiness)
{
    CActor& leader = Make(kActorPlayer);
    leader.status.hp = 10;
    IItemImpl* sword = Held(leader, kItemWeapon, {{kWeakening, 1}, {kBurnout, 1}, {kHappiness, 1}});
    IItemImpl* shield = Held(leader, kItemShield);
    leader.EquipWeapon(sword);
    leader.EquipShield(shield);
    // The first roll of 10 makes Weakening strike, the plain number then picks the item by parity,
    // and one last roll of 20 is all that Burnout and Happiness draw between them.
    random.QueueRange(1, 100, 10);
    random.Queue({2}); // even: the shield wears
    random.QueueRange(1, 100, 20);
    leader.EndAction();
    random.ExpectAllDrawn();
    // Only the picked item loses a point, even though the sword is the one carrying the ability.
    EXPECT_EQ(FakeActorItemHost::Of(shield).correction, -1);
    EXPECT_EQ(FakeActorItemHost::Of(sword).correction, 0);
    EXPECT_EQ(burnouts, 1);
    EXPECT_EQ(levelUps, std::vector<std::int32_t>{1});
}

TEST_F(CActorEquipmentTest, FriendshipEvents)
{
    CActor& leader = Make(kActorPlayer);
    CActor& suwako = Make(kActorFriend, 58);
    suwako.status.level = 50;
    suwako.status.satiety = 20;
    leader.AddFriendship(0, suwako, 1.0f); // round(50 x 12 / 99) + 1 = 7
    EXPECT_EQ(suwako.status.satiety, 27);
    // For this type the satiety is mirrored into slot 0: 20 + 7 = 27 in both places.
    EXPECT_EQ(friendship[0], 27);

    leader.AddFriendship(9, suwako, 1.0f); // -20
    EXPECT_EQ(suwako.status.satiety, 7);
    leader.AddFriendship(11, suwako, 1.0f);
    // 7 points are left and the loss stops at zero instead of going negative.
    EXPECT_EQ(suwako.status.satiety, 0);

    // The condition sits on the leader, not on the partner, and blocks the loss that event 11
    // caused just before.
    leader.conditions.SetActive(Dear, true);
    suwako.status.satiety = 30;
    leader.AddFriendship(11, suwako, 1.0f);
    EXPECT_EQ(suwako.status.satiety, 30);

    CActor& stranger = Make(kActorFriend, 3);
    stranger.status.satiety = 10;
    // Emptied first, because the value left by the earlier partner would hide whether the stranger
    // wrote to a slot.
    friendship[0] = friendship[1] = friendship[2] = friendship[3] = 0;
    leader.AddFriendship(2, stranger, 1.0f);
    EXPECT_EQ(stranger.status.satiety, 20);
    // Type 3 gains satiety (10 to 20) but owns no slot in the shared array.
    EXPECT_EQ(friendship[0] + friendship[1] + friendship[2] + friendship[3], 0);

    // Changing the context after the actors exist still affects them, and on this floor the same
    // event adds nothing.
    manager.ActorKind().run.floorType = kStrongholdFloor;
    leader.AddFriendship(2, stranger, 1.0f);
    EXPECT_EQ(stranger.status.satiety, 20);
}

TEST_F(CActorEquipmentTest, LeaderVoiceColumnFollowsItsEquipment)
{
    CActor& leader = Make(kActorPlayer, 51); // Sanae speaks
    leader.EquipAmulet(Held(leader, kItemAmulet, {{kChildish, 1}, {kParody, 1}}));
    random.Queue({0});
    random.QueueRange(1, 100, 100);
    // False cannot tell "no line chosen" from "chosen but not played"; the check that both queued
    // numbers were drawn separates the two.
    EXPECT_FALSE(leader.PlaySystemVoice(kVoiceSpell)); // chosen, but no sound manager plays it
    random.ExpectAllDrawn();
    // Childish and parody from the same amulet cancel each other, so the leader keeps the normal
    // column.
    EXPECT_EQ(SelectSystemVoiceColumn({.category = 0, .childish = leader.CountOrb(kChildish),
                                       .parody = leader.CountOrb(kParody)}),
              kColumnNormal);
}

TEST_F(CActorEquipmentTest, EnemiesCarryItemsUnlessLoaded)
{
    items.EnemyTables[0] = {DropRow{.Category = 0, .Kind = 4, .Weight = 5}};
    items.EnemyTables[1] = {DropRow{.Category = 3, .Kind = 9, .Weight = 2}, DropRow{.Category = 3, .Kind = 8, .Weight = 2}};
    random.Queue({1024}); // 24 of 1000: the rare table
    // A table is rolled over the sum of its weights; the rare one has a single row of weight 5, so
    // the range is 1 to 5.
    random.QueueRange(1, 5, 1);
    random.Queue({499}); // the common table
    // Weights 2 and 2 give a range of 1 to 4: rolls 1 and 2 belong to kind 9, and 3 falls to the
    // second row, kind 8.
    random.QueueRange(1, 4, 3);
    CActor* enemy = manager.CreateActor(3, 0, kActorEnemy, 0, 0);
    random.ExpectAllDrawn();
    ASSERT_EQ(items.Given.size(), 2u);
    EXPECT_EQ(FakeActorItemHost::Of(items.Given[0]).fromKind, 4);
    // The item from the category 0 row has its curse rolled, the one from the category 3 row does
    // not.
    EXPECT_TRUE(FakeActorItemHost::Of(items.Given[0]).curseRolled);
    EXPECT_EQ(FakeActorItemHost::Of(items.Given[1]).fromKind, 8);
    EXPECT_FALSE(FakeActorItemHost::Of(items.Given[1]).curseRolled);
    EXPECT_EQ(FakeActorItemHost::Of(items.Given[1]).holder, enemy);

    // A loaded enemy brings its inventory with its record: nothing is drawn or given.
    manager.CreateActor(3, 0, kActorEnemy, 0, 0, false);
    // With enemy items switched off even a fresh enemy gets nothing, so the count stays at the two
    // given before.
    items.EnemyItems = false;
    manager.CreateActor(3, 0, kActorEnemy, 0, 0);
    EXPECT_EQ(items.Given.size(), 2u);
}

TEST_F(CActorEquipmentTest, FloorChangeStartsOver)
{
    CActor& leader = Make(kActorPlayer);
    // Every value reset below is first set to something else, so a field that the floor change
    // forgets will show.
    leader.status.lastRoom = 3;
    leader.status.rememberedTarget = 9;
    leader.status.facing = 1;
    leader.gauge = 40;
    RememberVoice(leader.voice, kVoiceAttack, {0, 1, 0});
    leader.status.maxHpBase = 50;
    leader.status.hp = 5;
    // Ability 130 is what lets the floor change raise the HP from 5 to the full 50.
    leader.EquipAmulet(Held(leader, kItemAmulet, {{130, 1}}));
    leader.ResetForFloor(1, 2, 100);
    EXPECT_EQ(leader.status.lastRoom, 255);
    EXPECT_EQ(leader.status.rememberedTarget, -1);
    EXPECT_EQ(leader.GetFacing(), 4);
    // The leader's standing block starts at 33, plus facing 4.
    EXPECT_EQ(leader.currentAnim, 37);
    EXPECT_EQ(leader.gauge, 0);
    EXPECT_EQ(leader.voice.lastSituation, -1);
    EXPECT_EQ(leader.status.hp, 50); // FullCare
}

TEST_F(CActorEquipmentTest, CarriedItemQueries)
{
    CActor& leader = Make(kActorPlayer);
    IItemImpl* sword = Held(leader, kItemWeapon);
    IItemImpl* food = Held(leader, 3);
    IItemImpl* gap = Held(leader, kItemSukima);
    FakeActorItemHost::Of(gap).contents = 3;
    leader.EquipWeapon(sword);

    EXPECT_EQ(leader.GetItemAt(0), sword);
    // Positions follow the order in which the items were given; both ends outside 0 to 2 answer
    // null.
    EXPECT_EQ(leader.GetItemAt(2), gap);
    EXPECT_EQ(leader.GetItemAt(-1), nullptr);
    EXPECT_EQ(leader.GetItemAt(3), nullptr);
    EXPECT_EQ(leader.CountCarriedItems(), 6); // three carried, three inside the container

    // The sword is put in beforehand to show that the call empties the list instead of appending
    // to it.
    std::vector<IItemImpl*> found{sword};
    // 1023 sets bits 0 to 9, one bit for each category number.
    EXPECT_TRUE(leader.CollectItemsByCategory(found, 1023));
    EXPECT_EQ(found, (std::vector<IItemImpl*>{food, gap})); // the worn sword stays out
    EXPECT_TRUE(leader.CollectItemsByCategory(found, 1u << 3));
    EXPECT_EQ(found, std::vector<IItemImpl*>{food});
    // The only weapon is worn and therefore skipped, so the call reports false and leaves the list
    // empty.
    EXPECT_FALSE(leader.CollectItemsByCategory(found, 1u << kItemWeapon));
    EXPECT_TRUE(found.empty());
}

TEST_F(CActorEquipmentTest, ApotropaicAmuletTurnsIntoAWornDangerousTalisman)
{
    constexpr std::int32_t kApotropaic = 62, kDangerousTalisman = 18;
    CActor& leader = Make(kActorPlayer);
    IItemImpl* plain = Held(leader, kItemAmulet);
    leader.EquipAmulet(plain);
    // Without the ability the call does nothing: it returns null and the amulet stays in its slot.
    EXPECT_EQ(leader.ReplaceApotropaicAmulet(plain), nullptr);
    EXPECT_EQ(leader.GetAmulet(), plain);

    IItemImpl* charm = Held(leader, kItemAmulet, {{kApotropaic, 1}});
    leader.EquipAmulet(charm);
    IItemImpl* talisman = leader.ReplaceApotropaicAmulet(charm);
    ASSERT_NE(talisman, nullptr);
    EXPECT_EQ(FakeActorItemHost::Of(talisman).category, kItemAmulet);
    EXPECT_EQ(FakeActorItemHost::Of(talisman).kind, kDangerousTalisman);
    // The replacement takes over both roles of the old item, carried by the same actor and worn at
    // once.
    EXPECT_EQ(FakeActorItemHost::Of(talisman).holder, &leader);
    EXPECT_EQ(leader.GetAmulet(), talisman);
    EXPECT_TRUE(FakeActorItemHost::Of(talisman).equipped);
    ASSERT_EQ(items.Discarded.size(), 1u);
    EXPECT_EQ(items.Discarded[0].first, charm);
    EXPECT_FALSE(items.Discarded[0].second); // destroyed, never sent to storage

    // A weapon with the ability leaves no slot holding the destroyed item.
    IItemImpl* blade = Held(leader, kItemWeapon, {{kApotropaic, 1}});
    leader.EquipWeapon(blade);
    leader.ReplaceApotropaicAmulet(blade);
    EXPECT_EQ(leader.GetWeapon(), nullptr);

    // The new item has to exist before the old one is destroyed; when it cannot be made, the call
    // returns null and the amulet survives.
    items.ItemsCanBeMade = false;
    IItemImpl* other = Held(leader, kItemAmulet, {{kApotropaic, 2}});
    EXPECT_EQ(leader.ReplaceApotropaicAmulet(other), nullptr);
    EXPECT_FALSE(FakeActorItemHost::Of(other).destroyed);
}

TEST_F(CActorEquipmentTest, OnlyTheLeaderTalks)
{
    std::vector<std::string> scripts;
    // The lambda writes to a local list by reference, so this maker must not run after the test
    // body ends. A null script is stored as an empty string because a string cannot be built from
    // null.
    actions.talk.Set([&](IGameObj*, IGameObj*, const char* script) { scripts.emplace_back(script ? script : ""); return true; });
    CActor& leader = Make(kActorPlayer);
    CActor& npc = Make(kActorNonPlayer);
    npc.statusDef.npcTalkScript = "talk_keeper";
    EXPECT_TRUE(leader.Talk(npc));
    EXPECT_FALSE(npc.Talk(leader));
    // One entry only: the refused call from the other side never reached the maker.
    EXPECT_EQ(scripts, std::vector<std::string>{"talk_keeper"});
}

} // namespace
