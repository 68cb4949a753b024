/*
 * Queues a push for an actor that steps on the tag, then the tag's removal; anything that is not
 * an actor leaves it in place.
 */
#include "dungeon/landforms/CBlowOutTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/actions/CActionManager.h"
#include "game/actions/items/CBlowOutAction.h"
#include "game/actors/CActor.h"

bool CBlowOutTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor)
        return false;
    // Facing 1 gives (1 - 4) & 7 = 5, the opposite of eight directions. Without an action manager
    // the tag is still used up.
    if (CActionManager* actions = CLandform::GetActionManager()) {
        // Straight backwards.
        auto* action = new CBlowOutAction(LandformSteps::Leader(*owner_), actor, (actor->GetFacing() - 4) & 7, false);
        action->keepWallHit = true;
        action->turbulenceCheck = true;
        actions->PushAction(action);
    }
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
