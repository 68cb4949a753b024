#pragma once
// What the whole-program tests look at between frames: the dungeon run on top of the scene
// stack (null on the title and between scenes), and whether its floor is being played with
// no story scene waiting for the player; and what the suspend tests do there: give a floor
// something to save and suspend it through the menu.

#include "app/CGameManager.h"
#include "app/GameRunOptions.h"
#include "app/HeadlessRun.h"
#include "app/KaSceneController.h"
#include "dungeon/map/CDungeonMap.h"
#include "dungeon/run/CDungeon.h"
#include "dungeon/run/CDungeonScene.h"
#include "dungeon/run/DungeonFloorView.h"
#include "dungeon/run/GameSceneKinds.h"
#include "engine/graphics/IKavraRenderer.h"
#include "engine/graphics/KaGraphics.h"
#include "engine/graphics/KaDXTexture.h"
#include "engine/graphics/KaTexture.h"
#include "platform/gl/RenderDevice.h"
#include "platform/picture/Picture.h"
#include "game/actors/CActor.h"
#include "items/CDungeonItemManager.h"
#include "items/CInventory.h"
#include "items/ItemTypes.h"

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <vector>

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

/// The same run started straight on a floor of a dungeon (the run options' start floor; the
/// floor counted from 0).
inline HeadlessRunRequest LockStepRunFrom(const GameRunOptions& options, GameRunOptions::StartFloor start,
                                          std::uint32_t drawEvery, std::uint64_t frames)
{
    HeadlessRunRequest request = LockStepRun(options, drawEvery, frames);
    request.options.startFloor = start;
    return request;
}

/// The off-screen frame of the program as the last draw left it, top row first; false when it
/// cannot be read. Called from a frame hook (the GL context is current there).
inline bool ReadProgramFrame(CGameManager& game, platform::picture::Picture& frame)
{
    using namespace Kavra::Graphics;
    IKavraRenderer* renderer = game.GetRenderer();
    IKavraGraphics* graphics = game.GetGraphics();
    return renderer && graphics && graphics->GetDevice()->ReadPixels(*KaHolderOf(renderer->GetRenderTarget())->GetTexture(), frame);
}

/// The share (0 to 1) of the pixels of the rectangle [left, right) x [top, bottom) whose colour
/// differs between two frames of the same size by more than `tolerance` in some channel.
inline float ChangedShare(const platform::picture::Picture& a, const platform::picture::Picture& b, int left, int top,
                          int right, int bottom, int tolerance = 24)
{
    if (a.width != b.width || a.height != b.height || right <= left || bottom <= top)
        return 0;
    int changed = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + static_cast<std::size_t>(x)) * 4;
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c])) > tolerance) {
                    ++changed;
                    break;
                }
        }
    return float(changed) / float((right - left) * (bottom - top));
}

inline bool FloorInPlay(CDungeon& run)
{
    const DungeonFloorView view(run);
    return view.InPlay() && !view.StoryShowing();
}

/// Called with no run on top: once the run was suspended this is the way back to the title,
/// marked in `titleAgain`, and the program is asked to close.
inline void CloseOnceBackAtTitle(CGameManager& game, bool suspended, bool& titleAgain)
{
    titleAgain = titleAgain || suspended;
    if (titleAgain)
        game.RequestClose();
}

/// The keys that suspend a floor through the menu, `since` frames after its play began: the
/// suspend menu at 300, "suspend" in it at 340 and "yes" to its question at 380; none between.
inline std::vector<int> SuspendMenuKeys(std::uint64_t since)
{
    constexpr int kSuspendMenuKey = 17; // the second menu button opens the suspend menu
    constexpr int kConfirm = 43;
    if (since == 300)
        return {kSuspendMenuKey};
    if (since == 340 || since == 380)
        return {kConfirm};
    return {};
}

/// Gives the floor in play what a save must carry back: a wounded leader carrying food and an
/// equipped weapon, a drug lying somewhere and a guard spawned as an enemy. False when any of
/// them could not be made or placed.
inline bool GiveTheFloorSomethingToSave(CDungeonMap& map)
{
    constexpr std::int32_t kGuardType = 10;
    constexpr std::int32_t kEnemyCategory = 3;
    auto& leader = static_cast<CActor&>(*map.Leader);
    leader.status.hp = static_cast<std::uint16_t>(std::max(1, leader.status.GetMaxHp() - 3));
    CDungeonItemManager* registry = ItemRegistry();
    if (!registry)
        return false;
    IItemImpl* weapon = InventoryOf(leader).Add(registry->CreateItem(Weapon, 1));
    if (!weapon)
        return false;
    leader.EquipWeapon(weapon);
    return InventoryOf(leader).Add(registry->CreateItem(Food, 0)) &&
           map.PlaceItem(registry->CreateItem(Drug, 2), {-1, -1}, 0) &&
           map.SpawnActor(kGuardType, kEnemyCategory, 0, 5, {-1, -1}, 0);
}

} // namespace test
