// The boss Tenshi: her build, the barrier's tenth and the counters it leaves, the thunder on
// every fifth attack, her quake by distance, the thunder that spares enemies, her beam, her
// record, and the gauge's animations and bob.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "bosses/BossTenshi.h"
#include "bosses/BossTenshiGauge.h"
#include "bosses/FieldThunder.h"
#include "bosses/Hisouten.h"
#include "bosses/SevereEarthQuake.h"
#include "bosses/SummonFunnel.h"
#include "bosses/UnmovedSlashAttack.h"
#include "engine/graphics/KaRectF.h"
#include "game/actors/ReactionInfo.h"
#include "game/attacks/CAttackAction.h"
#include "support/InterfaceTextureFixture.h"
#include "support/RecordingSound.h"
#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

constexpr std::int32_t kBossTenshiTenshi = static_cast<std::int32_t>(eActorType::BossTenshi);
constexpr std::int32_t kBossTenshiFunnel = static_cast<std::int32_t>(eActorType::Kanamefunnel);
// Passed as her rank by every placement of her here, and also the rank the summons test expects
// her summons to come at.
constexpr std::int32_t kBossTenshiBossRank = 6;

// The tests see her decisions through the `actions.attack` hook, which records each request
// instead of playing it. `Attack()` and the counters are therefore judged by what lands in
// `queued`, while tests of a blow's effect play the method itself through `PlayAttack` or
// `Execute`.
class BossTenshiTest : public AttackFloor {
protected:
    // One long lit room: 28 columns of floor.
    std::vector<std::string> Picture() const override
    {
        // Every row must be 30 characters wide: 1 wall, 28 floor cells and 1 wall. Walkable
        // columns are thus 1 to 28 and rows 1 to 4, the limits that all the cells used below keep
        // to.
        const std::string wall(30, 'H'), row = "H" + std::string(28, '.') + "H";
        return {wall, row, row, row, row, wall};
    }
    void SetUp() override
    {
        AttackFloor::SetUp();
        // Returning true tells the caller that its attack was accepted, so `Attack()` can report
        // success although no blow is played and no HP changes.
        actions.attack.Set([this](IGameObj* attacker, IGameObj* target, CAttackMethod* method, bool reaction) {
            queued.push_back({attacker, target, method, reaction});
            return true;
        });
        // A failed ASSERT leaves SetUp at this line, so the run is given the sound manager only
        // once it has opened.
        ASSERT_TRUE(sound.Open());
        Run().sound = &sound.manager;
    }
    CActor& Tenshi(GridPoint at) { return PlaceKind(kBossTenshiTenshi, kBossTenshiBossRank, kActorEnemy, at); }
    // Placing an actor of the player category is kept apart from making it the leader. The map's
    // pointer is set by hand, and tests that need just a party member as a hit's source use
    // `Place` directly.
    CActor& Leader(GridPoint at)
    {
        CActor& leader = Place(kActorPlayer, at);
        map.Leader = &leader;
        return leader;
    }
    // The cast is unchecked, so the actor must be one whose behaviour really is hers, such as the
    // result of `Tenshi()`.
    static BossTenshi& Of(CActor& tenshi) { return static_cast<BossTenshi&>(*tenshi.GetBehaviour()); }
    /// She aims at the actor with her normal attack chosen.
    static void Aim(BossTenshi& boss, CActor& at)
    {
        // `target` points into this vector. Refilling or resizing `candidates` later would leave
        // it dangling, so the two assignments belong together and in this order.
        boss.candidates = {TargetCandidate{&at, 0, 0, 0}};
        boss.target = &boss.candidates[0];
        boss.method = boss.GetAttack(BossTenshi::kSlash);
    }

