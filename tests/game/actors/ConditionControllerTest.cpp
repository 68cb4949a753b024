/*
 * Puts conditions on freshly made actors and checks what their condition controllers hold
 * afterwards. Requests go in through Admit, which can refuse or rewrite them, or through
 * SetCondition, which starts them; NotifyTurnEnd and NotifyFloorChange then move time on. Results
 * are read from two places that have to agree: the slot of a kind, with its elapsed count, limit
 * and flags, and the live conditions behind FindLive and Live. Further tests cover the saved
 * record, the per-kind tables and the influence of worn equipment.
 */
#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "app/eActorType.h"
#include "game/actors/ActorRunContext.h"
#include "game/actors/DeadInfo.h"
#include "game/actors/CActor.h"
#include "game/actors/Condition.h"
#include "game/actors/ConditionKindFlags.h"
#include "game/objects/CGameObjManager.h"
#include "ConditionFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ConditionControllerTest = ConditionFixture;

// Admit takes kind and turns by reference and edits them, so one call can pass a request, change
// it or refuse it. A refusal returns false and leaves kind at -1; turns is not checked then.
TEST_F(ConditionControllerTest, AdmissionRefusesOrRewritesByKindAndOwner)
{
    struct Case {
        std::int32_t category;
        std::int32_t heldKind; // active before the request, or -1
        std::uint32_t race;    // race bit set on the owner, or 0
        std::int32_t kind;
        std::int16_t turns;
        std::int32_t wantKind; // -1 refused
        std::int16_t wantTurns;
    };
    // The rows come in contrasting pairs. Trip for 7 turns becomes Confusion for 7 on an enemy but
    // stays Trip on the player; Hypnotic becomes Confusion, with -1 turned into 1 while an
    // explicit 4 is kept. Invincible stops Confusion yet lets Strong through. The last row asks
    // for 53, one past the highest kind.
    const Case cases[] = {
        {kActorEnemy, Sleepless, 0, Sleep, -1, -1, -1},
        {kActorEnemy, Hibernation, 0, Dozing, -1, -1, -1},
        {kActorEnemy, -1, 0, Trip, 7, Confusion, 7},
        {kActorPlayer, -1, 0, Trip, 7, Trip, 7},
        {kActorEnemy, -1, 0, Hypnotic, -1, Confusion, 1},
        {kActorEnemy, -1, 0, Hypnotic, 4, Confusion, 4},
        {kActorEnemy, -1, 0, Good, -1, -1, -1},
        {kActorFriend, -1, 0, Good, -1, Good, -1},
        {kActorFriend, -1, 0, Scapegoat, -1, -1, -1},
        {kActorFriend, -1, 0, Starvation, -1, -1, -1},
        {kActorEnemy, Invincible, 0, Confusion, -1, -1, -1},
        {kActorEnemy, MightyGuard, 0, Blind, -1, -1, -1},
        {kActorEnemy, Invincible, 0, Strong, -1, Strong, -1},
        {kActorEnemy, Sedation, 0, Confusion, -1, -1, -1},
        {kActorEnemy, Antibody, 0, Flaccid, -1, -1, -1},
        {kActorEnemy, -1, kRaceExtraBoss, Sheltered, -1, -1, -1},
        {kActorEnemy, -1, kRaceExtraBoss, Slow, -1, Slow, -1},
        {kActorEnemy, -1, 0, 53, -1, -1, -1},
    };
    for (const Case& c : cases) {
        CActor& actor = Make(c.category);
        if (c.heldKind >= 0)
            actor.conditions.SetActive(c.heldKind, true);
        // Zero means no race here, so this table cannot express the race whose bit number is 0.
        if (c.race)
            actor.status.raceBits |= 1u << c.race;
        // Admit writes to its arguments, so it gets copies and the const row stays usable for the
        // comparisons and messages.
        std::int32_t kind = c.kind;
        std::int16_t turns = c.turns;
        EXPECT_EQ(actor.conditions.Admit(kind, turns), c.wantKind >= 0) << "kind " << c.kind;
        EXPECT_EQ(kind, c.wantKind) << "kind " << c.kind;
        if (c.wantKind >= 0) {
            EXPECT_EQ(turns, c.wantTurns) << "kind " << c.kind;
        }
    }
}

