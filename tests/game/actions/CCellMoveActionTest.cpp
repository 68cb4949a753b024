// Walks: occupancy at once, the drawn position step by step, unseen, dashing and bound walkers.

#include "ActionFloor.h"

#include "game/actions/CCellMoveAction.h"
#include "game/actions/PlayerDashing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Six by three open cells inside walls, all the cells that the walks below step on.
const std::vector<std::string> kCellMoveActionTestRoom = {
    "HHHHHHHH",
    "H......H",
    "H......H",
    "H......H",
    "HHHHHHHH",
};

class Walks : public ::testing::Test {
protected:
    // The dash flag is global, and one test sets it. Clearing it on both sides keeps a leftover
    // value from ending other walks in a single update.
    void SetUp() override { PlayerDashing = false; }
    void TearDown() override { PlayerDashing = false; }

    // Builds the room with one actor on row 1 and draws it on its cell. For " @" the actor stands
    // at column 1, so cell (1,1) gives x = 1*100+50 = 150 and y = 1*100+80 = 180. A row without
    // '@' must hold an 'e', which is used instead.
    RecordingActor& Place(const char* row1)
    {
        EXPECT_TRUE(f.floor.Build(kCellMoveActionTestRoom, {}, {"", row1, "", ""}));
        RecordingActor& actor = f.Actor(f.floor.Objects('@').empty() ? 'e' : '@');
        actor.SetCentre(50, 80);
        actor.SetPosition(actor.cell.x * 100.0f + 50, actor.cell.y * 100.0f + 80);
        return actor;
    }

    ActionFloor f;
};

TEST_F(Walks, OneStepEndsOnUpdate17AndAMergedTwoStepWalkOn18)
{
    RecordingActor& leader = Place(" @");
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {2, 1})));
    EXPECT_EQ(leader.position, (FloatPoint{150, 180})); // drawn on the first cell until played
    EXPECT_EQ(f.PlayQueue(), 17);
    EXPECT_EQ(leader.position, (FloatPoint{250, 180}));
    EXPECT_EQ(leader.Facing, 2);

    // Both steps are queued before either is played, which lets them merge. (2,1) to (3,2) is a
    // diagonal with facing 3, and (3,2) to (4,2) goes back to facing 2.
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {3, 2})));
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {4, 2})));
    // 0.13 s a step: nine frames each, the overshoot of the first not carried into the second.
    EXPECT_EQ(f.PlayQueue(), 18);
    EXPECT_EQ(leader.position, (FloatPoint{450, 280}));
    EXPECT_EQ(leader.Facing, 2);
    // The walk motion of each step's facing, set when it differs.
    EXPECT_EQ(leader.Anims, (std::vector<std::int32_t>{2, 3, 2}));
}

TEST_F(Walks, TheWalkFactorShortensTheWalk)
{
    RecordingActor& leader = Place(" @");
    leader.playRate2 = 2.0f;
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {2, 1})));
    EXPECT_EQ(f.PlayQueue(), 9);
}

TEST_F(Walks, AnUnseenWalkIsDroppedWithTheActorDrawnOnItsLastCell)
{
    RecordingActor& enemy = Place(" e");
    f.map.SetDark(true); // no leader: nothing is in sight
    // False means nothing is left to play, though the cell, position and facing have already
    // changed for (2,2).
    EXPECT_FALSE(f.actions.PushAction(new CCellMoveAction(&enemy, {2, 2})));
    EXPECT_EQ(f.actions.QueuedCount(), 0u);
    EXPECT_EQ(enemy.cell, (GridPoint{2, 2}));
    EXPECT_EQ(enemy.position, (FloatPoint{250, 280}));
    EXPECT_EQ(enemy.Facing, 3);
    EXPECT_EQ(enemy.Motions, std::vector<std::int32_t>{3});
}

TEST_F(Walks, WhileTheLeaderDashesAnyWalkEndsInItsFirstUpdate)
{
    RecordingActor& leader = Place(" @");
    PlayerDashing = true;
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {2, 1})));
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {3, 1})));
    ASSERT_TRUE(f.actions.PushAction(new CCellMoveAction(&leader, {4, 1})));
    // Three queued steps, 300 units in all, share one update instead of taking one each.
    EXPECT_EQ(f.PlayQueue(), 1);
    EXPECT_EQ(leader.position, (FloatPoint{450, 180}));
}

TEST_F(Walks, ABoundActorOnlyTurns)
{
    RecordingActor& leader = Place(" @");
    leader.Bound = true;
    // The refused step leads from (1,1) to (1,2), hence facing 4. The actor's own cell and the
    // map's occupant entry must both stay at (1,1).
    EXPECT_FALSE(f.actions.PushAction(new CCellMoveAction(&leader, {1, 2})));
    EXPECT_EQ(leader.cell, (GridPoint{1, 1}));
    EXPECT_EQ(f.map.GetCell(1, 1)->Occupants[kGameObjActor], &leader);
    EXPECT_EQ(leader.Facing, 4);
    EXPECT_EQ(leader.Motions, std::vector<std::int32_t>{4});
    EXPECT_EQ(f.actions.QueuedCount(), 0u);
}

} // namespace