    /// Her record: 9 bytes after the base; read back as written (the barrier on her cell
    /// again only when it stood) and written again the same; a record cut short fails the
    /// reader and changes nothing.
    void CheckSavedRecord(BossTenshi& boss, bool up)
    {
        // The base part is written alone through a qualified call. Its length then shows where her
        // own 9 bytes begin, and the first of them is the barrier flag, 1 or 0.
        Serializer base;
        boss.IActorImpl::Save(base);
        Serializer out;
        boss.Save(out);
        ASSERT_EQ(out.Bytes.size(), base.Bytes.size() + 9);
        EXPECT_EQ(out.Bytes[base.Bytes.size()], up ? 1 : 0);

        const std::vector<std::uint8_t> first = SaveAndReload();
        CActor* again = nullptr;
        // She is looked up again by kind, because the object to examine is the one the reader
        // made. There is no break, so the last match would win; the callers place a single Tenshi.
        for (IGameObj* object = manager.First(kGameObjActor); object; object = CGameObjManager::Next(object))
            if (static_cast<CActor*>(object)->status.type == kBossTenshiTenshi)
                again = static_cast<CActor*>(object);
        ASSERT_NE(again, nullptr);
        BossTenshi& loaded = Of(*again);
        EXPECT_EQ(loaded.BarrierUp(), up);
        // Callers must have made exactly two `Attack()` calls from a fresh start: 5 - 2 = 3.
        EXPECT_EQ(loaded.ThunderCountdown(), 3);
        // With the barrier up no death phase has run, so the summon countdown is at rest at 0.
        // With it broken, `OnDeaths` set 10 and the two attacks took it to 8.
        EXPECT_EQ(loaded.SummonCountdown(), up ? 0 : 8);
        // The effect object exists after loading in both states; its cell is compared only when
        // the barrier stood.
        ASSERT_NE(loaded.BarrierEffect(), nullptr);
        if (up) { // standing again where she stands
            EXPECT_EQ(loaded.BarrierEffect()->cell.x, again->cell.x);
        }
        Serializer second;
        manager.Save(second);
        EXPECT_EQ(second.Bytes, first) << "save, load, save";

        Serializer whole;
        loaded.Save(whole);
        Deserializer cut;
        // Dropping 5 of her 9 bytes leaves the barrier flag and 3 more, so the cut falls inside
        // her own part and the base part still reads whole.
        cut.Bytes.assign(whole.Bytes.begin(), whole.Bytes.end() - 5);
        loaded.Load(cut);
        EXPECT_TRUE(cut.Failed());
        // The state must be what it was before the failed read: a half-read record may not
        // overwrite the countdown or the barrier.
        EXPECT_EQ(loaded.ThunderCountdown(), 3);
        EXPECT_EQ(loaded.BarrierUp(), up);
    }

    // One recorded attack request. The pointers are borrowed from the floor and from her attack
    // list, so entries are good only while those live; methods are compared by address or by
    // dynamic type.
    struct Queued {
        IGameObj* attacker;
        IGameObj* target;
        CAttackMethod* method;
        bool reaction;
    };
    std::vector<Queued> queued;
    RecordingSound sound;
};

TEST_F(BossTenshiTest, SheIsAnExtraBossOfHeavenWithFiveMovesAndAWideFrame)
{
    CActor& tenshi = Tenshi({5, 2});
    EXPECT_TRUE(tenshi.status.HasRace(kRaceExtraBoss));
    EXPECT_TRUE(tenshi.status.HasRace(RaceHeavenRace));
    BossTenshi& boss = Of(tenshi);
    ASSERT_EQ(boss.attacks.size(), 5u);
    struct Entry {
        std::int32_t typeId, rangeType, reach, weight;
    };
    // Columns follow Entry: type id, range type, reach, weight. The -1 in the first row is a
    // filler, since the loop skips the weight check for index 0.
    const Entry entries[] = {{0, 0, 1, -1}, {130, 5, 1, 10}, {132, 5, 1, 0}, {134, 5, 1, 0}, {133, 1, 10, 10}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const CAttackMethod& method = *boss.attacks[i];
        EXPECT_EQ(method.GetTypeId(), entries[i].typeId);
        EXPECT_EQ(method.rangeType, entries[i].rangeType);
        EXPECT_EQ(method.reach, entries[i].reach);
        if (i > 0) {
            EXPECT_EQ(method.choiceWeight, entries[i].weight);
        }
    }
    EXPECT_EQ(typeid(*boss.attacks[0]), typeid(UnmovedSlashAttack));
    EXPECT_EQ(boss.attacks[4]->flags, 1u);
    EXPECT_FLOAT_EQ(boss.attacks[1]->power, 50);
    EXPECT_FLOAT_EQ(boss.attacks[4]->power, 100);
    // Her rows: standing at 8 frames a second, the throw and its return, the spell.
    EXPECT_EQ(tenshi.motions[3].framesPerSecond, 8);
    EXPECT_EQ(tenshi.motions[3].cells[0], 24);
    EXPECT_FLOAT_EQ(tenshi.GetMotionDuration(25), 1.05f);
    EXPECT_FLOAT_EQ(tenshi.GetMotionDuration(27), 0.75f);
    EXPECT_EQ(tenshi.motions[26].cells.front(), 20);
    EXPECT_EQ(tenshi.motions[26].textures.front(), 4);
    // The barrier stands from the moment she is built; nothing here has called `RaiseBarrier`.
    EXPECT_TRUE(boss.BarrierUp());
    EXPECT_EQ(boss.CanAttackNow(), 1);
    Kavra::Graphics::KaRectF rect;
    tenshi.GetSpriteRect(rect, {1000, 500});
    EXPECT_FLOAT_EQ(rect.right - rect.left, 1285);
    EXPECT_FLOAT_EQ(rect.bottom - rect.top, 855);
    // The frame is centred on the anchor's x: half of 1285 is 642.5, so the left edge is at 357.5
    // and the right at 1642.5.
    EXPECT_FLOAT_EQ(rect.left, 1000 - 642.5f);
}

