#pragma once
// An ASCII floor whose actors answer the commands' questions (RecordingActor), with the
// run's action manager played on the frame pump at 1/64 s frames.

#include "game/actions/CActionManager.h"
#include "support/AsciiFloor.h"
#include "support/FramePump.h"
#include "support/RecordingActor.h"
#include "support/RecordingMapHost.h"
#include "support/ScriptedRandom.h"

#include "dungeon/map/CDungeonMap.h"

#include <cstdint>
#include <memory>

class ActionFloor {
public:
    static constexpr float kDt = 1.0f / 64.0f;

    ActionFloor()
    {
        host.InstallMakers(floor);
        auto actor = [this](std::int32_t category, const char* name) {
            return [this, category, name](CDungeonMap&, GridPoint) -> IGameObj* {
                return &host.Adopt(std::make_unique<RecordingActor>(host.IdCounter, category, name));
            };
        };
        floor.SetMaker('@', actor(0, "leader"));
        floor.SetMaker('e', actor(3, "enemy"));
        game.SetFrameSeconds(kDt);
        game.SetWatchdog(600);
        game.Frame().AddPart("actions", [this](float dt) {
            ++updates;
            queueIdle = actions.Update(dt);
            actions.UpdateConcurrent(dt);
        });
    }

    RecordingActor& Actor(char letter, std::size_t index = 0)
    {
        return *static_cast<RecordingActor*>(floor.Objects(letter).at(index));
    }

    /// Runs frames until the queue is idle; the number of updates, -1 on the watchdog.
    std::int64_t PlayQueue()
    {
        updates = 0;
        return game.RunUntil([this] { return queueIdle; }) ? updates : -1;
    }

    RecordingMapHost host;
    ScriptedRandom random;
    CDungeonMap map{host, random};
    AsciiFloor floor{map};
    CActionManager actions{&map};
    Kavra::Testing::FramePump game;
    std::int64_t updates = 0;
    bool queueIdle = true;
};
