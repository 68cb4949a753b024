// Aya's build and her wind storm on an ASCII floor: the line it covers, the pile at its end,
// crashes, Heavy shields, unstandable landings and the items it shakes loose.

#include "game/attacks/AttackFloor.h"

#include "app/eActorType.h"
#include "characters/summoners/DoubleAttack.h"
#include "game/actors/IActorImpl.h"
#include "characters/summoners/WindStorm.h"

#include <gtest/gtest.h>

namespace {

// Blows actors along a row of a walled room with Aya's storm and checks where they stop. Warps and
// item drops are caught by recorders, so the tests see who or what was sent without it moving.
// Most tests go through Blow, which queues the drop roll, plays the attack and then insists that
// each queued roll was drawn. Positions matter throughout: the row's last floor cell is x = 20,
// with wall at 21.
constexpr std::int32_t kAyaTestAya = static_cast<std::int32_t>(eActorType::Aya);
constexpr std::int32_t kAyaTestHeavy = 52;

class WindStormTest : public AttackFloor {
protected:
    void SetUp() override
    {
        // The recorders go in after the base SetUp and answer true, so the storm carries on as if
        // the warp or drop had happened.
        AttackFloor::SetUp();
        actions.warp.Set([this](IGameObj* actor, GridPoint) {
            warped.push_back(actor);
            return true;
        });
        actions.dropItem.Set([this](GridPoint at, IItemImpl* item, float) {
            dropped.push_back({at, item});
            return true;
        });
    }
    // Floor runs from x = 1 to 20 and y = 1 to 4, with a single water cell at (7, 3). The doorway
    // at (12, 5) leads to the corridor cell (12, 6). The expected cells in the tests are counted
    // from this picture.
    std::vector<std::string> Picture() const override
    {
        return {
            "HHHHHHHHHHHHHHHHHHHHHH",
            "H....................H",
            "H....................H",
            "H......~.............H",
            "H....................H",
            "HHHHHHHHHHHH+HHHHHHHHH",
            "           H+H        ",
            "           HHH        ",
        };
    }
    CActor& MakeAya(std::int32_t rank, GridPoint at = {1, 2})
    {
        CActor& aya = PlaceKind(kAyaTestAya, rank, kActorEnemy, at);
        aya.status.SetName("Aya");
        return aya;
    }
    // A reference dynamic_cast throws if entry 1 is some other attack, so a changed attack list
    // fails at once.
    WindStorm& Storm(CActor& aya) { return dynamic_cast<WindStorm&>(*aya.GetBehaviour()->GetAttack(1)); }
    /// Aya blows toward the target, shown or not; the drop roll she makes first answers `roll`.
    void Blow(CActor& aya, CActor& target, std::int32_t roll = 100)
    {
        // The default of 100 is a failed drop roll, which ends the dropping after one draw. Pass 0
        // to queue nothing, when no roll is expected.
        if (roll > 0)
            random.QueueRange(1, 100, roll);
        PlayAttack(aya, &target, Storm(aya)); // unseen, it is applied as it is prepared
        random.ExpectAllDrawn();
    }

    std::vector<IGameObj*> warped;
    std::vector<std::pair<GridPoint, IItemImpl*>> dropped;
};

TEST_F(WindStormTest, AyaFloatsAndHurriesUnlessANonPlayerCharacter)
{
    CActor& aya = MakeAya(2);
    EXPECT_TRUE(aya.conditions.IsActive(Float));
    EXPECT_TRUE(aya.conditions.IsActive(Quick));
    EXPECT_EQ(aya.status.raceBits & RaceBit(RaceTengu), RaceBit(RaceTengu));
    EXPECT_EQ(dynamic_cast<DoubleAttack&>(*aya.GetBehaviour()->GetAttack(0)).ownRepeatCount, 2);
    // Indexed by rank byte: the storm has weight 20 at bytes 2, 3 and 4, and 0 at the others.
    const std::int8_t weights[] = {0, 0, 20, 20, 20, 0, 0};
    // The Ayas are not removed, so each rank gets its own cell, from (2, 1) to (8, 1).
    for (std::int32_t rank = 0; rank <= 6; ++rank)
        EXPECT_EQ(Storm(MakeAya(rank, {2 + rank, 1})).choiceWeight, weights[rank]);
    CActor& npc = PlaceKind(kAyaTestAya, 2, kActorNonPlayer, {3, 3});
    EXPECT_FALSE(npc.conditions.IsActive(Float));
    EXPECT_FALSE(npc.conditions.IsActive(Quick));
}

TEST_F(WindStormTest, OnlyFromARoomAndWithinFiveCells)
{
    CActor& aya = MakeAya(4);
    // Aya stands at x = 1, so x = 6 is exactly five cells away and x = 7 is one too many.
    CActor& near = Place(kActorPlayer, {6, 2});
    CActor& far = Place(kActorPlayer, {7, 1});
    EXPECT_TRUE(Storm(aya).CanUseOn(&aya, &near));
    EXPECT_FALSE(Storm(aya).CanUseOn(&aya, &far));
    map.PutObject(12, 6, &aya);
    EXPECT_FALSE(Storm(aya).CanUseOn(&aya, &near)) << "not from a corridor";
}

// The parameter is true for a storm in view and false for one out of sight; both must end alike.
class ThreeInARow : public WindStormTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ThreeInARow, TheyLandOnTheLastCellsBeforeTheWallAndEachCrashes)
{
    if (!GetParam())
        LookAway();
    CActor& aya = MakeAya(3);
    CActor& a = Place(kActorPlayer, {3, 2});
    CActor& b = Place(kActorEnemy, {4, 2});
    CActor& c = Place(kActorEnemy, {5, 2});
    Blow(aya, a);
    // The farthest actor takes the last cell and the others stop behind it, so the row keeps its
    // order: 3, 4, 5 becomes 18, 19, 20.
    EXPECT_EQ(c.cell, (GridPoint{20, 2}));
    EXPECT_EQ(b.cell, (GridPoint{19, 2}));
    EXPECT_EQ(a.cell, (GridPoint{18, 2}));
    for (CActor* blown : {&a, &b, &c})
        EXPECT_EQ(blown->status.hp, 100 - WindStorm::kCrashDamage);
}

