#include "items/traps/CWarpTrap.h"

#include "game/actions/ActionMakers.h"
#include "game/actors/CActor.h"
#include "game/objects/CEffect.h"
#include "game/objects/CGameObjManager.h"
#include "items/traps/TrapScene.h"

namespace {

constexpr float kWindEnd = 0.5333f;

/// An effect at the victim's cell that keeps the draw priority the object list gives it.
void Wind(const TrapScene& scene, std::int32_t id, float scale, FloatPoint offset)
{
    scene.Shown(scene.Effect(id, offset, {scale, scale}, kPrioritySorted, TrapScene::From::Cell), 0, kWindEnd);
}

void WarpTrapShow(const TrapScene& scene)
{
    scene.Opening();
    scene.Sound(22, 0);
    Wind(scene, 223, 5, {50, 5});
    Wind(scene, 18, 2, {50, 0});
    scene.Idle(kWindEnd);
}

} // namespace

bool CWarpTrap::Trigger(CCommandController* commands, CActor* actor)
{
    if (!commands || !actor)
        return true;
    QueueCaughtMessage(commands, actor);
    TrapScene scene(*commands, *actor);
    scene.Present(kWindEnd, WarpTrapShow);
    // Nowhere to go (no room, or no cell to stand on in the chosen one): the actor stays.
    const CDungeonMap* map = scene.Map();
    const std::optional<GridPoint> to = map ? FindDestination(*map, *actor) : std::nullopt;
    if (ActionMakers* makers = actor->run ? actor->run->actions : nullptr; to && makers)
        makers->warp(actor, *to);
    QueueBreak(commands); // never breaks a warp trap; it only lets go of the actor
    return true;
}
