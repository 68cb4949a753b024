/*
 * Checks landforms in a small room by calling their hooks directly with an actor, so nobody has to
 * walk onto a cell. A hook returns whether it took effect, and Play then runs the actions it
 * queued; movement, healing and retirement are checked after that. Values the hook settles itself,
 * such as rolled damage or a dropped message, are checked before Play.
 */
#include "dungeon/landforms/LandformFloor.h"

#include "dungeon/landforms/CBasketImpl.h"
#include "dungeon/landforms/CSanctuaryTagImpl.h"
#include "dungeon/landforms/CThunderBoldTagImpl.h"
#include "dungeon/landforms/LandformTable.h"
#include "dungeon/map/CCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Values of status.type. A test writes one into a plain actor to make it count as that character.
constexpr std::int32_t kBossTenshi = 76, kBossGuard = 82, kKanako = 18;

class FacilityTagLandforms : public LandformFloor {
protected:
    // The drawing is laid over the room cell by cell: the player starts at (1, 1) and the enemy at
    // (3, 3).
    void SetUp() override { BuildRoom({".......", ".@.....", ".......", "...e...", "......."}); }
    bool TurnEnd(CLandform& landform)
    {
        // The hook's answer is kept apart from the play, so a queue that fails to run dry is
        // reported without changing what is returned.
        const bool queued = landform.QueueTurnAction();
        EXPECT_TRUE(Play());
        return queued;
    }
};

TEST_F(FacilityTagLandforms, ReplaceTagsWorkInPairs)
{
    CActor& enemy = Actor('e');
    CLandform& lone = Place(LandformKind::ReplaceTag, {4, 3});
    EXPECT_FALSE(lone.QueueEnter(&enemy)) << "alone it does nothing";
    EXPECT_FALSE(lone.IsRetired());
    CLandform& other = Place(LandformKind::ReplaceTag, {5, 1});
    EXPECT_TRUE(lone.QueueEnter(&enemy));
    ASSERT_TRUE(Play());
    EXPECT_TRUE(lone.IsRetired());
    EXPECT_TRUE(other.IsRetired());
    EXPECT_EQ(enemy.cell, (GridPoint{5, 1})) << "moved onto the other tag's cell";
}

TEST_F(FacilityTagLandforms, ThunderTagsInARowStrikeTogetherAndVanish)
{
    CActor& enemy = Actor('e');
    // The enemy enters the middle tag, so the strike must spread both ways, to x 2 and x 4, for
    // all three to vanish.
    CLandform& left = Place(LandformKind::ThunderBoldTag, {2, 3});
    CLandform& middle = Place(LandformKind::ThunderBoldTag, {3, 3});
    CLandform& right = Place(LandformKind::ThunderBoldTag, {4, 3});
    EXPECT_TRUE(middle.QueueEnter(&enemy));
    // The damage is already rolled when QueueEnter returns, so it can be read before anything
    // plays.
    const std::int32_t damage = Impl<CThunderBoldTagImpl>(middle).LastDamage();
    EXPECT_GE(damage, 60);
    EXPECT_LE(damage, 90);
    ASSERT_TRUE(Play());
    EXPECT_TRUE(left.IsRetired());
    EXPECT_TRUE(middle.IsRetired());
    EXPECT_TRUE(right.IsRetired());
}

TEST_F(FacilityTagLandforms, SanctuaryKeepsTheGuardianBossesAndLastsSixToTenTurnEnds)
{
    CActor& enemy = Actor('e');
    for (std::int32_t kind : {kBossTenshi, kBossGuard, 0}) {
        enemy.status.type = static_cast<std::uint8_t>(kind);
        CLandform& sanctuary = Place(LandformKind::SanctuaryTag, {3, 2});
        EXPECT_EQ(Impl<CSanctuaryTagImpl>(sanctuary).Activate(&Actor('@'), true), kind == 0 ? 1 : 0) << kind;
        // Frees cell (3, 2) for the next kind's tag.
        map.RetireObject(&sanctuary);
    }
    CLandform& sanctuary = Place(LandformKind::SanctuaryTag, {5, 2});
    auto& impl = Impl<CSanctuaryTagImpl>(sanctuary);
    impl.Activate(nullptr, false);
    // Read before the loop, because each turn end runs the count down.
    const std::int32_t turns = impl.TurnsLeft();
    std::int32_t ends = 0;
    // The cap of 20 ends the loop even if the barrier never retires; the upper bound of 10 then
    // fails the test.
    while (!sanctuary.IsRetired() && ends < 20) {
        TurnEnd(sanctuary);
        ++ends;
    }
    EXPECT_EQ(ends, turns);
    EXPECT_GE(ends, 6);
    EXPECT_LE(ends, 10);
    EXPECT_EQ(map.GetCell(5, 2)->Flags & CCell::kSanctuary, 0) << "its cell is cleared";
}

