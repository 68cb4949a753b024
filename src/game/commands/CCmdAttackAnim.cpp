#include "game/commands/CCmdAttackAnim.h"

#include "game/commands/ICommandActor.h"

bool CCmdAttackAnim::Update(float dt)
{
    ICommandActor* actor = AsCommandActor(object_);
    if (!actor)
        return true;
    // A blocking command returns false on the frame that starts the motion, then asks here on
    // later frames whether it has stopped.
    if (started_)
        return object_->IsStopAnim();
    elapsed_ += dt;
    if (elapsed_ < start_)
        return false;
    object_->SetAnim(actor->GetFacing() + offset_);
    started_ = true;
    return !blocking_;
}
