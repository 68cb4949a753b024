/*
 * Queues an item effect on the first actor to step here, then the tag's own removal.
 */
#include "dungeon/landforms/CWhiteTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/actors/CActor.h"
#include "game/commands/CCmdIdleAnim.h"
#include "game/commands/CCommandController.h"
#include "game/turns/HitSteps.h"

bool CWhiteTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor)
        return false;
    HitSteps::AddItemEffectSteps(commands, *actor, 0.0f, false);
    // The return to the idle animation is queued only when the actor's cell can be seen.
    if (LandformSteps::IsVisible(*owner_, actor->cell))
        commands.AddCommand(new CCmdIdleAnim(actor, 0.0f));
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
