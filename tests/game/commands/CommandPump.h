#pragma once
// A command controller played on the frame pump at 1/64 s frames (exact in binary), with
// the number of updates it took.

#include "game/commands/CCommandController.h"
#include "support/FramePump.h"

#include <cstdint>

class CommandPump {
public:
    static constexpr float kDt = 1.0f / 64.0f;

    CommandPump()
    {
        game.SetFrameSeconds(kDt);
        game.SetWatchdog(600);
        game.Frame().AddPart("commands", [this](float dt) {
            if (!controller.IsFinished()) {
                controller.Update(dt);
                ++updates;
            }
        });
    }

    /// Plays the list to its end; the number of updates, or -1 (a test failure) when the
    /// watchdog stops an endless list.
    std::int64_t Play()
    {
        return game.RunUntil([this] { return controller.IsFinished(); }) ? updates : -1;
    }

    Kavra::Testing::FramePump game;
    CCommandController controller;
    std::int64_t updates = 0;
};
