#include "dungeon/landforms/CItemDropTagImpl.h"

#include "dungeon/landforms/CLandform.h"
#include "dungeon/landforms/LandformSteps.h"
#include "game/actors/CActor.h"
#include "game/turnloop/HitSteps.h"

bool CItemDropTagImpl::OnEnter(CCommandController& commands, IGameObj* arriving)
{
    CActor* actor = LandformSteps::AsActor(arriving);
    if (!actor || actor->status.category == kActorFriend)
        return false;
    HitSteps::AddItemEffectSteps(commands, *actor, 0.0f, false);
    // An enemy or non-player drops an item rolled for it (30 %) and the player scatters its
    // loose items over random rooms, by drop actions, once the drop action exists.
    LandformSteps::RemovesItself(commands, *owner_);
    return true;
}
