#pragma once
// A floor played turn by turn: real actors (a small status script, scripted controllers) on
// an ASCII floor, the run's action queue and turn manager, the action makers of the turn's
// consequences, recording doubles for the message log, the items and the dungeon run, all
// driven through the frame pump at 1/64 s frames.
//
//   @ leader   p partner   e enemy   (the leader must come first in reading order)
// and the recording map host's letters for items and landforms (i, s, L, ...).

#include "game/actions/ActionMakers.h"
#include "game/actions/CActionManager.h"
#include "game/actions/CCellMoveAction.h"
#include "game/actions/InstallTurnActionMakers.h"
#include "game/actors/ActorKindHandler.h"
#include "game/actors/CActor.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/TurnManager.h"
#include "support/AsciiFloor.h"
#include "support/FakeActorItemHost.h"
#include "support/FramePump.h"
#include "support/RecordingMapHost.h"
#include "support/RecordingMessageWindow.h"
#include "support/RecordingTurnRunHost.h"
#include "support/ScriptedController.h"
#include "support/SynchronousWorkerPool.h"
#include "support/TestDataArchive.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/MapTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TurnFloor : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 64.0f;
    static constexpr const char* kStatusScript = R"(
Status = {
  player = { "Hero", 7, 1.0 },
  friend = { "Pal", 7, 1.0, {20, 200, 0}, {8}, {5, 50, 0}, {1, 10, 0}, {0, 0, 0} },
  enemy = { { "Imp", 7, 1.0, {10, 109, 0}, {3}, {4, 103, 0}, {0, 98, 0}, {5, 500, 0} } },
}
)";

    TurnFloor()
    {
        ScriptedController::Install();
        archive_ = std::make_unique<TestDataArchive>(std::vector<TestDataArchive::Entry>{
            {"actor.spk", TestDataArchive::ScriptPack({kStatusScript})},
        });
        host.Objects = &objects;
        objects.LoadResources(0, &map);
        ActorRunContext& run = objects.ActorKind().run;
        run.random = &game.GetRandom();
        run.items = &items;
        run.turns = &turns;
        run.actions = &makers;
        run.messages = &log;
        run.dungeon = &dungeon;
        InstallTurnActionMakers(makers, actions);
        auto actor = [this](std::int32_t category) {
            return [this, category](CDungeonMap&, GridPoint) -> IGameObj* { return &Make(category); };
        };
        host.InstallMakers(floor);
        floor.SetMaker('@', actor(kActorPlayer));
        floor.SetMaker('p', actor(kActorFriend));
        floor.SetMaker('e', actor(kActorEnemy));
        game.SetFrameSeconds(kDt);
        game.SetWatchdog(3000);
        game.Frame().AddPart("turns", [this](float dt) {
            if (playTurns) {
                const std::int32_t result = turns.Update(dt);
                if (result >= 0)
                    endings.push_back(result);
            } else {
                queueIdle = actions.Update(dt);
            }
            ++frames;
            objects.UpdateAll(dt);
            actions.UpdateConcurrent(dt);
        });
    }
    ~TurnFloor() override
    {
        actions.ClearAll();
        objects.ClearAll(false);
        ScriptedController::Uninstall();
    }

    /// A new actor of the category at level 1, not on the map.
    CActor& Make(std::int32_t category)
    {
        CActor* made = objects.CreateActor(1, 0, category, 0, 0, false);
        return *made;
    }
    /// Builds the floor and begins it.
    void Build(const std::vector<std::string>& picture, const std::vector<std::string>& objectsPicture = {})
    {
        ASSERT_TRUE(floor.Build(picture, {}, objectsPicture));
        turns.Initialize(false, 0);
    }
    CActor& Actor(char letter, std::size_t index = 0) { return *static_cast<CActor*>(floor.Objects(letter).at(index)); }
    static ScriptedController& Control(CActor& actor) { return ScriptedController::Of(actor); }

    /// The actor posts one step in a direction (eDirectionType).
    void Step(CActor& actor, std::int32_t direction)
    {
        const GridPoint to{actor.cell.x + kDirectionOffsets[static_cast<std::size_t>(direction)].x,
                           actor.cell.y + kDirectionOffsets[static_cast<std::size_t>(direction)].y};
        actions.PushAction(new CCellMoveAction(&actor, to));
    }
    /// Plays the action queue alone (no turns) until it is idle; the frames it took, -1 on the
    /// watchdog.
    std::int64_t PlayQueue()
    {
        playTurns = false;
        const std::int64_t before = frames;
        queueIdle = false;
        return game.RunUntil([this] { return queueIdle; }) ? frames - before : -1;
    }
    /// Runs frames until the turn number reaches `turn` (or the floor ends); false on the watchdog.
    bool RunToTurn(std::int32_t turn)
    {
        return game.RunUntil([&] { return turns.GetTurnNumber() >= turn || !endings.empty(); });
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : log.lines)
            lines.push_back(line.text);
        return lines;
    }

    Kavra::Testing::SynchronousWorkerPool pool;
    Kavra::Testing::FramePump game;
    RecordingMapHost host;
    CDungeonMap map{host, game.GetRandom()};
    AsciiFloor floor{map};
    std::uint32_t counter = 0;
    CGameObjManager objects{counter};
    FakeActorItemHost items;
    ActionMakers makers;
    RecordingMessageWindow log;
    RecordingTurnRunHost dungeon;
    CActionManager actions{&map};
    TurnManager turns{actions, objects, dungeon};
    std::vector<std::int32_t> endings;
    std::int64_t frames = 0;
    /// The frames run the turn loop; off, they play the action queue alone.
    bool playTurns = true;
    bool queueIdle = true;

private:
    std::unique_ptr<TestDataArchive> archive_;
};
