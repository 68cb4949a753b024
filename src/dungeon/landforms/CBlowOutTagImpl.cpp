#include "dungeon/landforms/CBlowOutTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"

bool CBlowOutTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (!LandformSteps::AsActor(arriving))
        return false;
    // The blow-out of the actor (direction: its facing reversed) is queued here once the
    // blow-out action exists.
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
