// A keeper's target leaving the floor without a death: the card that erases a whole kind
// takes the enemy the keeper pursues, and the keeper's next turns and its save record must
// not reach the erased actor.

#include "game/actions/items/CardFloor.h"

#include "app/Deserializer.h"
#include "app/Serializer.h"
#include "characters/plain/Guard.h"
#include "game/actions/items/CThrowAction.h"
#include "game/actors/DamageRequest.h"
#include "game/actors/DamageResult.h"
#include "support/RecordReader.h"
#include "support/ScriptedController.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t kKeeperTargetTestGuard = 10;
constexpr std::int32_t kKeeperTargetTestIde = 19;
constexpr std::size_t kKeeperRecordBytes = 4 + 3 * 8;

using KeeperTargetTest = CardFloor;

TEST_F(KeeperTargetTest, AnErasedTargetIsLetGoOnTheKeepersNextTurnAndSavedAsNone)
{
    Build({"HHHHHHHHH", "H@.e....H", "H.......H", "H.......H", "HHHHHHHHH"});
    CActor& leader = Actor('@');
    CActor& enemy = Actor('e');
    ScriptedController::Install(true); // the keeper thinks for itself
    CActor& keeperActor = rig->Place(kKeeperTargetTestGuard, kActorNonPlayer, {6, 3});
    auto& keeper = dynamic_cast<Guard&>(*keeperActor.GetBehaviour());
    keeper.SetPosts({6, 3}, {6, 3}, {6, 2}); // a shop's keeper: a hit turns it

    DamageRequest request;
    request.source = &enemy;
    request.target = &keeperActor;
    DamageResult result;
    result.hit = 1;
    keeperActor.ReceiveHit(result, request);
    ASSERT_EQ(keeper.Target(), &enemy);

    rig->description.Floor.EnableMiss = false; // the card lands
    rig->map.SetDescription(&rig->description);
    CThrowAction action(&leader, Give(leader, Card, kKeeperTargetTestIde), 2, 25, nullptr);
    ASSERT_TRUE(Prepare(action));
    ASSERT_GT(PlayAction(action), 0);
    ASSERT_TRUE(enemy.IsRetired()) << "erased with its kind, no death recorded";
    EXPECT_EQ(keeper.Target(), nullptr);

    ScriptedController::Of(leader).input = [](CActor&) { return true; }; // the leader waits
    rig->playTurns = true;
    ASSERT_TRUE(rig->RunToTurn(rig->turns.GetTurnNumber() + 2)); // the erased actor is freed
    EXPECT_EQ(keeper.Target(), nullptr);
    EXPECT_EQ(keeperActor.status.category, kActorNonPlayer) << "let go, as at its target's death";

    // The keeper's own record closes the save: the target's id, then the door, usual and
    // alternate posts.
    Serializer out;
    keeper.Save(out);
    ASSERT_GE(out.Bytes.size(), kKeeperRecordBytes);
    Deserializer in = test::RecordReader({out.Bytes.end() - static_cast<std::ptrdiff_t>(kKeeperRecordBytes), out.Bytes.end()});
    EXPECT_EQ(in.ReadInt(), -1) << "the save names no target";
    std::int32_t x = 0, y = 0;
    in.ReadPoint(x, y);
    EXPECT_EQ(x, 6) << "the door post follows the target's id";
    EXPECT_EQ(y, 3);
}

} // namespace