// Confusion ignores a second request while it is active: elapsed stays at 2. Blind accepts it and
// counts from 0 again. In both cases the limit from the first request survives, so the 3 asked for
// the second time replaces neither 20 nor 15.
TEST_F(ConditionControllerTest, SecondInflictionRestartsOnlyReappliableKinds)
{
    CActor& imp = Make(kActorEnemy);
    auto& c = imp.conditions;
    c.SetCondition(Confusion, -1);
    c.SetCondition(Blind, -1);
    EXPECT_EQ(c.slots[Confusion].limit, 20);
    EXPECT_EQ(c.slots[Blind].limit, 15);
    c.NotifyTurnEnd();
    c.NotifyTurnEnd();
    c.SetCondition(Confusion, 3);
    c.SetCondition(Blind, 3);
    EXPECT_EQ(c.slots[Confusion].elapsed, 2.0f);
    EXPECT_EQ(c.slots[Confusion].limit, 20);
    EXPECT_EQ(c.slots[Blind].elapsed, 0.0f);
    EXPECT_EQ(c.slots[Blind].limit, 15);
    // Restarting Blind must reuse its live entry; a duplicate would make this 3.
    EXPECT_EQ(c.Live().size(), 2u);
}

// Counts how many turn ends a kind survives. With Speedrun a limit of 10 is used up in 5, two per
// turn end; with StandLongUse the same limit lasts 20, half per turn end. A limit of 0 still lasts
// until the first turn end.
TEST_F(ConditionControllerTest, TurnCountsUnderSpeedrunStandLongUseAndLimitZero)
{
    struct Case {
        std::int32_t helper, kind, limit, wantEnds;
    };
    for (const Case& t : {Case{Speedrun, Confusion, 10, 5}, Case{StandLongUse, Strengthening, 10, 20},
                          Case{-1, Bind, 0, 1}, Case{-1, Bind, 3, 3}}) {
        CActor& imp = Make(kActorEnemy);
        auto& c = imp.conditions;
        if (t.helper >= 0)
            c.SetCondition(t.helper, -1);
        c.SetCondition(t.kind, t.limit);
        std::int32_t ends = 0;
        // The cap of 100 turns a condition that never ends into a failed comparison instead of a
        // hang.
        while (c.IsActive(t.kind) && ends < 100) {
            c.NotifyTurnEnd();
            ++ends;
        }
        EXPECT_EQ(ends, t.wantEnds) << "kind " << t.kind;
        EXPECT_EQ(c.FindLive(t.kind), nullptr);
        // Rows without a helper pass -1 here, so IsActive has to answer false for a negative kind.
        EXPECT_EQ(c.IsActive(t.helper), t.helper >= 0) << "floor-counted helpers never end at turn ends";
    }
}

TEST_F(ConditionControllerTest, FloorChangeEndsTurnCountedKindsKeepsPermanentOnes)
{
    CActor& imp = Make(kActorEnemy);
    auto& c = imp.conditions;
    c.SetCondition(Bind, -1);        // turns
    c.SetCondition(Gravity, 2);      // two floors
    c.SetCondition(MightyGuard, -1); // then made permanent, as equipment does
    // The bit is set after SetCondition because a start does not honour one already in the slot,
    // as the Strengthening case further down shows.
    c.slots[MightyGuard].flags |= kConditionPermanent;
    c.NotifyFloorChange();
    EXPECT_FALSE(c.IsActive(Bind));
    EXPECT_TRUE(c.IsActive(Gravity));
    c.NotifyFloorChange();
    EXPECT_FALSE(c.IsActive(Gravity));
    for (int i = 0; i < 5; ++i)
        c.NotifyFloorChange();
    EXPECT_TRUE(c.IsActive(MightyGuard));
    EXPECT_EQ(c.Live().size(), 1u);
}

// Bosses get a shortened limit whatever was asked: 30 turns of Confusion become 1 or 2 depending
// on the next random number. The Cirno type gets 5 for Blind, and an extra boss gets 1 for Bad.
TEST_F(ConditionControllerTest, BadKindsAreShortOnBosses)
{
    CActor& boss = Make(kActorEnemy);
    boss.status.raceBits |= 1u << kRaceBoss;
    random.Queue({0xffffffffu}); // heads: one turn
    boss.conditions.SetCondition(Confusion, 30);
    EXPECT_EQ(boss.conditions.slots[Confusion].limit, 1);
    // Confusion does not restart while active, so without this removal the second request would
    // leave the limit at 1 and the other outcome would go untested.
    boss.conditions.RemoveCondition(Confusion);
    random.Queue({0});           // tails: two turns
    boss.conditions.SetCondition(Confusion, 30);
    EXPECT_EQ(boss.conditions.slots[Confusion].limit, 2);
    boss.conditions.SetCondition(Strengthening, 9); // not bad: as asked
    EXPECT_EQ(boss.conditions.slots[Strengthening].limit, 9);

    CActor& cirno = Make(kActorEnemy);
    cirno.status.type = static_cast<std::uint8_t>(eActorType::BossCirno);
    cirno.conditions.SetCondition(Blind, 30);
    EXPECT_EQ(cirno.conditions.slots[Blind].limit, 5);

    CActor& extra = Make(kActorFriend); // Bad is not boss-proof, and only party members take it
    extra.status.raceBits |= 1u << kRaceExtraBoss;
    extra.conditions.SetCondition(Bad, 30);
    EXPECT_EQ(extra.conditions.slots[Bad].limit, 1);
}

