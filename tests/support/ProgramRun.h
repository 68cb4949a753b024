#pragma once
// What the whole-program tests look at between frames: the dungeon run on top of the scene
// stack (null on the title and between scenes), and whether its floor is being played with
// no story scene waiting for the player.

#include "app/CGameManager.h"
#include "app/KaSceneController.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"

#include <memory>

namespace test {

inline CDungeon* RunOf(CGameManager& game)
{
    auto scene = std::dynamic_pointer_cast<CDungeonScene>(game.GetSceneController()->GetTopScene());
    return scene ? scene->GetDungeon() : nullptr;
}

inline bool FloorInPlay(CDungeon& run)
{
    const DungeonFloorView view(run);
    return view.InPlay() && !view.StoryShowing();
}

} // namespace test
