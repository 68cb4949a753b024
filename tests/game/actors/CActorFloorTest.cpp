/*
 * Tests what an actor does because of the cell it stands on: reporting room changes, collecting
 * power and being warped off water. Floors are drawn as text and built into a real map, which the
 * manager then offers to its actors. A logging controller and recording action makers take the
 * place of the real reactions, so nothing that is asked for changes the floor or moves the actor.
 * Each test places an actor with SetCell and then calls the hook itself, since setting the cell
 * triggers none of these checks.
 */
#include "dungeon/map/CDungeonMap.h"
#include "game/actions/ActionMakers.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorController.h"
#include "game/objects/CGameObjManager.h"
#include "support/AsciiFloor.h"
#include "support/FakeActorItemHost.h"
#include "support/RecordingMapHost.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A controller that writes down the room calls.
class RoomLog : public IActorController {
public:
    RoomLog(CActor& owner, std::vector<std::string>& log) : IActorController(owner), log_(log) {}
    std::int32_t GetCategory() const override { return 0; }
    void Attach() override {}
    std::int32_t DecideAttack(IActorImpl&) override { return 0; }
    void Move(IActorImpl&) override {}
    void Attack(IActorImpl&) override {}
    void EnterRoom(IActorImpl*, std::int32_t room, std::int32_t previous) override
    {
        log_.push_back("enter " + std::to_string(room) + " from " + std::to_string(previous));
    }
    void LeaveRoom(IActorImpl*, std::int32_t room) override { log_.push_back("leave " + std::to_string(room)); }

private:
    std::vector<std::string>& log_;
};

// The controller factory below captures nothing, so it reaches the running fixture's log through
// this pointer.
std::vector<std::string>* roomLog = nullptr;

class CActorFloorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.InstallMakers(floor);
        roomLog = &log;
        // Set before any actor is made, so that each one gets a RoomLog whatever its category.
        CActor::SetControllerFactory([](std::int32_t, CActor& actor) -> std::unique_ptr<IActorController> {
            return std::make_unique<RoomLog>(actor, *roomLog);
        });
        manager.SetMap(&map);
        ActorRunContext& run = manager.ActorKind().run;
        run.items = &items;
        run.actions = &actions;
        actions.collectPower.Set([this](IGameObj*, IGameObj* item) { collected.push_back(item); return true; });
        // The target is only noted and the actor stays on the water.
        actions.warp.Set([this](IGameObj*, GridPoint to) { warps.push_back(to); return true; });
    }
    // The factory is static and would otherwise outlive the fixture, giving later actors a
    // controller that writes to a dead log.
    void TearDown() override { CActor::SetControllerFactory(nullptr); }

    // Members are built in this order, and it matters: the map takes the host and the random
    // source, and the floor is built over the map.
    RecordingMapHost host;
    ScriptedRandom random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    FakeActorItemHost items;
    ActionMakers actions;
    std::vector<std::string> log;
    std::vector<IGameObj*> collected;
    std::vector<GridPoint> warps;
};

TEST_F(CActorFloorTest, RoomChangesReachTheController)
{
    ASSERT_TRUE(floor.Build({
        "HHHHHHHHH",
        "H...+...H",
        "HHHHHHHHH",
    }));
    CActor* actor = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    actor->SetCell(1, 1);
    actor->UpdateRoom();
    // A second call in the same room must add nothing to the log.
    actor->UpdateRoom();
    // The cell marked + between the two rooms belongs to neither, so standing there counts as
    // leaving room 0.
    actor->SetCell(4, 1);
    actor->UpdateRoom();
    actor->SetCell(6, 1);
    actor->UpdateRoom();
    // The second entry says "from -1", not "from 0", because the actor was outside any room in
    // between.
    EXPECT_EQ(log, (std::vector<std::string>{"enter 0 from -1", "leave 0", "enter 1 from -1"}));
    EXPECT_EQ(actor->status.lastRoom, 1);
}

TEST_F(CActorFloorTest, LeaderCollectsPowerOnAndNextToItsCell)
{
    ASSERT_TRUE(floor.Build({
                                "HHHHHH",
                                "H....H",
                                "H....H",
                                "HHHHHH",
                            },
                            {}, {
                                "      ",
                                " ii i ",
                                " i    ",
                                "      ",
                            }));
    const std::vector<IGameObj*> lying = floor.Objects('i');
    // The objects come in reading order: (1,1), (2,1), (4,1) and (1,2). Index 1 then becomes the
    // weapon, index 2 is too far away, and 0 and 3 are left to collect.
    ASSERT_EQ(lying.size(), 4u);
    for (IGameObj* item : lying)
        items.FloorCategories[item] = kItemPower;
    items.FloorCategories[lying[1]] = kItemWeapon;
    CActor* leader = manager.CreateActor(1, 0, kActorPlayer, 0, 0);
    leader->SetCell(1, 1);
    leader->OnTurnStart();
    // Its own cell and the power next to it; the weapon and the far item stay.
    EXPECT_EQ(collected, (std::vector<IGameObj*>{lying[0], lying[3]}));

    // The recorder removed nothing, so the power still lies there and an enemy on the same cell
    // has the chance to take it but does not.
    CActor* enemy = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    enemy->SetCell(1, 1);
    enemy->OnTurnStart();
    EXPECT_EQ(collected.size(), 2u);
}

TEST_F(CActorFloorTest, StrandedOnWaterIsWarped)
{
    ASSERT_TRUE(floor.Build({
        "HHHHH",
        "H.~.H",
        "HHHHH",
    }));
    CActor* actor = manager.CreateActor(1, 0, kActorEnemy, 0, 0);
    actor->SetCell(1, 1);
    actor->AfterMove();
    EXPECT_TRUE(warps.empty());
    actor->SetCell(2, 1);
    // The fixture hands this source only to the map, so the draws belong to the search for a
    // target cell. How many are used is not checked, and the loop at the end takes whatever
    // remains.
    random.Queue({0, 0, 0, 0, 0, 0});
    actor->AfterMove();
    EXPECT_EQ(warps.size(), 1u);
    while (random.Remaining())
        random.Next();
}

} // namespace
