/*
 * Looks the actor up on each update and sets its facing when the start time comes.
 */
#include "game/commands/CCmdSetDirection.h"

#include "game/commands/ICommandActor.h"

bool CCmdSetDirection::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(object_);
    if (!actor)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    actor->SetFacing(direction_);
    return true;
}
