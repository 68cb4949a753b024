/*
 * Brings fallen actors back and checks their HP, place, facing, message and voice. A seen revival
 * reserves the actor's cell at the push and restores the actor while the queue plays; one nobody
 * sees is finished within the push. The placement tests vary the surroundings of the reviver, and
 * the swap tests compare the leader's swapped return with an ordinary one. Voice lines are
 * detected through a generator that counts its draws, not by listening for sound.
 */
#include "support/TurnFloor.h"

#include "dungeon/map/CCell.h"
#include "game/objects/GameObjMessage.h"
#include "game/turns/CReviveAction.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using CReviveActionTest = TurnFloor;

// The game's generator, counting the draws made through it.
class CountingRandom : public Kavra::Random::IKavraRandomGenerator {
public:
    // Keeps a reference only, so the wrapped generator must outlive this one.
    explicit CountingRandom(Kavra::Random::IKavraRandomGenerator& inner) : inner_(inner) {}
    void Seed(std::uint32_t seed) override { inner_.Seed(seed); }
    std::uint32_t GetSeed() const override { return inner_.GetSeed(); }
    std::uint32_t Next() override
    {
        ++draws;
        return inner_.Next();
    }
    std::int32_t draws = 0;

private:
    Kavra::Random::IKavraRandomGenerator& inner_;
};

TEST_F(CReviveActionTest, AShareAboveOneRestoresAtMostTheMaximum)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    CActor& enemy = Actor('e');
    enemy.SetHp(0);
    ASSERT_TRUE(actions.PushAction(new CReviveAction(&enemy, nullptr, false, 1.5f)));
    // The cell is kept for the actor until it stands there.
    const CCell* cell = map.GetCell(4, 1);
    EXPECT_TRUE(cell->Search & CCell::kActorReserved);
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(enemy.status.hp, enemy.status.GetMaxHp());
    EXPECT_FALSE(cell->Search & CCell::kActorReserved);
    EXPECT_EQ(enemy.alpha, 255);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Impは、復活した。"}));
}

