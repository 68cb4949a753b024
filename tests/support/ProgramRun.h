#pragma once
// What the whole-program tests look at between frames: the dungeon run on top of the scene
// stack (null on the title and between scenes), and whether its floor is being played with
// no story scene waiting for the player.

#include "app/CGameManager.h"
#include "app/GameRunOptions.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"

#include <cstdint>
#include <memory>

namespace test {

inline CDungeon* RunOf(CGameManager& game)
{
    auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
    return scene ? scene->GetDungeon() : nullptr;
}

/// A run of the game in lock step (the same frames whatever the machine's load: each frame
/// waits for the loads it starts), drawing one frame in `drawEvery`, closed after `frames`
/// frames at the latest.
inline HeadlessRunRequest LockStepRun(const GameRunOptions& options, std::uint32_t drawEvery, std::uint64_t frames)
{
    HeadlessRunRequest request;
    request.options = options;
    request.options.sceneKinds = RegisterGameSceneKinds;
    request.options.fixedFrameSeconds = 1.0f / 60;
    request.options.drawEvery = drawEvery;
    request.frames = frames;
    return request;
}

inline bool FloorInPlay(CDungeon& run)
{
    const DungeonFloorView view(run);
    return view.InPlay() && !view.StoryShowing();
}

} // namespace test
