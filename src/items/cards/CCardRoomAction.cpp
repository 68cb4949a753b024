#include "items/cards/CCardRoomAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CWarpAction.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"

CCardRoomAction::CCardRoomAction(GridPoint destination, std::int32_t userId, SceneStep scene, RoomStep change)
    : ActAction(nullptr), destination_(destination), userId_(userId), scene_(scene), change_(change)
{
}

bool CCardRoomAction::Prepare()
{
    commands.Clear();
    auto* user = map ? dynamic_cast<CActor*>(map->Host().FindObject(userId_)) : nullptr;
    if (!user)
        return false;
    const float t = scene_(&destination_, *user, commands, 0.0f);
    CardSteps::UserStep(commands, *user, t, change_);
    return true;
}

bool CCardRoomAction::QueueWarpInto(CCommandController& commands, CActor& user, float time, std::int32_t room,
                                    SceneStep scene, RoomStep change, GridPoint& destination)
{
    const CDungeonMap* map = CardSteps::MapOf(user);
    const CRoom* chosen = map ? map->GetRoom(room) : nullptr;
    GridPoint cell;
    // A room with no cell the user may enter gets neither warp nor change.
    if (!chosen || !map->FindRandomPositionInRect(cell, &user, chosen->X0, chosen->Y0, chosen->X1, chosen->Y1, 0) ||
        !user.run || !user.run->actionQueue)
        return false;
    destination = cell;
    // Both start beside the queue when the declaring motion has ended (a warp started during
    // that motion would take the user's motion from it, and the declaration would never end).
    CardSteps::UserStep(commands, user, time, [cell, scene, change](CActor& actor) {
        if (!actor.run || !actor.run->actionQueue)
            return;
        actor.run->actionQueue->PushConcurrentAction(new CWarpAction(&actor, cell));
        actor.run->actionQueue->PushConcurrentAction(new CCardRoomAction(cell, actor.GetId(), scene, change));
    });
    return true;
}