TEST_F(BossTenshiTest, TheBarrierCutsHitsToATenthAndOnlyHeavyOrDistantHitsAreAnswered)
{
    struct Case {
        const char* what;
        bool barrier;
        std::int32_t lost;
        std::int32_t hitKind;
        bool adjacent;
        bool sourced;
        std::int32_t left;   // the loss after her barrier
        std::int32_t answer; // the counter's entry, -1 none
    };
    // The barrier divides by ten and rounds a half up: 4 gives 0, 5 gives 1, 105 gives 11. Heavy
    // means more than a tenth of her 100 HP, measured on what is left after the barrier, so 100
    // becomes 10 and is not heavy while 105 becomes 11 and is. The quake answers a hit of kind 0
    // from two cells away, but neither a neighbour's, nor one of kind 1, nor one reduced to
    // nothing. Without a source there is nobody to answer.
    const Case cases[] = {
        {"4 under the barrier is nothing", true, 4, 0, true, true, 0, -1},
        {"5 under the barrier is 1", true, 5, 0, true, true, 1, -1},
        {"exactly a tenth of her HP is no heavy hit", true, 100, 0, true, true, 10, -1},
        {"above a tenth is", true, 105, 0, true, true, 11, BossTenshi::kHisouten},
        {"unshielded heavy hit", false, 30, 1, true, true, 30, BossTenshi::kHisouten},
        {"an ordinary hit from two cells", false, 5, 0, false, true, 5, BossTenshi::kEarthQuake},
        {"the same from a neighbour", false, 5, 0, true, true, 5, -1},
        {"a skill from two cells", false, 5, 1, false, true, 5, -1},
        {"a heavy hit with nobody behind it", false, 30, 1, true, false, 30, -1},
        {"a blocked ordinary hit from afar", true, 4, 0, false, true, 0, -1},
    };
    CActor& tenshi = Tenshi({5, 2});
    tenshi.status.maxHpBase = 100;
    // The threshold cases sit right at 10 and 11, so they mean something only if her effective
    // maximum is exactly 100 and no modifier has moved it.
    ASSERT_EQ(tenshi.status.GetMaxHp(), 100);
    // She stands in column 5, so this actor is one cell away and the next one two cells. They are
    // of different categories, and both draw counters.
    CActor& near = Place(kActorPlayer, {6, 2});
    CActor& far = Place(kActorFriend, {7, 2});
    BossTenshi& boss = Of(tenshi);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reactions and HP are reset for each case, so that an earlier row's counter or loss
        // cannot colour the next one.
        turns.reactions.clear();
        tenshi.SetHp(100);
        if (c.barrier)
            boss.RaiseBarrier();
        else
            boss.OnDeaths({}); // no LightStone: the barrier falls
        // The barrier is changed through her own methods rather than by a field, so the state is
        // confirmed before the row's numbers are trusted to it.
        ASSERT_EQ(boss.BarrierUp(), c.barrier);
        CActor* source = c.sourced ? (c.adjacent ? &near : &far) : nullptr;
        // The loss passed in is the one before her barrier; `result.lost` is what remains after
        // it. Kind 0 hits go with damage kind 0, the others with 2.
        const DamageResult result = LandHit(tenshi, source, c.hitKind, c.hitKind == 0 ? 0 : 2, c.lost);
        EXPECT_EQ(result.lost, c.left);
        if (c.answer < 0) {
            EXPECT_TRUE(turns.reactions.empty());
            continue;
        }
        ASSERT_EQ(turns.reactions.size(), 1u);
        const ReactionInfo& reaction = turns.reactions[0];
        EXPECT_EQ(reaction.reactor, &tenshi);
        EXPECT_EQ(reaction.other, source);
        EXPECT_EQ(reaction.kind, ReactionInfo::kBehaviour);
        // The reaction carries the reduced loss, not the original one: 11 for the hit of 105.
        EXPECT_EQ(reaction.value, c.left);
        EXPECT_EQ(reaction.method, boss.GetAttack(c.answer));
        // The turn loop runs it: her counter goes at the hitter, out of range or not.
        queued.clear();
        // Executing the reaction goes through the same `actions.attack` hook as her own turn. The
        // last flag, true here, is what marks the request as a counter.
        EXPECT_TRUE(reaction.Execute(tenshi));
        ASSERT_EQ(queued.size(), 1u);
        EXPECT_EQ(queued[0].target, source);
        EXPECT_EQ(queued[0].method, boss.GetAttack(c.answer));
        EXPECT_TRUE(queued[0].reaction);
    }
    // A hit on another stat passes untouched.
    turns.reactions.clear();
    // The request is filled in by hand to name another stat. It comes from the far actor with a
    // loss of 50, and still no reaction may be queued.
    DamageRequest strength;
    strength.source = &far;
    strength.target = &tenshi;
    strength.stat = 2;
    strength.lost = 50;
    DamageResult result;
    result.hit = 1;
    tenshi.ReceiveHit(result, strength);
    EXPECT_TRUE(turns.reactions.empty());
}

