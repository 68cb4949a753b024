/*
 * Checks both ways a warp can run. One that nobody sees moves the object at once and queues
 * nothing; one that is seen becomes an action that moves the object after a fade and then lasts as
 * long as its flash. The last test covers the choice of a destination, including the case where
 * there is none.
 */
#include "game/actions/items/ItemActionFloor.h"

#include "game/actions/items/CWarpAction.h"
#include "support/RecordingTurnHooks.h"

#include <algorithm>
#include <cmath>

namespace {

using CWarpActionTest = ItemActionFloor;

// The left room covers x 1 to 3 and the right one x 16 to 18, joined by a corridor through the
// doorways at x 4 and 15.
const std::vector<std::string> kTwoRooms = {
    "HHHHHHHHHHHHHHHHHHHH",
    "H@..H++++++++++H...H",
    "H...E++++++++++E...H",
    "H...H++++++++++H...H",
    "HHHHHHHHHHHHHHHHHHHH",
};

TEST_F(CWarpActionTest, AnUnseenWarpHasMovedTheEnemyWhenThePushReturnsAndPlaysNothing)
{
    Build(kTwoRooms);
    rig->map.SetDark(true);
    CActor& enemy = rig->Make(kActorEnemy);
    rig->map.PutObject(12, 2, &enemy); // in the dark corridor, far from the leader
    RecordingTurnHooks hooks;
    ActorRunContext& run = rig->objects.ActorKind().run;
    run.turns = &hooks;
    // False means that no action was queued; the warp itself has already taken place, as the next
    // checks show.
    EXPECT_FALSE(rig->makers.warp(&enemy, GridPoint{17, 3}));
    EXPECT_EQ(enemy.cell, (GridPoint{17, 3}));
    EXPECT_EQ(rig->map.GetCell(17, 3)->Occupant(kGameObjActor), &enemy);
    EXPECT_EQ(enemy.GetFacing(), 4);
    EXPECT_EQ(rig->actions.QueuedCount(), 0u);
    EXPECT_EQ(hooks.classified, (std::vector<CActor*>{&enemy})); // the arrival checks of its new cell
    // The hooks are a local object, so the rig's own turn loop is put back before they go out of
    // scope.
    run.turns = &rig->turns;
}

TEST_F(CWarpActionTest, ASeenWarpMovesTheLeaderAfterItsFadeAndLastsTheFlashAfterThat)
{
    Build(kTwoRooms);
    CActor& leader = Actor('@');
    leader.SetFacing(2);
    CWarpAction action(&leader, GridPoint{3, 3});
    ASSERT_TRUE(Prepare(action));
    // Preparing only lists the commands; the leader stays put until they are played.
    EXPECT_EQ(leader.cell, (GridPoint{1, 1}));
    std::int32_t movedAt = -1;
    const std::int32_t frames = PlayAction(action, [&](std::int32_t frame) {
        if (movedAt < 0 && leader.cell == GridPoint{3, 3})
            movedAt = frame;
    });
    // 0.17777778 s and 1.2444445 s in 1/64 s frames.
    EXPECT_EQ(movedAt, static_cast<std::int32_t>(std::ceil(CWarpAction::kWarpFadeTime / TurnRig::kDt)));
    // The flash starts after the fade, so the times add up: 0.178 + 1.244 = 1.422 s, about 91
    // frames.
    EXPECT_NEAR(frames * TurnRig::kDt, CWarpAction::kWarpFadeTime + CWarpAction::kWarpEffectTime, 2 * TurnRig::kDt);
    EXPECT_EQ(leader.GetFacing(), 4);
    EXPECT_EQ(leader.alpha, 255);
    const std::vector<GameObjMessage>& told = TurnRig::Control(leader).messages;
    EXPECT_EQ(std::count_if(told.begin(), told.end(), [](const GameObjMessage& m) { return m.kind == 0; }), 1)
        << "the dash stops";
}

TEST_F(CWarpActionTest, ARandomDestinationIsNeverInABuriedTreasureRoom_NoneLeavesTheObjectWhereItIs)
{
    // The room types go to the rooms from left to right, so the treasure room is the one at x 16
    // to 18.
    Build(kTwoRooms, {eRoomType::Normal, eRoomType::BuriedTreasure});
    CActor& leader = Actor('@');
    for (int i = 0; i < 30; ++i) {
        CWarpAction action(&leader);
        Prepare(action);
        EXPECT_LT(leader.cell.x, 4) << "warped into the treasure room";
    }
    // Every cell of the plain room taken: nowhere to go, nothing plays, the leader stays.
    for (std::int32_t y = 1; y <= 3; ++y)
        for (std::int32_t x = 1; x <= 3; ++x)
            if (!rig->map.GetCell(x, y)->Occupant(kGameObjActor))
                rig->map.PutObject(x, y, &rig->Make(kActorEnemy));
    const GridPoint before = leader.cell;
    CWarpAction stuck(&leader, GridPoint{0, 0}); // a wall: refused, and no free room cell
    // The corridor and the treasure room still have free cells, so this also shows that neither is
    // taken as a way out.
    EXPECT_FALSE(Prepare(stuck));
    EXPECT_EQ(stuck.Commands().GetCount(), 0u);
    EXPECT_EQ(leader.cell, before);
}

} // namespace
