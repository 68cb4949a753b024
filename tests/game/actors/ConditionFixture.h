/*
 * Feeds the manager its status data from memory, then hands out actors that share one run context.
 * Tests steer them through the fixture's random numbers, items and run fields.
 */
#pragma once
// An object manager with a small status script and actors bound to a scripted generator, for
// the condition tests.

#include "game/actors/ActorRunContext.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "support/FakeActorItemHost.h"
#include "support/ScriptedRandom.h"
#include "support/SynchronousWorkerPool.h"
#include "support/TestDataArchive.h"

#include <gtest/gtest.h>

#include <memory>

inline const char* const kScript = R"(
Status = {
  player = { "Hero", 7, 1.0 },
  friend = { "Pal", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  npc = { "Villager", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  enemy = { { "Imp", 7, 1.0, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0} } },
}
)";

class ConditionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        archive = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({kScript})},
        });
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no actor is made
        // without status data.
        ASSERT_TRUE(manager.LoadResources(0, nullptr));
    }
    // The manager is declared before run, random and items and so is destroyed after them;
    // clearing here lets actors go while those still exist.
    void TearDown() override { manager.ClearAll(false); }

    CActor& Make(std::int32_t category)
    {
        CActor* actor = manager.CreateActor(5, 0, category, 0, 0, false);
        // Every actor points at the same context, so a change to run reaches all of them.
        actor->run = &run;
        return *actor;
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    std::unique_ptr<TestDataArchive> archive;
    // Declared ahead of the manager, which is constructed from it.
    std::uint32_t counter = 0;
    CGameObjManager manager{counter};
    /// An item in the actor's inventory with the abilities (own) and fixed abilities.
    IItemImpl* Held(CActor& actor, std::int32_t category, std::map<std::int32_t, std::int32_t> abilities,
                    std::map<std::int32_t, std::int32_t> fixed = {})
    {
        return items.Held(actor, category, std::move(abilities), std::move(fixed));
    }

    ScriptedRandom random;
    FakeActorItemHost items;
    ActorRunContext run{&random, &items};
};