TEST_F(BossTenshiTest, EveryFifthAttackAddsTheThunderBeforeTheChosenAttackInRangeOrNot)
{
    CActor& tenshi = Tenshi({5, 2});
    CActor& leader = Leader({9, 2});
    BossTenshi& boss = Of(tenshi);
    Aim(boss, leader);
    // The countdown starts at 5 and drops on every call, even one that strikes nothing: 4, 3, 2,
    // 1. The leader is 9 - 5 = 4 cells away and the sword's reach is 1, so `Attack()` returns
    // false.
    for (std::int32_t call = 1; call <= 4; ++call) {
        EXPECT_FALSE(boss.Attack()) << "her sword does not reach four cells, call " << call;
        EXPECT_EQ(boss.ThunderCountdown(), 5 - call);
    }
    // The fifth call succeeds through the thunder alone. The queue holds one entry because the
    // stroke is still out of reach, and the countdown is back at 5.
    EXPECT_TRUE(boss.Attack());
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(typeid(*queued[0].method), typeid(FieldThunder));
    EXPECT_EQ(queued[0].target, &leader);
    EXPECT_EQ(boss.ThunderCountdown(), 5);

    // Beside her, the tenth call brings the thunder and then the stroke.
    queued.clear();
    map.MoveObjectToCell(6, 2, &leader);
    for (std::int32_t call = 6; call <= 10; ++call) {
        // The stroke is chosen afresh before each call, so every pass tries the same attack
        // whatever the previous one left in `method`.
        boss.method = boss.GetAttack(BossTenshi::kSlash);
        EXPECT_TRUE(boss.Attack());
    }
    // Calls 6 to 9 queue one stroke each, entries 0 to 3. Call 10 adds the thunder at 4 and its
    // own stroke at 5, which makes 6 and fixes their order.
    ASSERT_EQ(queued.size(), 6u);
    EXPECT_EQ(typeid(*queued[4].method), typeid(FieldThunder));
    EXPECT_EQ(typeid(*queued[5].method), typeid(UnmovedSlashAttack));
    // An attack of her own choosing is queued with the reaction flag false, unlike the counters.
    EXPECT_FALSE(queued[5].reaction);
}

