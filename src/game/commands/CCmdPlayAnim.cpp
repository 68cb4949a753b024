/*
 * Sets the animation once at the start time; a waiting command polls for its stop from the next
 * update on.
 */
#include "game/commands/CCmdPlayAnim.h"

#include "game/objects/IGameObj.h"

bool CCmdPlayAnim::Update(float dt)
{
    if (!object_)
        return true;
    if (started_)
        return object_->IsStopAnim();
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    object_->SetAnim(animId_);
    started_ = true;
    return !waitForStop_;
}
