#include "game/commands/CCmdWalkAnim.h"

#include "game/commands/ICommandActor.h"

bool CCmdWalkAnim::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(object_);
    if (!actor)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    // The walk motion of a facing has the facing's number.
    if (object_->currentAnim != actor->GetFacing())
        object_->SetAnim(actor->GetFacing());
    return true;
}