TEST_F(BossTenshiTest, TheSummonCountdownForcesTheCallOnItsTenthAttack)
{
    CActor& tenshi = Tenshi({5, 2});
    CActor& leader = Leader({9, 2});
    BossTenshi& boss = Of(tenshi);
    Aim(boss, leader);
    // The death phase with an empty list is what starts the countdown at 10; it also drops the
    // barrier, which has no part in this test.
    boss.OnDeaths({}); // she stands alone: fewer than four enemies
    EXPECT_EQ(boss.SummonCountdown(), 10);
    // Nine calls take the summon countdown from 10 to 1. The thunder's own count runs beside it,
    // firing on call 5 and due again on call 10, so both fall on the same turn.
    for (std::int32_t call = 1; call <= 9; ++call) {
        boss.method = boss.GetAttack(BossTenshi::kSlash);
        boss.Attack();
    }
    // Drops the thunder of call 5, so the sizes and indices below speak of the tenth call alone.
    queued.clear();
    boss.method = boss.GetAttack(BossTenshi::kSlash);
    EXPECT_TRUE(boss.Attack());
    ASSERT_EQ(queued.size(), 2u) << "the thunder, then the call";
    // The sword is chosen but cannot reach the leader, so the second entry shows that the call
    // takes the place of the chosen attack.
    EXPECT_EQ(typeid(*queued[1].method), typeid(SummonFunnel));
    // Zero means at rest, not due: the countdown stays there until a death phase sets it again.
    EXPECT_EQ(boss.SummonCountdown(), 0);
    boss.OnDeaths({});
    EXPECT_EQ(boss.SummonCountdown(), 10) << "a later death phase starts it again";
}

TEST_F(BossTenshiTest, HerQuakeWeakensWithDistanceAndSparesNobodyButHerself)
{
    CActor& tenshi = Tenshi({1, 2});
    CActor& leader = Leader({2, 2});
    struct Victim {
        GridPoint at;
        std::int32_t lost;
    };
    // The loss is 50 less 2 for each cell beyond the first, where distance is the larger of the
    // column and row differences. From column 1, {6, 2} is 5 away and loses 50 - 8 = 42, {4, 4} is
    // 3 away and loses 46, {26, 2} is 25 away and loses 2, and at 26 cells nothing is left.
    const Victim victims[] = {{{6, 2}, 42}, {{26, 2}, 2}, {{27, 2}, 0}, {{27, 4}, 0}, {{4, 4}, 46}};
    std::vector<CActor*> placed;
    for (const Victim& victim : victims)
        placed.push_back(&Place(kActorEnemy, victim.at));
    CActor& funnel = PlaceKind(kBossTenshiFunnel, 0, kActorEnemy, {3, 3}); // her own summon: d = 2
    // With no queued draws every random answer is 0, which fixes the rolls and makes exact losses
    // comparable.
    random.AnswerWhenEmpty(0);
    ASSERT_TRUE(PlayAttack(tenshi, &leader, *Of(tenshi).GetAttack(BossTenshi::kEarthQuake)));
    EXPECT_EQ(leader.status.hp, 100 - 50);
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i]->status.hp, 100 - victims[i].lost) << "victim " << i;
    // At distance 2 the summon loses 50 - 2 = 48, the full amount for its distance.
    EXPECT_EQ(funnel.status.hp, 100 - 48);
    EXPECT_EQ(tenshi.status.hp, 100);
    const std::vector<std::string> lines = LogTexts();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(lines[0].find("緋想の剣を天高く放った"), std::string::npos);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "未曾有の激震が大地を襲う！"), lines.end());
    EXPECT_EQ(camera.followed, leader.GetId()) << "the camera comes back to the leader";
}

// On the turn rig every kind has its status rows, so the summons take their Boss row.
class BossTenshiSummons : public ::testing::Test, public TurnRig {};

