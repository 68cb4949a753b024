/*
 * Places the object once, when the start time comes.
 */
#include "game/commands/CCmdSetLocation.h"

#include "game/objects/IGameObj.h"

bool CCmdSetLocation::Update(float dt)
{
    if (!object_)
        return true;
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    // The reference's position is read at this moment, not when the command was made.
    if (reference_)
        object_->SetPosition(x_ + reference_->position.x, y_ + reference_->position.y);
    else
        object_->SetPosition(x_, y_);
    return true;
}