TEST_F(FacilityTagLandforms, RelaxationSpotWaitsForAPartnerBesideThePlayer)
{
    CActor& player = Actor('@');
    CLandform& spot = Place(LandformKind::RelaxationSpot, {1, 1});
    EXPECT_TRUE(spot.QueueEnter(&player));
    ASSERT_TRUE(Play());
    EXPECT_FALSE(spot.IsRetired()) << "no partner beside the player: it stays";

    CActor& partner = Make(kActorFriend);
    // (2, 2) is diagonal to the player at (1, 1), which counts as beside.
    map.PutObject(2, 2, &partner);
    map.Partners[0] = &partner;
    map.PartnerCount = 1;
    partner.status.hp = 1;
    player.status.hp = 1;
    EXPECT_TRUE(spot.QueueEnter(&player));
    ASSERT_TRUE(Play());
    EXPECT_TRUE(spot.IsRetired());
    EXPECT_EQ(partner.status.hp, partner.status.GetMaxHp());
    EXPECT_EQ(player.status.hp, player.status.GetMaxHp());
}

TEST_F(FacilityTagLandforms, RareBasketsOpenOnlyWithTheirPartner)
{
    CLandform& storm = Place(LandformKind::StormBasket, {4, 1});
    CLandform& clear = Place(LandformKind::ClearSkyBasket, {5, 1});
    EXPECT_TRUE(clear.GetImpl()->CanOpen());
    EXPECT_FALSE(storm.GetImpl()->CanOpen());
    EXPECT_TRUE(storm.Examine(&Actor('@')));
    EXPECT_TRUE(Play());
    EXPECT_FALSE(storm.IsRetired()) << "an unopenable basket ignores the button";
    CActor& kanako = Make(kActorFriend);
    kanako.status.type = kKanako;
    // Being listed among the partners is enough to open the basket; this test never puts her on a
    // cell.
    map.Partners[0] = &kanako;
    map.PartnerCount = 1;
    EXPECT_TRUE(storm.GetImpl()->CanOpen());
    storm.Examine(&Actor('@'));
    ASSERT_TRUE(Play());
    EXPECT_TRUE(storm.IsRetired());
}

TEST_F(FacilityTagLandforms, FlowerBedIsTrampledByAnyActor)
{
    CLandform& flowers = Place(LandformKind::FlowerBed, {4, 3});
    EXPECT_TRUE(flowers.QueueEnter(&Actor('e')));
    ASSERT_TRUE(Play());
    EXPECT_TRUE(flowers.IsRetired());
}

TEST_F(FacilityTagLandforms, AShrineBringsBackTheFallenPartnersBesideThePlayerAndIsGone)
{
    CActor& player = Actor('@');
    CActor& enemy = Actor('e');
    CLandform& shrine = Place(LandformKind::Shrine, {2, 1});
    CActor& partner = Make(kActorFriend);
    map.Partners[0] = &partner;
    map.PartnerCount = 1;
    map.PutObject(2, 2, &partner);
    EXPECT_FALSE(shrine.QueueEnter(&player)) << "nobody to bring back";
    EXPECT_FALSE(shrine.QueueEnter(&enemy)) << "only the player";

    // Three columns from the shrine, so the closing distance check cannot pass by the partner
    // staying where it fell.
    map.PutObject(5, 3, &partner);
    partner.status.hp = 0;
    objects.CreateMessageQueue();
    constexpr std::int32_t kPendingRevival = 2;
    ASSERT_EQ(objects.SendMessage(partner.GetId(), -1, kPendingRevival, 20, 0), 1);
    // Reserved by hand, as a cell held for the pending revival; entering the shrine must release
    // it along with the message, before the queue plays.
    map.GetCell(4, 2)->Search |= CCell::kActorReserved;
    map.PutObject(2, 1, &player);
    EXPECT_TRUE(shrine.QueueEnter(&player));
    EXPECT_EQ(objects.QueuedMessageCount(), 0u) << "the pending revival is dropped";
    EXPECT_EQ(map.GetCell(4, 2)->Search & CCell::kActorReserved, 0);
    ASSERT_TRUE(Play());
    EXPECT_TRUE(shrine.IsRetired());
    EXPECT_EQ(partner.status.hp, partner.status.GetMaxHp()) << "whole";
    // The larger of the two axis distances: at most 1 covers the eight neighbouring cells.
    EXPECT_LE(std::max(std::abs(partner.cell.x - player.cell.x), std::abs(partner.cell.y - player.cell.y)), 1)
        << "beside the player";
}

} // namespace