TEST_F(BossTenshiSummons, HerSummonsComeAtRankBossAsExtraBosses)
{
    const std::string wall(30, 'H'), row = "H" + std::string(28, '.') + "H";
    ASSERT_TRUE(BuildFloor({wall, "H@" + std::string(27, '.') + "H", row, row, wall}));
    host.RealActors = true; // the summons are real actors of their kinds
    // The rig's `Place` takes the kind, category, cell and then rank, a different order from
    // `PlaceKind` on the attack floor.
    CActor& tenshi = Place(kBossTenshiTenshi, kActorEnemy, {2, 2}, kBossTenshiBossRank);
    CActor& leader = Actor('@');
    auto& boss = static_cast<BossTenshi&>(*tenshi.GetBehaviour());
    auto& call = static_cast<SummonFunnel&>(*boss.GetAttack(BossTenshi::kSummon));
    {
        // The action lives only inside this block. The summons are read afterwards from `call`,
        // which belongs to her attack list and outlasts it.
        CAttackAction action(&tenshi, &leader, &call); // no camera: applied at once
        action.Prepare();
    }
    const std::vector<IGameObj*> summoned = call.Summoned();
    // Without this an empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(summoned.empty());
    for (IGameObj* object : summoned) {
        auto& summon = static_cast<CActor&>(*object);
        EXPECT_EQ(summon.status.rank, kBossTenshiBossRank);
        EXPECT_TRUE(summon.status.HasRace(kRaceExtraBoss)) << "blows and quakes hit it for less";
    }
}

TEST_F(BossTenshiTest, HerThunderStrikesOnlyThePartyAndABoltOnAnEnemyHurtsNobody)
{
    CActor& tenshi = Tenshi({1, 2});
    CActor& leader = Leader({10, 2});
    CActor& enemy = Place(kActorEnemy, {12, 3});
    // Bolt 0 aims at the leader (first collected), bolt 1 at the enemy, the rest fall around
    // the leader.
    random.QueueRange(1, 100, 1);
    random.QueueRange(0, 1, 0);
    random.QueueRange(1, 100, 20);
    random.QueueRange(0, 1, 1);
    for (std::int32_t bolt = 2; bolt < FieldThunder::kBolts; ++bolt) {
        random.QueueRange(1, 100, 21);
        // The column offset cycles with the bolt number: bolt 2 gives 2 % 3 - 1 = 1, bolt 3 gives
        // -1, bolt 4 gives 0. Bolt 2 therefore lands at 10 + 1 = 11 in the leader's row.
        random.QueueRange(-5, 5, bolt % 3 - 1);
        random.QueueRange(-3, 1, 0);
    }
    random.AnswerWhenEmpty(0); // the presentation's shakes
    FieldThunder& thunder = static_cast<FieldThunder&>(*Of(tenshi).GetAttack(BossTenshi::kThunder));
    ASSERT_TRUE(PlayAttack(tenshi, &leader, thunder));
    EXPECT_EQ(enemy.status.hp, 100) << "its cell is struck, it is not";
    EXPECT_EQ(tenshi.status.hp, 100);
    // Only the leader is listed, although bolt 1 is aimed at the other enemy's very cell.
    ASSERT_EQ(thunder.Victims().size(), 1u);
    const ThunderVictim& victim = thunder.Victims()[0];
    EXPECT_EQ(victim.actor, &leader);
    EXPECT_TRUE(victim.hit) << "bolt 0 lands at time 0 and still counts as a first hit";
    EXPECT_FLOAT_EQ(victim.firstHit, 0.0f);
    ASSERT_EQ(victim.results.size(), 1u);
    EXPECT_GT(victim.total, 0);
    // The leader's HP must have dropped by exactly the total kept in the victim's record.
    EXPECT_EQ(leader.status.hp, 100 - victim.total);
    EXPECT_EQ(thunder.BoltCells()[1].x, 12);
    EXPECT_EQ(thunder.BoltCells()[2].x, 11);
    EXPECT_EQ(thunder.BoltCells()[2].y, 2);
}

TEST_F(BossTenshiTest, AnAimedBoltWithNobodyToAimAtFallsNowhere)
{
    CActor& tenshi = Tenshi({1, 2});
    FieldThunder& thunder = static_cast<FieldThunder&>(*Of(tenshi).GetAttack(BossTenshi::kThunder));
    LookAway();
    random.AnswerWhenEmpty(0); // every bolt is aimed
    // She is alone on the floor and is even passed as the target, yet she does not count as
    // someone to aim at, so the list of aims is empty.
    thunder.Begin(&tenshi, &tenshi, nullptr);
    EXPECT_TRUE(thunder.Execute());
    // `kNoCell` marks a bolt without a landing place. Execute still succeeds, so having nobody to
    // strike is no failure.
    for (const GridPoint cell : thunder.BoltCells())
        EXPECT_EQ(cell.x, FieldThunder::kNoCell.x);
}

