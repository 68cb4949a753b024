/*
 * Fills the action's command list when it is prepared: the user is looked up by id, the parade
 * effects are queued from time 0, and the time they return becomes the moment CallParade runs on
 * the user.
 */
#include "items/cards/CMonsterParadeAction.h"

#include "dungeon/map/CDungeonMap.h"
#include "dungeon/map/IFloorMapHost.h"
#include "game/actors/CActor.h"
#include "items/cards/CardSteps.h"
#include "items/cards/ResidentEvil.h"

CMonsterParadeAction::CMonsterParadeAction(GridPoint destination, std::int32_t userId)
    : ActAction(nullptr), destination_(destination), userId_(userId)
{
}

bool CMonsterParadeAction::Prepare()
{
    commands.Clear();
    auto* user = map ? dynamic_cast<CActor*>(map->Host().FindObject(userId_)) : nullptr;
    if (!user)
        return false;
    const float t = ResidentEvil::QueueParadeEffects(&destination_, *user, commands, 0.0f);
    CardSteps::UserStep(commands, *user, t, &ResidentEvil::CallParade);
    return true;
}