// Four starts leave two live conditions. Only the end state is checked for the first actor, so the
// test does not pin down which start removed which kind. Bad and Good are ordered: Bad ends Good,
// but a later Good does not end Bad.
TEST_F(ConditionControllerTest, StartsRemoveTheKindsTheyOverrule)
{
    CActor& imp = Make(kActorEnemy);
    auto& c = imp.conditions;
    c.SetCondition(Confusion, -1);
    c.SetCondition(MemoryDisorder, -1);
    c.SetCondition(Bind, -1);
    c.SetCondition(Silence, -1);
    EXPECT_FALSE(c.IsActive(Confusion));
    EXPECT_FALSE(c.IsActive(Bind));
    EXPECT_TRUE(c.IsActive(MemoryDisorder));
    EXPECT_TRUE(c.IsActive(Silence));
    EXPECT_EQ(c.Live().size(), 2u);

    CActor& pal = Make(kActorFriend);
    pal.conditions.SetCondition(Good, -1);
    pal.conditions.SetCondition(Bad, -1);
    EXPECT_TRUE(pal.conditions.IsActive(Bad));
    EXPECT_FALSE(pal.conditions.IsActive(Good));
    pal.conditions.SetCondition(Good, -1);
    EXPECT_TRUE(pal.conditions.IsActive(Bad));
}

// The full record is 428 bytes: 53 slots of 8 bytes plus 4 more. The older form has 52 slots, 52 *
// 8 + 4 = 420, and the stream's Version tells Load which of the two to expect.
TEST_F(ConditionControllerTest, RecordSavesFiftyThreeSlotsAndLoadsOlderFiftyTwo)
{
    CActor& imp = Make(kActorEnemy);
    imp.conditions.SetCondition(Blind, -1);
    imp.conditions.NotifyTurnEnd();
    imp.conditions.slots[DozingEx].limit = 9; // the 53rd slot
    imp.conditions.state = kCannotAct;
    Serializer out;
    imp.conditions.Save(out);
    ASSERT_EQ(out.Bytes.size(), 428u);

    CActor& copy = Make(kActorEnemy);
    Deserializer in;
    in.Bytes = out.Bytes;
    in.Version = kConditionSlotsFullVersion;
    copy.conditions.Load(in);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(copy.conditions.state, kCannotAct);
    EXPECT_EQ(copy.conditions.slots[Blind].elapsed, 1.0f);
    EXPECT_EQ(copy.conditions.slots[DozingEx].limit, 9);
    // Load has to recreate the live condition as well as the slot, or the next turn end would have
    // nothing to count.
    ASSERT_NE(copy.conditions.FindLive(Blind), nullptr);
    copy.conditions.NotifyTurnEnd(); // counts on from the saved state, not started again
    EXPECT_EQ(copy.conditions.slots[Blind].elapsed, 2.0f);

    CActor& old = Make(kActorEnemy);
    old.conditions.SetCondition(Bind, -1); // live but off in the record: ended by the load
    Deserializer older;
    // Dropping the last 8 bytes yields an older record, so the 9 stored for DozingEx is gone and
    // that slot must read 0.
    older.Bytes.assign(out.Bytes.begin(), out.Bytes.begin() + 420);
    older.Version = 0x10005;
    old.conditions.Load(older);
    EXPECT_FALSE(older.Failed());
    EXPECT_EQ(older.Remaining(), 0u);
    EXPECT_EQ(old.conditions.slots[DozingEx].limit, 0);
    EXPECT_TRUE(old.conditions.IsActive(Blind));
    EXPECT_FALSE(old.conditions.IsActive(Bind));
    EXPECT_EQ(old.conditions.FindLive(Bind), nullptr);

    // The same 420 bytes under the newer version must fail: Load goes by Version and does not
    // infer the slot count from the length.
    Deserializer shorter;
    shorter.Bytes.assign(out.Bytes.begin(), out.Bytes.begin() + 420);
    shorter.Version = kConditionSlotsFullVersion;
    Make(kActorEnemy).conditions.Load(shorter);
    EXPECT_TRUE(shorter.Failed());
}

