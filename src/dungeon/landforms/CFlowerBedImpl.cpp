/*
 * Sizes the ground picture and removes the landform as soon as an actor enters; arriving items
 * leave it untouched.
 */
#include "dungeon/landforms/CFlowerBedImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"

void CFlowerBedImpl::Setup() { owner_->groundAnim.SetSize(110, 110); }

bool CFlowerBedImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    if (!LandformSteps::AsActor(arriving))
        return false;
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
