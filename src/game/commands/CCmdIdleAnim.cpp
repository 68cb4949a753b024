#include "game/commands/CCmdIdleAnim.h"

#include "game/commands/ICommandActor.h"

bool CCmdIdleAnim::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(object_);
    if (!actor)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    // With onlyIfAlive_ set, an actor whose HP is 0 by now is left in its current motion, and the
    // command still ends.
    if (!onlyIfAlive_ || actor->GetHP() != 0)
        actor->PlayMotion(actor->GetFacing());
    return true;
}