TEST_F(CReviveActionTest, AFallenPartnerAskedBackReturnsNearTheLeaderAtAThirdOfItsHp)
{
    ScriptedController::Uninstall(); // the partner answers with its own controller
    Build({
        "HHHHHHHHHHHHHHH",
        "H@...........pH",
        "HHHHHHHHHHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& partner = Actor('p');
    partner.status.maxHpBase = 20;
    partner.SetHp(0);
    GameObjMessage revive;
    // The same message kind that a partner's death queues for its later return.
    revive.kind = 2;
    ASSERT_TRUE(partner.HandleMessage(revive));
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(partner.status.hp, 6); // 30 % of 20
    // The partner fell 12 cells from the leader, so a distance of 4 or less shows that it was
    // really moved.
    EXPECT_LE(std::abs(partner.cell.x - leader.cell.x) + std::abs(partner.cell.y - leader.cell.y), 4);
}

TEST_F(CReviveActionTest, ARevivalNobodySeesHappensAtOnce)
{
    Build({
        "HHHHHHHHHH",
        "H@.H+H...H",
        "H..H+H..eH",
        "HHHHHHHHHH",
    });
    map.SetDark(true);
    CActor& enemy = Actor('e');
    enemy.SetHp(0);
    // Turned away from 4 beforehand, so that the facing checked below must come from the revival.
    enemy.SetFacing(0);
    // In the dark and behind walls the enemy cannot be seen, so nothing is left to play and the
    // push returns false with the revival already done.
    EXPECT_FALSE(actions.PushAction(new CReviveAction(&enemy, nullptr, false, 0.5f)));
    // Half of the maximum, rounded up: a maximum of 25 would give 13.
    EXPECT_EQ(enemy.status.hp, (enemy.status.GetMaxHp() + 1) / 2);
    EXPECT_EQ(enemy.GetFacing(), 4);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Impは、復活した。"}));
    EXPECT_EQ(enemy.gauge, 0);
}

TEST_F(CReviveActionTest, ItReappearsBehindItsReviverFacingIt)
{
    Build({
        "HHHHHHH",
        "H@....H",
        "H..e..H",
        "H.....H",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    leader.SetFacing(2); // east: behind is west
    // At (3, 1) facing east, the cell behind the leader is (2, 1), which is free. The enemy fell
    // at (3, 2), so it has to move to get there.
    map.MoveObjectToCell(3, 1, &leader);
    enemy.SetHp(0);
    ASSERT_TRUE(actions.PushAction(new CReviveAction(&enemy, &leader, true, false)));
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(enemy.cell.x, 2);
    EXPECT_EQ(enemy.cell.y, 1);
    EXPECT_EQ(enemy.GetFacing(), 2);
}

TEST_F(CReviveActionTest, AWalledInReviverLeavesTheActorWhereItFell)
{
    Build({
        "HHHHHHH",
        "HH#HH.H",
        "H#@#e.H",
        "HH#HH.H",
        "HHHHHHH",
    });
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    enemy.SetHp(0);
    // All eight cells around the leader at (2, 2) are blocked, so there is no place behind or
    // beside it and the enemy gets up on its own cell at (4, 2).
    ASSERT_TRUE(actions.PushAction(new CReviveAction(&enemy, &leader, true, false)));
    ASSERT_GT(PlayQueue(), 0);
    EXPECT_EQ(enemy.cell.x, 4);
    EXPECT_EQ(enemy.cell.y, 2);
}

TEST_F(CReviveActionTest, OnlyTheSwappedLeaderCallsOutItsRevivalVoice)
{
    Build({
        "HHHHHH",
        "H@p.eH",
        "HHHHHH",
    });
    CountingRandom counting(game.GetRandom());
    // Actors draw through this pointer, so every voice choice passes the counter while the game's
    // generator keeps supplying the values.
    objects.ActorKind().run.random = &counting;
    // Both speak with the leader's voice set, which has revival lines for either side.
    Actor('@').voice.Reset(0);
    Actor('p').voice.Reset(0);
    struct Case {
        char letter;
        bool swapped;
        bool voiced;
    };
    // Each of the last two cases lacks one of the two conditions: the partner is swapped but does
    // not lead, and the leader returns without a swap.
    for (const Case& c : {Case{'@', true, true}, Case{'p', true, false}, Case{'@', false, false}}) {
        CActor& revived = Actor(c.letter);
        revived.SetHp(0);
        // Reset after the HP change, so that only draws made by the action itself are counted.
        counting.draws = 0;
        ASSERT_TRUE(actions.PushAction(new CReviveAction(&revived, nullptr, false, c.swapped)));
        ASSERT_GT(PlayQueue(), 0);
        // The revival voice (group 7) is the only voice chosen here; choosing one draws.
        EXPECT_EQ(counting.draws > 0, c.voiced) << c.letter << c.swapped;
    }
    // The counter is a local variable, so the shared pointer has to be put back before it goes out
    // of scope.
    objects.ActorKind().run.random = &game.GetRandom();
}

TEST_F(CReviveActionTest, TheSwappedLeaderTellsTheSwapInstead)
{
    Build({
        "HHHHHH",
        "H@..eH",
        "HHHHHH",
    });
    CActor& leader = Actor('@');
    leader.SetHp(0);
    leader.AddCondition(Slow, 10);
    ASSERT_TRUE(actions.PushAction(new CReviveAction(&leader, &Actor('e'), false, true)));
    ASSERT_GT(PlayQueue(), 0);
    // The swap line replaces the usual revival line; it does not follow it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"すりかえておいたのさ！"}));
    EXPECT_EQ(leader.status.hp, leader.status.GetMaxHp());
    EXPECT_FALSE(leader.conditions.IsActive(Slow)); // a revived leader loses its conditions
}

} // namespace