TEST_F(BossTenshiTest, HerBeamRunsDownTheLineToTheWallAndBlowsTheLivingAway)
{
    CActor& tenshi = Tenshi({3, 2});
    CActor& leader = Leader({6, 2});
    CActor& behind = Place(kActorEnemy, {12, 2});
    CActor& beyond = Place(kActorEnemy, {14, 2}); // 11 cells: out of reach
    CActor& aside = Place(kActorEnemy, {6, 3});
    // 500 HP leaves room for the beam's loss, so the two it strikes are still standing when the
    // blow-out is asked for, and any loss shows as less than 500.
    for (CActor* actor : {&leader, &behind, &beyond, &aside}) {
        actor->status.maxHpBase = 500;
        actor->SetHp(500);
    }
    std::vector<IGameObj*> blown;
    // Records who is blown away instead of moving anyone. Victims are appended, so the check does
    // not depend on whether they come in one call or several.
    actions.blowOut.Set([&](IGameObj*, GridPoint, const std::vector<IGameObj*>& victims) {
        blown.insert(blown.end(), victims.begin(), victims.end());
        return true;
    });
    random.AnswerWhenEmpty(0);
    ASSERT_TRUE(PlayAttack(tenshi, &leader, *Of(tenshi).GetAttack(BossTenshi::kHisouten)));
    EXPECT_LT(leader.status.hp, 500);
    EXPECT_LT(behind.status.hp, 500) << "the beam passes through the leader";
    EXPECT_EQ(beyond.status.hp, 500);
    EXPECT_EQ(aside.status.hp, 500);
    EXPECT_EQ(tenshi.GetFacing(), 2) << "turned east to her target";
    // The order matters: the nearer victim, 3 cells away, comes before the one 9 cells away.
    EXPECT_EQ(blown, (std::vector<IGameObj*>{&leader, &behind}));
}

// Her record after two attacks, with the barrier up or broken: 9 bytes after the base, read
// back as written (the barrier on her cell again only when it stood), written again the same;
// a record cut short fails the reader.
TEST_F(BossTenshiTest, HerRecordHoldsTheRaisedBarrierAndBothCountdowns)
{
    CActor& tenshi = Tenshi({5, 2});
    CActor& leader = PlaceKind(0, 0, kActorPlayer, {9, 2}); // a kind the reader makes again
    BossTenshi& boss = Of(tenshi);
    // The leader is 4 cells away, so both attacks miss their reach and queue nothing, but each
    // still counts: the thunder's 5 becomes 3.
    Aim(boss, leader);
    boss.Attack();
    boss.Attack();
    CheckSavedRecord(boss, true);
}

TEST_F(BossTenshiTest, HerRecordHoldsTheBrokenBarrierAndBothCountdowns)
{
    CActor& tenshi = Tenshi({5, 2});
    CActor& leader = PlaceKind(0, 0, kActorPlayer, {9, 2}); // a kind the reader makes again
    BossTenshi& boss = Of(tenshi);
    // Breaks the barrier and starts the summon countdown at 10 before the two attacks, so that the
    // saved value is 8.
    boss.OnDeaths({});
    Aim(boss, leader);
    boss.Attack();
    boss.Attack();
    CheckSavedRecord(boss, false);
}

