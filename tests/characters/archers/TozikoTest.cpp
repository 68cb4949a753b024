// Toziko and her lightning arrows: the shot by rank, arming its condition, and the condition
// that follows the last arrow whether or not the arrows hit, even when it is turned back.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/archers/LightningArrow.h"
#include "characters/archers/Toziko.h"
#include "dungeon/map/MapTypes.h"
#include "game/actors/CounterCondition.h"
#include "game/attacks/CAttackAction.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::int32_t kTozikoTestToziko = static_cast<std::int32_t>(eActorType::Toziko);

// Places Toziko and hands out her single attack as a LightningArrow, so that tests can read its
// arming and its hit records. The attack belongs to her behaviour, so a reference to it is good
// only as long as she is.
class TozikoTest : public AttackFloor {
protected:
    CActor& Shooter(std::int32_t rank, GridPoint at = {1, 2}) { return PlaceKind(kTozikoTestToziko, rank, kActorEnemy, at); }
    static LightningArrow& Arrow(CActor& toziko) { return static_cast<LightningArrow&>(*toziko.GetBehaviour()->GetAttack(0)); }
    void TearDown() override
    {
        // This pointer is global and one test aims it at an actor of its own floor. It has to be
        // cleared before the floor is torn down, or the next test would start with a pointer to an
        // actor that isn't its own.
        CurseReflectionTarget = nullptr;
        AttackFloor::TearDown();
    }
};

TEST_F(TozikoTest, SheFloatsAsASpiritAndLoopsEightPicturesStanding)
{
    CActor& toziko = Shooter(0);
    EXPECT_EQ(toziko.status.raceBits, RaceBit(RaceSpirit) | RaceBit(RaceFloat));
    EXPECT_TRUE(toziko.conditions.IsActive(Float));
    EXPECT_FALSE(toziko.conditions.slots[Float].flags & kConditionPermanent);
    EXPECT_TRUE(toziko.CanStandOn(TerrainWater));
    for (std::int32_t facing = 0; facing < 8; ++facing) {
        // The first eight motion rows are the standing pictures, one row for each facing, and a
        // loop count of -1 repeats them without end.
        const MotionRow& row = toziko.motions[static_cast<std::size_t>(facing)];
        EXPECT_EQ(row.framesPerSecond, 17);
        EXPECT_EQ(row.loops, -1);
        ASSERT_EQ(row.frameCount, 8);
        // A texture holds 36 cells, so cell + 36 * texture is a running picture number. Each
        // facing owns eight in a row: facing 2 has 16 to 23, and the last picture of facing 7 is
        // 63, cell 27 of texture 1.
        for (std::int32_t n = 0; n < 8; ++n)
            EXPECT_EQ(row.cells[static_cast<std::size_t>(n)] + 36 * row.textures[static_cast<std::size_t>(n)],
                      8 * facing + n);
    }
    ASSERT_EQ(toziko.GetBehaviour()->attacks.size(), 1u);
    EXPECT_EQ(toziko.GetBehaviour()->GetAttack(0)->GetTypeId(), 138);
}

TEST_F(TozikoTest, TheShotGrowsWithHerRank)
{
    struct Row {
        std::int32_t arrows;
        float scale;
        std::int32_t sight;
        std::int32_t condition;
        std::int32_t chance;
    };
    // The scale of one arrow is 1 / arrows + 0.1, so two arrows have 0.6 each and four have 0.35.
    // Each arrow weakens as their number grows, but the sum rises by a tenth per arrow, from 1.1
    // for one to 1.6 for six.
    const Row rows[] = {
        {1, 1.1f, 1, -1, 0},          {1, 1.1f, 1, -1, 0},     {2, 0.6f, 2, Slow, 10}, {3, 0.43333334f, 3, Bind, 10},
        {4, 0.35f, 4, Freeze, 10},    {5, 0.3f, 5, -1, 0},     {6, 1.0f / 6 + 0.1f, 6, -1, 0},
    };
    for (std::int32_t rank = 0; rank < 7; ++rank) {
        SCOPED_TRACE(rank);
        CActor& toziko = Shooter(rank);
        LightningArrow& arrow = Arrow(toziko);
        EXPECT_EQ(arrow.Arrows(), rows[rank].arrows);
        EXPECT_FLOAT_EQ(arrow.power, rows[rank].scale);
        EXPECT_EQ(arrow.targetRange, rows[rank].sight);
        EXPECT_EQ(arrow.ExtraCondition(), rows[rank].condition);
        EXPECT_EQ(arrow.ExtraChance(), rows[rank].chance);
        EXPECT_EQ(arrow.reach, 10);
        // Begin draws the arming roll just for the ranks that have a condition to send. A roll of
        // 100 is above their chance of 10, so the arrow stays unarmed at all ranks.
        if (rows[rank].chance > 0)
            random.QueueRange(1, 100, 100); // the arming roll: not armed
        arrow.Begin(&toziko, nullptr, nullptr);
        EXPECT_FALSE(arrow.armed);
        EXPECT_EQ(arrow.repeatCount, rows[rank].arrows);
        EXPECT_EQ(arrow.hitFx[0].effectId, 212);
        EXPECT_EQ(arrow.hitFx[0].seId, 139);
        map.RemoveObject(&toziko);
    }
}

