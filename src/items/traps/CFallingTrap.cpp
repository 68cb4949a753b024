#include "items/traps/CFallingTrap.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IMapCameraView.h"
#include "engine/random/IKavraRandomGenerator.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdMoveLocation.h"
#include "game/commands/CCmdPlayEffect.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "game/turns/HitSteps.h"
#include "items/traps/TrapScene.h"

namespace {

/// Kisume drops from the top edge of the view onto the cell, and the blow lands.
void FallingTrapPresent(const TrapScene& scene)
{
    const CActor& victim = scene.Victim();
    const float x = static_cast<float>(victim.cell.x) * CDungeonMap::kCellSize + 50;
    const float y = static_cast<float>(victim.cell.y) * CDungeonMap::kCellSize;
    const FloatPoint landing{x, y - 130};
    // The camera raises its view above the leader it follows, so the edge is the camera's to
    // tell; with no camera nothing is on a screen, and the bucket starts where it lands.
    const CDungeonMap* map = scene.Map();
    const IMapCameraView* camera = map ? map->GetCameraView() : nullptr;
    const FloatPoint top{x, camera ? camera->GetViewRect().Top : landing.y};
    scene.Sound(TrapScene::kCaughtSound, 0);
    scene.Sound(29, 0);
    if (CEffect* kisume = scene.Effect(255, {0, 0}, {1, 1}, kPriorityAboveSorted)) {
        kisume->SetPosition(top.x, top.y);
        scene.Shown(kisume, 0, 0.4f);
        scene.Commands().AddCommand(new CCmdMoveLocation(kisume, top, landing, 0, 0.1f));
    }
    CGameObjManager& objects = scene.Objects();
    CEffect* impact = HitSteps::CreateCellEffect(objects, 256, victim.cell, {1, 1}, {50, -50});
    if (impact)
        scene.Commands().AddCommand(new CCmdPlayEffect(&objects, impact, nullptr, false, 0.1f, 0.3667f));
    CEffect* strike = HitSteps::CreateCellEffect(objects, 81, victim.cell, {1.5f, 1.5f}, {50, 30});
    if (strike)
        scene.Commands().AddCommand(new CCmdPlayEffect(&objects, strike, nullptr, false, 0.1f));
}

} // namespace

bool CFallingTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    float start = 0;
    if (scene.Visible()) {
        FallingTrapPresent(scene);
        start = 0.1f;
    }
    auto* random = actor->run ? actor->run->random : nullptr;
    const std::int32_t amount = random ? random->NextIntRange(5, 10) : 5;
    HitSteps::AddDamageTakenSteps(*commands, *actor, CauseId(), amount, start);
    QueueBreak(commands);
    return true;
}