TEST(BossTenshiGauge, TheThunderChargesEverySlotThenItLoopsTheChargedCells)
{
    BossTenshiGauge gauge;
    // Without textures the gauge still runs its timers, so the animation can be tested with no
    // drawing set-up.
    gauge.Init(nullptr);
    for (const auto& slot : gauge.slots) {
        EXPECT_EQ(slot.current, 0);
        EXPECT_EQ(slot.queued, -1);
        EXPECT_FLOAT_EQ(slot.duration, 1.2f);
    }
    gauge.Play(BossTenshiGauge::kCharging, BossTenshiGauge::kCharged);
    // 41 frames of 1/60 s make about 0.683 s. The next step brings it to about 0.717 s, so the
    // change from charging to charged is caught between the two.
    for (int frame = 0; frame < 41; ++frame)
        gauge.Update(1.0f / 60);
    EXPECT_EQ(gauge.slots[0].current, 1) << "still charging at 0.68 s";
    gauge.Update(2.0f / 60);
    EXPECT_EQ(gauge.slots[0].current, 2);
    EXPECT_FLOAT_EQ(gauge.slots[0].duration, 0.2f);
    // Half a second covers more than two rounds of the 0.2 s animation. The timer must wrap to
    // below 0.2 while the state stays charged.
    gauge.Update(0.5f);
    EXPECT_EQ(gauge.slots[11].current, 2) << "the charged cells loop";
    EXPECT_LT(gauge.slots[11].timer, 0.2f);
    // The release plays once and then hands over to the queued idle state; 0.25 s is long enough
    // to see it through.
    gauge.Play(BossTenshiGauge::kReleased, BossTenshiGauge::kIdle);
    gauge.Update(0.25f);
    EXPECT_EQ(gauge.slots[3].current, 0);
    EXPECT_FLOAT_EQ(gauge.slots[3].duration, 1.2f);

    EXPECT_NEAR(BossTenshiGauge::Bob(0), 0.0f, 1e-5f);
    EXPECT_NEAR(BossTenshiGauge::Bob(3), 1.0f, 1e-5f);
    gauge.Update(6.5f);
    // The picture's timer has run since Init, untouched by `Play`, and wraps at 6 s. The steps add
    // up to about 7.967 s, which leaves 1.967. The looser tolerance allows for error summed over
    // many float additions.
    EXPECT_NEAR(gauge.pictureTimers[4], std::fmod(41.0f / 60 + 2.0f / 60 + 0.5f + 0.25f + 6.5f, 6.0f), 1e-3f);
}

// The gauge drawn from a loaded texture set: every slot's base and cell, then the five parts
// of the picture, the second tassel read from its rectangle backwards (drawn mirrored); the
// drawer's transform is given back as it was. A set not loaded draws nothing.
TEST(BossTenshiGauge, ItDrawsTwelveSlotsAndTheFiveParts)
{
    InterfaceTextureFixture fixture;
    ASSERT_NE(fixture.textures, nullptr);
    BossTenshiGauge gauge;
    gauge.Init(fixture.textures);
    gauge.pictureTimers.fill(3.0f); // bob factor 1
    // A 3 by 4 matrix by rows, with its translation at indices 3 and 7. The odd shift of 5 and 7
    // makes it visible at the end whether `Draw` put the old transform back.
    const float shifted[Kavra::Graphics::kKaSpriteTransformSize] = {1, 0, 0, 5, 0, 1, 0, 7, 0, 0, 1, 0};
    fixture.drawer.SetTransform(shifted);
    gauge.Draw(fixture.drawer, {640, 360});
    const auto& draws = fixture.drawer.draws;
    // Each of the 12 slots draws a base and then a cell, taking indices 0 to 23. The five picture
    // parts follow from 24, so the second tassel, third among them, is 26.
    ASSERT_EQ(draws.size(), 12u * 2 + 5);
    EXPECT_EQ(InterfaceTextureFixture::NameOf(draws[0].texture), "t5") << "a slot's base";
    EXPECT_FLOAT_EQ(draws[0].destination.left, -500);
    EXPECT_EQ(InterfaceTextureFixture::NameOf(draws[1].texture), "t4") << "its idle cell";
    EXPECT_FLOAT_EQ(draws[1].destination.top, -50 - 30);
    EXPECT_FLOAT_EQ(draws[1].pivotY, 170);
    const auto& tassel = draws[24 + 2];
    EXPECT_FLOAT_EQ(tassel.source.left, 80);
    EXPECT_FLOAT_EQ(tassel.source.right, 0);
    EXPECT_FLOAT_EQ(tassel.destination.left, 40 + 5);
    EXPECT_FLOAT_EQ(tassel.destination.top, 60 + 6);
    EXPECT_FLOAT_EQ(draws[24].pivotY, 629) << "the pillar stands on her";
    EXPECT_FLOAT_EQ(fixture.drawer.GetTransform()[3], 5);
    EXPECT_FLOAT_EQ(fixture.drawer.GetTransform()[7], 7);

    // The recorded draws are emptied first, so anything found below can only come from the
    // unloaded gauge.
    fixture.drawer.draws.clear();
    BossTenshiGauge unloaded;
    unloaded.Init(nullptr);
    unloaded.Draw(fixture.drawer, {640, 360});
    EXPECT_TRUE(fixture.drawer.draws.empty());
}

} // namespace