TEST_F(ConditionControllerTest, MendedLimitsFreshSlotsAndRepeatedDeaths)
{
    CActor& imp = Make(kActorEnemy);
    auto& c = imp.conditions;
    // A limit of 200 is cut to 127.
    c.SetCondition(Bind, 200);
    EXPECT_EQ(c.slots[Bind].limit, 127);

    // An earlier life of the kind as equipment left the permanent bit behind.
    c.slots[Strengthening].flags = kConditionPermanent;
    c.SetCondition(Strengthening, 2);
    c.NotifyTurnEnd();
    c.NotifyTurnEnd();
    EXPECT_FALSE(c.IsActive(Strengthening));

    // With the cancelled state already set, another death notice must still return true.
    DeadInfo death{};
    c.state = kDeathCancelled; // cancelled earlier this turn
    EXPECT_TRUE(c.NotifyDeath(death));
}

// Uses plain TEST because these lookups need no actor or manager. Kinds just outside the range, -1
// and 53, give a null condition, and a kind without an icon gives -1.
TEST(ConditionTables, KindsIconsAndMessages)
{
    EXPECT_EQ(CreateCondition(53), nullptr);
    EXPECT_EQ(CreateCondition(-1), nullptr);
    // The caller owns what CreateCondition returns, hence the unique_ptr.
    std::unique_ptr<Condition> blind(CreateCondition(Blind));
    ASSERT_NE(blind, nullptr);
    EXPECT_EQ(blind->GetType(), Blind);
    EXPECT_EQ(ConditionIconIndex(Torpor), 14);
    EXPECT_EQ(ConditionIconIndex(Quick), -1);
    EXPECT_EQ(ConditionIconIndex(CounterCurse), 23);
    EXPECT_EQ(ConditionKindFlags[Sheltered], 0x48u);
    EXPECT_EQ(ConditionInflictMessages[Starvation], nullptr);
    EXPECT_NE(ConditionInflictMessages[Torpor], nullptr);
}

} // namespace

namespace {

// Worn items change requests by ability number: 75 turns Sleep into Hibernation, a fixed 37 blocks
// it, 74 blocks MemoryDisorder, and 78 grants Speedrun.
TEST_F(ConditionControllerTest, EquipmentTurnsSleepIntoHibernationOrBarsItAndGrantsPermanentKinds)
{
    CActor& hibernator = Make(kActorFriend);
    hibernator.EquipAmulet(Held(hibernator, kItemAmulet, {{75, 1}}));
    hibernator.conditions.SetCondition(Sleep, -1);
    EXPECT_FALSE(hibernator.conditions.IsActive(Sleep));
    EXPECT_TRUE(hibernator.conditions.IsActive(Hibernation));

    CActor& wakeful = Make(kActorFriend);
    wakeful.EquipAmulet(Held(wakeful, kItemAmulet, {}, {{37, 1}}));
    wakeful.conditions.SetCondition(Sleep, -1);
    EXPECT_FALSE(wakeful.conditions.IsAsleep());

    CActor& runner = Make(kActorFriend);
    // This first request succeeds without the shield, which shows that the later refusals come
    // from the shield and the floor flag. ClearAll then removes the condition so that it cannot
    // linger into those checks.
    runner.conditions.SetCondition(MemoryDisorder, -1);
    EXPECT_TRUE(runner.conditions.IsActive(MemoryDisorder));
    runner.conditions.ClearAll();
    runner.EquipShield(Held(runner, kItemShield, {{74, 1}})); // Recording
    runner.conditions.SetCondition(MemoryDisorder, -1);
    EXPECT_FALSE(runner.conditions.IsActive(MemoryDisorder));
    // With the shield off, the floor flag is the one thing left that can refuse the request.
    runner.UnequipShield();
    std::uint16_t keepsTheMap = 0x10;
    run.FloorEffectFlags = &keepsTheMap;
    runner.conditions.SetCondition(MemoryDisorder, -1);
    EXPECT_FALSE(runner.conditions.IsActive(MemoryDisorder));
    // The run context outlives this function's local flag word, so the pointer is reset before
    // later calls or teardown could follow it.
    run.FloorEffectFlags = nullptr;

    runner.EquipWeapon(Held(runner, kItemWeapon, {{78, 1}}));
    runner.conditions.NotifyFloorChange();
    ASSERT_TRUE(runner.conditions.IsActive(Speedrun));
    EXPECT_TRUE(runner.conditions.slots[Speedrun].flags & kConditionPermanent);
    // Further floor changes must neither end the granted Speedrun nor add a second live entry.
    for (int i = 0; i < 3; ++i)
        runner.conditions.NotifyFloorChange();
    EXPECT_TRUE(runner.conditions.IsActive(Speedrun));
    EXPECT_EQ(runner.conditions.Live().size(), 1u);
}

} // namespace