INSTANTIATE_TEST_SUITE_P(SeenAndUnseen, ThreeInARow, ::testing::Bool());

TEST_F(WindStormTest, AHeavyShieldHoldsAtRank04ButNotAtRank05)
{
    // Rank bytes 3 and 4 are Rank04 and Rank05, the two sides of the limit up to which the shield
    // holds.
    for (const std::int32_t rank : {3, 4}) {
        SCOPED_TRACE(rank);
        CActor& aya = MakeAya(rank);
        CActor& a = Place(kActorPlayer, {3, 2});
        CActor& held = Place(kActorEnemy, {6, 2});
        // Equipping answers 0 on success; without the shield in place the rank 3 case would prove
        // nothing.
        ASSERT_EQ(held.EquipShield(Held(held, kItemShield, {{kAyaTestHeavy, 1}})), 0);
        Blow(aya, a, 100);
        if (rank == 3) {
            EXPECT_EQ(held.cell, (GridPoint{6, 2}));
            EXPECT_EQ(a.cell, (GridPoint{5, 2})) << "piled against the one who held";
        } else {
            EXPECT_EQ(held.cell, (GridPoint{20, 2}));
            EXPECT_EQ(a.cell, (GridPoint{19, 2}));
        }
        // All three go, since the second pass places its actors on the same cells.
        map.RemoveObject(&aya);
        map.RemoveObject(&a);
        map.RemoveObject(&held);
    }
}

TEST_F(WindStormTest, AShortStormEndsElevenCellsBeyondAya)
{
    CActor& aya = MakeAya(2);
    CActor& a = Place(kActorPlayer, {3, 2});
    CActor& beyond = Place(kActorEnemy, {15, 2});
    Blow(aya, a, 100);
    // Aya is at x = 1 and the storm ends at 1 + 11 = 12. That is open floor, so stopping there
    // costs no HP.
    EXPECT_EQ(a.cell, (GridPoint{12, 2}));
    EXPECT_EQ(beyond.cell, (GridPoint{15, 2})) << "out of the storm's reach";
    EXPECT_EQ(a.status.hp, 100) << "nothing to crash into";
}

TEST_F(WindStormTest, AnUnstandableLandingWarps)
{
    // Byte 3 is Rank04, at which the Heavy shield still holds. The holder at (8, 3) therefore
    // stops the other actor at (7, 3), the water cell.
    CActor& aya = MakeAya(3, {2, 3});
    CActor& a = Place(kActorPlayer, {4, 3});
    CActor& held = Place(kActorEnemy, {8, 3}); // the pile stops in the water before her
    ASSERT_EQ(held.EquipShield(Held(held, kItemShield, {{kAyaTestHeavy, 1}})), 0);
    // Checks the picture itself, so that an edit to the floor can't quietly empty this test.
    ASSERT_EQ(map.GetCell(7, 3)->Type, eCellType::Water);
    Blow(aya, a, 100);
    EXPECT_EQ(warped, std::vector<IGameObj*>{&a});
}

TEST_F(WindStormTest, ItemsFallByRankTheFirstFailedRollEndingIt)
{
    CActor& aya = MakeAya(2);
    CActor& a = Place(kActorPlayer, {3, 2});
    CActor& b = Place(kActorEnemy, {4, 2});
    // Four items each, more than the three that one successful roll can shake loose.
    for (int n = 0; n < 4; ++n) {
        Held(a, 3);
        Held(b, 3);
    }
    // b lands farther and rolls first: 24 (below 25) drops 3 items, then a's 25 ends it.
    random.QueueRange(1, 100, 24);
    // A passed roll is followed by a second draw for the number of items, 1 to 3.
    random.QueueRange(1, 3, 3);
    random.QueueRange(1, 100, 25);
    // Played directly instead of through Blow, which would queue a further drop roll.
    ASSERT_TRUE(PlayAttack(aya, &a, Storm(aya)));
    random.ExpectAllDrawn();
    ASSERT_EQ(dropped.size(), 3u);
    for (const auto& [at, item] : dropped) {
        EXPECT_EQ(at, (GridPoint{12, 2})) << "on the storm's end cell";
        // Shows that all three items came from the actor who rolled 24.
        EXPECT_EQ(FakeActorItemHost::Of(item).holder, &b);
    }
}

} // namespace
