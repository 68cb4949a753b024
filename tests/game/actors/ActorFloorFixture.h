#pragma once
// A floor drawn in ASCII with real actors on it: the object manager with a small status
// script (an enemy kind with three ranks), the run's shared parts (scripted generator, fake
// items, action queue, message log, turn number) and helpers that put actors on cells.

#include "dungeon/map/CDungeonMap.h"
#include "game/actions/CActionManager.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/actors/IActorImpl.h"
#include "game/objects/CGameObjManager.h"
#include "support/AsciiFloor.h"
#include "support/FakeActorItemHost.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingMessageWindow.h"
#include "support/RecordingTurnHooks.h"
#include "support/ScriptedRandom.h"
#include "support/SynchronousWorkerPool.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <memory>

inline const char* const kFloorActorScript = R"(
Status = {
  player = { "Hero", 7, 1.0 },
  friend = { "Pal", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  npc = { "Villager", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  enemy = {
    { "Imp", 7, 1.0, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0} },
    { "Ogre", 8, 1.0, {30, 300, 0}, {5}, {9, 200, 0}, {2, 98, 0}, {20, 900, 0} },
    { "Troll", 9, 1.0, {50, 500, 0}, {7}, {15, 300, 0}, {4, 98, 0}, {40, 1500, 0} },
  },
}
)";

class ActorFloorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({kFloorActorScript})},
        });
        ASSERT_TRUE(manager.LoadResources(0, &map));
        ActorRunContext& run = manager.ActorKind().run;
        run.random = &random;
        run.items = &items;
        run.turns = &turns;
        run.actionQueue = &queue;
        run.messages = &log;
        run.FloorEffectFlags = &host.Progress().CurrentFloor.FloorFlags;
        items.EnemyItems = false;
    }
    void TearDown() override
    {
        queue.ClearAll();
        manager.ClearAll(false);
    }

    /// A new actor of kind 0 at level 1 standing on (x, y).
    CActor& Put(std::int32_t category, std::int32_t x, std::int32_t y, std::int32_t type = 0)
    {
        CActor* actor = manager.CreateActor(1, 0, category, type, 0);
        map.PutObject(x, y, actor);
        if (category == kActorPlayer)
            map.Leader = actor;
        return *actor;
    }
    CCell* Cell(std::int32_t x, std::int32_t y) const { return map.GetCell(x, y); }
    /// A 5 x 3 room walled round.
    void BuildRoom()
    {
        ASSERT_TRUE(floor.Build({
            "HHHHHHH",
            "H.....H",
            "H.....H",
            "H.....H",
            "HHHHHHH",
        }));
    }

    static GridPoint At(const CCell* cell) { return cell ? GridPoint{cell->X, cell->Y} : GridPoint{-1, -1}; }

    Kavra::Testing::SynchronousWorkerPool pool;
    std::unique_ptr<TestDataArchive> archive;
    RecordingMapHost host;
    ScriptedRandom random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    FakeActorItemHost items;
    RecordingTurnHooks turns;
    CActionManager queue{&map};
    RecordingMessageWindow log;
};
