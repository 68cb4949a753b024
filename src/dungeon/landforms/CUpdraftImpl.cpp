/*
 * Gives an arriving actor the Float condition through queued steps, then draws whether the updraft
 * goes away; anything that is not an actor leaves it untouched.
 */
#include "dungeon/landforms/CUpdraftImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/actors/CActor.h"
#include "game/actors/ConditionController.h"
#include "game/turns/HitSteps.h"

void CUpdraftImpl::Setup()
{
    owner_->objectAnim.SetSize(140, 140);
    owner_->objectAnim.SetOffset(50, 30);
}

bool CUpdraftImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor)
        return false;
    HitSteps::AddConditionSteps(commands, nullptr, *actor, 10, 314, Float, -1, 0.0f, false);
    // Drawn on every actor's entry, whether or not it was already floating.
    if (LandformSteps::Chance(*owner_, 25))
        LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