TEST_F(TozikoTest, ArmingRollsTheRanksChanceAndIsCertainUnderUnhinged)
{
    struct Case {
        std::int32_t rank;
        bool unhinged;
        std::int32_t roll; // 0: no roll is drawn
        bool armed;
    };
    // The chance is met up to and including its own value: 10 arms and 11 doesn't. Unhinged arms
    // rank 4 without a roll, but can't arm rank 0, which has no condition to send.
    const Case cases[] = {
        {0, true, 0, false}, {1, false, 0, false}, {2, false, 10, true},
        {2, false, 11, false}, {4, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank * 1000 + c.roll);
        CActor& toziko = Shooter(c.rank);
        if (c.unhinged)
            toziko.conditions.SetActive(Unhinged, true);
        if (c.roll)
            random.QueueRange(1, 100, c.roll);
        LightningArrow& arrow = Arrow(toziko);
        arrow.Begin(&toziko, nullptr, nullptr);
        EXPECT_EQ(arrow.armed, c.armed);
        map.RemoveObject(&toziko);
    }
}

TEST_F(TozikoTest, AnArmedShotSendsItsConditionEvenWhenEveryArrowMissed)
{
    CActor& toziko = Shooter(2);
    CActor& hero = Place(kActorFriend, {2, 2}); // a partner out of sight: the shot is applied at once
    LookAway();
    // The draws follow the course of the shot: arming first, then one hit roll per arrow, then
    // those that come with the landed condition. Rank byte 2 shoots two arrows, hence two misses.
    random.QueueRange(1, 100, 1);   // armed
    random.QueueRange(1, 100, 100); // the two arrows miss
    random.QueueRange(1, 100, 100);
    random.Queue({99, 9999, 99}); // after the landed condition: no Fatal, Lost or Snatcher
    CAttackAction action(&toziko, &hero, &Arrow(toziko));
    EXPECT_FALSE(action.Prepare());
    const auto& records = Arrow(toziko).HitRecords();
    ASSERT_EQ(records.size(), 1u);
    // Two results are the missed arrows, and the third carries the condition alone. It follows the
    // arrows in the same record, since it strikes the same victim.
    ASSERT_EQ(records[0].results.size(), 3u);
    EXPECT_FALSE(records[0].results[0].hit || records[0].results[1].hit);
    EXPECT_EQ(records[0].results[2].conditionKind, Slow);
    EXPECT_TRUE(hero.conditions.IsActive(Slow));
    EXPECT_EQ(hero.status.hp, 100);
    const std::vector<std::string> lines = LogTexts();
    const std::string name = toziko.GetName();
    EXPECT_EQ(lines.front(), name + "は、雷の矢をはなった！");
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(hero.GetName()) + "は、鈍足になった！"), lines.end());
}

TEST_F(TozikoTest, AFreezeTurnedBackByTheTalismanReachesItsHolderWithARecordOfItsOwn)
{
    CActor& toziko = Shooter(4);
    // Unhinged makes the arming certain, so no arming roll stands before the damage draws queued
    // below.
    toziko.conditions.SetActive(Unhinged, true);
    CActor& hero = Place(kActorPlayer, {2, 2});
    CActor& holder = Place(kActorFriend, {4, 4});
    map.Leader = &hero;
    // From here on a condition sent at the hero can be turned to this actor, who stands at (4, 4),
    // away from the line of the shot.
    CurseReflectionTarget = &holder;
    description.Floor.EnableMiss = false;
    // Rank byte 4 looses four arrows, and each one that hits draws its own three numbers. With
    // misses off there is no hit roll between them.
    for (std::int32_t arrow = 0; arrow < 4; ++arrow) { // defence, critical, random factor
        random.QueueRange(1, 100, 99);
        random.QueueRange(1, 100, 99);
        random.Queue({0x80000000u});
    }
    random.Queue({99, 9999, 99}); // after the hits: no Fatal, Lost or Snatcher
    EXPECT_TRUE(PlayAttack(toziko, &hero, Arrow(toziko))) << "the player is struck: shown";
    const auto& records = Arrow(toziko).HitRecords();
    // The first record is the hero's with the arrows, the second the holder's with the condition
    // alone. The redirected flag on its result marks it as turned back.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].object, &holder);
    ASSERT_EQ(records[1].results.size(), 1u);
    EXPECT_TRUE(records[1].results[0].flags & DamageResult::kRedirected);
    EXPECT_TRUE(holder.conditions.IsActive(Freeze));
    EXPECT_FALSE(hero.conditions.IsActive(Freeze));
    const std::vector<std::string> lines = LogTexts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "呪詛返しが発動した！"), lines.end());
}

} // namespace
